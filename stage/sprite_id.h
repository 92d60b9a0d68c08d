// The object id of the live sprite: cartoon::kNoObject until the first one is
// made, and from then on always the one sprite that stands on the stage.
#pragma once

#include <cstdint>

namespace stage {

extern int32_t spriteId;

}  // namespace stage
