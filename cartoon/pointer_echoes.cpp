/*
 * Sorts mouse-moves into news and echoes by comparing each with the last known place and the last
 * sighting elsewhere.
 */
#include "cartoon/pointer_echoes.h"

namespace cartoon {

void PointerEchoes::Placed(ScreenPoint at) {
  last_ = at;
  known_ = true;
}

void PointerEchoes::SeenElsewhere(uint32_t time) {
  seenElsewhere_ = true;
  seenElsewhereAt_ = time;
}

MoveNews PointerEchoes::Move(ScreenPoint at, uint32_t time, MoveOrigin origin,
                             bool systemPlacesHold) {
  const bool echo = origin == MoveOrigin::System && !systemPlacesHold && (!known_ || at == last_);
  // The clock wraps after 49.7 days; the difference tells which came first.
  const bool stale = seenElsewhere_ && static_cast<int32_t>(time - seenElsewhereAt_) < 0;
  // Must follow the echo test, which compares with the place this overwrites; even a discarded
  // move is remembered.
  Placed(at);
  return echo || stale ? MoveNews::NothingKnown : MoveNews::PointerPlace;
}

}  // namespace cartoon
