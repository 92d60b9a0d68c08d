// The animation box component library, as the runtime sees it.
#pragma once

#include "cartoon/unit_types.h"

namespace cartoon {

// Registers the library's factory with the runtime; once, before the first load.
void RegisterCartoonLibrary();

}  // namespace cartoon
