// The settings block of a window unit: 25 fields, the later ones present only
// from the block version that introduced them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gui {

inline constexpr uint32_t kDefaultColour = 0xFF000000;  // the system's button-face colour
inline constexpr uint32_t kNewestWindowBlockVersion = 6;

// Defaults are what the runtime gives a new window; a field missing from an
// older block keeps its default.
struct WindowSettings {
  uint32_t version = kNewestWindowBlockVersion;
  uint32_t borderStyle = 2;  // 0: none; 1-6: framed kinds
  uint32_t backgroundPicturePlacing = 1;
  uint32_t backgroundColour = kDefaultColour;
  uint32_t maximizeButton = 0;
  uint32_t minimizeButton = 1;
  uint32_t controlBox = 1;
  uint32_t startPosition = 1;  // 0 stored, 1 centred, 2 minimized, 3 maximized
  uint32_t movable = 1;
  uint32_t musicPlayMode = 0;
  uint32_t enterMovesFocus = 0;
  uint32_t escCloses = 1;
  uint32_t f1OpensHelp = 0;
  uint32_t helpContext = 0;
  uint32_t showInTaskbar = 1;      // version 2
  uint32_t dragFromAnywhere = 0;   // version 3
  uint32_t outline = 0;            // version 3
  uint32_t alwaysOnTop = 0;        // version 4
  uint32_t captionKeptActive = 0;  // version 5
  std::string className;           // version 6
  std::vector<uint8_t> backgroundPicture;
  std::vector<uint8_t> icon;
  std::vector<uint8_t> backgroundMusic;
  std::string title;
  std::string helpFile;

  bool operator==(const WindowSettings&) const = default;
};

enum class BlockResult { Ok, TooNew, CutShort };

// Sets every field to its default, then reads the block over it.
BlockResult ParseWindowSettings(std::span<const uint8_t> block, WindowSettings& settings);
std::vector<uint8_t> SerializeWindowSettings(const WindowSettings& settings);

}  // namespace gui
