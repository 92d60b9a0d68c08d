// The unit types that the animation box library supplies, as the stored
// window definition names them.
#pragma once

#include <cstdint>

#include "gui/window_definition.h"

namespace cartoon {

inline constexpr uint16_t kCartoonBoxType = 8;
inline constexpr uint16_t kCartoonObjectType = 9;

inline constexpr uint32_t kCartoonBoxUnitType =
    gui::MakeUnitType(gui::UnitLibrary::Cartoon, kCartoonBoxType);
inline constexpr uint32_t kCartoonObjectUnitType =
    gui::MakeUnitType(gui::UnitLibrary::Cartoon, kCartoonObjectType);

}  // namespace cartoon
