// The description of MainWindow, its two sprite templates and its stage, from
// which the stored definition assets/main_window.bin is generated (and checked
// against in the tests).
#pragma once

#include "gui/window_definition.h"

namespace app {

gui::WindowDefinition MainWindowDefinition();

}  // namespace app
