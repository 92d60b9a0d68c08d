/*
 * Tests how PointerTracker turns mouse moves, button presses and leave checks into box events.
 * Scripts of steps run against a real BoxModel, and a Recorder collects what is raised, so that
 * the order and the arguments of the events are compared exactly. The tracker keeps the hovered
 * and the pressed object's id between calls, and many cases check what becomes of these when
 * objects are destroyed or the button is let go. A second test ends the window from inside a
 * handler.
 */
#include "cartoon/pointer_tracker.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace cartoon {
namespace {

struct Raised {
  // The arguments differ by event: enter and leave carry the object's id and the pressed id, a
  // move carries x, y and the pressed id, a button release the id under the pointer and the
  // pressed id, and a press or a destruction just an id. A pressed id of 0 means no button is
  // held, and -1 that it is held but belongs to no object.
  BoxEvent event;
  std::vector<int32_t> args;
  bool operator==(const Raised&) const = default;
};

// Lets GoogleTest print readable events when a comparison fails, for example "event 5 (1, 0)"
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  out << "event " << static_cast<int32_t>(raised.event) << " (";
  for (size_t i = 0; i < raised.args.size(); ++i) out << (i ? ", " : "") << raised.args[i];
  return out << ")";
}

constexpr auto kDown = BoxEvent::ObjectLeftButtonDown;
constexpr auto kUp = BoxEvent::ObjectLeftButtonUp;
constexpr auto kEnter = BoxEvent::PointerEntersObject;
constexpr auto kLeave = BoxEvent::PointerLeavesObject;
constexpr auto kMoved = BoxEvent::PointerMovedOverBox;
constexpr auto kDestroying = BoxEvent::ObjectDestroying;

// Records every event; a handler of the test's may act on one, as the
// program's handlers do (destroying objects or the whole window).
struct Recorder : BoxEvents {
  std::vector<Raised> raised;
  bool alive = true;
  std::function<void(BoxEvent)> handler;

  void Raise(BoxEvent event, std::span<const int32_t> args) override {
    // Copies the arguments, since a span does not keep them alive, and records before the handler
    // runs, so an event that ends the window is still in the list.
    raised.push_back({event, {args.begin(), args.end()}});
    if (handler) handler(event);
  }
  bool WindowAlive() const override { return alive; }
};

// 3 x 2 with one clear pixel at (1, 0): the pointer can be inside the
// object's rectangle and still not over it.
Template SmallTemplate() {
  constexpr Pixel kOpaque{1, 2, 3, 255};
  constexpr Pixel kClear{1, 2, 3, 0};
  // Pixels are listed row by row, so the second one is (1, 0). Its alpha of 0 is what makes it
  // clear, as its colour equals the others'.
  return {{}, {3, 2, {kOpaque, kClear, kOpaque, kOpaque, kOpaque, kOpaque}}};
}

struct Step {
  enum { Move, MoveHeld, Press, Release, Check, CheckAway, Create, Destroy } kind;
  int32_t x = 0, y = 0;  // the pointer, the new object's place, or the id to destroy
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<Raised> expected;
  // Ids, with 0 for none.
  int32_t hovered, pressed;  // at the end
};

