#include "plugin/frame_evaluation.h"

#include <gtest/gtest.h>

#include "engine/step_timeline.h"

namespace quelvo {
namespace {

MotionProgram OneAction(ActionKind kind) {
  MotionProgram program;
  MotionStep step;
  step.actions.push_back(MotionAction{.kind = kind});
  program.steps.push_back(step);
  return program;
}

FrameRequest At(double beat, double dt, float smooth) {
  FrameRequest r;
  r.clock.beat = beat;
  r.clock.beatSinceRestart = beat;
  r.dt = dt;
  r.smooth = smooth;
  r.aspect = 16.0f / 9.0f;
  return r;
}

// Frames of 1 ms after a program change: the old program fades out over 1.2 x Smooth + 0.04 s.
TEST(Crossfade, LastsTheSmoothTimeAndThenFreesTheOldProgram) {
  struct Case {
    float smooth;
    int milliseconds;
  };
  const Case cases[] = {{0.0f, 40}, {1.0f, 1240}, {0.25f, 340}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smooth);
    ProgramSlots slots;
    InstallProgram(slots, OneAction(ActionKind::Zoom), false);
    InstallProgram(slots, OneAction(ActionKind::Spin), true);
    EXPECT_EQ(slots.previousProgram, OneAction(ActionKind::Zoom));
    int frame = 0;
    auto playUntil = [&](int ms) {
      for (; frame < ms; ++frame) EvaluateFrame(slots, At(frame * 0.01, 0.001, c.smooth));
    };
    playUntil(c.milliseconds - 1);
    EXPECT_LT(slots.crossfadeProgress, 1.0f);
    EXPECT_FALSE(slots.previousProgram.steps.empty());
    playUntil(c.milliseconds + 1);
    EXPECT_EQ(slots.crossfadeProgress, 1.0f);
    EXPECT_TRUE(slots.previousProgram.steps.empty());
  }
}

TEST(Crossfade, EasesFromTheOldProgramToTheNewOne) {
  EXPECT_FLOAT_EQ(CrossfadeWeight(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(CrossfadeWeight(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(CrossfadeWeight(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(CrossfadeWeight(1.0f), 1.0f);

  const MotionProgram oldProgram = OneAction(ActionKind::Zoom);
  const MotionProgram newProgram = OneAction(ActionKind::Pan);
  ProgramSlots slots;
  InstallProgram(slots, oldProgram, false);
  InstallProgram(slots, newProgram, true);
  // Smooth 0 fades over 0.04 s: a 0.01 s frame is a quarter of the way.
  const FrameRequest request = At(0.3, 0.01, 0.0f);
  const EvaluatedFrame out = EvaluateFrame(slots, request);
  EXPECT_FLOAT_EQ(slots.crossfadeProgress, 0.25f);

  FrameState from;
  FrameState to;
  Evaluate(oldProgram, request.clock, from);
  Evaluate(newProgram, request.clock, to);
  ASSERT_NE(from.zoomLog2, to.zoomLog2);
  EXPECT_NEAR(out.state.zoomLog2, from.zoomLog2 + (to.zoomLog2 - from.zoomLog2) * 0.15625f, 1e-5f);
  EXPECT_NEAR(out.state.panX, from.panX + (to.panX - from.panX) * 0.15625f, 1e-5f);
}

TEST(Crossfade, TheFirstFrameAfterInitDoesNotAdvanceIt) {
  ProgramSlots slots;
  InstallProgram(slots, OneAction(ActionKind::Zoom), false);
  InstallProgram(slots, OneAction(ActionKind::Pan), true);
  EvaluateFrame(slots, At(0.0, 0.0, 0.0f));
  EXPECT_EQ(slots.crossfadeProgress, 0.0f);
}

TEST(Crossfade, AProgramInstalledBeforeTheFirstFrameReplacesTheOldOneAtOnce) {
  ProgramSlots slots;
  InstallProgram(slots, OneAction(ActionKind::Zoom), false);
  InstallProgram(slots, OneAction(ActionKind::Pan), false);
  EXPECT_EQ(slots.crossfadeProgress, 1.0f);
  EXPECT_EQ(slots.programGeneration, 2u);
  const FrameRequest request = At(0.3, 0.01, 1.0f);
  const EvaluatedFrame out = EvaluateFrame(slots, request);
  FrameState alone;
  Evaluate(OneAction(ActionKind::Pan), request.clock, alone);
  alone.coverZoomLog2 = out.state.coverZoomLog2;
  Finalize(alone);
  EXPECT_EQ(out.state, alone);
}

// The frame comes back finished: the cover zoom eased from the last frame's and kept within its
// range, every field finalized, and the edge sampling chosen for the finalized state.
TEST(EvaluateFrame, ReturnsTheSmoothedFinalizedFrameWithItsEdgeSampling) {
  MotionProgram program = OneAction(ActionKind::Scroll);
  program.steps[0].actions.push_back(MotionAction{.kind = ActionKind::Rotate, .mode = ActionMode::Cont});
  ProgramSlots slots;
  InstallProgram(slots, program, false);
  slots.smoothedCoverZoom = 0.0f;  // as if the last frame showed no cover zoom
  FrameRequest request = At(5.3, 1.0 / 60.0, 0.25f);
  request.edges = EdgeChoice::Fill;
  const EvaluatedFrame frame = EvaluateFrame(slots, request);

  FrameState expected;
  Evaluate(program, request.clock, expected);
  CoverZoomCache cover;
  const float target = CoverZoom(cover, program, 1, EdgeChoice::Fill, request.aspect, 1.0f, request.coverBpm,
                                 LocateStep(program, request.clock));
  ASSERT_GT(target, 0.0f);
  expected.coverZoomLog2 = target * 0.1f;  // a tenth of the way at 60 frames a second
  Finalize(expected);
  EXPECT_EQ(frame.state, expected);
  EXPECT_FLOAT_EQ(slots.smoothedCoverZoom, target * 0.1f);
  EXPECT_EQ(frame.edgeMode, EdgeMode::kRepeat);  // a scrolling picture wraps around filled edges
}

// A cut-out (transparent border) drops the cover zoom of the frames before it was recognised.
TEST(EvaluateFrame, ACutOutShowsAtItsOwnSizeAtOnce) {
  ProgramSlots slots;
  InstallProgram(slots, OneAction(ActionKind::Pan), false);
  FrameRequest request = At(5.3, 1.0 / 60.0, 0.25f);
  ASSERT_GT(EvaluateFrame(slots, request).state.coverZoomLog2, 0.0f);
  request.borderTransparent = true;
  EXPECT_EQ(EvaluateFrame(slots, request).state.coverZoomLog2, 0.0f);
}

TEST(CoverSmoothing, EasesAtSixPerSecondAndTakesTheFirstValueAsItIs) {
  float smoothed = -1.0f;
  EXPECT_FLOAT_EQ(SmoothCoverZoom(smoothed, 0.5f, 1.0 / 60.0), 0.5f);  // no value yet
  EXPECT_FLOAT_EQ(SmoothCoverZoom(smoothed, 1.5f, 1.0 / 60.0), 0.6f);  // a tenth of the way
  EXPECT_FLOAT_EQ(SmoothCoverZoom(smoothed, 0.0f, 0.0), 0.0f);         // first frame after init
  EXPECT_FLOAT_EQ(SmoothCoverZoom(smoothed, 1.0f, 0.25), 1.0f);        // a long frame jumps
  EXPECT_FLOAT_EQ(smoothed, 1.0f);
}

}  // namespace
}  // namespace quelvo
