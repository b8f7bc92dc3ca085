#include "engine/step_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quelvo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MotionAction Action(ActionKind kind, ActionMode mode = ActionMode::Auto) {
  MotionAction a;
  a.kind = kind;
  a.mode = mode;
  return a;
}

MotionStep Step(std::vector<MotionAction> actions, float beats = 0.0f) {
  MotionStep s;
  s.beats = beats;
  s.actions = std::move(actions);
  return s;
}

MotionProgram Program(std::vector<MotionStep> steps) {
  MotionProgram p;
  p.steps = std::move(steps);
  return p;
}

BeatClock Clock(double beat, double bpm = 120.0) {
  BeatClock c;
  c.beat = beat;
  c.beatSinceRestart = beat;
  c.seconds = beat * 60.0 / bpm;
  c.bpm = bpm;
  return c;
}

FrameState Eval(const MotionProgram& p, const BeatClock& clock) {
  FrameState s;
  Evaluate(p, clock, s);
  return s;
}

FrameState Eval(const MotionProgram& p, double beat) { return Eval(p, Clock(beat)); }

TEST(StepTimeline, EmptyProgramIsExactlyTheDefaults) {
  FrameState s;
  s.zoomLog2 = 3.0f;  // whatever was there before
  BeatClock clock = Clock(123.4);
  clock.intensity = 2.0f;
  Evaluate(MotionProgram{}, clock, s);
  EXPECT_EQ(s, FrameState{});
}

TEST(StepTimeline, StepDurations) {
  MotionAction slowRamp = Action(ActionKind::Zoom);
  slowRamp.durationBeats = 6.0f;
  slowRamp.speed = 2.0f;
  MotionAction secondsRamp = Action(ActionKind::Zoom);
  secondsRamp.durationSeconds = 2.0f;
  secondsRamp.speed = 0.001f;  // below the floor of 0.03
  MotionAction halfSpeedRamp = Action(ActionKind::Zoom);
  halfSpeedRamp.speed = 0.5f;
  MotionAction fastRamp = Action(ActionKind::Zoom);
  fastRamp.speed = 4.0f;
  MotionStep tenSeconds;
  tenSeconds.seconds = 10.0f;
  MotionStep blink;
  blink.seconds = 0.1f;
  struct Case {
    std::string name;
    MotionProgram program;
    std::size_t step;
    double bpm;
    double beats;
  };
  const MotionStep plain = Step({Action(ActionKind::Gray)});
  const std::vector<Case> cases = {
      {"one step loops every 16 beats", Program({plain}), 0, 120.0, 16.0},
      {"steps of a sequence last 4 beats", Program({plain, plain}), 1, 120.0, 4.0},
      {"10 s at 120 BPM", Program({tenSeconds, plain}), 0, 120.0, 20.0},
      {"0.1 s at 60 BPM is raised to a sixteenth", Program({blink, plain}), 0, 60.0, 0.25},
      {"explicit beats have no lower bound", Program({Step({}, 0.01f), plain}), 0, 120.0, 0.01},
      {"a stated length is played as stated, whatever the rate", Program({Step({slowRamp}), plain}), 0, 120.0, 6.0},
      {"stated seconds, whatever the rate", Program({Step({secondsRamp}), plain}), 0, 120.0, 4.0},
      {"a slow ramp of no stated length lengthens its step", Program({Step({halfSpeedRamp}), plain}), 0, 120.0, 8.0},
      {"a fast one does not shorten it", Program({Step({slowRamp, fastRamp}), plain}), 0, 120.0, 6.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StepDuration(c.program, c.step, c.bpm), c.beats, 1e-9) << c.name;
  }
}

