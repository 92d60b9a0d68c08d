/*
 * Holds the program-wide sprite id, which starts out naming no object.
 */
#include "stage/sprite_id.h"

#include "cartoon/box_model.h"

namespace stage {

int32_t spriteId = cartoon::kNoObject;

}  // namespace stage
