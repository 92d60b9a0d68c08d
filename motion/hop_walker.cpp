#include "motion/hop_walker.h"

#include <initializer_list>

#include "motion/hop_path.h"

namespace motion {
namespace {

// Reads are taken as they come. Wrapping keeps the arithmetic defined for any
// value a read can give; a real window never comes near the ends of the range.
int32_t Shifted(int32_t value, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

HopDirection Opposite(HopDirection direction) {
  return direction == HopDirection::Right ? HopDirection::Left : HopDirection::Right;
}

// The turn tests are not mirror images: to the right the whole window must be
// beyond the screen, to the left the left edge only. The width is read anew
// before every hop to the right, so a change of the screen counts at the next
// hop boundary; hops to the left never look at it.
bool HasPassedEdge(WalkerWorld& world, HopDirection direction) {
  if (direction == HopDirection::Right) {
    const int32_t width = world.ScreenWidth();
    return world.ReadLeft() > width;
  }
  return world.ReadLeft() < 0;
}

// Swaps the sprite for one facing the other way before the window shifts, so
// the new sprite is already in place when the window first shows at its new
// height.
HopDirection Turn(WalkerWorld& world, HopDirection direction, int32_t& spriteId) {
  const HopDirection next = Opposite(direction);
  world.DestroySprite(spriteId);
  spriteId = world.CreateSprite(next);
  const int32_t shift = next == HopDirection::Left ? -kTurnShiftPixels : kTurnShiftPixels;
  world.WriteTop(Shifted(world.ReadTop(), shift));
  return next;
}

// The position is read afresh for each move, so a move made by anyone else
// during the pause becomes the starting point of the next step.
PauseResult Step(WalkerWorld& world, int32_t dx, int32_t dy) {
  world.WriteLeft(Shifted(world.ReadLeft(), dx));
  world.WriteTop(Shifted(world.ReadTop(), dy));
  return world.Pause(kPauseAfterStepMs);
}

// To the right a hop rises and comes back down; to the left it sinks and
// climbs back up. Either way it ends at the height it started from.
PauseResult Hop(WalkerWorld& world, HopDirection direction) {
  const int32_t dx = direction == HopDirection::Right ? kStepPixels : -kStepPixels;
  const int32_t firstHalfDy = direction == HopDirection::Right ? -kStepPixels : kStepPixels;
  for (int32_t dy : {firstHalfDy, -firstHalfDy}) {
    for (int32_t step = 0; step < kStepsPerHalfHop; ++step) {
      if (Step(world, dx, dy) == PauseResult::StopWalking) return PauseResult::StopWalking;
    }
  }
  return PauseResult::KeepWalking;
}

}  // namespace

void HopWalker(WalkerWorld& world, int32_t& spriteId) {
  HopDirection direction = HopDirection::Right;
  for (;;) {
    // After a turn the new direction's own test runs before its first hop;
    // the turn itself neither steps nor pauses.
    if (HasPassedEdge(world, direction)) {
      direction = Turn(world, direction, spriteId);
      continue;
    }
    if (Hop(world, direction) == PauseResult::StopWalking) return;
  }
}

}  // namespace motion
