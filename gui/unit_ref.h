// Naming a loaded window or one of its units.
#pragma once

#include <cstdint>

namespace gui {

// Names a loaded window (unit == window) or one unit inside it, by the
// definition's ids.
struct UnitRef {
  uint32_t window = 0;
  uint32_t unit = 0;
  bool operator==(const UnitRef&) const = default;
};

}  // namespace gui
