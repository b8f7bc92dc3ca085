/*
 * Checks the program model's lookup tables. Action kinds, modes and shapes map to names and back,
 * each kind group holds an exact member set, ranges of kinds carry their family, and each kind's
 * trigger shape and several default periods match fixed values. The last tests cover IsStill, plus
 * the defaults and copy semantics of MotionAction and MotionProgram.
 */
#include <gtest/gtest.h>

#include <set>

#include "program/action_kind.h"
#include "program/action_mode.h"
#include "program/kind_table.h"
#include "program/motion_program.h"

namespace quelvo {
namespace {

// Every kind's name must be non-empty, unique (inserting a duplicate into the set returns false)
// and parse back to the same kind. An unknown name gives an empty optional, and the value 57, one
// past hold at 56, gives an empty name.
TEST(ActionKindNames, EveryKindRoundTripsThroughItsName) {
  std::set<std::string_view> seen;
  for (int i = 0; i < kActionKindCount; ++i) {
    const auto kind = static_cast<ActionKind>(i);
    const std::string_view name = ActionKindName(kind);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(ActionKindFromName(name), kind) << name;
  }
  EXPECT_FALSE(ActionKindFromName("zoomz").has_value());
  EXPECT_EQ(ActionKindName(static_cast<ActionKind>(57)), "");
}

// Fixed numeric values pin the enum order, so inserting or reordering kinds fails here. For
// example, kind 0 must stay zoom and kind 56 must stay hold.
TEST(ActionKindNames, NumericOrderMatchesTheActVocabulary) {
  const struct {
    int value;
    std::string_view name;
  } cases[] = {{0, "zoom"},      {9, "tilt"}, {12, "cardspin"},  {23, "kaleido"}, {27, "rgb"},
               {30, "zoomblur"}, {39, "hue"}, {52, "letterbox"}, {53, "fadein"},  {56, "hold"}};
  for (const auto& c : cases) EXPECT_EQ(ActionKindName(static_cast<ActionKind>(c.value)), c.name);
}

// Every mode and shape index must survive the trip to a name and back. Two spellings are pinned
// exactly, including the lowercase "easeout".
TEST(ModeAndShapeNames, RoundTrip) {
  for (int i = 0; i < kActionModeCount; ++i) {
    const auto mode = static_cast<ActionMode>(i);
    EXPECT_EQ(ActionModeFromName(ActionModeName(mode)), mode);
  }
  for (int i = 0; i < kShapeCount; ++i) {
    const auto shape = static_cast<Shape>(i);
    EXPECT_EQ(ShapeFromName(ShapeName(shape)), shape);
  }
  EXPECT_EQ(ActionModeName(ActionMode::Trig), "trig");
  EXPECT_EQ(ShapeName(Shape::EaseOut), "easeout");
}

// Comparing whole sets catches both a missing member and an extra one. Actual members are
// collected by scanning every kind index through InGroup. A kind may sit in several groups, as
// rotate does here.
TEST(KindTable, GroupsHoldExactlyTheListedKinds) {
  const struct {
    KindGroup group;
    std::vector<std::string_view> members;
  } cases[] = {
      {kDirectionKinds,
       {"zoom", "pan", "scroll", "rotate", "spin", "shake", "drift", "bounce", "tilt", "flip", "cardspin", "parallax",
        "wave", "mirror", "rgb", "sweep"}},
      {kRotationKinds, {"rotate", "spin", "sway", "orbit", "cardspin", "swirl", "kaleido", "hue"}},
      {kSignKinds, {"zoom", "drift", "dolly", "breathe", "bulge", "tunnel", "blur", "sat", "contrast", "bright"}},
      {kColorKinds, {"glow", "flash", "strobe", "tint", "snow", "sparkle", "leak", "sweep", "vignette"}},
      {kDegreeKinds, {"rotate", "spin", "sway", "tilt", "orbit", "flip", "cardspin", "kaleido", "hue"}},
      {kCountKinds, {"wave", "ripple", "kaleido", "mirror", "tile", "tunnel"}},
      {kTurnKinds, {"rotate", "spin", "tilt", "flip", "cardspin"}},
      {kOncePerStepKinds,
       {"parallax", "drift", "kaleido", "mirror", "tile", "tunnel", "vhs", "snow", "rain", "sparkle", "grain",
        "letterbox", "vignette", "gray", "invert", "scan", "leak", "hold", "stutter"}},
  };
  for (const auto& c : cases) {
    std::set<std::string_view> expected(c.members.begin(), c.members.end());
    std::set<std::string_view> actual;
    for (int i = 0; i < kActionKindCount; ++i) {
      const auto kind = static_cast<ActionKind>(i);
      if (InGroup(kind, c.group)) actual.insert(ActionKindName(kind));
    }
    EXPECT_EQ(actual, expected) << "group " << c.group;
  }
}

// Each range is walked inclusively by index, and every kind inside it must report the listed
// family. The ranges run in enum order from Zoom through Hold.
TEST(KindTable, FamiliesSplitTheKindsInOrder) {
  const struct {
    ActionKind first, last;
    KindFamily family;
  } cases[] = {{ActionKind::Zoom, ActionKind::Breathe, KindFamily::Camera},
               {ActionKind::Wave, ActionKind::Tunnel, KindFamily::Distortion},
               {ActionKind::Rgb, ActionKind::Letterbox, KindFamily::Image},
               {ActionKind::Fadein, ActionKind::Hold, KindFamily::Timeline}};
  for (const auto& c : cases) {
    for (int i = KindIndex(c.first); i <= KindIndex(c.last); ++i) {
      EXPECT_EQ(KindInfoOf(static_cast<ActionKind>(i)).family, c.family) << i;
    }
  }
}

// Punch is the trigger shape of every kind except three: Squash uses Elastic, Invert uses Square
// and Bounce uses Bounce.
TEST(KindTable, TriggerShapes) {
  for (int i = 0; i < kActionKindCount; ++i) {
    const auto kind = static_cast<ActionKind>(i);
    const Shape expected = kind == ActionKind::Squash   ? Shape::Elastic
                           : kind == ActionKind::Invert ? Shape::Square
                           : kind == ActionKind::Bounce ? Shape::Bounce
                                                        : Shape::Punch;
    EXPECT_EQ(KindInfoOf(kind).triggerShape, expected) << ActionKindName(kind);
  }
}

// The default period depends on mode and sync as well as kind. Spin gives 8 beats under Lfo but 1
// under Ramp, and Tilt gives 16 under Lfo but 1 under Trig. Periods are compared as exact floats.
TEST(KindTable, DefaultPeriods) {
  using K = ActionKind;
  using M = ActionMode;
  const struct {
    K kind;
    M mode;
    bool sync;
    float beats;
  } cases[] = {
      {K::Strobe, M::Lfo, false, 0.5f},  {K::Heat, M::Cont, false, 1},     {K::Leak, M::Lfo, false, 16},
      {K::Tunnel, M::Cont, false, 4},    {K::Scroll, M::Cont, false, 16},  {K::Hue, M::Step, false, 1},
      {K::Rotate, M::Cont, false, 32},   {K::Spin, M::Lfo, false, 8},      {K::Spin, M::Ramp, false, 1},
      {K::Tilt, M::Lfo, false, 16},      {K::Tilt, M::Trig, false, 1},     {K::Orbit, M::Lfo, false, 16},
      {K::Rgb, M::Trig, false, 1},       {K::Flip, M::Step, true, 1},      {K::Sweep, M::Trig, false, 4},
      {K::Cardspin, M::Cont, false, 16}, {K::Cardspin, M::Step, false, 4}, {K::Wave, M::Cont, false, 4},
      {K::Ripple, M::Cont, false, 2},    {K::Wobble, M::Cont, false, 8},   {K::Kaleido, M::Cont, false, 32},
      {K::Zoom, M::Lfo, false, 8},       {K::Zoom, M::Trig, true, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindDefaultPeriod(c.kind, c.mode, c.sync), c.beats)
        << ActionKindName(c.kind) << " " << ActionModeName(c.mode);
  }
}

// A program with no steps is still. So is one whose steps hold only a Hold action plus an empty
// step. Adding a single Gray action makes it not still.
TEST(IsStill, OnlyHoldOrNothingIsStill) {
  MotionProgram empty;
  EXPECT_TRUE(IsStill(empty));

  MotionProgram holds;
  holds.steps.resize(2);
  holds.steps[0].actions.push_back({.kind = ActionKind::Hold});
  holds.steps[1].beats = 8;  // a pause of two bars
  EXPECT_TRUE(IsStill(holds));

  holds.steps[1].actions.push_back({.kind = ActionKind::Gray});
  EXPECT_FALSE(IsStill(holds));
}

// A fresh action has strength and speed 1, mode Auto and an all-ones colour. A fresh program has
// no edge choice and a strength scale of 1. Copying a program copies its steps and actions too:
// changing dirX in the copy leaves the original at 1, and the two then compare unequal.
TEST(MotionProgram, DefaultsAndValueSemantics) {
  const MotionAction a;
  EXPECT_EQ(a.strength, 1.0f);
  EXPECT_EQ(a.speed, 1.0f);
  EXPECT_EQ(a.mode, ActionMode::Auto);
  EXPECT_EQ(a.color, (std::array<float, 3>{1, 1, 1}));
  const MotionProgram p;
  EXPECT_EQ(p.edgeMode, EdgeChoice::NotGiven);
  EXPECT_EQ(p.strengthScale, 1.0f);

  MotionProgram original;
  original.steps.push_back({.beats = 8, .actions = {{.kind = ActionKind::Pan, .dirX = 1}}});
  MotionProgram copy = original;
  copy.steps[0].actions[0].dirX = -1;
  EXPECT_EQ(original.steps[0].actions[0].dirX, 1);
  EXPECT_NE(copy, original);
}

}  // namespace
}  // namespace quelvo
