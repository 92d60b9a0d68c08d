// The Windows functions that the pumping delay and its pause timers call by
// name, each bound on its first call: motion's rows of the program's table of
// external functions (app/external_function_table.h holds the rest and
// includes these). Windows only.
#pragma once

#include <windows.h>
// The timer resolution calls; this header wants windows.h before it.
#include <mmsystem.h>

#include "gui/external_function_win.h"

namespace ExternalFunctionTable {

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
