#include "stage/mouse_over_reaction.h"

#include "app/unit_ids.h"

namespace stage {

void MouseOverReaction(gui::EventArgs) {
  gui::BoxOwner owner;
  owner.window = gui::UnitRef{app::kMainWindowId, app::kMainWindowId};
  gui::ShowMessageBox(kMouseOverMessage, 0, std::nullopt, owner);
}

}  // namespace stage
