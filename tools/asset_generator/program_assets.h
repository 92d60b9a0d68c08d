// The files that the generator makes for assets/, each built whole in memory
// so that the tests can hold them against the committed copies.
#pragma once

#include <cstdint>
#include <vector>

namespace asset_generator {

// assets/sprite.png; empty if encoding fails.
std::vector<uint8_t> BuildSpritePictureFile();

// assets/deskhop.ico; empty if encoding fails.
std::vector<uint8_t> BuildApplicationIconFile();

// assets/main_window.bin: the stored definition of the main window and its units.
std::vector<uint8_t> BuildMainWindowDefinitionFile();

}  // namespace asset_generator
