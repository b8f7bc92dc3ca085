/*
 * Checks EvaluateAction for image kinds such as strobe, hue, glitch, flash, blackout, the level
 * effects, blur, tint, sweep and RGB split. Each case evaluates one action into a fresh FrameState
 * at chosen beats and compares fields. The helpers build the action and a one-step, whole-program
 * context whose phases follow the beat, so a case varies only the beat, intensity or a few action
 * fields. Evaluating twice into the same state shows how contributions from several actions
 * combine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Every other field keeps MotionAction's default, so a case must set colour, strength or sync
// itself.
MotionAction Action(ActionKind kind, ActionMode mode = ActionMode::Auto) {
  MotionAction a;
  a.kind = kind;
  a.mode = mode;
  return a;
}

// A one-step program's context at an absolute beat: phases follow the beat.
EvalContext At(double beat, float intensity = 1.0f) {
  // Seconds are half the beat, as at 120 BPM, and the 16-beat step keeps the sampled beats inside
  // one step.
  EvalContext c;
  c.beat = beat;
  c.beatSinceRestart = beat;
  c.seconds = beat / 2.0;
  c.stepTime = beat;
  c.stepLength = 16.0;
  c.intensity = intensity;
  c.wholeProgram = true;
  return c;
}

// Starts from a default FrameState, so the result holds only this one action's contribution.
FrameState Eval(const MotionAction& a, const EvalContext& c) {
  FrameState s;
  EvaluateAction(a, c, s);
  return s;
}

// A plain strobe blacks out in the off part of each period and never flashes. With a colour it
// flashes that colour in the on part instead and leaves blackout at 0. Beat 7.3 is 0.3 into its
// half-beat period, so it falls in the off part.
TEST(StrobeAction, BlinksToBlackOrToItsColour) {
  // Period 0.5 beat: the picture shows for the first quarter beat, then blinks.
  struct Case {
    double beat;
    bool on;
  };
  const std::vector<Case> cases = {{0.0, true}, {0.1, true},  {0.3, false},  {0.49, false},
                                   {0.5, true}, {0.74, true}, {0.76, false}, {7.3, false}};
  MotionAction plain = Action(ActionKind::Strobe);
  MotionAction red = plain;
  red.hasColor = true;
  red.color = {1.0f, 0.0f, 0.0f};
  for (const Case& c : cases) {
    const FrameState dark = Eval(plain, At(c.beat));
    EXPECT_FLOAT_EQ(dark.blackout, c.on ? 0.0f : 1.0f) << "beat " << c.beat;
    EXPECT_FLOAT_EQ(dark.flash, 0.0f) << "beat " << c.beat;

    const FrameState coloured = Eval(red, At(c.beat));
    EXPECT_FLOAT_EQ(coloured.blackout, 0.0f) << "beat " << c.beat;
    EXPECT_FLOAT_EQ(coloured.flash, c.on ? 1.0f : 0.0f) << "beat " << c.beat;
    EXPECT_EQ(coloured.flashColorG, 0.0f);
  }
  // Strength above 1 blinks no harder; a delay shifts the blink grid.
  plain.strength = 3.0f;
  EXPECT_FLOAT_EQ(Eval(plain, At(0.3)).blackout, 1.0f);
  // A quarter-beat delay moves beat 0.3 to 0.05 into the period, back in the part that shows the
  // picture.
  plain.delayBeats = 0.25f;
  EXPECT_FLOAT_EQ(Eval(plain, At(0.3)).blackout, 0.0f);
}

// A static 90-degree amount always yields π/2 radians, whatever the strength or sign.
TEST(HueAction, StaticAngleIgnoresStrengthAndSign) {
  for (const float strength : {0.2f, 1.0f, 3.5f}) {
    for (const std::int8_t sign : {-1, 0, 1}) {
      MotionAction hue = Action(ActionKind::Hue);
      hue.amount = 90.0f;
      hue.amountUnit = UnitKind::Degrees;
      hue.strength = strength;
      hue.sign = sign;
      EXPECT_FLOAT_EQ(Eval(hue, At(3.3)).hue, kPi / 2.0f) << strength << " " << int{sign};
    }
  }
}

// Three 60-degree steps give 3 × π/3 = π, which fmod leaves within one turn.
TEST(HueAction, StepsSixtyDegreesPerEvent) {
  MotionAction hue = Action(ActionKind::Hue, ActionMode::Step);
  // Well after the third event (index 2) the counter has climbed to 3.
  EXPECT_NEAR(Eval(hue, At(2.9)).hue, std::fmod(3.0f * kPi / 3.0f, 2.0f * kPi), 1e-5f);
}

// Over 4000 slots the share that fires must fall between 25 and 31 percent. Each slot's seed must
// equal its index modulo 997, so slot 997 gives 0. A second pass, run in reverse over every
// seventh slot, must repeat the same choices, so a slot's outcome depends only on its index.
TEST(GlitchAction, FreeRunningFiresInAboutAQuarterOfTheSlots) {
  const MotionAction glitch = Action(ActionKind::Glitch);  // noise mode: four slots per beat
  const int slots = 4000;
  std::set<int> fired;
  for (int slot = 0; slot < slots; ++slot) {
    // A third of the way into the slot the punch has attacked and not yet died away.
    const FrameState s = Eval(glitch, At((slot + 0.3) / 4.0));
    if (s.glitch > 0.0f) fired.insert(slot);
    EXPECT_EQ(s.glitchSeed, static_cast<float>(slot % 997));
  }
  const double share = static_cast<double>(fired.size()) / slots;
  EXPECT_GT(share, 0.25);
  EXPECT_LT(share, 0.31);
  // The same slots on another pass, whatever came before.
  for (int slot = slots - 1; slot >= 0; slot -= 7) {
    EXPECT_EQ(Eval(glitch, At((slot + 0.3) / 4.0)).glitch > 0.0f, fired.count(slot) == 1) << "slot " << slot;
  }
}

// At negative beats the seed must still land in [0, 996], so the slot modulo must never go
// negative.
TEST(GlitchAction, SeedsStayInRangeBeforeBeatZero) {
  for (const ActionMode mode : {ActionMode::Trig, ActionMode::Noise}) {
    const FrameState s = Eval(Action(ActionKind::Glitch, mode), At(-3.3));
    EXPECT_GE(s.glitchSeed, 0.0f);
    EXPECT_LE(s.glitchSeed, 996.0f);
  }
}

// In every mode except Trig, flash and blackout must leave the state equal, field by field, to a
// default FrameState.
TEST(ImageActions, EventKindsAreSilentOutsideTrig) {
  const std::vector<ActionMode> modes = {ActionMode::Static, ActionMode::Ramp,  ActionMode::Lfo, ActionMode::Alt,
                                         ActionMode::Step,   ActionMode::Noise, ActionMode::Cont};
  for (const ActionKind kind : {ActionKind::Flash, ActionKind::Blackout}) {
    for (const ActionMode mode : modes) {
      EXPECT_EQ(Eval(Action(kind, mode), At(4.02)), FrameState{})
          << static_cast<int>(kind) << " mode " << static_cast<int>(mode);
    }
    // Just after an onset in trig mode the punch is up.
    EXPECT_NE(Eval(Action(kind, ActionMode::Trig), At(4.05)), FrameState{});
  }
}

// Bright adds 0.15 per unit of intensity upward and 0.25 downward, so intensity 2 gives 0.3 and
// −0.5. Invert, vhs and letterbox stop at their caps however high intensity or strength goes, and
// a ramped blur starts fully blurred at 0.8.
TEST(ImageActions, SteadyLevels) {
  struct Case {
    std::string name;
    MotionAction action;
    float intensity;
    float FrameState::*field;
    float expected;
  };
  MotionAction darker = Action(ActionKind::Bright);
  darker.sign = -1;
  MotionAction desaturate = Action(ActionKind::Sat);
  desaturate.sign = -1;
  MotionAction strongInvert = Action(ActionKind::Invert);
  strongInvert.strength = 2.5f;
  MotionAction blurIn = Action(ActionKind::Blur, ActionMode::Ramp);
  const std::vector<Case> cases = {
      {"bright brightens by 0.15 A", Action(ActionKind::Bright), 2.0f, &FrameState::bright, 0.3f},
      {"negative bright darkens by 0.25 A", darker, 2.0f, &FrameState::bright, -0.5f},
      {"negative sat desaturates", desaturate, 1.0f, &FrameState::saturation, -0.6f},
      {"invert caps at 1", strongInvert, 1.0f, &FrameState::invert, 1.0f},
      {"vhs caps at 2", Action(ActionKind::Vhs), 3.0f, &FrameState::vhs, 2.0f},
      {"vhs adds scan lines", Action(ActionKind::Vhs), 3.0f, &FrameState::scan, 0.9f},
      {"letterbox caps at 1", Action(ActionKind::Letterbox), 3.0f, &FrameState::letterbox, 1.0f},
      {"zero intensity adds nothing", Action(ActionKind::Gray), 0.0f, &FrameState::gray, 0.0f},
      {"blur ramp starts blurred", blurIn, 1.0f, &FrameState::blurAmount, 0.8f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Eval(c.action, At(0.0, c.intensity)).*c.field, c.expected, 1e-6f) << c.name;
  }
}

// Without whole-program timing the ramp follows the 8-beat step: 0.8 at the start, 0.4 half-way
// and 0 at the end.
TEST(ImageActions, BlurRampComesIntoFocus) {
  const MotionAction blur = Action(ActionKind::Blur, ActionMode::Ramp);
  EvalContext c = At(0.0);
  c.wholeProgram = false;
  c.stepLength = 8.0;
  const std::vector<std::pair<double, float>> cases = {{0.0, 0.8f}, {4.0, 0.4f}, {8.0, 0.0f}};
  for (const auto& [time, blurAmount] : cases) {
    c.stepTime = time;
    EXPECT_NEAR(Eval(blur, c).blurAmount, blurAmount, 1e-6f) << "step time " << time;
  }
}

// Two equal tints add their amounts to 0.8, while the colour is replaced outright by the later
// tint; the two colours share no channel, so any mixing would show.
TEST(ImageActions, LaterColourWinsAmountsAdd) {
  MotionAction red = Action(ActionKind::Tint);
  red.hasColor = true;
  red.color = {1.0f, 0.0f, 0.0f};
  MotionAction blue = red;
  blue.color = {0.0f, 0.0f, 1.0f};
  FrameState s;
  EvaluateAction(red, At(1.0), s);
  EvaluateAction(blue, At(1.0), s);
  EXPECT_FLOAT_EQ(s.tintAmount, 0.8f);
  EXPECT_EQ(s.tintColorR, 0.0f);
  EXPECT_EQ(s.tintColorB, 1.0f);
}

// With syncBeats 4 the event falls on beat 4. The bar travels from −0.9 to 0.9 over 1.5 beats, so
// it is at 0 after 0.75 beats. By beat 5.6 sweep is 0 and the position rests at its end.
TEST(SweepAction, CrossesWithinABeatAndAHalfOfEachEvent) {
  MotionAction sweep = Action(ActionKind::Sweep);  // trig
  sweep.syncBeats = 4.0f;
  struct Case {
    double beat;
    float sweep;
    float position;
  };
  const std::vector<Case> cases = {
      {4.0, 0.7f, -0.9f},  // the event: the bar starts at the left
      {4.75, 0.7f, 0.0f},  // half-way through its 1.5-beat crossing
      {5.6, 0.0f, 0.9f},   // crossed: dark until the next event
  };
  for (const Case& c : cases) {
    const FrameState s = Eval(sweep, At(c.beat));
    EXPECT_NEAR(s.sweep, c.sweep, 1e-6f) << "beat " << c.beat;
    EXPECT_NEAR(s.sweepPosition, c.position, 1e-5f) << "beat " << c.beat;
  }
}

// A positive probe drives both strobe blackout and glitch to 1, even at beat 0, where the strobe
// would otherwise show the picture. A negative probe drives both to 0.
TEST(ImageActions, ProbesPushToTheExtremes) {
  MotionAction strobe = Action(ActionKind::Strobe);
  MotionAction glitch = Action(ActionKind::Glitch);
  EvalContext c = At(0.0);  // the strobe is on and no glitch slot need fire here
  c.probe = kProbePositive;
  EXPECT_FLOAT_EQ(Eval(strobe, c).blackout, 1.0f);
  EXPECT_FLOAT_EQ(Eval(glitch, c).glitch, 1.0f);
  c.probe = kProbeNegative;
  EXPECT_EQ(Eval(strobe, c).blackout, 0.0f);
  EXPECT_EQ(Eval(glitch, c).glitch, 0.0f);
}

// Every kind from Rgb up is run through extreme speeds, amounts, delays, sync lengths and masks,
// under every mode, at far negative and far positive beats and with each probe setting. Every
// float field is then walked from zoomLog2 by pointer and must be finite.
TEST(ImageActions, StayFiniteAtTheEdgesOfTheirRanges) {
  // A non-finite contribution would wipe out every other action's share of its field.
  std::vector<MotionAction> variants;
  for (const float speed : {0.03f, 1.0f, 32.0f}) {
    for (const float amount : {-100000.0f, 0.0f, 100000.0f}) {
      MotionAction a;
      a.speed = speed;
      a.amount = amount;
      a.amountUnit = UnitKind::Degrees;
      a.syncBeats = speed > 1.0f ? 512.0f : 0.0f;
      a.delayBeats = amount < 0.0f ? -64.0f : 64.0f;
      a.mask = speed < 1.0f ? 0x1010 : 0;
      a.strength = 4.0f;
      a.sign = -1;
      a.hasColor = true;
      variants.push_back(a);
    }
  }
  const std::vector<ActionMode> modes = {ActionMode::Auto, ActionMode::Static, ActionMode::Ramp,
                                         ActionMode::Lfo,  ActionMode::Trig,   ActionMode::Alt,
                                         ActionMode::Step, ActionMode::Noise,  ActionMode::Cont};
  for (int kind = static_cast<int>(ActionKind::Rgb); kind < kActionKindCount; ++kind) {
    for (MotionAction a : variants) {
      a.kind = static_cast<ActionKind>(kind);
      for (const ActionMode mode : modes) {
        a.mode = mode;
        for (const double beat : {-1e6, -0.5, 0.0, 3.999, 1e7}) {
          for (const int probe : {kProbeNone, kProbePositive, kProbeNegative}) {
            EvalContext c = At(beat, 4.0f);
            c.probe = probe;
            // Whole-program timing is used only for positive beats, so negative beats are also
            // tried with step timing.
            c.wholeProgram = beat > 0.0;
            const FrameState s = Eval(a, c);
            const float* f = &s.zoomLog2;
            for (int i = 0; i < kFrameStateFieldCount; ++i) {
              ASSERT_TRUE(std::isfinite(f[i])) << "kind " << kind << " mode " << static_cast<int>(mode) << " beat "
                                               << beat << " probe " << probe << " field " << i;
            }
          }
        }
      }
    }
  }
}

// An RGB split told an axis keeps it ("tách màu ngang", "rgb split vertical"); untold, it turns.
TEST(ImageKinds, AnRgbSplitToldAnAxisKeepsIt) {
  const struct {
    std::uint8_t axis;
    float angle;
  } cases[] = {{kAxisHorizontal, 0.0f}, {kAxisVertical, std::numbers::pi_v<float> / 2}};
  MotionAction turning;
  turning.kind = ActionKind::Rgb;
  for (double beat : {1.3, 5.7}) {
    // With no axis given the split turns, so its angle is above 0 at these beats.
    EXPECT_GT(Eval(turning, At(beat)).rgbAngle, 0.0f) << beat;
    for (const auto& c : cases) {
      MotionAction split = turning;
      split.axis = c.axis;
      // A horizontal axis must give exactly 0 and a vertical one exactly π/2 at both sampled
      // beats.
      EXPECT_FLOAT_EQ(Eval(split, At(beat)).rgbAngle, c.angle) << int(c.axis) << " at " << beat;
    }
  }
}

}  // namespace
}  // namespace quelvo
