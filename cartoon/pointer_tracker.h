// Following the mouse pointer over an animation box: which object it is over, which
// one the left button went down on, and the events that changes raise.
//
// Every notification raises its events in a fixed order, and stops as soon as
// a handler has destroyed the box's window: the box's state after that is of
// no more use to anyone.
#pragma once

#include <cstdint>

#include "cartoon/box_model.h"

namespace cartoon {

// Pressed over no object, button still held.
inline constexpr int32_t kPressedOverNothing = -1;

// What a mouse-move notification says of the pointer: where it is, or
// nothing (cartoon/pointer_echoes.h tells which).
enum class MoveNews { PointerPlace, NothingKnown };

class PointerTracker {
 public:
  // The object the pointer was last found over; kNoObject for none.
  int32_t hoveredId() const { return hoveredId_; }
  // kNoObject while the left button is up; the object it went down on, or
  // kPressedOverNothing, while it is held.
  int32_t pressedId() const { return pressedId_; }

  // A mouse-move to (x, y) in the box's client area. True when the box's
  // window still exists afterwards, so the notification may go on to the
  // default handling. One that tells nothing of the pointer changes nothing
  // and raises nothing: the pointer may be anywhere.
  bool MouseMoved(const BoxModel& model, BoxEvents& events, int32_t x, int32_t y,
                  bool leftButtonDown, MoveNews news = MoveNews::PointerPlace);

  // The left button went down at (x, y): raises ObjectLeftButtonDown with the
  // object hit, or kNoObject.
  void LeftButtonPressed(const BoxModel& model, BoxEvents& events, int32_t x, int32_t y);

  // The left button came up at (x, y): raises ObjectLeftButtonUp with the
  // object under the pointer (or kNoObject) and the pressed object as it
  // stands, then forgets the press.
  void LeftButtonReleased(const BoxModel& model, BoxEvents& events, int32_t x, int32_t y);

  // The box's periodic look at where the pointer is: once it is over some
  // other window, the hovered object has been left.
  void CheckLeave(BoxEvents& events, bool pointerOverBoxWindow);

  void Reset();

 private:
  // A press on an object that has since been destroyed reads as a press over nothing.
  void ForgetDestroyedPress(const BoxModel& model);

  int32_t hoveredId_ = kNoObject;
  int32_t pressedId_ = kNoObject;
};

}  // namespace cartoon
