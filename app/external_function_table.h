// The Windows functions that the program's own code calls by name, each bound
// on its first call. A part below the program keeps its own rows in a header
// of its own, included here, so that this is the whole table. Windows only.
#pragma once

#include <windows.h>

#include "gui/external_function_win.h"
#include "motion/pumping_delay_functions.h"

namespace ExternalFunctionTable {

// Single-instance guard.
inline gui::ExternalFunction<decltype(::OpenEventA)> OpenEventA{nullptr, "OpenEventA"};
inline gui::ExternalFunction<decltype(::CreateEventA)> CreateEventA{"Kernel32.dll", "CreateEventA"};

// Colour key of the main window.
inline gui::ExternalFunction<decltype(::SetWindowLongA)> SetWindowLongA{nullptr, "SetWindowLongA"};
inline gui::ExternalFunction<decltype(::SetLayeredWindowAttributes)> SetLayeredWindowAttributes{
    nullptr, "SetLayeredWindowAttributes"};

}  // namespace ExternalFunctionTable
