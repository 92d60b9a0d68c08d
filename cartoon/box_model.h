// The objects of one animation box (CartoonBox): their draw order, their ids,
// making and destroying them, and the hit test.
//
// drawOrder runs bottom first: painting walks it forwards and the hit test
// backwards, so what is drawn on top is also what the pointer finds first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cartoon/box_events.h"
#include "cartoon/picture.h"
#include "cartoon/template_settings.h"

namespace cartoon {

// Where the box's events go. A handler may destroy the box's window, so
// whoever raises an event asks WindowAlive() before going on.
struct BoxEvents {
  virtual ~BoxEvents() = default;
  virtual void Raise(BoxEvent event, std::span<const int32_t> args) = 0;
  virtual bool WindowAlive() const = 0;
};

// A rectangle of box pixels, right and bottom exclusive.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles; empty when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

// What an object is made from: a CartoonObject's settings and the picture
// that its objects start from, made from the decoded "图片" by the settings
// that shape it (MakeObjectPicture) when the template is given its picture.
// The decoded picture is not kept: the objects never draw from it, and it
// is many times their size. Whoever later changes a setting that shapes the
// picture makes the template again from the stored bytes.
struct Template {
  Template() = default;
  Template(TemplateSettings settings, const Picture& decoded);

  TemplateSettings settings;
  Picture objectPicture;  // mirrored, scaled and coloured for the settings
  // The decoded picture's top-left pixel, which "自动取透明色" takes as the
  // transparent colour; none when there is no picture.
  std::optional<Pixel> topLeftPixel;
};

// Object ids are positive; 0 names no object and the hit test gives -1 when
// it finds none.
inline constexpr int32_t kNoObject = 0;
inline constexpr int32_t kNothingHit = -1;

struct BoxObject {
  int32_t id = kNoObject;
  // Kept fractional for motion; drawing and hit testing truncate towards zero.
  double left = 0, top = 0;
  bool visible = true;
  std::string tag;
  Picture picture;            // the template's, mirrored and scaled for this object
  TemplateSettings settings;  // a copy: later changes to the template do not reach it
  bool hasTransparentColour = false;
  uint32_t transparentColour = 0;  // COLORREF, when hasTransparentColour
  bool hasEndTime = false;
  uint32_t endTime = 0;  // clock milliseconds, when hasEndTime

  int32_t PixelLeft() const;
  int32_t PixelTop() const;
  // The box pixels its picture covers; empty without a picture.
  Rect Bounds() const;
  // True for a picture pixel that the transparent colour takes out.
  bool IsTransparentColour(Pixel pixel) const;
};

class BoxModel {
 public:
  // Told the box pixels that must be repainted.
  using RepaintFunction = std::function<void(const Rect&)>;
  // Milliseconds from a clock that may wrap round, as the system tick count does.
  using ClockFunction = std::function<uint32_t()>;

  BoxModel(RepaintFunction repaint, ClockFunction clock);

  // Makes an object from the template, or with default settings and no
  // picture when there is none, and returns its id. Among equal layers the
  // newest is drawn on top.
  int32_t CreateObject(const Template* tmpl, int32_t left, int32_t top, bool visible,
                       std::string tag);

  // Raises ObjectDestroying for a live id, then removes the object unless the
  // handler has already removed it or destroyed the box's window. An
  // unknown id does nothing.
  void DestroyObject(int32_t id, BoxEvents& events);

  // Puts a live object's top-left corner at (left, top); both the place it
  // leaves and the one it takes are repainted when it is visible.
  void MoveObject(int32_t id, double left, double top);

  // The objects whose end time has come, in draw order.
  std::vector<int32_t> ExpiredObjects() const;
  // Whether any object has an end time still to come.
  bool HasTimedObjects() const;

  // The id of the top-most object whose picture shows a pixel at (x, y),
  // visible or not; kNothingHit when there is none.
  int32_t HitTest(int32_t x, int32_t y) const;

  bool Contains(int32_t id) const;
  const BoxObject* Find(int32_t id) const;
  std::span<const BoxObject> drawOrder() const { return drawOrder_; }
  int32_t nextId() const { return nextId_; }

  // The box's window is gone: its objects go with it, but ids keep growing.
  void Clear();

 private:
  std::vector<BoxObject>::iterator Locate(int32_t id);

  std::vector<BoxObject> drawOrder_;
  int32_t nextId_ = 1;
  RepaintFunction repaint_;
  ClockFunction clock_;
};

}  // namespace cartoon
