// The CartoonObject component: a sprite template. It has no window of its
// own; it holds its settings and the picture decoded from its "图片", which
// the objects made from it take over. Windows only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "cartoon/stage_model.h"
#include "gui/component_win.h"

namespace cartoon {

class CartoonObject final : public gui::Component {
 public:
  explicit CartoonObject(gui::ComponentHost& host);
  ~CartoonObject() override;

  bool ReadSettingsBlock(std::span<const uint8_t> block) override;
  bool Create(HWND parent, const gui::UnitRecord& record) override;
  HWND Handle() const override { return nullptr; }
  // Writing "图片" decodes the picture at once; objects made later take it.
  void WriteOwnSetting(int32_t number, const gui::SettingValue& value) override;

  const Template& AsTemplate() const { return template_; }
  // A template lives as long as the window that holds it.
  bool Loaded() const { return host_.TopLevelWindow() != nullptr; }

 private:
  void DecodeOwnPicture();

  gui::ComponentHost& host_;
  Template template_;
};

}  // namespace cartoon
