// The CartoonBox component: the box window, a child window that paints its
// objects over its background colour and follows the mouse pointer over
// them.
//
// The runtime owns the component and keeps it after its window is gone, so a
// handler that destroys the window in the middle of one of the box's events
// leaves the box's state intact for the code that raised it; the objects
// themselves go with the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cartoon/box_model.h"
#include "cartoon/box_settings.h"
#include "cartoon/picture.h"
#include "cartoon/pointer_echoes.h"
#include "cartoon/pointer_tracker.h"
#include "gui/component_win.h"

namespace cartoon {

class CartoonBox final : public gui::Component, BoxEvents {
 public:
  explicit CartoonBox(gui::ComponentHost& host);
  ~CartoonBox() override;

  bool ReadSettingsBlock(std::span<const uint8_t> block) override;
  bool Create(HWND parent, const gui::UnitRecord& record) override;
  HWND Handle() const override;
  void WriteOwnSetting(int32_t number, const gui::SettingValue& value) override;

  // The sprite commands. The caller has made sure that the window exists.
  int32_t CreateObject(const Template* tmpl, int32_t left, int32_t top, bool visible,
                       std::string tag);
  void DestroyObject(int32_t id);

  // The id of the window's timer that ends objects and watches the pointer
  // leave, every 5 ms while there is something to watch.
  static constexpr UINT_PTR kHousekeepingTimer = 1;

  const BoxModel& model() const { return model_; }
  const PointerTracker& pointer() const { return pointer_; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);
  void Housekeep();
  // What the mouse-move message being handled says of the pointer.
  MoveNews MoveNewsOfMessage();
  void UpdateHousekeepingTimer();
  void MarkForRepaint(const Rect& area);
  COLORREF BackgroundColour() const;

  // BoxEvents
  void Raise(BoxEvent event, std::span<const int32_t> args) override;
  bool WindowAlive() const override;

  gui::ComponentHost& host_;
  HWND hwnd_ = nullptr;
  BoxSettings settings_;
  BoxModel model_;
  PointerTracker pointer_;
  PointerEchoes echoes_;
  std::vector<Pixel> paintBuffer_;  // kept between paints: only ever grows
  bool housekeeping_ = false;       // the 5 ms timer is running
};

}  // namespace cartoon
