/*
 * Turns mouse notifications into box events by hit-testing the model and keeping two ids between
 * calls, the hovered object and the pressed one. Handlers may destroy objects or the window. So a
 * move first drops ids of objects that are gone, then raises leave, enter and move in that order,
 * checking the window after each.
 */
#include "cartoon/pointer_tracker.h"

namespace cartoon {

void PointerTracker::ForgetDestroyedPress(const BoxModel& model) {
  if (pressedId_ > kNoObject && !model.Contains(pressedId_)) pressedId_ = kPressedOverNothing;
}

bool PointerTracker::MouseMoved(const BoxModel& model, BoxEvents& events, int32_t x, int32_t y,
                                bool leftButtonDown, MoveNews news) {
  if (news == MoveNews::NothingKnown) return true;
  if (!leftButtonDown) {
    // A move with the button up ends any press, even when the box never got the release.
    pressedId_ = kNoObject;
  } else {
    ForgetDestroyedPress(model);
  }
  // An object that went away under the pointer (a sprite replaced at a turn)
  // is forgotten without a leave event, so that its successor is entered.
  if (hoveredId_ != kNoObject && !model.Contains(hoveredId_)) hoveredId_ = kNoObject;

  const int32_t hit = model.HitTest(x, y);

  // Going from object 3 straight to 5 raises leave for 3, then enter for 5; going onto empty
  // ground raises only the leave before the move.
  if (hoveredId_ > kNoObject && hit != hoveredId_) {
    const int32_t args[] = {hoveredId_, pressedId_};
    events.Raise(BoxEvent::PointerLeavesObject, args);
    hoveredId_ = kNoObject;
    if (!events.WindowAlive()) return false;
  }
  if (hit > kNoObject && hit != hoveredId_) {
    // Set before the event, so a handler asking hoveredId() gets the new object; during a leave it
    // still gets the old one.
    hoveredId_ = hit;
    const int32_t args[] = {hit, pressedId_};
    events.Raise(BoxEvent::PointerEntersObject, args);
    if (!events.WindowAlive()) return false;
  }
  const int32_t args[] = {x, y, pressedId_};
  events.Raise(BoxEvent::PointerMovedOverBox, args);
  return events.WindowAlive();
}

void PointerTracker::LeftButtonPressed(const BoxModel& model, BoxEvents& events, int32_t x,
                                       int32_t y) {
  const int32_t hit = model.HitTest(x, y);
  pressedId_ = hit;
  const int32_t args[] = {hit == kNothingHit ? kNoObject : hit};
  events.Raise(BoxEvent::ObjectLeftButtonDown, args);
}

void PointerTracker::LeftButtonReleased(const BoxModel& model, BoxEvents& events, int32_t x,
                                        int32_t y) {
  ForgetDestroyedPress(model);
  const int32_t hit = model.HitTest(x, y);
  const int32_t args[] = {hit == kNothingHit ? kNoObject : hit, pressedId_};
  events.Raise(BoxEvent::ObjectLeftButtonUp, args);
  // Cleared only after the event, so its handlers can still ask for the pressed id.
  pressedId_ = kNoObject;
}

void PointerTracker::CheckLeave(BoxEvents& events, bool pointerOverBoxWindow) {
  if (hoveredId_ <= kNoObject || pointerOverBoxWindow) return;
  const int32_t args[] = {hoveredId_, pressedId_};
  events.Raise(BoxEvent::PointerLeavesObject, args);
  hoveredId_ = kNoObject;
}

void PointerTracker::Reset() {
  hoveredId_ = kNoObject;
  pressedId_ = kNoObject;
}

}  // namespace cartoon