TEST(StepTimeline, ProgramLengths) {
  const MotionStep plain = Step({Action(ActionKind::Gray)});
  MotionProgram looped = Program({plain, plain});
  looped.loopBeats = 32.0f;
  struct Case {
    std::string name;
    MotionProgram program;
    float beats;
  };
  const std::vector<Case> cases = {
      {"empty", MotionProgram{}, 16.0f},
      {"three default steps", Program({plain, plain, plain}), 12.0f},
      {"a loop longer than the steps", looped, 32.0f},
      {"at least a sixteenth", Program({Step({}, 0.01f), Step({}, 0.01f)}), 0.25f},
      {"at most 8192", Program({Step({}, 1000.0f), Step({}, 8000.0f)}), 8192.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ProgramLength(c.program, 120.0), c.beats) << c.name;
}

// A two-step program whose first step lasts 2 seconds: its length depends on the tempo.
MotionProgram TempoProgram() {
  MotionStep timed = Step({Action(ActionKind::Gray)});
  timed.seconds = 2.0f;
  return Program({timed, Step({Action(ActionKind::Invert)})});
}

TEST(StepTimeline, UnusableTempoCountsAs120) {
  const MotionProgram p = TempoProgram();
  // At 120 BPM the first step is 4 beats long: beat 5 is in the second step.
  const FrameState at120 = Eval(p, Clock(5.0, 120.0));
  ASSERT_EQ(at120.gray, 0.0f);
  ASSERT_EQ(at120.invert, 1.0f);
  for (const double bpm : {0.0, 10.0, 1000.0, kNaN}) {
    BeatClock clock = Clock(5.0, 120.0);
    clock.bpm = bpm;
    EXPECT_EQ(Eval(p, clock), at120) << "bpm " << bpm;
  }
  EXPECT_EQ(CleanBpm(90.0), 90.0);
}

TEST(StepTimeline, StutterHoldsEachSliceAsItStandsJustAfterItsStart) {
  MotionProgram p = Program({Step({Action(ActionKind::Pixel, ActionMode::Lfo)})});
  const FrameState held = Eval(p, 3.535);
  ASSERT_NE(Eval(p, 3.7), held);
  p.stutterRate = 2.0f;
  EXPECT_EQ(Eval(p, 3.5), held);
  EXPECT_EQ(Eval(p, 3.7), held);
  EXPECT_EQ(Eval(p, 3.99), held);
  EXPECT_NE(Eval(p, 4.0), held);
}

TEST(StepTimeline, HitsThatStartWithAStutterSliceShow) {
  // "laggy glitch": the glitch's bursts start with the slices of a stutter at the same rate.
  MotionProgram p = Program({Step({Action(ActionKind::Glitch)})});
  p.stutterRate = 4.0f;
  float strongest = 0.0f;
  for (int i = 0; i < 64; ++i) strongest = std::max(strongest, Eval(p, i * 0.125).glitch);
  EXPECT_GT(strongest, 0.5f);
}

TEST(StepTimeline, NonFiniteClockReadsAsZero) {
  const MotionProgram p = Program({Step({Action(ActionKind::Pixel, ActionMode::Lfo)})});
  BeatClock clock;
  clock.beat = clock.beatSinceRestart = clock.seconds = kNaN;
  clock.intensity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Eval(p, clock), Eval(p, 0.0));
}

TEST(StepTimeline, ZoomInThenOutCarriesTheFirstZoom) {
  // "zoom in for 2 bars, then out for 2 bars", built by hand.
  MotionAction in = Action(ActionKind::Zoom);
  in.sign = 1;
  MotionAction out = Action(ActionKind::Zoom);
  out.sign = -1;
  const MotionProgram p = Program({Step({in}, 8.0f), Step({out}, 8.0f)});
  const std::vector<std::pair<double, float>> cases = {
      {0.0, 0.0f},    // nothing yet
      {4.0, 0.19f},   // half-way up (smootherstep of 0.5)
      {8.0, 0.38f},   // fully in, carried into the second step
      {12.0, 0.19f},  // half-way back
      {16.0, 0.0f},   // back at 0, and the program loops
      {20.0, 0.19f},
  };
  for (const auto& [beat, zoom] : cases) {
    EXPECT_NEAR(Eval(p, beat).zoomLog2, zoom, 1e-5f) << "beat " << beat;
  }
}

TEST(StepTimeline, IntroPlaysOnce) {
  const MotionProgram p = Program({Step({Action(ActionKind::Fadein)}, 4.0f), Step({Action(ActionKind::Gray)}, 4.0f),
                                   Step({Action(ActionKind::Invert)}, 4.0f)});
  // Fading in over the intro.
  EXPECT_EQ(Eval(p, 0.0).alpha, 0.0f);
  EXPECT_NEAR(Eval(p, 2.0).alpha, 0.5f, 1e-6f);
  // After it the two other steps loop with a period of 8 beats, fully visible.
  for (const double beat : {5.0, 13.0, 21.0, 101.0}) {
    const FrameState s = Eval(p, beat);
    EXPECT_EQ(s, Eval(p, 5.0)) << "beat " << beat;
    EXPECT_EQ(s.gray, 1.0f) << "beat " << beat;
    EXPECT_EQ(s.alpha, 1.0f) << "beat " << beat;
  }
  EXPECT_EQ(Eval(p, 10.0).invert, 1.0f);
  // Entering the first looped step fades from the intro the first time, from the last step after.
  const FrameState first = Eval(p, 4.125);
  EXPECT_NEAR(first.gray, 0.5f, 1e-6f);
  EXPECT_EQ(first.invert, 0.0f);
  const FrameState again = Eval(p, 12.125);
  EXPECT_NEAR(again.gray, 0.5f, 1e-6f);
  EXPECT_NEAR(again.invert, 0.5f, 1e-6f);
}

