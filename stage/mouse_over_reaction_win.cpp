/*
 * Shows an OK-only message box, owned by the main window, and ignores the event's arguments.
 */
#include "stage/mouse_over_reaction_win.h"

#include "gui/message_box_win.h"

namespace stage {

void MouseOverReaction(gui::EventArgs, gui::UnitRef mainWindow) {
  gui::BoxOwner owner;
  owner.window = mainWindow;
  gui::ShowMessageBox(kMouseOverMessage, gui::kOkOnlyBox, std::nullopt, owner);
}

}  // namespace stage
