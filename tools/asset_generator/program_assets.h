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

// assets/icons/deskhop-SIZE.png: the icon's drawing at size x size pixels,
// for the desktops' icon theme (the Debian package installs them); empty if
// encoding fails.
std::vector<uint8_t> BuildThemeIconFile(int size);

// The sizes of assets/icons/, smallest first.
inline constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// assets/main_window.bin: the stored definition of the main window and its units.
std::vector<uint8_t> BuildMainWindowDefinitionFile();

}  // namespace asset_generator
