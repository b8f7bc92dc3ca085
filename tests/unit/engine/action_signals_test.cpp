#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/action_signals.h"
#include "engine/beat_events.h"
#include "engine/hash.h"
#include "engine/noise.h"

namespace quelvo {
namespace {

MotionAction Masked(std::uint16_t mask, float delay = 0, float speed = 1) {
  MotionAction a;
  a.mask = mask;
  a.delayBeats = delay;
  a.speed = speed;
  return a;
}

TEST(FindBeatEvent, MasksAndPlainGrids) {
  const struct {
    MotionAction action;
    double beat;
    double period;
    std::int64_t index;
    double since, interval;
  } cases[] = {
      // beats 2 and 4: at 0.5 the last event is beat 4 of the previous bar
      {Masked(0x1010), 0.5, 1, -1, 1.5, 2},
      {Masked(0x1010), 1.0, 1, 0, 0, 2},
      {Masked(0x1010), 3.25, 1, 1, 0.25, 2},
      {Masked(0x1010), 5.0, 1, 2, 0, 2},
      // beat 1 delayed by one beat falls on beat 2
      {Masked(0x0001, 1), 1.0, 1, 0, 0, 4},
      {Masked(0x0001, 1), 0.5, 1, -1, 3.5, 4},
      // the heartbeat double pulse: beats 1 and 3 and the eighths after them
      {Masked(0x0505), 2.25, 1, 2, 0.25, 0.5},
      {Masked(0x0505), 2.5, 1, 3, 0, 1.5},
      // every beat at double speed is still every beat, each hit as quick as if the next came
      // in half a beat; at half speed a hit cannot outlast the gap to the next
      {Masked(0x1111, 0, 2), 0.75, 1, 0, 0.75, 0.5},
      {Masked(0x1111, 0, 0.5), 2.25, 1, 2, 0.25, 1},
      // no mask: every period
      {MotionAction{}, 5.0, 2, 2, 1, 2},
      {MotionAction{}, -0.5, 2, -1, 1.5, 2},
  };
  for (const auto& c : cases) {
    const BeatEvent e = FindBeatEvent(c.action, c.beat, c.period);
    EXPECT_EQ(e.index, c.index) << "mask " << c.action.mask << " beat " << c.beat;
    EXPECT_NEAR(e.since, c.since, 1e-9) << "mask " << c.action.mask << " beat " << c.beat;
    EXPECT_NEAR(e.interval, c.interval, 1e-9) << "mask " << c.action.mask << " beat " << c.beat;
  }
}

TEST(FindBeatEvent, BeatsSpeedsAndPeriodsBeyondReachGiveRepresentableEvents) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fmax = std::numeric_limits<float>::max();
  const struct {
    MotionAction action;
    double beat;
    double period;
  } cases[] = {
      {Masked(0x1111, 0, fmax), 1e300, 1},
      {Masked(0x1111, 0, fmax), -1e300, 1},
      {Masked(0x0101), nan, 1},
      {Masked(0x0101, -fmax), 2, 1},
      {Masked(0x0001), inf, 1},
      {MotionAction{}, 1e300, 1e-30},
      {MotionAction{}, -inf, 1},
      {MotionAction{}, nan, 2},
      {Masked(0, fmax), 3, 0.5},
  };
  for (const auto& c : cases) {
    const BeatEvent e = FindBeatEvent(c.action, c.beat, c.period);
    constexpr std::int64_t kFar = std::int64_t{1} << 60;
    EXPECT_TRUE(e.index >= -kFar && e.index <= kFar) << "mask " << c.action.mask << " beat " << c.beat;
    EXPECT_TRUE(std::isfinite(e.since) && std::isfinite(e.interval)) << "mask " << c.action.mask << " beat " << c.beat;
  }
}

TEST(ValueNoise, HitsTheHashAtIntegersAndIsContinuous) {
  const std::int64_t seed = 7 * 131 + 7;
  for (std::int64_t i = -3; i <= 3; ++i) {
    const std::uint64_t z = static_cast<std::uint64_t>(seed) * 0x632BE59BD9B4E019ull +
                            static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    EXPECT_NEAR(ValueNoise(static_cast<double>(i), seed), 2 * HashUnit(Fmix64(z)) - 1, 1e-6) << i;
  }
  float previous = ValueNoise(-2.0, seed);
  for (int k = 1; k <= 4000; ++k) {
    const float v = ValueNoise(-2.0 + k * 0.001, seed);
    EXPECT_LT(std::fabs(v - previous), 0.01f) << k;
    EXPECT_LE(std::fabs(v), 1.0f);
    previous = v;
  }
  EXPECT_EQ(ValueNoise(std::nan(""), seed), ValueNoise(0.0, seed));
}

EvalContext StepContext(double beat, double stepTime = 0, double stepLength = 16) {
  EvalContext c;
  c.beat = beat;
  c.beatSinceRestart = beat;
  c.stepTime = stepTime;
  c.stepLength = stepLength;
  return c;
}

TEST(Signals, RandomTriggersSilenceTheSameEventsOnEveryPass) {
  MotionAction a{.kind = ActionKind::Zoom, .mode = ActionMode::Trig};
  a.random = true;
  std::vector<int> silentFirst, silentAgain;
  for (int event = 0; event < 1000; ++event) {
    if (ComputeSignals(a, StepContext(event + 0.01)).E == 0) silentFirst.push_back(event);
  }
  for (int event = 0; event < 1000; ++event) {
    if (ComputeSignals(a, StepContext(event + 0.2)).E == 0) silentAgain.push_back(event);
  }
  EXPECT_EQ(silentFirst, silentAgain);
  EXPECT_NEAR(silentFirst.size() / 1000.0, 0.4, 0.05);
  // The choice is the kind's own: another kind silences other events.
  a.kind = ActionKind::Flash;
  int same = 0;
  for (int event : silentFirst) same += ComputeSignals(a, StepContext(event + 0.01)).E == 0;
  EXPECT_LT(same, static_cast<int>(silentFirst.size()));
}

TEST(Signals, AlternatingValueSwingsAfterEachEvent) {
  MotionAction a{.kind = ActionKind::Pan, .mode = ActionMode::Alt};
  a.syncBeats = 2;
  const struct {
    double beat;
    float S;
  } cases[] = {
      {0.0, -1},                // right at event 0 it still holds the previous (odd) side
      {0.3, 0.75f},             // half way to 0.3 x interval, eased out: -1 + 2 x 0.875
      {0.6, 1},                 // reached after 0.3 of the interval
      {1.9, 1},     {2.6, -1},  // event 1 is odd
  };
  for (const auto& c : cases) EXPECT_NEAR(ComputeSignals(a, StepContext(c.beat)).S, c.S, 1e-5f) << c.beat;
}

TEST(Signals, StepCounterClimbsOneUnitPerEvent) {
  MotionAction a{.kind = ActionKind::Rotate, .mode = ActionMode::Step};
  const struct {
    double beat;
    float K;
  } cases[] = {{0.0, 0}, {0.35, 1}, {0.9, 1}, {3.5, 4}, {3.0, 3}};
  for (const auto& c : cases) EXPECT_NEAR(ComputeSignals(a, StepContext(c.beat)).K, c.K, 1e-5f) << c.beat;
}

// Hits that build start again small at once; a ramp that builds holds its full size while it
// eases back to its start, a quarter of its cycle, and only then starts again.
TEST(Signals, BuildUpGrowsOverEachWholeProgramCycle) {
  MotionAction a{.kind = ActionKind::Zoom, .sync = true};
  a.build = 1;
  MotionAction ramp{.kind = ActionKind::Zoom};
  ramp.build = 1;
  const struct {
    const MotionAction& action;
    double beat;
    float gain;
  } cases[] = {{a, 0, 0},         {a, 4, 0.125f},     {a, 15.9999, 1}, {a, 16, 0},      {a, -3, 0},
               {ramp, 4, 0.125f}, {ramp, 15.9999, 1}, {ramp, 16, 1},   {ramp, 19.9, 1}, {ramp, 20, 0}};
  for (const auto& c : cases) {
    EvalContext ctx = StepContext(c.beat);
    ctx.wholeProgram = true;
    EXPECT_NEAR(ComputeSignals(c.action, ctx).gain, c.gain, 1e-3f) << c.beat;
  }
  a.build = -1;
  EXPECT_NEAR(ComputeSignals(a, StepContext(0, 4, 16)).gain, 0.75f, 1e-6f);
  EXPECT_TRUE(ComputeSignals(a, StepContext(0, 16, 16)).A == 0);
}

TEST(Signals, RampProgress) {
  MotionAction a{.kind = ActionKind::Zoom, .mode = ActionMode::Ramp, .shape = Shape::Linear};
  const struct {
    bool whole;
    bool carry;
    double beatSinceRestart, stepTime, stepLength;
    float R, c0;
  } cases[] = {
      // a looping ramp rises over its 16 beats, eases back over the next 4 and starts again
      {true, false, 4, 0, 16, 0.25f, 0.5f},
      {true, false, 16, 0, 16, 1, 0.5f},
      {true, false, 18, 0, 16, 0.5f, 0.5f},
      {true, false, 20, 0, 16, 0, 0.5f},
      {true, false, 24, 0, 16, 0.25f, 0.5f},
      {true, false, -0.01, 0, 16, 0, 0.5f},  // before the restart beat: not nearly full
      {false, false, 0, 2, 8, 0.25f, 0},
      {false, false, 0, 12, 8, 1, 0},  // holds at the end of the step
      {false, true, 0, 0, 8, 1, 0},    // carried ramps are complete
  };
  for (const auto& c : cases) {
    EvalContext ctx = StepContext(c.beatSinceRestart, c.stepTime, c.stepLength);
    ctx.wholeProgram = c.whole;
    ctx.carryOnly = c.carry;
    const ActionSignals s = ComputeSignals(a, ctx);
    EXPECT_NEAR(s.R, c.R, 1e-6f) << c.beatSinceRestart << " " << c.stepTime;
    EXPECT_EQ(s.c0, c.c0);
  }
}

TEST(Signals, CarryAndZeroAmountLeaveTheActionOut) {
  MotionAction lfo{.kind = ActionKind::Zoom, .mode = ActionMode::Lfo};
  EvalContext carry = StepContext(1);
  carry.carryOnly = true;
  EXPECT_FALSE(ComputeSignals(lfo, carry).active);
  EvalContext silent = StepContext(1);
  silent.intensity = 0;
  EXPECT_FALSE(ComputeSignals(lfo, silent).active);
  MotionAction cont{.kind = ActionKind::Spin, .mode = ActionMode::Cont};
  EXPECT_TRUE(ComputeSignals(cont, silent).active);
}

TEST(Signals, ProbesPushSignalsToTheirExtremes) {
  const struct {
    ActionMode mode;
    int probe;
    float R, E, S, W, pulse, noise;
  } cases[] = {
      {ActionMode::Trig, kProbePositive, 1, 1, 0, 1, 1, 1},
      {ActionMode::Trig, kProbeNegative, 0, 0, 0, -1, 0, -1},
      {ActionMode::Alt, kProbePositive, 1, 0, 1, 1, 1, 1},
      {ActionMode::Alt, kProbeNegative, 0, 0, -1, -1, 0, -1},
  };
  for (const auto& c : cases) {
    MotionAction a{.kind = ActionKind::Zoom, .mode = c.mode};
    a.build = 1;
    EvalContext ctx = StepContext(0.7, 0.3, 16);
    ctx.probe = c.probe;
    const ActionSignals s = ComputeSignals(a, ctx);
    EXPECT_EQ(s.gain, 1);
    EXPECT_EQ(s.R, c.R);
    EXPECT_EQ(s.E, c.E);
    EXPECT_EQ(s.S, c.S);
    EXPECT_EQ(s.W, c.W);
    EXPECT_EQ(s.pulse, c.pulse);
    EXPECT_EQ(s.Noise(2, 1.234), c.noise);
  }
}

}  // namespace
}  // namespace quelvo