TEST(PointerTrackerTest, EventSequences) {
  // The object made before the steps gets id 1, and one made by a Create step gets id 2. In the
  // case pressed over nothing, the press reports object 0, but while the button is held the
  // pressed id is given as -1, and after the release as 0. Destroying the pressed object has the
  // same effect: the later release reports -1 and not the dead id 1. A destroyed object under the
  // pointer gets no leave event, because its destruction was already announced.
  const Case cases[] = {
      {"entering raises once; moving about inside raises no more",
       {{Step::Move, 0, 0}, {Step::Move, 2, 1}, {Step::Move, 0, 1}},
       {{kEnter, {1, 0}}, {kMoved, {0, 0, 0}}, {kMoved, {2, 1, 0}}, {kMoved, {0, 1, 0}}},
       1,
       0},
      {"a clear pixel inside the rectangle is not the object",
       {{Step::Move, 1, 0}, {Step::Move, 0, 0}, {Step::Move, 1, 0}},
       {{kMoved, {1, 0, 0}},
        {kEnter, {1, 0}},
        {kMoved, {0, 0, 0}},
        {kLeave, {1, 0}},
        {kMoved, {1, 0, 0}}},
       0,
       0},
      {"left for another window, entered again on the next move",
       {{Step::Move, 0, 0},
        {Step::Check},
        {Step::CheckAway},
        {Step::CheckAway},
        {Step::Move, 0, 0}},
       {{kEnter, {1, 0}},
        {kMoved, {0, 0, 0}},
        {kLeave, {1, 0}},
        {kEnter, {1, 0}},
        {kMoved, {0, 0, 0}}},
       1,
       0},
      {"a sprite replaced under a resting pointer is entered without leaving the old",
       {{Step::Move, 0, 0}, {Step::Destroy, 1}, {Step::Create, 0, 0}, {Step::Move, 0, 0}},
       {{kEnter, {1, 0}},
        {kMoved, {0, 0, 0}},
        {kDestroying, {1}},
        {kEnter, {2, 0}},
        {kMoved, {0, 0, 0}}},
       2,
       0},
      {"moving from one object straight onto another",
       {{Step::Create, 3, 0}, {Step::Move, 2, 0}, {Step::Move, 3, 0}},
       {{kEnter, {1, 0}},
        {kMoved, {2, 0, 0}},
        {kLeave, {1, 0}},
        {kEnter, {2, 0}},
        {kMoved, {3, 0, 0}}},
       2,
       0},
      {"pressed over nothing and held",
       {{Step::Press, 9, 9}, {Step::MoveHeld, 0, 0}, {Step::Release, 0, 0}, {Step::Move, 2, 0}},
       {{kDown, {0}}, {kEnter, {1, -1}}, {kMoved, {0, 0, -1}}, {kUp, {1, -1}}, {kMoved, {2, 0, 0}}},
       1,
       0},
      {"a move with the button up forgets the press",
       {{Step::Press, 0, 0}, {Step::MoveHeld, 2, 1}, {Step::Move, 2, 0}},
       {{kDown, {1}}, {kEnter, {1, 1}}, {kMoved, {2, 1, 1}}, {kMoved, {2, 0, 0}}},
       1,
       0},
      {"the pressed object destroyed while the button is held",
       {{Step::Press, 0, 0},
        {Step::MoveHeld, 0, 0},
        {Step::Destroy, 1},
        {Step::MoveHeld, 5, 5},
        {Step::Release, 5, 5}},
       {{kDown, {1}},
        {kEnter, {1, 1}},
        {kMoved, {0, 0, 1}},
        {kDestroying, {1}},
        {kMoved, {5, 5, -1}},
        {kUp, {0, -1}}},
       0,
       0},
      {"a press destroyed and released before any move",
       {{Step::Press, 0, 0}, {Step::Destroy, 1}, {Step::Release, 0, 0}},
       {{kDown, {1}}, {kDestroying, {1}}, {kUp, {0, -1}}},
       0,
       0},
  };
  // Objects are created from a pointer to this template, so it is declared outside the loop to
  // outlive the models.
  const Template tmpl = SmallTemplate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder events;
    // The model's two callbacks are stubs, as only the events matter here.
    BoxModel model([](const Rect&) {}, [] { return 0u; });
    model.CreateObject(&tmpl, 0, 0, true, "");
    PointerTracker tracker;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Move:
          // True says that the window still exists after the handlers ran, which holds throughout
          // this test.
          EXPECT_TRUE(tracker.MouseMoved(model, events, step.x, step.y, false));
          break;
        case Step::MoveHeld:
          EXPECT_TRUE(tracker.MouseMoved(model, events, step.x, step.y, true));
          break;
        case Step::Press:
          tracker.LeftButtonPressed(model, events, step.x, step.y);
          break;
        case Step::Release:
          tracker.LeftButtonReleased(model, events, step.x, step.y);
          break;
        case Step::Check:
          // The flag tells whether the pointer is still over the box. With true nothing is raised;
          // with false the hovered object is left once, and a second such check finds nothing to
          // leave.
          tracker.CheckLeave(events, true);
          break;
        case Step::CheckAway:
          tracker.CheckLeave(events, false);
          break;
        case Step::Create:
          model.CreateObject(&tmpl, step.x, step.y, true, "");
          break;
        case Step::Destroy:
          // For this step x holds an id and not a coordinate. The model raises the destroying
          // event itself, through the same recorder.
          model.DestroyObject(step.x, events);
          break;
      }
    }
    EXPECT_EQ(events.raised, c.expected);
    // Checked apart from the events, because a stale id might show only in a later notification.
    EXPECT_EQ(tracker.hoveredId(), c.hovered);
    EXPECT_EQ(tracker.pressedId(), c.pressed);
  }
}

// A handler that destroys the box's window ends the notification right
// after its event.
TEST(PointerTrackerTest, StopsWhereAHandlerDestroysTheWindow) {
  struct Case {
    const char* name;
    BoxEvent fatal;
    std::vector<Raised> expected;
  };
  // Moving from object 1 to object 2 raises leave, enter and move in that order. Each list ends
  // with the event whose handler destroys the window, so anything raised afterwards would fail the
  // comparison.
  const Case cases[] = {
      {"in the leave handler", kLeave, {{kLeave, {1, 0}}}},
      {"in the enter handler", kEnter, {{kLeave, {1, 0}}, {kEnter, {2, 0}}}},
      {"in the move handler", kMoved, {{kLeave, {1, 0}}, {kEnter, {2, 0}}, {kMoved, {3, 0, 0}}}},
  };
  const Template tmpl = SmallTemplate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder events;
    BoxModel model([](const Rect&) {}, [] { return 0u; });
    model.CreateObject(&tmpl, 0, 0, true, "");
    model.CreateObject(&tmpl, 3, 0, true, "");
    PointerTracker tracker;
    // Puts the pointer over object 1 first, so that the next move has something to leave. The
    // events of this step are then cleared, and the handler is set only afterwards, or the first
    // enter would already end the window.
    tracker.MouseMoved(model, events, 0, 0, false);
    events.raised.clear();
    events.handler = [&](BoxEvent event) {
      if (event == c.fatal) events.alive = false;
    };
    // False tells the caller that the window is gone, even when the last event of the move was the
    // fatal one.
    EXPECT_FALSE(tracker.MouseMoved(model, events, 3, 0, false));
    EXPECT_EQ(events.raised, c.expected);
  }
}

}  // namespace
}  // namespace cartoon
