// The component libraries that the runtime knows, and the components it has
// made.
#include "gui/component_win.h"

#include "gui/runtime_state_win.h"

namespace gui {
using namespace detail;

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

void RegisterComponentLibrary(UnitLibrary library, ComponentFactory factory) {
  State().libraries[library] = factory;
}

Component* FindComponent(UnitRef ref) {
  LoadedUnit* unit = FindLoadedUnit(ref);
  return unit ? unit->component.get() : nullptr;
}

}  // namespace gui
