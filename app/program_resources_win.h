// The blocks of data built into the program's image.
#pragma once

#include <cstdint>
#include <span>

namespace app {

// The bytes of an RCDATA resource of the program; empty when it is missing.
std::span<const uint8_t> ProgramResource(const wchar_t* name);

}  // namespace app
