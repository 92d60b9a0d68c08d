// The animation box component library, as the runtime sees it. Windows only.
#pragma once

#include <cstdint>

namespace cartoon {

// Unit types within the library.
inline constexpr uint16_t kCartoonBoxType = 8;
inline constexpr uint16_t kCartoonObjectType = 9;

// Registers the library's factory with the runtime; once, before the first load.
void RegisterCartoonLibrary();

}  // namespace cartoon
