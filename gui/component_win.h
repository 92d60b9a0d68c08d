// The registry of component libraries and the components the runtime has
// made; the interfaces that a component implements and is given are in
// gui/component_interface_win.h.
#pragma once

#include <windows.h>

#include "gui/component_interface_win.h"
#include "gui/unit_ref.h"
#include "gui/window_definition.h"

namespace gui {

// Component libraries register themselves once, before the first load.
void RegisterComponentLibrary(UnitLibrary library, ComponentFactory factory);

// The live component behind a unit reference; null when the unit is not loaded.
Component* FindComponent(UnitRef unit);

// The program's module, which registers the window classes of the runtime and
// of its components.
HINSTANCE ProgramInstance();

}  // namespace gui
