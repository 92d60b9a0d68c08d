// MainWindow put on the screen at the start of the walk, colour-keyed.
#pragma once

namespace app {

// Shows MainWindow, moves it to the start place and keys its background
// colour. The order is the one Windows is given: shown at its centred
// creation place, moved, keyed. Where the window must have its key before it
// first reaches a screen (gui/host_system.h), it is shown and keyed where no
// screen is, and then moved; where it must be sized in whole tiles, it grows
// to them before anything else.
void ShowKeyedAtTheStart();

}  // namespace app
