// The shape of one hop and of a turn: the fixed distances and the pause that
// the hop walker works with.
#pragma once

#include <cstdint>

namespace motion {

// Every step moves the window this far sideways and this far up or down.
inline constexpr int32_t kStepPixels = 3;

// Each half of a hop, the rise and the fall (or the sink and the climb back
// when hopping to the left), takes this many steps; a hop is two halves, so it
// covers 180 px sideways and reaches 90 px from its baseline.
inline constexpr int32_t kStepsPerHalfHop = 30;

// The wait after every step, in milliseconds.
inline constexpr int32_t kPauseAfterStepMs = 10;

// A turn lifts the window by this much on its way to the left and lowers it
// again on the way back, so that hops to the left hang within the same band
// of heights that hops to the right rise into.
inline constexpr int32_t kTurnShiftPixels = 90;

}  // namespace motion
