// Where the pointer is, as the messages of a window tell it: the place a
// message carries, and whether the system made a mouse move up itself.
// gui/host_system.h says which of these a host's manners let the program
// trust.
#pragma once

#include <windows.h>

namespace gui {

// Whether the system made up the mouse-move message being handled itself
// (after a window moved, or for SetCursorPos) rather than passing on the
// pointer's own. Systems that cannot tell say no.
bool MouseMoveMadeUpBySystem();

// The screen point that the message being handled carries.
POINT MessagePoint();

}  // namespace gui
