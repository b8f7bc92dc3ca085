// The per-frame path must not allocate: count every allocation the test program makes.
#include <gtest/gtest.h>

#include "../allocation_counter.h"

#include "engine/step_timeline.h"

namespace quelvo {
namespace {

TEST(FrameEvaluation, AllocatesNothing) {
  // A sequence with carries, a crossfade, fades, events and overlays.
  MotionProgram p;
  const ActionKind kinds[] = {ActionKind::Fadein, ActionKind::Zoom, ActionKind::Pan,  ActionKind::Glitch,
                              ActionKind::Strobe, ActionKind::Snow, ActionKind::Tilt, ActionKind::Fadeout};
  for (const ActionKind kind : kinds) {
    MotionStep step;
    step.beats = 2.0f;
    step.actions.push_back(MotionAction{.kind = kind, .sync = true});
    p.steps.push_back(step);
  }
  BeatClock clock;
  FrameState out;
  const long before = testing_support::AllocationCount();
  for (double beat = -1.0; beat < 40.0; beat += 0.05) {
    clock.beat = clock.beatSinceRestart = beat;
    clock.seconds = beat / 2.0;
    Evaluate(p, clock, out);
  }
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace quelvo
