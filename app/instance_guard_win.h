// Only one copy of the program runs at a time.
#pragma once

namespace app {

// "quillmarshfern": the named event whose existence marks a running copy.
inline constexpr char kInstanceEventName[] = "quillmarshfern";

// Returns only when no other copy runs; otherwise ends the program silently
// with exit code 0. The event it creates is held for the life of the process.
void InstanceGuard(const char* eventName);

}  // namespace app
