// The Windows functions that the program's own code calls by name, each bound
// on its first call. Windows only.
#pragma once

#include <windows.h>
// The timer resolution calls; this header wants windows.h before it.
#include <mmsystem.h>

#include "gui/external_function.h"

namespace ExternalFunctionTable {

// Single-instance guard.
inline gui::ExternalFunction<decltype(::OpenEventA)> OpenEventA{nullptr, "OpenEventA"};
inline gui::ExternalFunction<decltype(::CreateEventA)> CreateEventA{"Kernel32.dll", "CreateEventA"};

// Colour key of the main window.
inline gui::ExternalFunction<decltype(::SetWindowLongA)> SetWindowLongA{nullptr, "SetWindowLongA"};
inline gui::ExternalFunction<decltype(::SetLayeredWindowAttributes)> SetLayeredWindowAttributes{
    nullptr, "SetLayeredWindowAttributes"};

// Pumping delay.
inline gui::ExternalFunction<decltype(::CreateWaitableTimerA)> CreateWaitableTimerA{
    nullptr, "CreateWaitableTimerA"};
inline gui::ExternalFunction<decltype(::SetWaitableTimer)> SetWaitableTimer{nullptr,
                                                                            "SetWaitableTimer"};
inline gui::ExternalFunction<decltype(::MsgWaitForMultipleObjects)> MsgWaitForMultipleObjects{
    nullptr, "MsgWaitForMultipleObjects"};
inline gui::ExternalFunction<decltype(::CloseHandle)> CloseHandle{"kernel32", "CloseHandle"};

// The pause timer's finer kinds, which older systems lack: callers try to
// bind them and do without when they cannot. Winmm.dll is not among the
// libraries searched, so it is named.
inline gui::ExternalFunction<decltype(::CreateWaitableTimerExW)> CreateWaitableTimerExW{
    nullptr, "CreateWaitableTimerExW"};
inline gui::ExternalFunction<decltype(::timeBeginPeriod)> timeBeginPeriod{"winmm.dll",
                                                                          "timeBeginPeriod"};
inline gui::ExternalFunction<decltype(::timeEndPeriod)> timeEndPeriod{"winmm.dll", "timeEndPeriod"};

}  // namespace ExternalFunctionTable
