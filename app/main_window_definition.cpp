/*
 * Builds the window definition from plain records and reads a template's settings back from it.
 * Each record carries its settings as a block already serialized, so StoredTemplateSettings parses
 * the very bytes that MainWindowDefinition put in. Ids, the window's size, the colour and the
 * handler numbers come from app/main_window.h, which the running code uses too.
 */
#include "app/main_window_definition.h"

#include "app/main_window.h"
#include "cartoon/box_events.h"
#include "cartoon/box_settings.h"
#include "cartoon/template_settings.h"
#include "cartoon/unit_types.h"
#include "gui/window_settings.h"

namespace app {
namespace {

// The stored mouse pointer of every unit: the default arrow.
const std::vector<uint8_t> kDefaultArrow = {0, 0, 0, 0};

// "动画物体1", "动画物体", "动画框"
constexpr char kLeftTemplateName[] =
    "\xb6\xaf\xbb\xad\xce\xef\xcc\xe5"
    "1";
// No split literal is needed here; in the name above, a 1 straight after the last escape would
// count as another hex digit.
constexpr char kRightTemplateName[] = "\xb6\xaf\xbb\xad\xce\xef\xcc\xe5";
constexpr char kStageName[] = "\xb6\xaf\xbb\xad\xbf\xf2";

gui::UnitRecord MainWindowRecord() {
  gui::UnitRecord unit;
  unit.id = kMainWindowId;
  unit.type = gui::kWindowUnitType;
  // Not the start of the walk: the start-up sequence later writes Left 0 and Top 90.
  unit.left = 50;
  unit.top = 50;
  unit.width = kMainWindowWidth;
  unit.height = kMainWindowHeight;
  unit.mousePointer = kDefaultArrow;
  unit.flags = gui::kUnitVisible;
  unit.bindings = {{gui::kWindowCreatedEvent, kStartupSequenceHandler}};

  gui::WindowSettings settings;  // the runtime's defaults, but for these three
  settings.borderStyle = 0;
  settings.backgroundColour = kColourKey;
  settings.alwaysOnTop = true;
  unit.settings = gui::SerializeSettingsBlock(gui::kWindowBlock, settings);
  return unit;
}

gui::UnitRecord TemplateRecord(uint32_t id, const char* name, int32_t left, int32_t top,
                               int32_t turnType) {
  gui::UnitRecord unit;
  unit.id = id;
  unit.type = cartoon::kCartoonObjectUnitType;
  unit.name = name;
  unit.left = left;
  unit.top = top;
  unit.width = 120;
  unit.height = 72;
  unit.mousePointer = kDefaultArrow;
  unit.flags = 0;  // templates are never shown

  cartoon::TemplateSettings settings;
  settings.zoom = 100;  // the picture at a tenth of its size
  settings.turnType = turnType;
  unit.settings = gui::SerializeSettingsBlock(cartoon::kTemplateBlock, settings);
  return unit;
}

gui::UnitRecord StageRecord() {
  gui::UnitRecord unit;
  unit.id = kStageId;
  unit.type = cartoon::kCartoonBoxUnitType;
  unit.name = kStageName;
  // Three pixels narrower than the 275-pixel window; the strip left over shows the window's own
  // background, which is the same colour key.
  unit.width = 272;
  unit.height = 136;
  unit.mousePointer = kDefaultArrow;
  unit.flags = gui::kUnitVisible | gui::kUnitTabStop;
  unit.bindings = {
      {static_cast<int32_t>(cartoon::BoxEvent::PointerEntersObject), kMouseOverReactionHandler}};

  cartoon::BoxSettings settings;
  settings.backColor = kColourKey;
  unit.settings = gui::SerializeSettingsBlock(cartoon::kBoxBlock, settings);
  return unit;
}

}  // namespace

gui::WindowDefinition MainWindowDefinition() {
  gui::WindowEntry window;
  window.id = kMainWindowId;
  // The window is also a unit, under the entry's own id, which is why kMainWindow holds that id
  // twice.
  window.units = {
      MainWindowRecord(),
      TemplateRecord(kLeftTemplateId, kLeftTemplateName, 136, 56,
                     static_cast<int32_t>(cartoon::TurnType::None)),
      TemplateRecord(kRightTemplateId, kRightTemplateName, 0, 0,
                     static_cast<int32_t>(cartoon::TurnType::LeftRight)),
      StageRecord(),
  };
  return {{window}};
}

cartoon::TemplateSettings StoredTemplateSettings(uint32_t templateId) {
  cartoon::TemplateSettings settings;
  // Binding the loop to a member keeps the whole temporary definition alive until the loop ends.
  for (const gui::WindowEntry& window : MainWindowDefinition().windows) {
    for (const gui::UnitRecord& unit : window.units) {
      // The type check keeps the window's and the stage's blocks from being read as template
      // settings.
      if (unit.id == templateId && unit.type == cartoon::kCartoonObjectUnitType)
        gui::ParseSettingsBlock(cartoon::kTemplateBlock, unit.settings, settings);
    }
  }
  return settings;
}

}  // namespace app
