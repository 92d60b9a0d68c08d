/*
 * Drives BoxModel through creating, moving and destroying objects, its clock and its hit test. The
 * model reaches the outside through callbacks: it asks for repaints, reads the time and announces
 * a destruction through BoxEvents. Recorder and the fixture stand in for these, so the tests see
 * the calls in order and set the time by hand. The table tests build a box per case, because ids
 * count up from 1 within a box and the expected ids rest on the order of creation.
 */
#include "cartoon/box_model.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace cartoon {
namespace {

constexpr Pixel kOpaque{10, 200, 255, 255};
constexpr Pixel kClear{10, 200, 255, 0};
constexpr Pixel kHalf{20, 100, 50, 128};
constexpr Pixel kFaint{20, 100, 50, 1};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr uint32_t kGreenColour = 0x0000FF00;

// 3 x 2:  opaque  clear  half
//         green   faint  opaque
Picture SmallPicture() { return {3, 2, {kOpaque, kClear, kHalf, kGreen, kFaint, kOpaque}}; }

Template WithLayer(int32_t layer) {
  Template tmpl{{}, SmallPicture()};
  tmpl.settings.layer = layer;
  return tmpl;
}

// Records what a box asks to repaint and which objects it announces as
// about to go; a test may give the announcement a handler of its own.
struct Recorder : BoxEvents {
  std::vector<Rect> repainted;
  std::vector<int32_t> destroying;
  bool alive = true;
  std::function<void(int32_t id)> onDestroying;

  void Raise(BoxEvent event, std::span<const int32_t> args) override {
    ASSERT_EQ(event, BoxEvent::ObjectDestroying);
    ASSERT_EQ(args.size(), 1u);
    // Recorded before the handler runs, so a nested destruction is listed after the one that
    // caused it.
    destroying.push_back(args[0]);
    if (onDestroying) onDestroying(args[0]);
  }
  bool WindowAlive() const override { return alive; }
};

struct BoxModelTest : testing::Test {
  // recorder and now come before model: its callbacks refer to them, and members are destroyed in
  // reverse order, so they outlive it.
  Recorder recorder;
  uint32_t now = 1000;
  BoxModel model{[this](const Rect& area) { recorder.repainted.push_back(area); },
                 [this] { return now; }};

