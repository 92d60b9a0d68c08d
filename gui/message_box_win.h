// The runtime's modal message box.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "gui/unit_ref.h"

namespace gui {

// An owner for a message box: a program window, or a raw handle as a number.
struct BoxOwner {
  std::optional<UnitRef> window;
  uintptr_t handle = 0;
};

// The style of a box with one OK button and no icon.
inline constexpr int32_t kOkOnlyBox = MB_OK;

// Shows a modal message box and returns the button that closed it:
// 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No; 0 on failure.
// Texts are GBK; the title defaults to "信息：".
int32_t ShowMessageBox(const std::string& text, int32_t style,
                       std::optional<std::string> title = std::nullopt,
                       std::optional<BoxOwner> owner = std::nullopt);

}  // namespace gui
