#include "cartoon/stage_settings.h"

#include "cartoon/setting_conversion.h"
#include "gui/byte_reader.h"

namespace cartoon {
namespace {

constexpr uint32_t kFirstVersionWithDrawing = 2;

}  // namespace

gui::BlockResult ParseStageBlock(std::span<const uint8_t> block, StageSettings& s) {
  s = StageSettings{};
  gui::ByteReader r(block);
  uint32_t version = r.ReadU32();
  if (!r.ok()) return gui::BlockResult::CutShort;
  if (version > kNewestStageBlockVersion) return gui::BlockResult::TooNew;
  s.border = r.ReadI32();
  s.backColor = r.ReadU32();
  s.picDrawMode = r.ReadI32();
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
  return r.ok() ? gui::BlockResult::Ok : gui::BlockResult::CutShort;
}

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
      s.border = SettingAsNumber(value);
      return true;
    case StageSetting::BackColor:
      s.backColor = SettingAsColour(value);
      return true;
    case StageSetting::Pic:
      s.pic = SettingAsBytes(value);
      return true;
    case StageSetting::PicDrawMode:
      s.picDrawMode = SettingAsNumber(value);
      return true;
    case StageSetting::PenStyle:
      s.penStyle = SettingAsNumber(value);
      return true;
    case StageSetting::DrawRop2:
      s.drawRop2 = SettingAsNumber(value);
      return true;
    case StageSetting::PenWidth:
      s.penWidth = SettingAsNumber(value);
      return true;
    case StageSetting::PenColor:
      s.penColor = SettingAsColour(value);
      return true;
    case StageSetting::BrushStyle:
      s.brushStyle = SettingAsNumber(value);
      return true;
    case StageSetting::BrushColor:
      s.brushColor = SettingAsColour(value);
      return true;
    case StageSetting::TextColor:
      s.textColor = SettingAsColour(value);
      return true;
    case StageSetting::TextBackColor:
      s.textBackColor = SettingAsColour(value);
      return true;
    case StageSetting::Font:
      s.font = SettingAsBytes(value);
      return true;
  }
  return false;
}

}  // namespace cartoon
