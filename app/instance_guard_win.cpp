#include "app/instance_guard_win.h"

#include <windows.h>

#include "gui/external_function_table_win.h"
#include "gui/runtime_win.h"

namespace app {

void InstanceGuard(const char* eventName) {
  // The handle is left open: the process's end closes it.
  if (ExternalFunctionTable::OpenEventA(EVENT_ALL_ACCESS, FALSE, eventName)) gui::EndProgram(0);

  // Two copies started at the same moment can both miss the event above; the
  // one whose creation finds it already there is the second.
  HANDLE mark = ExternalFunctionTable::CreateEventA(nullptr, FALSE, FALSE, eventName);
  if (mark && GetLastError() == ERROR_ALREADY_EXISTS) gui::EndProgram(0);
}

}  // namespace app
