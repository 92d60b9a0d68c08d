// The program's table of external functions, each bound by its library and
// export name on its first call (gui/external_function_win.h says how). A
// Windows function is a row here, and is called only through it, when
// - some systems lack the export (the finer pause timers, the input message's
//   source, Wine's marker): its caller tries it with TryBind and goes on
//   without it;
// - its library is not one that the exe imports (winmm.dll, advapi32.dll):
//   bound by name from the system directory, it adds nothing to the import
//   table;
// - it is one of the Windows services that the program's own steps name (the
//   single-instance guard's events, the colour key's two calls, the pumping
//   delay's timer and wait): the program binds these by name, and their tests
//   check that they were bound.
// Every other call is made directly; gui/README.md names the exceptions. The
// rows are the program's, not the runtime's, but they are kept here, below
// every part that calls through them, so that the whole table is this one
// list and each part includes it without reaching up.
//
// A null library makes the binder search its list of libraries.
#pragma once

#include <windows.h>
// The timer resolution calls; this header wants windows.h before it.
#include <mmsystem.h>

#include "gui/external_function_win.h"

namespace gui {

// INPUT_MESSAGE_SOURCE, which the headers declare for Windows 8 and later only.
struct InputMessageSource {
  int deviceType;
  int originId;
};

}  // namespace gui

namespace ExternalFunctionTable {

// The single-instance guard.
inline gui::ExternalFunction<decltype(::OpenEventA)> OpenEventA{nullptr, "OpenEventA"};
inline gui::ExternalFunction<decltype(::CreateEventA)> CreateEventA{"Kernel32.dll", "CreateEventA"};

// The colour key of the main window.
inline gui::ExternalFunction<decltype(::SetWindowLongA)> SetWindowLongA{nullptr, "SetWindowLongA"};
inline gui::ExternalFunction<decltype(::SetLayeredWindowAttributes)> SetLayeredWindowAttributes{
    nullptr, "SetLayeredWindowAttributes"};

// The pumping delay and its pause timers.
inline gui::ExternalFunction<decltype(::CreateWaitableTimerA)> CreateWaitableTimerA{
    nullptr, "CreateWaitableTimerA"};
inline gui::ExternalFunction<decltype(::SetWaitableTimer)> SetWaitableTimer{nullptr,
                                                                            "SetWaitableTimer"};
inline gui::ExternalFunction<decltype(::MsgWaitForMultipleObjects)> MsgWaitForMultipleObjects{
    nullptr, "MsgWaitForMultipleObjects"};
inline gui::ExternalFunction<decltype(::CloseHandle)> CloseHandle{"kernel32", "CloseHandle"};

// The pause timer's finer kinds, which older systems lack: tried, not bound.
// Winmm.dll is not among the libraries searched, so it is named.
inline gui::ExternalFunction<decltype(::CreateWaitableTimerExW)> CreateWaitableTimerExW{
    nullptr, "CreateWaitableTimerExW"};
inline gui::ExternalFunction<decltype(::timeBeginPeriod)> timeBeginPeriod{"winmm.dll",
                                                                          "timeBeginPeriod"};
inline gui::ExternalFunction<decltype(::timeEndPeriod)> timeEndPeriod{"winmm.dll", "timeEndPeriod"};

// Where the input message being handled comes from (gui/pointer_win.h),
// which systems before Windows 8 cannot tell: tried, not bound.
inline gui::ExternalFunction<BOOL WINAPI(gui::InputMessageSource*)> GetCurrentInputMessageSource{
    "user32.dll", "GetCurrentInputMessageSource"};

// Telling Wine from Windows (gui/host_system.h): only Wine's ntdll.dll has
// this export. Tried, never called.
inline gui::ExternalFunction<const char* __cdecl()> wine_get_version{"ntdll.dll",
                                                                     "wine_get_version"};
// And Wine's registry key, looked for with these. Tried, not bound.
inline gui::ExternalFunction<decltype(::RegOpenKeyExW)> RegOpenKeyExW{"advapi32.dll",
                                                                      "RegOpenKeyExW"};
inline gui::ExternalFunction<decltype(::RegCloseKey)> RegCloseKey{"advapi32.dll", "RegCloseKey"};

}  // namespace ExternalFunctionTable
