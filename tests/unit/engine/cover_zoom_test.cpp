#include "engine/cover_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/eval_context.h"
#include "engine/evaluate_action.h"

namespace quelvo {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr double kBpm = 120.0;

MotionAction Action(ActionKind kind) {
  MotionAction a;
  a.kind = kind;
  return a;
}

MotionProgram OneStep(std::vector<MotionAction> actions) {
  MotionProgram p;
  p.steps.push_back(MotionStep{});
  p.steps.back().actions = std::move(actions);
  return p;
}

// --- Measuring a program ----------------------------------------------------------------------

MotionProgram PanProgram() {
  MotionAction pan = Action(ActionKind::Pan);  // a ramp: -0.06..+0.06 heights around the centre
  return OneStep({pan});
}

MotionProgram RotateProgram(float degrees) {
  MotionAction rotate = Action(ActionKind::Rotate);
  rotate.mode = ActionMode::Ramp;
  rotate.amount = degrees;
  rotate.amountUnit = UnitKind::Degrees;
  return OneStep({rotate});
}

TEST(CoverZoomMeasure, NothingToHide) {
  MotionAction colour = Action(ActionKind::Hue);
  MotionAction gray = Action(ActionKind::Gray);
  struct Case {
    std::string name;
    MotionProgram program;
    EdgeChoice edge;
  };
  std::vector<Case> cases = {
      {"empty program", MotionProgram{}, EdgeChoice::Auto},
      {"colour only", OneStep({colour, gray}), EdgeChoice::Auto},
      {"colour only in fill", OneStep({colour, gray}), EdgeChoice::Fill},
      {"mirror edges", PanProgram(), EdgeChoice::Mirror},
      {"repeat edges", PanProgram(), EdgeChoice::Repeat},
      {"transparent edges", PanProgram(), EdgeChoice::Transparent},
      {"tiles in auto", OneStep({Action(ActionKind::Pan), Action(ActionKind::Tile)}), EdgeChoice::Auto},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasureCoverLevel(c.program, 1.0f, kAspect, c.edge, kBpm), 0.0f) << c.name;
  }
}

TEST(CoverZoomMeasure, PanIsCoveredExactly) {
  // The pan ramp swings 0.06 heights either side; the frame needs w / (w - 0.06 aspect).
  const double w = kAspect / 2.0;
  const double expected = std::log2(w / (w - 0.06 * kAspect));
  EXPECT_NEAR(MeasureCoverLevel(PanProgram(), 1.0f, kAspect, EdgeChoice::Auto, kBpm), expected, 1e-4);
  // A tunnel or kaleidoscope folds the frame into the picture, and the camera moves that as it
  // moves the frame.
  for (const ActionKind fold : {ActionKind::Tunnel, ActionKind::Kaleido}) {
    MotionProgram folded = PanProgram();
    folded.steps[0].actions.push_back(Action(fold));
    for (const EdgeChoice edge : {EdgeChoice::Auto, EdgeChoice::Fill}) {
      EXPECT_NEAR(MeasureCoverLevel(folded, 1.0f, kAspect, edge, kBpm), expected, 1e-4) << static_cast<int>(fold);
    }
  }
  // Intensity 0 moves nothing.
  EXPECT_EQ(MeasureCoverLevel(PanProgram(), 0.0f, kAspect, EdgeChoice::Auto, kBpm), 0.0f);
}

TEST(CoverZoomMeasure, AWholeTurnIsCoveredInAutoAndFill) {
  // A whole-program ramp swings half its angle either side, so at level 2 the turn is the angle
  // itself. A frame turning through 90 degrees or more reaches furthest at atan(aspect): the
  // diagonal's length over the height.
  const float wholeTurn = static_cast<float>(std::log2(std::hypot(kAspect, 1.0)));
  struct Case {
    float degrees;
    float level;
    EdgeChoice edge;
    float expected;
  };
  const std::vector<Case> cases = {
      {360.0f, 2.0f, EdgeChoice::Auto, wholeTurn},
      {360.0f, 2.0f, EdgeChoice::Fill, wholeTurn},
      {3000.0f, 4.0f, EdgeChoice::Fill, wholeTurn},
      {180.0f, 2.0f, EdgeChoice::Auto, wholeTurn},
  };
  for (const Case& c : cases) {
    const float z = MeasureCoverLevel(RotateProgram(c.degrees), c.level, kAspect, c.edge, kBpm);
    EXPECT_GE(z, c.expected - 1e-5f) << c.degrees;
    EXPECT_LT(z, c.expected + 1e-3f) << c.degrees;
  }
  // A small turn needs less.
  EXPECT_LT(MeasureCoverLevel(RotateProgram(5.0f), 2.0f, kAspect, EdgeChoice::Auto, kBpm), 0.5f * wholeTurn);
}

