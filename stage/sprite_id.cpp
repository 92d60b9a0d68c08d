#include "stage/sprite_id.h"

namespace stage {

int32_t spriteId = 0;

}  // namespace stage
