/*
 * Reports the primary screen's width from GetSystemMetrics, whose failure shows as 0.
 */
#include "gui/screen_metrics_win.h"

#include <windows.h>

namespace gui {

int32_t PrimaryScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

}  // namespace gui