TEST(CoverZoomMeasure, DistortionsAreCovered) {
  struct Case {
    ActionKind kind;
    ActionMode mode;
    int sign;
  };
  const std::vector<Case> cases = {
      {ActionKind::Swirl, ActionMode::Trig, 1},  {ActionKind::Swirl, ActionMode::Static, 1},
      {ActionKind::Bulge, ActionMode::Trig, -1}, {ActionKind::Ripple, ActionMode::Lfo, 1},
      {ActionKind::Wave, ActionMode::Lfo, 1},    {ActionKind::Glitch, ActionMode::Trig, 1},
  };
  for (const Case& c : cases) {
    MotionAction a = Action(c.kind);
    a.mode = c.mode;
    a.sign = c.sign;
    EXPECT_GT(MeasureCoverLevel(OneStep({a}), 1.0f, kAspect, EdgeChoice::Auto, kBpm), 0.0f) << static_cast<int>(c.kind);
  }
}

// A sideways wave moves the screen by its amplitude in screen heights, whatever the frame's shape:
// a narrow portrait frame needs at least (w + A) / w to keep that out of view, where a share of
// the width would undercount it.
TEST(CoverZoomMeasure, ASidewaysBendCountsAtItsSizeOnEveryAspect) {
  MotionAction wave = Action(ActionKind::Wave);
  wave.mode = ActionMode::Lfo;
  EvalContext probe;
  probe.probe = kProbePositive;
  probe.wholeProgram = true;
  probe.stepLength = 16.0;
  FrameState bent;
  EvaluateAction(wave, probe, bent);
  const double amplitude = bent.waveAmpX;
  ASSERT_GT(amplitude, 0.0);
  for (const float aspect : {16.0f / 9.0f, 1.0f, 9.0f / 16.0f}) {
    const double w = aspect / 2.0;
    for (const EdgeChoice edge : {EdgeChoice::Auto, EdgeChoice::Fill}) {
      EXPECT_GE(MeasureCoverLevel(OneStep({wave}), 1.0f, aspect, edge, kBpm), std::log2((w + amplitude) / w) - 1e-4)
          << "aspect " << aspect;
    }
  }
}

TEST(CoverZoomMeasure, DegenerateAspectReadsAsWidescreen) {
  const float wide = MeasureCoverLevel(PanProgram(), 1.0f, kAspect, EdgeChoice::Auto, kBpm);
  for (const float aspect : {0.0f, -1.0f, 1000.0f, std::nanf("")}) {
    EXPECT_EQ(MeasureCoverLevel(PanProgram(), 1.0f, aspect, EdgeChoice::Auto, kBpm), wide) << aspect;
  }
}

// A sequence is covered step by step along its path: a step starts from where the steps before
// it left the camera, and the cover moves from one step's to the next step's around the change.
TEST(CoverZoomMeasure, EachStepIsCoveredForItsOwnMotion) {
  MotionAction in = Action(ActionKind::Zoom);
  in.mode = ActionMode::Ramp;
  MotionAction out = in;
  out.sign = -1;
  MotionAction rotate = Action(ActionKind::Rotate);
  rotate.mode = ActionMode::Lfo;
  MotionProgram inThenOut = OneStep({in});
  inThenOut.steps.push_back(MotionStep{});
  inThenOut.steps.back().actions = {out};
  MotionProgram stillThenTurning = OneStep({Action(ActionKind::Hue)});
  stillThenTurning.steps.push_back(MotionStep{});
  stillThenTurning.steps.back().actions = {rotate};
  const struct {
    const char* name;
    const MotionProgram& program;
    std::size_t step;
    bool covered;
  } cases[] = {
      {"a zoom in", inThenOut, 0, false},
      {"a zoom out back to where the zoom in began", inThenOut, 1, false},
      {"a step that does not move", stillThenTurning, 0, false},
      {"a turning step", stillThenTurning, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeasureStepCover(c.program, c.step, 1.0f, kAspect, EdgeChoice::Auto, kBpm) > 0.0f, c.covered) << c.name;
  }
  const float turning = MeasureStepCover(stillThenTurning, 1, 1.0f, kAspect, EdgeChoice::Auto, kBpm);
  const struct {
    StepPlace place;
    float expected;
  } path[] = {
      {{.step = 0, .time = 1.0, .length = 4.0, .previous = 1, .next = 1}, 0.0f},  // at rest
      {{.step = 0, .time = 3.5, .length = 4.0, .previous = 1, .next = 1}, 0.5f},  // on the way up
      {{.step = 0, .time = 4.0, .length = 4.0, .previous = 1, .next = 1}, 1.0f},  // ready when it turns
      {{.step = 1, .time = 2.0, .length = 4.0, .previous = 0, .next = 0}, 1.0f},  // turning
      {{.step = 0, .time = 0.0, .length = 4.0, .previous = 1, .next = 1}, 1.0f},  // still turning out
  };
  for (const auto& p : path) {
    CoverZoomCache cache;
    EXPECT_NEAR(CoverZoom(cache, stillThenTurning, 1, EdgeChoice::Auto, kAspect, 1.0f, kBpm, p.place),
                p.expected * turning, 1e-6f)
        << p.place.step << " at " << p.place.time;
  }
}

