/*
 * Checks the shape helpers against hand-worked values: EaseShape maps a position in [0, 1] to a
 * level, LfoWave maps a cycle phase to a value in [-1, 1], and TriggerEnvelope maps beats since an
 * event and the beats between events to a level. ActionPeriod and RampLength turn an action's
 * timing fields into beats at a given tempo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/envelopes.h"

namespace quelvo {
namespace {

// The twelve shapes walked by the all-shape tests; a shape left out of this list escapes those
// checks.
constexpr Shape kAllShapes[] = {Shape::Default, Shape::Sine,   Shape::Tri,    Shape::Square,
                                Shape::Saw,     Shape::Punch,  Shape::Smooth, Shape::Bounce,
                                Shape::Elastic, Shape::Linear, Shape::EaseIn, Shape::EaseOut};

// Inputs outside [0, 1] must give exactly 0 or 1, while the ends themselves only need to be within
// 1e-6, which allows for round-off in each formula.
TEST(EaseShape, EveryShapeHoldsItsEndsOutsideTheRange) {
  for (Shape s : kAllShapes) {
    EXPECT_EQ(EaseShape(s, -0.5f), 0.0f) << ShapeName(s);
    EXPECT_EQ(EaseShape(s, 1.5f), 1.0f) << ShapeName(s);
    EXPECT_NEAR(EaseShape(s, 1.0f), 1.0f, 1e-6f) << ShapeName(s);
    EXPECT_NEAR(EaseShape(s, 0.0f), 0.0f, 1e-6f) << ShapeName(s);
  }
}

// The expected values fit closed forms at these points: Smooth at 0.25 is 6x⁵ − 15x⁴ + 10x³ =
// 0.103515625, Punch at 0.5 is 1 − 0.5⁴ = 0.9375, EaseIn at 0.5 is 0.5³ = 0.125 with EaseOut its
// mirror 0.875, and Bounce at 0.2 is 7.5625 · 0.2².
TEST(EaseShape, MidPoints) {
  const struct {
    Shape shape;
    float x, y;
  } cases[] = {
      {Shape::Default, 0.5f, 0.5f},
      {Shape::Smooth, 0.25f, 0.103515625f},
      {Shape::Tri, 0.5f, 0.5f},
      {Shape::Punch, 0.5f, 0.9375f},
      {Shape::Saw, 0.3f, 0.3f},
      {Shape::Linear, 0.7f, 0.7f},
      {Shape::EaseIn, 0.5f, 0.125f},
      {Shape::EaseOut, 0.5f, 0.875f},
      {Shape::Bounce, 0.2f, 7.5625f * 0.04f},
      // elastic overshoots: 2^-5 sin(4.25 * 2pi/3) + 1, the sine being 0.5
      {Shape::Elastic, 0.5f, 1.015625f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EaseShape(c.shape, c.x), c.y, 1e-5f) << ShapeName(c.shape);
}

// Square drops to −1 exactly at half a cycle, and Saw and Linear both fit 2·phase − 1 (0.25 gives
// −0.5). Phases 3.5 and −0.75 must give the same values as 0.5 and 0.25, so whole cycles are
// dropped, negative ones included.
TEST(LfoWave, Shapes) {
  const struct {
    Shape shape;
    double phase;
    float value;
  } cases[] = {
      {Shape::Tri, 0.0, -1},     {Shape::Tri, 0.5, 1},      {Shape::Tri, 0.25, 0},       {Shape::Square, 0.4999, 1},
      {Shape::Square, 0.5, -1},  {Shape::Saw, 0.25, -0.5f}, {Shape::Linear, 0.75, 0.5f}, {Shape::Default, 0.25, 1},
      {Shape::Smooth, 0.75, -1}, {Shape::Tri, 3.5, 1},      {Shape::Default, -0.75, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LfoWave(c.shape, c.phase), c.value, 1e-6f) << ShapeName(c.shape) << " " << c.phase;
  }
}

// Each row pairs an interval with its expected attack and decay: Punch is at 0.5 half-way through
// the attack and at 1 when it ends, and Default has fallen to e^−3.2 one attack plus one decay
// after the event. Decay is 0.55 × 0.25 for the 0.25-beat interval but stops at 1.2 for 4 beats.
TEST(TriggerEnvelope, PunchAttackAndDecayFollowTheInterval) {
  const struct {
    double interval, attack, decay;
  } cases[] = {{1.0, 0.035, 0.55}, {0.25, 0.03, 0.1375}, {4.0, 0.035, 1.2}, {0.1, 0.012, 0.12}};
  for (const auto& c : cases) {
    EXPECT_NEAR(TriggerEnvelope(Shape::Punch, 0.5 * c.attack, c.interval), 0.5f, 1e-5f);
    EXPECT_NEAR(TriggerEnvelope(Shape::Punch, c.attack, c.interval), 1.0f, 1e-5f);
    EXPECT_NEAR(TriggerEnvelope(Shape::Default, c.attack + c.decay, c.interval), std::exp(-3.2f), 1e-5f) << c.interval;
  }
}

// With a 2-beat interval, Saw at 0.5 gives 1 − 0.5/2 = 0.75 and Linear at 1.5 gives 0.25. Square
// holds for the first half and falls at 1.0. Outside the interval each shape holds a fixed level,
// and that level differs from shape to shape.
TEST(TriggerEnvelope, ShapesInsideAndPastTheirEnds) {
  const struct {
    Shape shape;
    double since;  // interval 2 beats
    float value;
  } cases[] = {
      {Shape::Smooth, 0.5, 0.5f},
      {Shape::Sine, 1.0, 0.0f},
      {Shape::Square, 0.9, 1},
      {Shape::Square, 1.0, 0},
      {Shape::Saw, 0.5, 0.75f},
      {Shape::Linear, 1.5, 0.25f},
      {Shape::Bounce, 1.0, 1},
      {Shape::EaseIn, 1.0, 0.25f},
      {Shape::EaseOut, 1.0, 0.25f},
      // past the end
      {Shape::Smooth, 3, 1},
      {Shape::Sine, 3, 1},
      {Shape::EaseIn, 3, 1},
      {Shape::Square, 3, 0},
      {Shape::Saw, 3, 0},
      {Shape::Linear, 3, 0},
      {Shape::EaseOut, 3, 0},
      {Shape::Bounce, 3, 0},
      // before the start
      {Shape::Bounce, -1, 0},
      {Shape::EaseIn, -1, 0},
      {Shape::Smooth, -1, 1},
      {Shape::Square, -1, 1},
      {Shape::Saw, -1, 1},
      {Shape::EaseOut, -1, 1},
      // elastic rings out within 0.9 of the interval (at most 1.8 beats)
      {Shape::Elastic, 0, 1},
      {Shape::Elastic, 1.8, 0},
      {Shape::Elastic, 2.5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TriggerEnvelope(c.shape, c.since, 2.0), c.value, 1e-5f) << ShapeName(c.shape) << " since " << c.since;
  }
}

TEST(TriggerEnvelope, ZeroIntervalIsSafe) {
  for (Shape s : kAllShapes) EXPECT_TRUE(std::isfinite(TriggerEnvelope(s, 0.0005, 0.0)));
}

// At 120 BPM, 3 seconds is 6 beats, and the third argument, 8, is used when neither beats nor
// seconds are set. Speed divides the period and is floored at 0.03. For example, 512 beats at
// speed 0.1 would be 5120 beats, but the period is capped at 2048.
TEST(ActionPeriod, SecondsBeatsDefaultAndSpeed) {
  const struct {
    float syncBeats, syncSeconds, speed;
    double expected;
  } cases[] = {
      {0, 0, 1, 8},          // kind default
      {2, 0, 1, 2},          // every 2 beats
      {2, 3, 1, 6},          // seconds win: 3 s at 120 BPM
      {0, 0, 2, 4},          // twice as fast
      {0, 0, 0, 8 / 0.03},   // speed floored at 0.03
      {512, 0, 0.1f, 2048},  // period capped
      {0.01f, 0, 1, 1.0 / 32},
  };
  for (const auto& c : cases) {
    MotionAction a;
    a.syncBeats = c.syncBeats;
    a.syncSeconds = c.syncSeconds;
    a.speed = c.speed;
    EXPECT_DOUBLE_EQ(ActionPeriod(a, 120.0, 8.0), c.expected);
  }
  MotionAction fade;
  fade.durationSeconds = 10;
  EvalContext whole;
  whole.bpm = 120.0;
  whole.wholeProgram = true;
  // A whole-program fade of 10 seconds at 120 BPM lasts 20 beats, which takes the place of the
  // 4-beat default.
  EXPECT_DOUBLE_EQ(RampLength(ResolveActionTiming(fade), whole, 4.0), 20.0);
  fade.durationSeconds = 0;
  // With no duration and no default, the ramp still lasts 0.125 beats rather than zero.
  EXPECT_DOUBLE_EQ(RampLength(ResolveActionTiming(fade), whole, 0.0), 0.125);
}

}  // namespace
}  // namespace quelvo
