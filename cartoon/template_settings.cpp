/*
 * Moves a template's settings between a TemplateSettings and its stored block, and changes single
 * settings by number. The block is a version word followed by untagged fields, so the reader and
 * the writer have to agree on order, width and version tests. Only the write by number holds
 * values in a range; the block functions pass them through. All three work on the caller's struct
 * and keep no state between calls.
 */
#include "cartoon/template_settings.h"

#include <algorithm>
#include <limits>

#include "gui/byte_reader.h"
#include "gui/setting_conversion.h"

namespace cartoon {
namespace {

constexpr uint32_t kFirstVersionWithType = 2;
constexpr uint32_t kFirstVersionWithTurnType = 3;
// As the upper bound of a clamp this has no effect, so NumberInRange also serves settings that
// only have a floor.
constexpr int32_t kNoUpperLimit = std::numeric_limits<int32_t>::max();

// A flag takes a whole 32-bit word, and any value but 0 means true. A stored 5 therefore becomes
// true and is written back as 1.
bool ReadFlag(gui::ByteReader& reader) { return reader.ReadU32() != 0; }

// Out-of-range values move to the nearer bound instead of being refused: with 0 to 100, 150 gives
// 100 and -5 gives 0. low must not exceed high, as std::clamp requires.
int32_t NumberInRange(const gui::SettingValue& value, int32_t low, int32_t high) {
  return std::clamp(gui::SettingAsNumber(value), low, high);
}

}  // namespace

gui::BlockResult ParseTemplateBlock(std::span<const uint8_t> block, TemplateSettings& s) {
  // Fields that an older version lacks keep these defaults. A block that is refused or cut short
  // does not bring back the former contents of s, so a caller that needs them must parse into a
  // separate object.
  s = TemplateSettings{};
  gui::ByteReader r(block);
  uint32_t version = r.ReadU32();
  // Tested before the version is judged, since a version that could not be read whole means
  // nothing.
  if (!r.ok()) return gui::BlockResult::CutShort;
  if (version > kNewestTemplateBlockVersion) return gui::BlockResult::TooNew;
  s.textColor = r.ReadU32();
  s.autoGetTransColor = ReadFlag(r);
  s.transparentColor = r.ReadU32();
  s.alpha = r.ReadI32();
  s.zoom = r.ReadI32();
  s.playGif = ReadFlag(r);
  s.gifDelay = r.ReadI32();
  s.gifAutoDestroy = r.ReadI32();
  s.trendColor = r.ReadU32();
  s.trendDepth = r.ReadI32();
  s.light = r.ReadI32();
  s.layer = r.ReadI32();
  s.angle = r.ReadI32();
  s.rotateFollow = ReadFlag(r);
  s.existTime = r.ReadI32();
  s.collideAllowed = ReadFlag(r);
  // Two separate tests, because version 2 has type but not turnType. Reading a field the version
  // lacks would eat the start of the text and shift everything after it.
  if (version >= kFirstVersionWithType) s.type = r.ReadI32();
  if (version >= kFirstVersionWithTurnType) s.turnType = r.ReadI32();
  s.text = r.ReadCountedText();
  s.font = r.ReadCountedBytes();
  s.picture = r.ReadCountedBytes();
  s.createSound = r.ReadCountedBytes();
  s.destroySound = r.ReadCountedBytes();
  s.collidedSound = r.ReadCountedBytes();
  return r.ok() ? gui::BlockResult::Ok : gui::BlockResult::CutShort;
}

// The version picks the layout and must not be above kNewestTemplateBlockVersion, or
// ParseTemplateBlock refuses the result. Older versions lose settings: under version 2 a turnType
// of 3 is left out and reads back as 0, and under version 1 type goes too.
std::vector<uint8_t> SerializeTemplateBlock(const TemplateSettings& s, uint32_t version) {
  gui::ByteWriter w;
  w.WriteU32(version);
  w.WriteU32(s.textColor);
  // The bool widens to a word of 0 or 1, the same four bytes that ReadFlag takes.
  w.WriteU32(s.autoGetTransColor);
  w.WriteU32(s.transparentColor);
  w.WriteI32(s.alpha);
  w.WriteI32(s.zoom);
  w.WriteU32(s.playGif);
  w.WriteI32(s.gifDelay);
  w.WriteI32(s.gifAutoDestroy);
  w.WriteU32(s.trendColor);
  w.WriteI32(s.trendDepth);
  w.WriteI32(s.light);
  w.WriteI32(s.layer);
  w.WriteI32(s.angle);
  w.WriteU32(s.rotateFollow);
  w.WriteI32(s.existTime);
  w.WriteU32(s.collideAllowed);
  if (version >= kFirstVersionWithType) w.WriteI32(s.type);
  if (version >= kFirstVersionWithTurnType) w.WriteI32(s.turnType);
  w.WriteCountedText(s.text);
  w.WriteCountedBytes(s.font);
  w.WriteCountedBytes(s.picture);
  w.WriteCountedBytes(s.createSound);
  w.WriteCountedBytes(s.destroySound);
  w.WriteCountedBytes(s.collidedSound);
  return w.Take();
}

bool WriteTemplateSetting(TemplateSettings& s, int32_t number, const gui::SettingValue& value) {
  switch (static_cast<TemplateSetting>(number)) {
    case TemplateSetting::Text:
      s.text = gui::SettingAsText(value);
      return true;
    case TemplateSetting::Font:
      s.font = gui::SettingAsBytes(value);
      return true;
    case TemplateSetting::TextColor:
      s.textColor = gui::SettingAsColour(value);
      return true;
    case TemplateSetting::Picture:
      s.picture = gui::SettingAsBytes(value);
      return true;
    case TemplateSetting::AutoGetTransColor:
      s.autoGetTransColor = gui::SettingAsFlag(value);
      return true;
    case TemplateSetting::TransparentColor:
      s.transparentColor = gui::SettingAsColour(value);
      return true;
    case TemplateSetting::PlayGif:
      s.playGif = gui::SettingAsFlag(value);
      return true;
    case TemplateSetting::GifDelay:
      s.gifDelay = NumberInRange(value, 0, kNoUpperLimit);
      return true;
    case TemplateSetting::GifAutoDestroy:
      s.gifAutoDestroy = gui::SettingAsNumber(value);
      return true;
    case TemplateSetting::TrendColor:
      s.trendColor = gui::SettingAsColour(value);
      return true;
    case TemplateSetting::TrendDepth:
      s.trendDepth = NumberInRange(value, 0, 100);
      return true;
    case TemplateSetting::Light:
      s.light = gui::SettingAsNumber(value);
      // No range is applied here, unlike the trend depth above, so code using light must cope with
      // any number.
      return true;
    case TemplateSetting::Alpha:
      s.alpha = NumberInRange(value, 0, 100);
      return true;
    case TemplateSetting::Zoom:
      // Zero is let through, so code that scales by zoom has to expect it.
      s.zoom = NumberInRange(value, 0, kNoUpperLimit);
      return true;
    case TemplateSetting::Layer:
      s.layer = gui::SettingAsNumber(value);
      return true;
    case TemplateSetting::Angle:
      // Held at the bounds, not wrapped round: 450 becomes 360, not 90.
      s.angle = NumberInRange(value, -360, 360);
      return true;
    case TemplateSetting::RotateFollow:
      s.rotateFollow = gui::SettingAsFlag(value);
      return true;
    case TemplateSetting::TurnType:
      // The bounds are the first and last TurnType values, so 7 becomes 3 (both) and -1 becomes 0
      // (none).
      s.turnType = NumberInRange(value, 0, 3);
      return true;
    case TemplateSetting::ExistTime:
      s.existTime = NumberInRange(value, 0, kNoUpperLimit);
      return true;
    case TemplateSetting::CreateSound:
      s.createSound = gui::SettingAsBytes(value);
      return true;
    case TemplateSetting::DestroySound:
      s.destroySound = gui::SettingAsBytes(value);
      return true;
    case TemplateSetting::CollideAllowed:
      s.collideAllowed = gui::SettingAsFlag(value);
      return true;
    case TemplateSetting::CollidedSound:
      s.collidedSound = gui::SettingAsBytes(value);
      return true;
    case TemplateSetting::Type:
      s.type = gui::SettingAsNumber(value);
      return true;
  }
  // Reached only by a number that matches no case; s is then unchanged.
  return false;
}

}  // namespace cartoon
