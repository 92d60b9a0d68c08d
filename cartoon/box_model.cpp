#include "cartoon/box_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "cartoon/picture_transform.h"

namespace cartoon {
namespace {

// A position far outside the box still truncates to a number, never to
// undefined behaviour.
int32_t TruncateTowardsZero(double position) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(position)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(position), kMin, kMax));
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

uint32_t ColourOf(Pixel pixel) {
  return static_cast<uint32_t>(pixel.r) | static_cast<uint32_t>(pixel.g) << 8 |
         static_cast<uint32_t>(pixel.b) << 16;
}

// "自动取透明色" takes the top-left pixel of the picture as it was written;
// otherwise "透明色" names the colour, unless it holds the "none" value.
void TakeTransparentColour(BoxObject& object, const Template* tmpl) {
  if (object.settings.autoGetTransColor) {
    if (tmpl && tmpl->topLeftPixel) {
      object.hasTransparentColour = true;
      object.transparentColour = ColourOf(*tmpl->topLeftPixel);
    }
    return;
  }
  if (object.settings.transparentColor != kNoTransparentColour) {
    object.hasTransparentColour = true;
    object.transparentColour = object.settings.transparentColor;
  }
}

}  // namespace

Template::Template(TemplateSettings settings, const Picture& decoded)
    : settings(std::move(settings)) {
  if (decoded.empty()) return;
  objectPicture = MakeObjectPicture(decoded, this->settings);
  topLeftPixel = decoded.at(0, 0);
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return overlap.empty() ? Rect{} : overlap;
}

int32_t BoxObject::PixelLeft() const { return TruncateTowardsZero(left); }
int32_t BoxObject::PixelTop() const { return TruncateTowardsZero(top); }

Rect BoxObject::Bounds() const {
  if (picture.empty()) return {};
  int32_t x = PixelLeft(), y = PixelTop();
  return {x, y, ClampToInt32(int64_t{x} + picture.width),
          ClampToInt32(int64_t{y} + picture.height)};
}

bool BoxObject::IsTransparentColour(Pixel pixel) const {
  return hasTransparentColour && ColourOf(pixel) == transparentColour;
}

BoxModel::BoxModel(RepaintFunction repaint, ClockFunction clock)
    : repaint_(std::move(repaint)), clock_(std::move(clock)) {}

int32_t BoxModel::CreateObject(const Template* tmpl, int32_t left, int32_t top, bool visible,
                               std::string tag) {
  BoxObject object;
  object.id = nextId_++;
  object.left = left;
  object.top = top;
  object.visible = visible;
  object.tag = std::move(tag);
  if (tmpl) {
    object.settings = tmpl->settings;
    // The object draws its own picture; the stored bytes stay with the
    // template, and their copy is let go here, not merely emptied.
    object.settings.picture = gui::Bytes();
    object.picture = tmpl->objectPicture;
  }
  TakeTransparentColour(object, tmpl);
  // Any lifetime but 0 sets an end time. A negative one, which only a stored
  // block can hold, ends the object at the first look: its end is its
  // creation. Counted back from there, the largest negatives would wrap
  // round to an end still to come.
  if (object.settings.existTime != 0) {
    object.hasEndTime = true;
    const uint32_t lifetime =
        object.settings.existTime > 0 ? static_cast<uint32_t>(object.settings.existTime) : 0;
    object.endTime = clock_() + lifetime;
  }

  // After every object whose layer is not above the new one's.
  auto last = std::find_if(drawOrder_.rbegin(), drawOrder_.rend(), [&](const BoxObject& other) {
    return other.settings.layer <= object.settings.layer;
  });
  auto& inserted = *drawOrder_.insert(last.base(), std::move(object));

  Rect bounds = inserted.Bounds();
  if (inserted.visible && !bounds.empty()) repaint_(bounds);
  return inserted.id;
}

void BoxModel::DestroyObject(int32_t id, BoxEvents& events) {
  if (!Contains(id)) return;
  const int32_t args[] = {id};
  events.Raise(BoxEvent::ObjectDestroying, args);
  // The handler may have destroyed the object, or the whole box window, itself.
  if (!events.WindowAlive()) return;
  auto it = Locate(id);
  if (it == drawOrder_.end()) return;
  Rect bounds = it->Bounds();
  bool wasShown = it->visible && !bounds.empty();
  drawOrder_.erase(it);
  if (wasShown) repaint_(bounds);
}

void BoxModel::MoveObject(int32_t id, double left, double top) {
  auto it = Locate(id);
  if (it == drawOrder_.end()) return;
  Rect before = it->Bounds();
  it->left = left;
  it->top = top;
  Rect after = it->Bounds();
  if (!it->visible || before == after) return;
  if (!before.empty()) repaint_(before);
  if (!after.empty()) repaint_(after);
}

bool BoxModel::HasTimedObjects() const {
  return std::any_of(drawOrder_.begin(), drawOrder_.end(),
                     [](const BoxObject& object) { return object.hasEndTime; });
}

std::vector<int32_t> BoxModel::ExpiredObjects() const {
  std::vector<int32_t> expired;
  uint32_t now = clock_();
  for (const BoxObject& object : drawOrder_) {
    // The difference read as signed stays right across the clock's wrap.
    if (object.hasEndTime && static_cast<int32_t>(now - object.endTime) >= 0)
      expired.push_back(object.id);
  }
  return expired;
}

int32_t BoxModel::HitTest(int32_t x, int32_t y) const {
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    const BoxObject& object = *it;
    Rect bounds = object.Bounds();
    if (bounds.empty() || x < bounds.left || x >= bounds.right || y < bounds.top ||
        y >= bounds.bottom)
      continue;
    Pixel pixel = object.picture.at(x - bounds.left, y - bounds.top);
    if (pixel.a != 0 && !object.IsTransparentColour(pixel)) return object.id;
  }
  return kNothingHit;
}

std::vector<BoxObject>::iterator BoxModel::Locate(int32_t id) {
  return std::find_if(drawOrder_.begin(), drawOrder_.end(),
                      [id](const BoxObject& object) { return object.id == id; });
}

bool BoxModel::Contains(int32_t id) const { return Find(id) != nullptr; }

const BoxObject* BoxModel::Find(int32_t id) const {
  if (id <= kNoObject) return nullptr;
  for (const BoxObject& object : drawOrder_)
    if (object.id == id) return &object;
  return nullptr;
}

void BoxModel::Clear() { drawOrder_.clear(); }

}  // namespace cartoon
