// An animation box's commands for making and removing sprites, by unit
// reference.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "gui/unit_ref.h"

namespace cartoon {

// "指定窗口或窗口组件不存在或尚未载入", the reason given when a command names
// a box or template that is not loaded.
inline constexpr char kUnitNotLoaded[] =
    "\xd6\xb8\xb6\xa8\xb4\xb0\xbf\xda\xbb\xf2\xb4\xb0\xbf\xda\xd7\xe9\xbc\xfe\xb2\xbb\xb4\xe6"
    "\xd4\xda\xbb\xf2\xc9\xd0\xce\xb4\xd4\xd8\xc8\xeb";

// Makes an object in the box from the template (default settings and no
// picture without one) at (left, top) of the box's client area, visible
// unless told otherwise, and returns its id. A box whose window is gone, or a
// template that is not loaded, is a run-time error.
int32_t CreateSprite(gui::UnitRef box, std::optional<gui::UnitRef> tmpl, int32_t left, int32_t top,
                     std::optional<bool> visible = std::nullopt,
                     std::optional<std::string> tag = std::nullopt);

// Destroys the objects one after the other; ids that name no live object are
// passed over. A box whose window is gone is a run-time error.
void DestroySprite(gui::UnitRef box, std::initializer_list<int32_t> ids);

}  // namespace cartoon
