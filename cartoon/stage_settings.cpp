/*
 * Moves the stage's settings between a StageSettings and its stored block, and changes single
 * settings by number. The block carries no field tags, so the reader and the writer must name the
 * same fields in the same order and under the same version test. A change to one needs the same
 * change in the other.
 */
#include "cartoon/stage_settings.h"

#include "gui/byte_reader.h"
#include "gui/setting_conversion.h"

namespace cartoon {
namespace {

constexpr uint32_t kFirstVersionWithDrawing = 2;

}  // namespace

gui::BlockResult ParseStageBlock(std::span<const uint8_t> block, StageSettings& s) {
  // Starting from the defaults gives fields an older block lacks their values. It also means that
  // a refused block still wipes what s held before.
  s = StageSettings{};
  gui::ByteReader r(block);
  uint32_t version = r.ReadU32();
  if (!r.ok()) return gui::BlockResult::CutShort;
  if (version > kNewestStageBlockVersion) return gui::BlockResult::TooNew;
  s.border = r.ReadI32();
  s.backColor = r.ReadU32();
  s.picDrawMode = r.ReadI32();
  // A version 1 block goes straight from picDrawMode to the picture, so drawRop2, for one, stays
  // at its default of 12.
  if (version >= kFirstVersionWithDrawing) {
    s.penStyle = r.ReadI32();
    s.drawRop2 = r.ReadI32();
    s.penWidth = r.ReadI32();
    s.penColor = r.ReadU32();
    s.brushStyle = r.ReadI32();
    s.brushColor = r.ReadU32();
    s.textColor = r.ReadU32();
    s.textBackColor = r.ReadU32();
    s.font = r.ReadCountedBytes();
  }
  s.pic = r.ReadCountedBytes();
  // Asked once for all the fields, which counts on the reader remembering an earlier read that
  // failed.
  return r.ok() ? gui::BlockResult::Ok : gui::BlockResult::CutShort;
}

// The version must not be above kNewestStageBlockVersion, or ParseStageBlock refuses the result.
// Version 1 drops the drawing settings: a penWidth of 3 reads back as 0.
std::vector<uint8_t> SerializeStageBlock(const StageSettings& s, uint32_t version) {
  gui::ByteWriter w;
  w.WriteU32(version);
  w.WriteI32(s.border);
  w.WriteU32(s.backColor);
  w.WriteI32(s.picDrawMode);
  if (version >= kFirstVersionWithDrawing) {
    w.WriteI32(s.penStyle);
    w.WriteI32(s.drawRop2);
    w.WriteI32(s.penWidth);
    w.WriteU32(s.penColor);
    w.WriteI32(s.brushStyle);
    w.WriteU32(s.brushColor);
    w.WriteU32(s.textColor);
    w.WriteU32(s.textBackColor);
    w.WriteCountedBytes(s.font);
  }
  w.WriteCountedBytes(s.pic);
  return w.Take();
}

bool WriteStageSetting(StageSettings& s, int32_t number, const gui::SettingValue& value) {
  switch (static_cast<StageSetting>(number)) {
    case StageSetting::Border:
      s.border = gui::SettingAsNumber(value);
      return true;
    case StageSetting::BackColor:
      s.backColor = gui::SettingAsColour(value);
      return true;
    case StageSetting::Pic:
      s.pic = gui::SettingAsBytes(value);
      return true;
    case StageSetting::PicDrawMode:
      s.picDrawMode = gui::SettingAsNumber(value);
      return true;
    case StageSetting::PenStyle:
      s.penStyle = gui::SettingAsNumber(value);
      return true;
    case StageSetting::DrawRop2:
      s.drawRop2 = gui::SettingAsNumber(value);
      return true;
    case StageSetting::PenWidth:
      s.penWidth = gui::SettingAsNumber(value);
      return true;
    case StageSetting::PenColor:
      s.penColor = gui::SettingAsColour(value);
      return true;
    case StageSetting::BrushStyle:
      s.brushStyle = gui::SettingAsNumber(value);
      return true;
    case StageSetting::BrushColor:
      s.brushColor = gui::SettingAsColour(value);
      return true;
    case StageSetting::TextColor:
      s.textColor = gui::SettingAsColour(value);
      return true;
    case StageSetting::TextBackColor:
      s.textBackColor = gui::SettingAsColour(value);
      return true;
    case StageSetting::Font:
      s.font = gui::SettingAsBytes(value);
      return true;
  }
  // The number matched no case, so s is unchanged and the caller learns that the setting is not
  // one of these.
  return false;
}

}  // namespace cartoon
