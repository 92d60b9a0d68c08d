#include "cartoon/pointer_echoes.h"

#include <gtest/gtest.h>
#include <vector>

namespace cartoon {
namespace {

constexpr auto kPointer = MoveOrigin::Pointer;
constexpr auto kSystem = MoveOrigin::System;
constexpr auto kPlace = MoveNews::PointerPlace;
constexpr auto kNothing = MoveNews::NothingKnown;

struct Step {
  enum { Tick, Move } kind;
  ScreenPoint at;
  MoveOrigin origin = kPointer;
  MoveNews expected = kPlace;  // for a move, where the system's places do not hold
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Where the system's places hold, every move places the pointer; where they
// do not, a made-up move at the place the system gave last, or before it gave
// any, tells nothing.
TEST(PointerEchoesTest, MadeUpMovesAtTheLastPlaceTellNothingWhereTheSystemsPlacesDoNotHold) {
  const Case cases[] = {
      {"the pointer onto the sprite, then the window moving under the stale place",
       {{Step::Move, {250, 46}},
        {Step::Move, {250, 46}, kSystem, kNothing},
        {Step::Move, {250, 46}, kSystem, kNothing}}},
      {"the place that a timer tick gave, after the pointer crossed another window",
       {{Step::Move, {250, 46}},
        {Step::Tick, {300, 200}},
        {Step::Move, {300, 200}, kSystem, kNothing}}},
      {"the pointer's own move at the same place is news (a window moved under it)",
       {{Step::Move, {250, 46}}, {Step::Move, {250, 46}, kPointer, kPlace}}},
      {"a made-up move to another place puts the pointer there (SetCursorPos)",
       {{Step::Move, {250, 46}},
        {Step::Move, {260, 50}, kSystem, kPlace},
        {Step::Move, {260, 50}, kSystem, kNothing}}},
      // Wine's last place may be from before the program started, or from
      // another program's window: the first made-up move is no news either.
      {"a made-up move before any place was given, then one elsewhere",
       {{Step::Move, {10, 10}, kSystem, kNothing}, {Step::Move, {20, 10}, kSystem, kPlace}}},
  };
  for (const bool systemPlacesHold : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(systemPlacesHold ? "places hold" : "places do not hold");
      PointerEchoes echoes;
      for (const Step& step : c.steps) {
        if (step.kind == Step::Tick) {
          echoes.Placed(step.at);
          continue;
        }
        EXPECT_EQ(echoes.Move(step.at, 0, step.origin, systemPlacesHold),
                  systemPlacesHold ? kPlace : step.expected);
      }
    }
  }
}

// Once the pointer was seen elsewhere, a move made before that tells nothing,
// whoever made it; one made at the same time or later is news. The clock's
// wrap does not make an old move new.
TEST(PointerEchoesTest, AMoveOlderThanASightingElsewhereTellsNothing) {
  const struct {
    uint32_t seen, made;
    MoveNews expected;
  } cases[] = {
      {1000, 999, kNothing},       {1000, 1000, kPlace},          {1000, 1001, kPlace},
      {0xFFFFFFF0u, 0x10, kPlace}, {0x10, 0xFFFFFFF0u, kNothing},
  };
  for (const bool systemPlacesHold : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "seen at " << c.seen << ", made at " << c.made
                                      << (systemPlacesHold ? ", places hold" : ""));
      PointerEchoes echoes;
      EXPECT_EQ(echoes.Move({250, 46}, c.seen - 5, kPointer, systemPlacesHold), kPlace);
      echoes.SeenElsewhere(c.seen);
      EXPECT_EQ(echoes.Move({251, 46}, c.made, kPointer, systemPlacesHold), c.expected);
    }
  }
}

// A move that tells nothing leaves the pointer state as it was and raises
// nothing; the next move of the pointer's own is followed as ever.
TEST(PointerEchoesTest, AMoveThatTellsNothingChangesNoPointerState) {
  constexpr Pixel kOpaque{1, 2, 3, 255};
  const Template tmpl{{}, {2, 1, {kOpaque, kOpaque}}};
  BoxModel model([](const Rect&) {}, [] { return 0u; });
  model.CreateObject(&tmpl, 0, 0, true, "");
  struct Count : BoxEvents {
    int raised = 0;
    void Raise(BoxEvent, std::span<const int32_t>) override { ++raised; }
    bool WindowAlive() const override { return true; }
  } events;
  PointerTracker tracker;
  // The pointer has left (the leave check saw it go); a made-up move at the
  // stale place over the sprite does not bring it back.
  EXPECT_TRUE(tracker.MouseMoved(model, events, 0, 0, false, MoveNews::NothingKnown));
  EXPECT_EQ(events.raised, 0);
  EXPECT_EQ(tracker.hoveredId(), kNoObject);
  EXPECT_TRUE(tracker.MouseMoved(model, events, 0, 0, false, MoveNews::PointerPlace));
  EXPECT_EQ(tracker.hoveredId(), 1);
}

}  // namespace
}  // namespace cartoon
