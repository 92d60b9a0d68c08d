// Linked into deskhop_windows_manners only, never shipped: the same program
// with its windows keeping the manners they have on Windows (shown active,
// activated by a click, left to the system to keep on top) wherever it runs,
// so that those paths can be run under Wine too.
#include "gui/host_system_win.h"

namespace {

// Runs before the program's entry, and so before the first question.
[[maybe_unused]] const bool kWindowsMannersSettled =
    (gui::ProgramHostSystem().Use(gui::HostSystem::Windows), true);

}  // namespace
