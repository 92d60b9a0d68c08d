// How the program's top-level windows are shown, placed, kept above the
// others and colour-keyed, where the host system's manners differ
// (gui/host_system.h says why each does).
#pragma once

#include <windows.h>

#include <functional>

namespace gui {

// The ShowWindow command that makes a top-level window visible.
int ShowCommandForTopLevel();

// Restacks an always-on-top window above every other window of the display,
// where the program itself must keep it there; elsewhere does nothing. It
// neither moves, sizes nor activates the window.
void ReassertTopPlace(HWND window);

// Where a colour-keyed window must be as wide and as high as whole tiles of
// the system's drawing surfaces, makes it so, growing it to the right and
// downwards; elsewhere leaves it as large as it is. It neither moves, shows
// nor activates the window.
void SizeKeyedWindowInWholeTiles(HWND window);

// Where a colour-keyed window must have its key before it first reaches a
// screen, moves the window, as large as it is, to just above and left of
// every screen and returns true; elsewhere leaves it where it is and returns
// false. It neither shows nor activates the window.
bool ParkWhereNoScreenIsUntilKeyed(HWND window);

// Runs setKey, which gives a layered window that has no colour key yet its
// key. Where the system must make a keyed window's native window anew,
// already shaped, it is made anew around setKey, with a region of its whole
// rectangle, which hides nothing; the window ends where it was, as large as
// it was.
void KeyLayeredWindow(HWND window, const std::function<void()>& setKey);

}  // namespace gui