// --- The cache --------------------------------------------------------------------------------

TEST(CoverZoomCache, InterpolatesTheTwoNearestLevels) {
  const MotionProgram program = PanProgram();
  CoverZoomCache cache;
  const float z = CoverZoom(cache, program, 7, EdgeChoice::Auto, kAspect, 0.37f, kBpm, StepPlace{});
  for (int i = 0; i < CoverZoomCache::kLevelCount; ++i) {
    EXPECT_EQ(cache.levelValid[i][0] != 0, i == 7 || i == 8) << "level " << i;
  }
  const float at35 = MeasureCoverLevel(program, 0.35f, kAspect, EdgeChoice::Auto, kBpm);
  const float at40 = MeasureCoverLevel(program, 0.40f, kAspect, EdgeChoice::Auto, kBpm);
  EXPECT_FLOAT_EQ(cache.levelValues[7][0], at35);
  EXPECT_FLOAT_EQ(cache.levelValues[8][0], at40);
  EXPECT_NEAR(z, at35 + (at40 - at35) * 0.4f, 1e-6f);
}

TEST(CoverZoomCache, LevelIndicesAtTheEnds) {
  struct Case {
    float intensity;
    int first, second;
  };
  const std::vector<Case> cases = {
      {-0.5f, 0, 0},   {0.0f, 0, 1},   {0.01f, 0, 1},  {1.0f, 20, 21},
      {1.99f, 39, 40}, {2.0f, 40, 40}, {3.0f, 40, 40}, {std::nanf(""), 0, 0},
  };
  for (const Case& c : cases) {
    CoverZoomCache cache;
    CoverZoom(cache, PanProgram(), 1, EdgeChoice::Auto, kAspect, c.intensity, kBpm, StepPlace{});
    for (int i = 0; i < CoverZoomCache::kLevelCount; ++i) {
      EXPECT_EQ(cache.levelValid[i][0] != 0, i == c.first || i == c.second)
          << "intensity " << c.intensity << " level " << i;
    }
  }
}

TEST(CoverZoomCache, KeepsItsEntriesUntilTheKeyChanges) {
  const MotionProgram program = PanProgram();
  CoverZoomCache cache;
  CoverZoom(cache, program, 3, EdgeChoice::Auto, kAspect, 1.0f, kBpm, StepPlace{});
  // Mark the cached entries so a re-measurement would show.
  cache.levelValues[20][0] = cache.levelValues[21][0] = 1.25f;
  EXPECT_EQ(CoverZoom(cache, program, 3, EdgeChoice::Auto, kAspect + 0.0009f, 1.0f, kBpm, StepPlace{}), 1.25f)
      << "an aspect change below 0.001 keeps the cache";
  struct Key {
    std::string name;
    std::uint64_t generation;
    EdgeChoice edge;
    float aspect;
  };
  // An aspect ratio that is not a number measures as 16:9, once.
  CoverZoomCache odd;
  CoverZoom(odd, program, 3, EdgeChoice::Auto, std::nanf(""), 1.0f, kBpm, StepPlace{});
  odd.levelValues[20][0] = odd.levelValues[21][0] = 1.25f;
  EXPECT_EQ(CoverZoom(odd, program, 3, EdgeChoice::Auto, std::nanf(""), 1.0f, kBpm, StepPlace{}), 1.25f);
  for (const Key& k : std::vector<Key>{{"new program", 4, EdgeChoice::Auto, kAspect},
                                       {"new edge mode", 3, EdgeChoice::Fill, kAspect},
                                       {"new aspect", 3, EdgeChoice::Auto, kAspect + 0.002f}}) {
    CoverZoomCache copy = cache;
    EXPECT_NE(CoverZoom(copy, program, k.generation, k.edge, k.aspect, 1.0f, kBpm, StepPlace{}), 1.25f) << k.name;
  }
}

}  // namespace
}  // namespace quelvo