TEST(StepTimeline, MarkedIntroOfAnyKindPlaysOnce) {
  // "intro: invert, then grey, then tint": the inverted step is never seen again after the start.
  MotionProgram p = Program({Step({Action(ActionKind::Invert)}, 4.0f), Step({Action(ActionKind::Gray)}, 4.0f),
                             Step({Action(ActionKind::Tint)}, 4.0f)});
  p.steps[0].intro = true;
  EXPECT_EQ(Eval(p, 2.0).invert, 1.0f);
  for (const double beat : {6.0, 14.0, 22.0, 102.0}) EXPECT_EQ(Eval(p, beat).gray, 1.0f) << "beat " << beat;
  for (const double beat : {10.0, 18.0, 26.0, 106.0}) EXPECT_EQ(Eval(p, beat).invert, 0.0f) << "beat " << beat;
  // Unmarked, the same steps loop through the inverted one every 12 beats.
  p.steps[0].intro = false;
  EXPECT_EQ(Eval(p, 14.0).invert, 1.0f);
}

TEST(StepTimeline, PlayOnceHoldsTheEnd) {
  const MotionProgram once =
      Program({Step({Action(ActionKind::Gray)}, 4.0f), Step({Action(ActionKind::Fadeout)}, 4.0f)});
  EXPECT_EQ(Eval(once, 2.0).alpha, 1.0f);
  EXPECT_NEAR(Eval(once, 6.0).alpha, 0.5f, 1e-6f);
  for (const double beat : {8.0, 9.0, 100.0}) {
    EXPECT_EQ(Eval(once, beat).alpha, 0.0f) << "beat " << beat;
  }
  // Without the closing fade-out the same program loops.
  MotionProgram looping = once;
  looping.steps[1].actions.push_back(Action(ActionKind::Invert));
  EXPECT_EQ(Eval(looping, 9.0), Eval(looping, 1.0));
}

