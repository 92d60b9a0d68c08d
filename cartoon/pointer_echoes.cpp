#include "cartoon/pointer_echoes.h"

namespace cartoon {

void PointerEchoes::Placed(ScreenPoint at) {
  last_ = at;
  known_ = true;
}

MoveNews PointerEchoes::Move(ScreenPoint at, MoveOrigin origin, bool systemPlacesHold) {
  const bool echo = origin == MoveOrigin::System && !systemPlacesHold && (!known_ || at == last_);
  Placed(at);
  return echo ? MoveNews::NothingKnown : MoveNews::PointerPlace;
}

}  // namespace cartoon
