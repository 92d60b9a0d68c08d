// Telling the pointer's own moves from the system's echoes of them. When a
// window moves under a resting pointer, the system makes up a mouse-move
// message itself, at the place where it last saw the pointer. Where that
// place is to be trusted (Windows), such a move is the pointer's news like
// any other. Where it is not (Wine, which sees the pointer only over its own
// X windows and keeps the last place it saw once the pointer has gone over
// another program's window), a made-up move at the place the system gave
// last tells nothing: the pointer may be anywhere. Nor does the first one,
// before the system gave any place: Wine's last place may date from before
// the program started, or from another program's window that the pointer
// has long left. A made-up move to another place (SetCursorPos) still puts
// the pointer there.
//
// Nor does a move older than a sighting of the pointer over some other
// window, where the system can deliver moves after a look at where the
// pointer is now has found it gone (gui/host_system.h): Wine reads X's
// events only when it gets to them.
#pragma once

#include <cstdint>

#include "cartoon/pointer_tracker.h"

namespace cartoon {

struct ScreenPoint {
  int32_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

enum class MoveOrigin { Pointer, System };

class PointerEchoes {
 public:
  // The system gave the pointer's place along with a message of the
  // box's (a timer tick, say).
  void Placed(ScreenPoint at);

  // At that time (the system's milliseconds, as its messages carry them)
  // the pointer was seen over some other window.
  void SeenElsewhere(uint32_t time);

  // What a mouse-move to that place, made at that time, says of the pointer;
  // systemPlacesHold tells whether the system's own moves are to be
  // trusted. The place is remembered.
  MoveNews Move(ScreenPoint at, uint32_t time, MoveOrigin origin, bool systemPlacesHold);

 private:
  bool known_ = false;
  ScreenPoint last_;
  bool seenElsewhere_ = false;
  uint32_t seenElsewhereAt_ = 0;
};

}  // namespace cartoon
