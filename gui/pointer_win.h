// Where the pointer is, as the messages of a window tell it: the place a
// message carries, whether the system made a mouse move up itself, and the
// window under a point. gui/host_system.h says which of these a host's
// manners let the program trust.
#pragma once

#include <windows.h>

namespace gui {

// Whether the system made up the mouse-move message being handled itself
// (after a window moved, or for SetCursorPos) rather than passing on the
// pointer's own. Systems that cannot tell say no.
bool MouseMoveMadeUpBySystem();

// The screen point that the message being handled carries.
POINT MessagePoint();

// The window that the pointer at that screen point is over: the system's hit
// test, looking inside a disabled window where the system's test stops at
// one. While a task-modal box is open the program's window is disabled, and
// the hit test names it instead of the animation box under the point; the
// animation box would take a pointer resting on the sprite for gone and greet
// it again as new once the modal box closes.
HWND WindowUnderPointer(POINT screen);

}  // namespace gui
