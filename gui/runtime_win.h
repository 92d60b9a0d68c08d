// The runtime's start and end: the program it runs, and the end of the
// process.
#pragma once

#include <cstdint>
#include <span>

#include "gui/event_handler.h"

namespace gui {

struct Program {
  std::span<const uint8_t> definition;
  std::span<const HandlerBinding> handlers;
  int (*entry)();
};

// Initialises the runtime for the program (reads the definition, binds the
// handlers, initialises the component libraries, creates the invisible owner
// window), runs its entry and ends the process with the entry's result.
[[noreturn]] void RunProgram(const Program& program);

// Closes the program's windows, releases the libraries bound for Windows calls
// and ends the process with the code.
[[noreturn]] void EndProgram(int exitCode);

}  // namespace gui
