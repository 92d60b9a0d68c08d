#include "gui/pointer_win.h"

#include <windowsx.h>

#include "gui/external_function_table_win.h"

namespace gui {
namespace {

// The origin, in GetCurrentInputMessageSource's terms, of a message that the
// system made up itself.
constexpr int kInputMessageFromSystem = 0x4;  // IMO_SYSTEM

}  // namespace

bool MouseMoveMadeUpBySystem() {
  auto& source = ExternalFunctionTable::GetCurrentInputMessageSource;
  // Binding is tried once, on the first call; if it failed, the && below stops before source is
  // called.
  static const bool bound = source.TryBind();
  InputMessageSource from = {};
  return bound && source(&from) && from.originId == kInputMessageFromSystem;
}

POINT MessagePoint() {
  const DWORD packed = GetMessagePos();
  // The macros sign-extend each half, so a screen left of the primary one gives negative values:
  // 0xFFFF reads as -1.
  return {GET_X_LPARAM(packed), GET_Y_LPARAM(packed)};
}

}  // namespace gui
