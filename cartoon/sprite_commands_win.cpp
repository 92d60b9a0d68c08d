/*
 * Looks up the box and template named by unit references, then leaves the work to the box's own
 * methods.
 */
#include "cartoon/sprite_commands_win.h"

#include "cartoon/cartoon_box_win.h"
#include "cartoon/cartoon_object_win.h"
#include "gui/component_win.h"
#include "gui/run_time_error_win.h"

namespace cartoon {
namespace {

CartoonBox& LoadedBox(gui::UnitRef box) {
  // The cast gives null both for no component and for one of another type, so a single test covers
  // both.
  auto* component = dynamic_cast<CartoonBox*>(gui::FindComponent(box));
  if (!component || !component->Handle()) gui::RaiseRunTimeError(kUnitNotLoaded);
  return *component;
}

const Template* LoadedTemplate(std::optional<gui::UnitRef> tmpl) {
  // No template is a valid choice and goes on as null, unlike one that is named but not loaded.
  if (!tmpl) return nullptr;
  auto* object = dynamic_cast<CartoonObject*>(gui::FindComponent(*tmpl));
  if (!object || !object->Loaded()) gui::RaiseRunTimeError(kUnitNotLoaded);
  return &object->AsTemplate();
}

}  // namespace

int32_t CreateSprite(gui::UnitRef box, std::optional<gui::UnitRef> tmpl, int32_t left, int32_t top,
                     std::optional<bool> visible, std::optional<std::string> tag) {
  // Looked up first, so a missing box is reported before a missing template.
  CartoonBox& loaded = LoadedBox(box);
  return loaded.CreateObject(LoadedTemplate(tmpl), left, top, visible.value_or(true),
                             tag.value_or(std::string()));
}

void DestroySprite(gui::UnitRef box, std::initializer_list<int32_t> ids) {
  CartoonBox& loaded = LoadedBox(box);
  // A handler of the announcement may destroy the window; the box's objects
  // go with it, so the ids left find nothing more.
  for (int32_t id : ids) loaded.DestroyObject(id);
}

}  // namespace cartoon
