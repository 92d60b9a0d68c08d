// The CartoonObject component: a sprite template. It has no window of its
// own; it holds its settings and the picture that the objects made from it
// take over, made from its "图片" when that is written.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "cartoon/box_model.h"
#include "gui/component_win.h"

namespace cartoon {

// Lets go of the picture that templates decoded last, which they keep only
// for the next template given the same bytes; called when an object is made.
void ForgetLastDecodedPicture();

class CartoonObject final : public gui::Component {
 public:
  explicit CartoonObject(gui::ComponentHost& host);

  bool ReadSettingsBlock(std::span<const uint8_t> block) override;
  bool Create(HWND parent, const gui::UnitRecord& record) override;
  HWND Handle() const override { return nullptr; }
  // Writing "图片" decodes the picture at once and makes from it the picture
  // that objects made later take; so does writing a setting that shapes that
  // picture (mirroring, zoom, colour trend, brightness), from the stored bytes.
  void WriteOwnSetting(int32_t number, const gui::SettingValue& value) override;

  const Template& AsTemplate() const { return template_; }
  // A template lives as long as the window that holds it.
  bool Loaded() const { return host_.TopLevelWindow() != nullptr; }

 private:
  void MakeTemplate();

  gui::ComponentHost& host_;
  Template template_;
};

}  // namespace cartoon
