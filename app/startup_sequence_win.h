// What runs once MainWindow exists: the handler of its created event.
#pragma once

#include "gui/event_handler.h"

namespace app {

// Guard, sprite pictures, show and place the window, colour key, first
// sprite, then the hop walker. Returns only once the window is gone or a quit
// request waits, so that the program can end cleanly.
void StartupSequence(gui::EventArgs args);

}  // namespace app
