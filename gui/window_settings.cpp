/*
 * Converts a window's settings between a byte block and WindowSettings. Parser and serializer walk
 * the same fields in the same order, and the version word at the start decides which later ones
 * are present. Nothing in the block marks a field, so both functions must change together.
 */
#include "gui/window_settings.h"

#include "gui/byte_reader.h"

namespace gui {

BlockResult ParseWindowSettings(std::span<const uint8_t> block, WindowSettings& s) {
  // Clears whatever a reused s held, so fields that this block's version lacks end up at their
  // defaults.
  s = WindowSettings{};
  ByteReader r(block);
  s.version = r.ReadU32();
  if (!r.ok()) return BlockResult::CutShort;
  if (s.version > kNewestWindowBlockVersion) return BlockResult::TooNew;
  s.borderStyle = r.ReadU32();
  s.backgroundPicturePlacing = r.ReadU32();
  s.backgroundColour = r.ReadU32();
  s.maximizeButton = r.ReadU32();
  s.minimizeButton = r.ReadU32();
  s.controlBox = r.ReadU32();
  s.startPosition = r.ReadU32();
  s.movable = r.ReadU32();
  s.musicPlayMode = r.ReadU32();
  s.enterMovesFocus = r.ReadU32();
  s.escCloses = r.ReadU32();
  s.f1OpensHelp = r.ReadU32();
  s.helpContext = r.ReadU32();
  if (s.version >= 2) s.showInTaskbar = r.ReadU32();
  // A version 3 block has 16 numbers after the version word, these two included, then goes
  // straight on to backgroundPicture.
  if (s.version >= 3) {
    s.dragFromAnywhere = r.ReadU32();
    s.outline = r.ReadU32();
  }
  if (s.version >= 4) s.alwaysOnTop = r.ReadU32();
  if (s.version >= 5) s.captionKeptActive = r.ReadU32();
  if (s.version >= 6) s.className = r.ReadCountedText();
  s.backgroundPicture = r.ReadCountedBytes();
  s.icon = r.ReadCountedBytes();
  s.backgroundMusic = r.ReadCountedBytes();
  s.title = r.ReadCountedText();
  s.helpFile = r.ReadCountedText();
  // One check covers the reads after the version word; on CutShort, s has already been
  // overwritten.
  return r.ok() ? BlockResult::Ok : BlockResult::CutShort;
}

std::vector<uint8_t> SerializeWindowSettings(const WindowSettings& s) {
  ByteWriter w;
  for (uint32_t field :
       {s.version, s.borderStyle, s.backgroundPicturePlacing, s.backgroundColour, s.maximizeButton,
        s.minimizeButton, s.controlBox, s.startPosition, s.movable, s.musicPlayMode,
        s.enterMovesFocus, s.escCloses, s.f1OpensHelp, s.helpContext})
    w.WriteU32(field);
  // A field newer than s.version is dropped even if set: at version 2, alwaysOnTop is not written.
  if (s.version >= 2) w.WriteU32(s.showInTaskbar);
  if (s.version >= 3) {
    w.WriteU32(s.dragFromAnywhere);
    w.WriteU32(s.outline);
  }
  if (s.version >= 4) w.WriteU32(s.alwaysOnTop);
  if (s.version >= 5) w.WriteU32(s.captionKeptActive);
  if (s.version >= 6) w.WriteCountedText(s.className);
  w.WriteCountedBytes(s.backgroundPicture);
  w.WriteCountedBytes(s.icon);
  w.WriteCountedBytes(s.backgroundMusic);
  w.WriteCountedText(s.title);
  w.WriteCountedText(s.helpFile);
  return w.Take();
}

}  // namespace gui
