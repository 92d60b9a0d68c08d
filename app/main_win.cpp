// The program's entry.
#include <windows.h>

#include "app/main_window.h"
#include "app/program_resources_win.h"
#include "app/startup_sequence_win.h"
#include "assets/resource_names.h"
#include "cartoon/cartoon_library_win.h"
#include "gui/event_handler.h"
#include "gui/host_system_win.h"
#include "gui/library_search_win.h"
#include "gui/message_loops_win.h"
#include "gui/runtime_win.h"
#include "gui/window_loader_win.h"
#include "stage/mouse_over_reaction_win.h"

namespace {

// The stage's handler, told which window its box is modal to.
void MouseOverReaction(gui::EventArgs args) { stage::MouseOverReaction(args, app::kMainWindow); }

const gui::HandlerBinding kHandlers[] = {
    {app::kStartupSequenceHandler, app::StartupSequence},
    {app::kMouseOverReactionHandler, MouseOverReaction},
};

// Loads MainWindow modally; the load returns only once the window is gone.
// The message loop then returns at once unless something else is still open.
int ProgramEntry() {
  gui::LoadWindow(app::kMainWindowId, nullptr, gui::LoadMode::Modal);
  gui::RunMessageLoop();
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First of all, before the runtime or the system loads any library for it:
  // the program runs elevated, often from a Downloads folder, and no library
  // may come from there or from the current directory. What runs before this
  // loads none by name: the C and C++ runtimes' start-up only asks, in
  // libgcc's frame registration, whether libgcc_s_dw2-1.dll is loaded already
  // (GetModuleHandleA), and takes a reference to it only if it is.
  gui::RestrictProgramLibrarySearch();
  gui::LoadLibrariesAhead(gui::ProgramHostSystem().Get());
  cartoon::RegisterCartoonLibrary();
  gui::RunProgram({app::ProgramResource(MAIN_WINDOW_DEFINITION_NAME_W), kHandlers, ProgramEntry});
}
