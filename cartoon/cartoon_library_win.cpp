#include "cartoon/cartoon_library_win.h"

#include "cartoon/cartoon_box_win.h"
#include "cartoon/cartoon_object_win.h"
#include "gui/component_win.h"

namespace cartoon {
namespace {

// An unknown type gives nothing, which makes the runtime refuse the unit.
std::unique_ptr<gui::Component> MakeComponent(uint16_t type, gui::ComponentHost& host) {
  switch (type) {
    case kCartoonBoxType:
      return std::make_unique<CartoonBox>(host);
    case kCartoonObjectType:
      return std::make_unique<CartoonObject>(host);
  }
  return nullptr;
}

}  // namespace

void RegisterCartoonLibrary() {
  gui::RegisterComponentLibrary(gui::UnitLibrary::Cartoon, MakeComponent);
}

}  // namespace cartoon