TEST(StepTimeline, StepCrossfadeAndCut) {
  // Grey for 4 beats, then inverted for `length` beats.
  struct Case {
    std::string name;
    float length;
    bool cut;
    double beat;
    float gray;
    float invert;
  };
  const std::vector<Case> cases = {
      {"the boundary starts from the previous step", 4.0f, false, 4.0, 1.0f, 0.0f},
      {"half-way through a quarter-beat fade", 4.0f, false, 4.125, 0.5f, 0.5f},
      {"after a quarter beat", 4.0f, false, 4.25, 0.0f, 1.0f},
      {"a short step fades over a quarter of it", 0.4f, false, 4.05, 0.5f, 0.5f},
      {"a cut changes at once", 4.0f, true, 4.0, 0.0f, 1.0f},
      {"a cut has no fade", 4.0f, true, 4.125, 0.0f, 1.0f},
      {"the very start fades from nothing", 4.0f, false, 0.1, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    MotionProgram p = Program({Step({Action(ActionKind::Gray)}, 4.0f), Step({Action(ActionKind::Invert)}, c.length)});
    p.steps[1].cut = c.cut;
    const FrameState s = Eval(p, c.beat);
    EXPECT_NEAR(s.gray, c.gray, 1e-6f) << c.name;
    EXPECT_NEAR(s.invert, c.invert, 1e-6f) << c.name;
  }
}

TEST(StepTimeline, LoopWrapFadesFromTheLastStep) {
  const MotionProgram p = Program({Step({Action(ActionKind::Gray)}, 4.0f), Step({Action(ActionKind::Invert)}, 4.0f)});
  const FrameState s = Eval(p, 8.125);
  EXPECT_NEAR(s.gray, 0.5f, 1e-6f);
  EXPECT_NEAR(s.invert, 0.5f, 1e-6f);
}

TEST(StepTimeline, BeforeTheRestartBeatRampsWaitAtTheirStart) {
  // A one-step program's blur ramp (sharpening over 16 beats) just before the restart beat:
  // still fully blurred, not almost sharp.
  const MotionProgram p = Program({Step({Action(ActionKind::Blur, ActionMode::Ramp)})});
  BeatClock clock = Clock(40.0);
  for (const double since : {-0.01, -3.0}) {
    clock.beatSinceRestart = since;
    EXPECT_NEAR(Eval(p, clock).blurAmount, 0.8f, 1e-6f) << "since restart " << since;
  }
  // A sequence waits in its first step.
  const MotionProgram seq = Program({Step({Action(ActionKind::Gray)}, 4.0f), Step({Action(ActionKind::Invert)}, 4.0f)});
  clock.beatSinceRestart = -0.01;
  EXPECT_EQ(Eval(seq, clock).gray, 1.0f);
}

TEST(StepTimeline, VanishingStepLengthsStayFinite) {
  // An intro and a loop part so short that its length rounds away: no modulo by zero.
  const MotionProgram tiny =
      Program({Step({Action(ActionKind::Fadein)}, 8.0f), Step({Action(ActionKind::Gray)}, 1e-20f)});
  // One step of vanishing length: the loop still holds a place.
  const MotionProgram single = Program({Step({Action(ActionKind::Gray)}, 1e-30f)});
  for (const double beat : {0.0, 7.9, 8.0, 20.0, 1e6}) {
    for (const MotionProgram* p : {&tiny, &single}) {
      const FrameState s = Eval(*p, beat);
      const float* f = &s.zoomLog2;
      for (int i = 0; i < kFrameStateFieldCount; ++i) {
        EXPECT_TRUE(std::isfinite(f[i])) << "field " << i << " beat " << beat;
      }
    }
  }
  EXPECT_EQ(Eval(tiny, 20.0).gray, 1.0f);
  EXPECT_EQ(Eval(tiny, 20.0).alpha, 1.0f);
}

TEST(StepTimeline, WholeProgramFadeIn) {
  // Without a duration a one-step fade-in takes 8 beats from the restart.
  const MotionProgram p = Program({Step({Action(ActionKind::Fadein), Action(ActionKind::Gray)})});
  const std::vector<std::pair<double, float>> cases = {{0.0, 0.0f}, {4.0, 0.5f}, {8.0, 1.0f}, {30.0, 1.0f}};
  for (const auto& [beat, alpha] : cases) {
    EXPECT_NEAR(Eval(p, beat).alpha, alpha, 1e-6f) << "beat " << beat;
  }
}

// A fade given a colour shows it wherever the picture has faded, all along the program; a plain
// fade turns the picture transparent.
TEST(StepTimeline, AFadeGivenAColourShowsItWhereThePictureFaded) {
  MotionAction white = Action(ActionKind::Fadeout);
  white.hasColor = true;
  white.color = {1.0f, 1.0f, 1.0f};
  MotionAction fadeInFromWhite = white;
  fadeInFromWhite.kind = ActionKind::Fadein;
  const struct {
    const char* name;
    MotionProgram program;
    float on;
  } cases[] = {
      {"to white", Program({Step({white})}), 1.0f},
      {"to white after a step", Program({Step({Action(ActionKind::Gray)}, 4.0f), Step({white}, 4.0f)}), 1.0f},
      {"plain", Program({Step({Action(ActionKind::Fadeout)})}), 0.0f},
      {"in from white, then a plain fade out",
       Program({Step({fadeInFromWhite}, 4.0f), Step({Action(ActionKind::Fadeout)}, 4.0f)}), -1.0f},
  };
  for (const auto& c : cases) {
    for (double beat : {0.5, 6.0}) {
      // -1: white while the first step fades in, transparent while the second fades out.
      const float on = c.on >= 0.0f ? c.on : beat < 4.0 ? 1.0f : 0.0f;
      const FrameState s = Eval(c.program, beat);
      EXPECT_EQ(s.fadeColourOn, on) << c.name << " at " << beat;
      EXPECT_EQ(s.fadeColourR + s.fadeColourG + s.fadeColourB, 3.0f * on) << c.name << " at " << beat;
    }
  }
  EXPECT_NEAR(Eval(cases[0].program, 4.0).alpha, 0.5f, 1e-6f);  // it fades as a plain fade does
}

TEST(StepTimeline, SnowAlwaysTravels) {
  const MotionProgram p = Program({Step({Action(ActionKind::Snow)})});
  BeatClock clock = Clock(0.0);
  clock.seconds = 0.0;
  EXPECT_FLOAT_EQ(Eval(p, clock).snowOffset, 0.0001f);
}

}  // namespace
}  // namespace quelvo
