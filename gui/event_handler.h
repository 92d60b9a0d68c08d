// The program's routines that the runtime calls when an event is raised.
#pragma once

#include <cstdint>
#include <span>

namespace gui {

// An event's arguments, signed 32-bit each, in the event's order.
using EventArgs = std::span<const int32_t>;
using EventHandler = void (*)(EventArgs args);

// Binds a handler number stored in the definition to the program's routine.
struct HandlerBinding {
  int32_t number;
  EventHandler handler;
};

}  // namespace gui
