/*
 * Checks how EvaluateAction turns one MotionAction at one beat into FrameState fields, for camera
 * kinds (zoom, pan, rotate, spin, tilt, flip, drift), remap kinds (kaleido, mirror, tile, tunnel),
 * distortions and timeline kinds. Each test builds an action, evaluates it through At or
 * WholeProgramAt, and compares fields with worked numbers. Some tests instead compare two
 * evaluations that differ in one setting, such as sign, direction or strength, so only that
 * setting's effect is checked. Eval starts every call from a default FrameState, so nothing
 * carries over between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/action_signals.h"
#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using K = ActionKind;
using M = ActionMode;

// A multi-step context at `stepTime` into a 16-beat step, on the same absolute beat.
EvalContext At(double beat) {
  EvalContext c;
  c.beat = beat;
  c.beatSinceRestart = beat;
  c.stepTime = beat;
  // A 16-beat step means that evaluating a ramp at beat 16 reads it at its end.
  c.stepLength = 16;
  return c;
}

EvalContext WholeProgramAt(double beat) {
  EvalContext c = At(beat);
  c.wholeProgram = true;
  // Wraps stepTime into the loop while beat keeps counting, e.g. beat 40 gives stepTime 8.
  c.stepTime = std::fmod(beat, 16.0);
  return c;
}

FrameState Eval(const MotionAction& a, const EvalContext& c) {
  FrameState s;
  EvaluateAction(a, c, s);
  return s;
}

TEST(CameraKinds, ZoomByFactorTwoOnTheBeatDoublesAtEachOnset) {
  // A Factor unit of 2 maps to zoomLog2 = log2(2) = 1 at full envelope, so zoomLog2 should follow
  // the signal E exactly.
  MotionAction a{.kind = K::Zoom, .mode = M::Trig, .amount = 2, .amountUnit = UnitKind::Factor};
  for (double beat : {0.0, 0.02, 0.035, 0.3, 1.6, 7.99}) {
    // The expected value comes from ComputeSignals, so this checks the mapping to zoomLog2 and not
    // the envelope's shape.
    const float e = ComputeSignals(a, At(beat)).E;
    EXPECT_FLOAT_EQ(Eval(a, At(beat)).zoomLog2, e) << beat;
  }
  EXPECT_FLOAT_EQ(Eval(a, At(4.035)).zoomLog2, 1.0f);  // the top of the punch
}

TEST(CameraKinds, ZoomRampGrowsOverTheLoopThenEasesBack) {
  const MotionAction a{.kind = K::Zoom, .mode = M::Ramp};
  const struct {
    double beat;
    float zoom;
  } cases[] = {{0, 0}, {8, 0.19f}, {16, 0.38f}, {18, 0.19f}, {19.999, 0}, {20, 0}, {28, 0.19f}};
  // The ramp climbs linearly to 0.38 over 16 beats (0.19 at beat 8), eases back to 0 by beat 20,
  // then repeats, so beat 28 reads like beat 8.
  for (const auto& c : cases) EXPECT_NEAR(Eval(a, WholeProgramAt(c.beat)).zoomLog2, c.zoom, 1e-4f) << c.beat;
}

TEST(CameraKinds, ZoomCentreIsSet) {
  MotionAction a{.kind = K::Zoom, .mode = M::Lfo};
  a.hasCenter = true;
  a.centerX = 0.3f;
  a.centerY = -0.38f;
  const FrameState s = Eval(a, At(1));
  EXPECT_EQ(s.focusX, 0.3f);
  EXPECT_EQ(s.focusY, -0.38f);
  // Setting a centre gives the focus full weight.
  EXPECT_EQ(s.focusWeight, 1);
}

TEST(CameraKinds, PanDirectionAndSize) {
  const struct {
    float dirX, dirY;
    std::uint8_t axis;
    float amount;
    float panX, panY;
  } cases[] = {
      {0, 0, kAxisNone, 0, 0.12f, 0},      // no direction: along +x
      {0, 0, kAxisVertical, 0, 0, 0.12f},  // vertical axis: along +y
      {-1, 0, kAxisNone, 0, -0.12f, 0},   {1, 1, kAxisNone, 0, 0.12f * std::sqrt(0.5f), 0.12f * std::sqrt(0.5f)},
      {1, 0, kAxisNone, 300, 3, 0},  // 300 percent
      {1, 0, kAxisNone, 900, 4, 0},  // at most 4
  };
  for (const auto& c : cases) {
    MotionAction a{.kind = K::Pan, .mode = M::Ramp};
    a.dirX = c.dirX;
    a.dirY = c.dirY;
    a.axis = c.axis;
    // Amount 0 in the table means the action keeps its default amount and unit.
    if (c.amount > 0) {
      a.amount = c.amount;
      a.amountUnit = UnitKind::Percent;
    }
    const FrameState s = Eval(a, At(16));  // ramp complete
    EXPECT_NEAR(s.panX, c.panX, 1e-6f);
    EXPECT_NEAR(s.panY, c.panY, 1e-6f);
  }
}

TEST(CameraKinds, RotationSenseDefaultsToClockwise) {
  const struct {
    std::int8_t sign;
    float rotation;
  } cases[] = {{0, -1}, {-1, -1}, {1, 1}};
  for (const auto& c : cases) {
    MotionAction a{.kind = K::Rotate, .mode = M::Ramp};
    a.sign = c.sign;
    EXPECT_NEAR(Eval(a, At(16)).rotation, c.rotation * 15 * kPi / 180, 1e-6f) << int(c.sign);
  }
}

TEST(CameraKinds, SpinTurnPeriods) {
  const struct {
    UnitKind unit;
    float amount;
    float speed;
    double quarterTurnAt;
  } cases[] = {
      {UnitKind::None, 0, 1, 8},       // one turn every 32 beats
      {UnitKind::Turns, 2, 1, 4},      // two turns per 32 beats
      {UnitKind::None, 0, 2, 4},       // twice as fast
      {UnitKind::Degrees, 720, 1, 4},  // 720 degrees per 32 beats
  };
  for (const auto& c : cases) {
    MotionAction a{.kind = K::Spin, .mode = M::Cont, .amount = c.amount, .amountUnit = c.unit};
    a.speed = c.speed;
    EXPECT_NEAR(Eval(a, At(c.quarterTurnAt)).rotation, -kPi / 2, 1e-5f) << c.amount;
    // Strength does not scale a turn.
    a.strength = 3;
    EXPECT_NEAR(Eval(a, At(c.quarterTurnAt)).rotation, -kPi / 2, 1e-5f) << c.amount;
  }
}

TEST(CameraKinds, StepTurnsAndTheirProbes) {
  MotionAction rotate{.kind = K::Rotate, .mode = M::Step};
  MotionAction spin{.kind = K::Spin, .mode = M::Step};
  // A step rotate adds 90 degrees per event: one event by beat 0.5, two by beat 1.5.
  EXPECT_NEAR(Eval(rotate, At(0.5)).rotation, -kPi / 2, 1e-5f);  // 90 degrees per event
  EXPECT_NEAR(Eval(rotate, At(1.5)).rotation, -kPi, 1e-5f);
  // A step spin adds 45 degrees per event, so two events by 1.5 give a quarter turn.
  EXPECT_NEAR(Eval(spin, At(1.5)).rotation, -kPi / 2, 1e-5f);  // 45 degrees per event
  EvalContext probe = At(2.5);
  // Under a probe the angle is one step in the probe's direction, whatever count the beat would
  // give.
  probe.probe = kProbeNegative;
  EXPECT_NEAR(Eval(rotate, probe).rotation, -kPi / 2, 1e-6f);
  probe.probe = kProbePositive;
  EXPECT_NEAR(Eval(rotate, probe).rotation, kPi / 2, 1e-6f);
}

TEST(CameraKinds, TiltInAltModeIgnoresTheSign) {
  MotionAction plus{.kind = K::Tilt, .mode = M::Alt};
  plus.sign = 1;
  MotionAction minus = plus;
  minus.sign = -1;
  for (double beat : {0.5, 1.5, 2.1}) {
    const FrameState a = Eval(plus, At(beat)), b = Eval(minus, At(beat));
    // In Alt mode the tilt is non-zero and the same for either sign.
    EXPECT_NE(a.tiltY, 0);
    EXPECT_EQ(a.tiltY, b.tiltY) << beat;
  }
  // The sign does turn a ramped tilt.
  plus.mode = minus.mode = M::Ramp;
  // In Ramp mode the two signs give opposite tilts.
  EXPECT_FLOAT_EQ(Eval(plus, At(16)).tiltY, -Eval(minus, At(16)).tiltY);
}

TEST(CameraKinds, TiltAxisFollowsTheWords) {
  const struct {
    float dirX, dirY;
    std::uint8_t axis;
    bool aboutX;
  } cases[] = {{0, 0, kAxisNone, false},
               {0, 1, kAxisNone, true},
               {1, 1, kAxisNone, false},
               {0, 0, kAxisVertical, true},
               {1, 0, kAxisHorizontal, false}};
  for (const auto& c : cases) {
    MotionAction a{.kind = K::Tilt, .mode = M::Ramp};
    a.dirX = c.dirX;
    a.dirY = c.dirY;
    a.axis = c.axis;
    const FrameState s = Eval(a, At(16));
    EXPECT_EQ(s.tiltX != 0, c.aboutX);
    EXPECT_EQ(s.tiltY != 0, !c.aboutX);
  }
}

TEST(CameraKinds, TriggerOnlyKindsDoNothingInOtherModes) {
  for (K kind : {K::Bounce, K::Squash}) {
    for (M mode : {M::Lfo, M::Static, M::Ramp, M::Noise}) {
      const MotionAction a{.kind = kind, .mode = mode};
      // Outside Trig, bounce and squash leave the whole frame at its defaults.
      EXPECT_EQ(Eval(a, At(1.01)), FrameState{}) << ActionKindName(kind) << ActionModeName(mode);
    }
  }
  const MotionAction bounce{.kind = K::Bounce, .mode = M::Trig};
  // Just after the beat-1 onset, a triggered bounce moves the picture down.
  EXPECT_LT(Eval(bounce, At(1.02)).panY, 0);
}

TEST(CameraKinds, FlipsHalfATurnPerEvent) {
  MotionAction a{.kind = K::Flip, .mode = M::Step};
  // One event every 4 beats; the counter has climbed to 1 soon after event 0.
  EXPECT_NEAR(Eval(a, At(2)).tiltY, kPi, 1e-5f);
  EXPECT_NEAR(Eval(a, At(6)).tiltY, 0, 1e-5f);  // a whole turn after two events
  a.axis = kAxisVertical;
  // A vertical axis moves the flip from tiltY to tiltX.
  EXPECT_NEAR(Eval(a, At(2)).tiltX, kPi, 1e-5f);
}

TEST(RemapKinds, CountsBecomeSegmentsTilesAndWaves) {
  const struct {
    K kind;
    int count;
    // A pointer to member lets one table check several different FrameState fields.
    float FrameState::*field;
    float expected;
  } cases[] = {
      {K::Kaleido, 0, &FrameState::kaleidoSegments, 6},
      {K::Kaleido, 1, &FrameState::kaleidoSegments, 6},
      {K::Kaleido, 2, &FrameState::kaleidoSegments, 2},
      {K::Kaleido, 24, &FrameState::kaleidoSegments, 24},
      {K::Kaleido, 30, &FrameState::kaleidoSegments, 24},
      {K::Tile, 0, &FrameState::tileCount, 2},
      {K::Tile, 1, &FrameState::tileCount, 1},
      {K::Tile, 3, &FrameState::tileCount, 3},
      {K::Tile, 4, &FrameState::tileCount, 2},  // a square count gives its side
      {K::Tile, 9, &FrameState::tileCount, 3},
      {K::Tile, 16, &FrameState::tileCount, 4},
      {K::Tile, 5, &FrameState::tileCount, 5},
      {K::Tile, 12, &FrameState::tileCount, 8},
      {K::Tile, 64, &FrameState::tileCount, 8},
      {K::Tile, 100, &FrameState::tileCount, 8},
      {K::Wave, 0, &FrameState::waveFreq, 3},
      {K::Wave, 7, &FrameState::waveFreq, 7},
  };
  for (const auto& c : cases) {
    MotionAction a{.kind = c.kind, .mode = M::Static};
    a.count = c.count;
    EXPECT_EQ(Eval(a, At(1)).*c.field, c.expected) << ActionKindName(c.kind) << " " << c.count;
  }
}

TEST(RemapKinds, AllOrNothingAboveTheThreshold) {
  struct Case {
    K kind;
    M mode;
    float FrameState::*amount;
  };
  const Case cases[] = {{K::Kaleido, M::Cont, &FrameState::kaleidoAmount},
                        {K::Mirror, M::Static, &FrameState::mirrorAmount},
                        {K::Tile, M::Static, &FrameState::tileAmount},
                        {K::Tunnel, M::Cont, &FrameState::tunnelAmount}};
  for (const Case& c : cases) {
    MotionAction a{.kind = c.kind, .mode = c.mode};
    // Strength 0.019 is just below the cutoff and leaves the whole frame untouched; from 0.021 up
    // the amount is exactly 1, never scaled by strength.
    a.strength = 0.019f;
    EXPECT_EQ(Eval(a, At(1.3)), FrameState{}) << ActionKindName(c.kind);
    for (float strength : {0.021f, 0.5f, 4.0f}) {
      a.strength = strength;
      EXPECT_EQ(Eval(a, At(1.3)).*c.amount, 1.0f) << ActionKindName(c.kind) << strength;
    }
  }
}

TEST(RemapKinds, SyncedMirrorSwitchesOnAlternateEvents) {
  MotionAction a{.kind = K::Mirror, .mode = M::Alt};
  // With kAxisOther the mirror is on for even events, off for odd ones, and uses mirror mode 2.
  a.axis = kAxisOther;
  EXPECT_EQ(Eval(a, At(0.5)).mirrorAmount, 1);
  EXPECT_EQ(Eval(a, At(1.5)).mirrorAmount, 0);
  EXPECT_EQ(Eval(a, At(2.5)).mirrorMode, 2);
}

TEST(RemapKinds, TunnelTravelsBackwardsWithANegativeSign) {
  MotionAction a{.kind = K::Tunnel, .mode = M::Cont};
  // Beat 1 of a 4-beat period is a quarter of the way along, and sign -1 runs the phase negative.
  EXPECT_NEAR(Eval(a, At(1)).tunnelPhase, 0.25f, 1e-6f);  // 4-beat period
  a.sign = -1;
  EXPECT_NEAR(Eval(a, At(1)).tunnelPhase, -0.25f, 1e-6f);
}

TEST(DistortionKinds, RippleRingTravelsAfterEachEvent) {
  MotionAction a{.kind = K::Ripple, .mode = M::Trig};
  a.count = 3;
  // At 2.25, a quarter beat after an event, the ring has reached 0.3 and the amplitude has fallen
  // to 0.75 of 0.014.
  const FrameState s = Eval(a, At(2.25));
  EXPECT_NEAR(s.rippleRing, 0.3f, 1e-6f);
  EXPECT_NEAR(s.rippleAmp, 0.014f * 0.75f, 1e-7f);
  EXPECT_EQ(s.rippleFreq, 20);
  a.mode = M::Cont;
  // A ring of -1 is the default; only a triggered ripple moves it.
  EXPECT_EQ(Eval(a, At(2.25)).rippleRing, -1);  // continuous waves keep the default ring
}

TEST(EvaluateAction, TimelineKindsAddNothing) {
  // Fades, stutter and hold leave the frame at its defaults.
  for (K kind : {K::Fadein, K::Fadeout, K::Stutter, K::Hold}) {
    const MotionAction a{.kind = kind, .mode = M::Ramp};
    EXPECT_EQ(Eval(a, At(3)), FrameState{}) << ActionKindName(kind);
  }
}

TEST(EvaluateAction, EveryCameraKindStaysFiniteUnderProbes) {
  // Loops over every kind up to Tunnel and every mode from index 1, with random on, under each
  // probe; every field must stay finite.
  for (int i = 0; i <= KindIndex(K::Tunnel); ++i) {
    for (int probe : {kProbeNone, kProbePositive, kProbeNegative}) {
      for (int mode = 1; mode < kActionModeCount; ++mode) {
        MotionAction a{.kind = static_cast<K>(i), .mode = static_cast<M>(mode)};
        a.random = true;
        EvalContext c = At(3.3);
        c.probe = probe;
        const FrameState s = Eval(a, c);
        for (const FrameField& f : FrameStateFields()) ASSERT_TRUE(std::isfinite(s.*f.member)) << f.name;
      }
    }
  }
}

// A drift given a way floats that way over its loop, on top of the same wander: a tenth of a
// picture height by the loop's end, then it eases back to where it set off before it loops.
TEST(CameraKinds, ADriftGivenAWayFloatsThatWay) {
  MotionAction wander;
  wander.kind = K::Drift;
  // The four unit directions point left, right, up and down.
  const struct { float dirX, dirY; } ways[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (const auto& w : ways) {
    MotionAction drift = wander;
    drift.dirX = w.dirX;
    drift.dirY = w.dirY;
    // How far the way has moved the picture, along it and across it (a whole-program loop of 16
    // beats, then 4 to ease back; a vertical drift's bob is at rest on every eighth beat).
    const auto moved = [&](double beat) {
      // Subtracting the undirected drift at the same beat removes the shared wander, leaving only
      // the directed part.
      const FrameState with = Eval(drift, WholeProgramAt(beat)), without = Eval(wander, WholeProgramAt(beat));
      const float dx = with.panX - without.panX, dy = with.panY - without.panY;
      // For a unit way, the dot product gives the movement along it and the cross product the
      // movement across it.
      return std::pair{dx * w.dirX + dy * w.dirY, dx * w.dirY - dy * w.dirX};
    };
    const std::string way = std::to_string(w.dirX) + "," + std::to_string(w.dirY);
    // The directed part grows by 0.1 over 16 beats, with nothing across the way at beat 16.
    EXPECT_NEAR(moved(16.0).first - moved(0.0).first, 0.1f, 1e-5f) << way;
    EXPECT_NEAR(moved(16.0).second, 0.0f, 1e-6f) << way;
    // The loop is 16 beats plus 4 of easing, so beat 40 starts the third loop and matches beat 0.
    EXPECT_NEAR(moved(40.0).first, moved(0.0).first, 1e-5f) << way;  // two loops on
  }
}

// "drift in", "float away": the drift pushes closer (or away) over its loop the same slow way.
TEST(CameraKinds, ADriftInOrOutPushesOverItsLoop) {
  MotionAction wander;
  wander.kind = K::Drift;
  for (std::int8_t sign : {1, -1}) {
    MotionAction drift = wander;
    drift.sign = sign;
    const auto pushed = [&](double beat) {
      return Eval(drift, WholeProgramAt(beat)).zoomLog2 - Eval(wander, WholeProgramAt(beat)).zoomLog2;
    };
    // Sign +1 pushes zoomLog2 up by 0.25 over the loop, and -1 pulls it down by the same amount;
    // by beat 20 the push is back where it began.
    EXPECT_NEAR(pushed(16.0) - pushed(0.0), 0.25f * sign, 1e-5f) << int(sign);
    EXPECT_NEAR(pushed(20.0), pushed(0.0), 1e-5f) << int(sign);
  }
}

// A kaleidoscope's pattern and a swirl turn clockwise on screen unless told counter-clockwise
// (sign +1); "clockwise" keeps the default way.
TEST(CameraKinds, PatternsTurnTheWayTheyAreTold) {
  const struct {
    K kind;
    float FrameState::*turn;
  } kinds[] = {{K::Kaleido, &FrameState::kaleidoRotation}, {K::Swirl, &FrameState::swirl}};
  for (const auto& c : kinds) {
    MotionAction a;
    a.kind = c.kind;
    // Kaleido turns continuously; swirl is read as a static amount.
    a.mode = c.kind == K::Swirl ? M::Static : M::Cont;
    const float plain = Eval(a, At(1)).*c.turn;
    ASSERT_GT(plain, 0.0f) << ActionKindName(c.kind);
    a.sign = -1;
    EXPECT_FLOAT_EQ(Eval(a, At(1)).*c.turn, plain) << ActionKindName(c.kind) << " clockwise";
    a.sign = 1;
    // Sign -1 matches the default turn and +1 reverses it.
    EXPECT_FLOAT_EQ(Eval(a, At(1)).*c.turn, -plain) << ActionKindName(c.kind) << " counter-clockwise";
  }
}

TEST(CameraKinds, TunnelSegmentsFollowTheCount) {
  const struct {
    std::int32_t count;
    float segments;
  } cases[] = {{0, 2}, {1, 1}, {6, 6}, {8, 8}, {64, 24}};
  for (const auto& c : cases) {
    MotionAction tunnel;
    tunnel.kind = K::Tunnel;
    tunnel.count = c.count;
    EXPECT_EQ(Eval(tunnel, At(1)).tunnelSegments, c.segments) << c.count;
  }
}

}  // namespace
}  // namespace quelvo
