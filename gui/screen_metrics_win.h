// The measures of the screen that the program's windows move on.
#pragma once

#include <cstdint>

namespace gui {

// The primary screen's width in pixels, read afresh on every call, so that a
// change of the screen counts at once.
int32_t PrimaryScreenWidth();

}  // namespace gui