  std::vector<int32_t> DrawOrderIds() const {
    std::vector<int32_t> ids;
    for (const BoxObject& object : model.drawOrder()) ids.push_back(object.id);
    return ids;
  }
};

TEST_F(BoxModelTest, SequencesOfCreationAndDestruction) {
  struct Step {
    enum { Create, Destroy } kind;
    int32_t value;  // the layer to create in, or the id to destroy
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int32_t> createdIds;
    std::vector<int32_t> drawOrder;
    std::vector<int32_t> announced;
  };
  // In the last case the layers 1, 0, 1, -1, 0 go to ids 1 to 5. Layer -1 holds 4, layer 0 holds 2
  // and 5, layer 1 holds 1 and 3, which gives the order 4, 2, 5, 1, 3.
  const Case cases[] = {
      {"ids keep counting after a destroy",
       {{Step::Create, 0}, {Step::Destroy, 1}, {Step::Create, 0}},
       {1, 2},
       {2},
       {1}},
      {"unknown ids are passed over silently",
       {{Step::Create, 0},
        {Step::Destroy, 0},
        {Step::Destroy, -1},
        {Step::Destroy, 7},
        {Step::Destroy, 1},
        {Step::Destroy, 1}},
       {1},
       {},
       {1}},
      {"by layer, newest on top among equals",
       {{Step::Create, 1},
        {Step::Create, 0},
        {Step::Create, 1},
        {Step::Create, -1},
        {Step::Create, 0}},
       {1, 2, 3, 4, 5},
       {4, 2, 5, 1, 3},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder events;
    BoxModel box([](const Rect&) {}, [] { return 0u; });
    std::vector<int32_t> created;
    for (const Step& step : c.steps) {
      if (step.kind == Step::Create) {
        Template tmpl = WithLayer(step.value);
        created.push_back(box.CreateObject(&tmpl, 0, 0, true, ""));
      } else {
        box.DestroyObject(step.value, events);
      }
    }
    std::vector<int32_t> order;
    for (const BoxObject& object : box.drawOrder()) order.push_back(object.id);
    EXPECT_EQ(created, c.createdIds);
    EXPECT_EQ(order, c.drawOrder);
    EXPECT_EQ(events.destroying, c.announced);
  }
}

TEST_F(BoxModelTest, RepaintsWhatAVisibleObjectCoversWhenItComesAndGoes) {
  Template tmpl{{}, SmallPicture()};
  int32_t shown = model.CreateObject(&tmpl, 4, 5, true, "");
  int32_t hidden = model.CreateObject(&tmpl, 0, 0, false, "");
  int32_t blank = model.CreateObject(nullptr, 0, 0, true, "");
  // The move asks for two repaints, the old place and the new. 6.5 and 5.9 truncate to (6, 5), and
  // the 3 x 2 picture then covers {6, 5, 9, 7}, right and bottom edges excluded.
  model.MoveObject(shown, 6.5, 5.9);
  model.DestroyObject(hidden, recorder);
  model.DestroyObject(blank, recorder);
  model.DestroyObject(shown, recorder);
  // One rectangle from creating, two from moving and one from destroying shown. The hidden object
  // and the one without a picture add none.
  EXPECT_EQ(recorder.repainted,
            (std::vector<Rect>{{4, 5, 7, 7}, {4, 5, 7, 7}, {6, 5, 9, 7}, {6, 5, 9, 7}}));
}

TEST_F(BoxModelTest, ObjectTakesTemplateSettingsAndItsOwnPicture) {
  TemplateSettings settings;
  settings.turnType = static_cast<int32_t>(TurnType::LeftRight);
  settings.zoom = 2000;
  // The check below asks for capacity 0, not size 0, so a copy that was emptied but still held its
  // memory would fail.
  settings.picture = gui::Bytes(1000, 0x2A);  // the bytes SmallPicture() stands for
  Template tmpl{settings, SmallPicture()};
  tmpl.settings.alpha = 30;
  int32_t id = model.CreateObject(&tmpl, 0, 0, true, "tag");
  tmpl.settings.alpha = 80;  // too late for the object made already

  const BoxObject* object = model.Find(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->settings.alpha, 30);
  // The stored bytes stay with the template; the object keeps no copy.
  EXPECT_EQ(object->settings.picture.capacity(), 0u);
  EXPECT_EQ(object->tag, "tag");
  ASSERT_EQ(object->picture.width, 6);
  ASSERT_EQ(object->picture.height, 4);
  // Mirrored first, then doubled: the first row reads half, half, clear, clear, opaque, opaque.
  EXPECT_EQ(object->picture.at(0, 0), kHalf);
  // Halving (3, 1) gives (1, 0) in the mirrored row half, clear, opaque.
  EXPECT_EQ(object->picture.at(3, 1), kClear);
  EXPECT_EQ(object->picture.at(5, 0), kOpaque);
  EXPECT_EQ(object->picture.at(0, 3), kOpaque);

  int32_t bare = model.CreateObject(nullptr, 0, 0, true, "");
  EXPECT_TRUE(model.Find(bare)->picture.empty());
  EXPECT_EQ(model.Find(bare)->settings, TemplateSettings{});
}

TEST_F(BoxModelTest, HandlerOfTheAnnouncementMayRemoveTheObjectOrTheBox) {
  Template tmpl{{}, SmallPicture()};
  int32_t first = model.CreateObject(&tmpl, 0, 0, true, "");
  int32_t second = model.CreateObject(&tmpl, 10, 0, true, "");
  // Drops the repaints of the two creations, so the lists below hold those of the destructions
  // alone.
  recorder.repainted.clear();

  // A handler that destroys the object itself: it goes once, and is repainted once.
  recorder.onDestroying = [&](int32_t id) {
    recorder.onDestroying = nullptr;
    model.DestroyObject(id, recorder);
  };
  model.DestroyObject(first, recorder);
  // Announced twice: by the outer call, then by the handler's own call, which removes the object
  // before the outer one goes on.
  EXPECT_EQ(recorder.destroying, (std::vector<int32_t>{first, first}));
  EXPECT_EQ(DrawOrderIds(), (std::vector<int32_t>{second}));
  EXPECT_EQ(recorder.repainted, (std::vector<Rect>{{0, 0, 3, 2}}));

  // A handler that destroys the box's window: the model touches nothing more.
  recorder.onDestroying = [&](int32_t) { recorder.alive = false; };
  model.DestroyObject(second, recorder);
  // The object stays listed, because a model whose window is gone must not be changed after the
  // handler returns.
  EXPECT_EQ(DrawOrderIds(), (std::vector<int32_t>{second}));
  EXPECT_EQ(recorder.repainted.size(), 1u);
}

TEST_F(BoxModelTest, EndTimesCountFromCreationAndSurviveTheClockWrapping) {
  Template lasting{{}, SmallPicture()};
  Template shortLived = lasting;
  shortLived.settings.existTime = 100;
  now = 0xFFFFFFD0;  // 48 ms before the tick count wraps
  model.CreateObject(&lasting, 0, 0, true, "");
  int32_t ending = model.CreateObject(&shortLived, 0, 0, true, "");

  // The end lies at tick 52, after the wrap: the clock reads 51 here and 52 one step later.
  now += 99;
  EXPECT_TRUE(model.ExpiredObjects().empty());
  now += 1;
  EXPECT_EQ(model.ExpiredObjects(), (std::vector<int32_t>{ending}));
  now += 5000;
  // ExpiredObjects reports and does not remove, so the same id comes back on a later call.
  EXPECT_EQ(model.ExpiredObjects(), (std::vector<int32_t>{ending}));
}

TEST_F(BoxModelTest, EveryLifetimeButZeroGivesAnEndTime) {
  struct Case {
    int32_t existTime;
    bool timed;
    std::vector<uint32_t> expiredAfter;  // ms after creation at which it has ended
    std::vector<uint32_t> aliveAfter;
  };
  // With the clock at 1000, a lifetime of -1 ends at 999, already past at +0. For the minimum, the
  // distance from the end to now is 2^31, which turns negative as a signed 32-bit number and would
  // look like time still left; for the minimum plus one that happens from +1 on.
  const Case cases[] = {
      {0, false, {}, {0, 1, 100000}},
      {250, true, {250, 100000}, {0, 249}},
      {1, true, {1}, {0}},
      // Only a stored block can hold these; the end lies before the creation.
      {-1, true, {0, 100000}, {}},
      {-5000, true, {0, 1}, {}},
      // The extremes: an end that lies half the clock's range away must not
      // read as one still to come.
      {std::numeric_limits<int32_t>::min(), true, {0, 1, 100000}, {}},
      {std::numeric_limits<int32_t>::min() + 1, true, {0, 1, 100000}, {}},
  };
  for (const Case& c : cases) {
    BoxModel box{[](const Rect&) {}, [this] { return now; }};
    Template tmpl{{}, SmallPicture()};
    tmpl.settings.existTime = c.existTime;
    const uint32_t createdAt = now;
    const int32_t id = box.CreateObject(&tmpl, 0, 0, true, "");
    EXPECT_EQ(box.HasTimedObjects(), c.timed) << c.existTime;
    for (uint32_t after : c.expiredAfter) {
      // Set from createdAt each time, so the offsets count from the creation and the second list
      // can go back to earlier times.
      now = createdAt + after;
      EXPECT_EQ(box.ExpiredObjects(), (std::vector<int32_t>{id})) << c.existTime << " +" << after;
    }
    for (uint32_t after : c.aliveAfter) {
      now = createdAt + after;
      EXPECT_TRUE(box.ExpiredObjects().empty()) << c.existTime << " +" << after;
    }
    // now belongs to the fixture; the next case starts at 1000 again.
    now = createdAt;
  }
}

TEST_F(BoxModelTest, HitTest) {
  Template plain{{}, SmallPicture()};
  Template keyed = plain;
  keyed.settings.transparentColor = kGreenColour;
  Template autoKeyed = plain;  // takes opaque's colour from the top-left pixel
  // The key becomes the colour of (0, 0), so (2, 1), of the same colour, is missed as well, while
  // the green and half pixels are hit.
  autoKeyed.settings.autoGetTransColor = true;
  Template upper = WithLayer(1);
  Template empty{};

  struct Point {
    int32_t x, y, expected;
  };
  struct Case {
    const char* name;
    std::function<void(BoxModel&)> build;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"pixels of one object at (10, 20)",
       [&](BoxModel& m) { m.CreateObject(&plain, 10, 20, true, ""); },
       {{10, 20, 1},     // opaque
        {11, 20, -1},    // alpha 0
        {12, 20, 1},     // partial alpha
        {11, 21, 1},     // alpha 1
        {10, 21, 1},     // green, but no transparent colour
        {9, 20, -1},     // left of it
        {13, 20, -1},    // right edge excluded
        {10, 22, -1},    // bottom edge excluded
        {10, 19, -1}}},  // above it
      {"transparent colour",
       [&](BoxModel& m) { m.CreateObject(&keyed, 0, 0, true, ""); },
       {{0, 1, -1}, {0, 0, 1}, {2, 1, 1}}},
      {"transparent colour from the top-left pixel",
       [&](BoxModel& m) { m.CreateObject(&autoKeyed, 0, 0, true, ""); },
       {{0, 0, -1}, {2, 1, -1}, {0, 1, 1}, {2, 0, 1}}},
      {"top-most first, falling through clear pixels",
       [&](BoxModel& m) {
         m.CreateObject(&plain, 0, 0, true, "");
         // Shifted one to the right, so its clear pixel lies at (2, 0), where the first object's
         // half pixel is hit instead; its faint pixel at (2, 1) still stops the search.
         m.CreateObject(&plain, 1, 0, true, "");
       },
       {{0, 0, 1}, {1, 0, 2}, {2, 0, 1}, {2, 1, 2}, {3, 0, 2}}},
      {"a higher layer stays on top of newer objects",
       [&](BoxModel& m) {
         m.CreateObject(&upper, 0, 0, true, "");
         // Newer, yet on layer 0 below the first. At (1, 0) both are clear, so nothing is hit.
         m.CreateObject(&plain, 0, 0, true, "");
       },
       {{0, 0, 1}, {1, 0, -1}}},
      {"invisible objects are still hit, objects without picture never",
       [&](BoxModel& m) {
         m.CreateObject(&plain, 0, 0, false, "");
         m.CreateObject(&empty, 0, 0, true, "");
         m.CreateObject(nullptr, 0, 0, true, "");
       },
       {{0, 0, 1}, {1, 0, -1}}},
      {"fractional positions truncate towards zero",
       [&](BoxModel& m) {
         m.MoveObject(m.CreateObject(&plain, 0, 0, true, ""), 10.9, 20.9);
         m.MoveObject(m.CreateObject(&plain, 0, 0, true, ""), -0.5, -0.5);
       },
       {{10, 20, 1},
        {11, 20, -1},
        {12, 21, 1},
        {13, 20, -1},
        // Truncated to (0, 0), not floored to (-1, -1).
        {0, 0, 2},
        {1, 0, -1},
        {2, 1, 2},
        {-1, -1, -1}}},
      {"positions far outside the box",
       [&](BoxModel& m) {
         m.MoveObject(m.CreateObject(&plain, 0, 0, true, ""), 1e12, -1e12);
         // The right edge, 2147483646 + 3, does not fit in 32 signed bits; adding position and
         // width in int32_t would overflow.
         m.MoveObject(m.CreateObject(&plain, 0, 0, true, ""), 2147483646.0, 0);
       },
       {{2147483646, 0, 2}, {2147483647, 0, -1}, {0, 0, -1}}},
      {"an empty box", [](BoxModel&) {}, {{0, 0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxModel box([](const Rect&) {}, [] { return 0u; });
    c.build(box);
    for (const Point& p : c.points)
      EXPECT_EQ(box.HitTest(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace
}  // namespace cartoon
