// Every kind of action at beats no set reaches (and beats that are not numbers), at any speed:
// nothing the engine counts from the beat overflows, and the finished frame is all numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/evaluate_action.h"
#include "engine/frame_state.h"

namespace quelvo {
namespace {

TEST(BeatsBeyondReach, EveryKindGivesAFiniteFrame) {
  const double beats[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          1e300,
                          -1e300,
                          1e15};
  const float speeds[] = {1.0f, 32.0f, std::numeric_limits<float>::max()};
  for (int kind = 0; kind < kActionKindCount; ++kind) {
    for (double beat : beats) {
      for (float speed : speeds) {
        MotionAction a;
        a.kind = static_cast<ActionKind>(kind);
        a.speed = speed;
        EvalContext c;
        c.beat = c.beatSinceRestart = c.stepTime = beat;
        c.seconds = beat / 2.0;
        c.wholeProgram = true;
        FrameState state;
        EvaluateAction(a, c, state);
        Finalize(state);
        for (const FrameField& field : FrameStateFields()) {
          ASSERT_TRUE(std::isfinite(state.*field.member))
              << ActionKindName(a.kind) << " at beat " << beat << ", speed " << speed << ": " << field.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quelvo
