/*
 * Tests how ApplyNumber, ApplyLevels and ApplyPlacement fill in a MotionAction from a parsed
 * prompt number, from a TagSet's levels and from its placement words. Each test starts from a
 * default-constructed MotionAction, sets only its kind and checks the fields afterwards. The
 * fields of a fresh action (amount 0, unit None, count 0, strength 1, speed 1) are the baseline
 * every expected value is compared against. The later two tests call a function several times on
 * one action to show what a repeated call keeps and what it replaces.
 */
#include "prompt/build_step.h"

#include <gtest/gtest.h>

namespace quelvo {
namespace {

// Builds a number PromptItem; isSpeed marks a number that should set the action's speed rather
// than its amount or strength.
PromptItem NumberItem(double value, UnitKind unit, bool isSpeed = false) {
  PromptItem item;
  item.category = TagCategory::Number;
  item.value = value;
  item.unit = unit;
  item.isSpeed = isSpeed;
  return item;
}

// One row per line of the number table: the first matching row applies. A number the action has
// nothing to set with is not taken, and leaves it as it was.
TEST(ApplyNumber, EveryRow) {
  // Expected fields after the call; taken defaults to true, so only rows for a refused number
  // spell it out, and those rows expect the fresh-action defaults. Examples: Kaleido 8.7 gives
  // count 8, Tile 500 is held to count 64, a Shake speed of 100x is held to 16, and 200% as a
  // speed gives 2.
  const struct {
    ActionKind kind;
    PromptItem item;
    float amount;
    UnitKind amountUnit;
    std::int32_t count;
    float strength;
    float speed;
    bool taken = true;
  } cases[] = {
      {ActionKind::Zoom, NumberItem(2, UnitKind::None), 2, UnitKind::Factor, 0, 1, 1},
      {ActionKind::Dolly, NumberItem(150, UnitKind::None), 150, UnitKind::Percent, 0, 1, 1},
      {ActionKind::Kaleido, NumberItem(8.7, UnitKind::None), 0, UnitKind::None, 8, 1, 1},
      {ActionKind::Tile, NumberItem(500, UnitKind::None), 0, UnitKind::None, 64, 1, 1},
      {ActionKind::Pixel, NumberItem(0.2, UnitKind::None), 0, UnitKind::None, 0, 1, 1, false},
      {ActionKind::Tunnel, NumberItem(8, UnitKind::Count), 0, UnitKind::None, 8, 1, 1},
      {ActionKind::Mirror, NumberItem(2, UnitKind::Count), 0, UnitKind::None, 0, 1, 1},
      {ActionKind::Mirror, NumberItem(6, UnitKind::Count), 0, UnitKind::None, 0, 1, 1, false},
      {ActionKind::Rotate, NumberItem(45, UnitKind::None), 45, UnitKind::Degrees, 0, 1, 1},
      {ActionKind::Pan, NumberItem(30, UnitKind::None), 30, UnitKind::Percent, 0, 1, 1},
      {ActionKind::Shake, NumberItem(3, UnitKind::None), 0, UnitKind::None, 0, 1, 1, false},
      {ActionKind::Shake, NumberItem(2, UnitKind::Factor, true), 0, UnitKind::None, 0, 1, 2},
      {ActionKind::Shake, NumberItem(100, UnitKind::Factor, true), 0, UnitKind::None, 0, 1, 16},
      {ActionKind::Zoom, NumberItem(3, UnitKind::Factor), 3, UnitKind::Factor, 0, 1, 1},
      {ActionKind::Spin, NumberItem(2, UnitKind::Factor), 2, UnitKind::Turns, 0, 1, 1},  // "spin 2 times"
      {ActionKind::Shake, NumberItem(3, UnitKind::Factor), 0, UnitKind::None, 0, 3, 1},
      {ActionKind::Shake, NumberItem(9, UnitKind::Factor), 0, UnitKind::None, 0, 4, 1},
      {ActionKind::Shake, NumberItem(200, UnitKind::Percent, true), 0, UnitKind::None, 0, 1, 2},
      {ActionKind::Scroll, NumberItem(40, UnitKind::Percent), 40, UnitKind::Percent, 0, 1, 1},
      {ActionKind::Glow, NumberItem(50, UnitKind::Percent), 0, UnitKind::None, 0, 0.5f, 1},
      {ActionKind::Shake, NumberItem(90, UnitKind::Degrees), 0, UnitKind::None, 0, 1, 1, false},
      {ActionKind::Hue, NumberItem(90, UnitKind::Degrees), 90, UnitKind::Degrees, 0, 1, 1},
      {ActionKind::Spin, NumberItem(2, UnitKind::Turns), 2, UnitKind::Turns, 0, 1, 1},
      {ActionKind::Zoom, NumberItem(2, UnitKind::Turns), 0, UnitKind::None, 0, 1, 1, false},
      {ActionKind::Ripple, NumberItem(3, UnitKind::Turns), 0, UnitKind::None, 3, 1, 1},  // "3 vòng": rings
      {ActionKind::Shake, NumberItem(3, UnitKind::Count), 0, UnitKind::None, 0, 1, 1, false},
  };
  // A new action per row keeps one row's result from leaking into the next.
  for (const auto& c : cases) {
    MotionAction action;
    action.kind = c.kind;
    const bool taken = ApplyNumber(action, c.item);
    // Names the kind and the value in failure output, because several rows share a kind.
    const std::string label = std::string(ActionKindName(c.kind)) + " " + std::to_string(c.item.value);
    EXPECT_EQ(taken, c.taken) << label;
    EXPECT_FLOAT_EQ(action.amount, c.amount) << label;
    EXPECT_EQ(action.amountUnit, c.amountUnit) << label;
    EXPECT_EQ(action.count, c.count) << label;
    EXPECT_FLOAT_EQ(action.strength, c.strength) << label;
    EXPECT_FLOAT_EQ(action.speed, c.speed) << label;
  }
}

// With boost, strength 0.5 becomes 0.25 and rate 4 gives speed 8. The second call on the same
// action gets back 0.5 and 4, so levels overwrite the earlier result rather than compounding it.
TEST(ApplyLevels, BoostSquaresBelowOneAndGrowsAboveIt) {
  TagSet tags;
  tags.strength = 0.5f;
  tags.rate = 4.0f;
  MotionAction action;
  ApplyLevels(action, tags, true);
  EXPECT_FLOAT_EQ(action.strength, 0.25f);
  EXPECT_FLOAT_EQ(action.speed, 8.0f);
  ApplyLevels(action, tags, false);
  EXPECT_FLOAT_EQ(action.strength, 0.5f);
  EXPECT_FLOAT_EQ(action.speed, 4.0f);
}

// Placement tags are applied in turn to one action, so each expectation depends on the calls
// before it.
TEST(ApplyPlacement, ZoomCentres) {
  TagSet corner;
  corner.corner = true;
  TagSet right;
  right.hasDirection = true;
  right.direction = {1, 0};
  TagSet center;
  center.center = true;

  // Left at its default kind, this action still gets a centre: direction right puts it at x 0.30,
  // and a centre word later resets x to 0.
  MotionAction zoom;
  ApplyPlacement(zoom, right);
  EXPECT_TRUE(zoom.hasCenter);
  EXPECT_FLOAT_EQ(zoom.centerX, 0.30f);
  ApplyPlacement(zoom, corner);  // a corner word pushes an existing centre to the corner
  EXPECT_FLOAT_EQ(zoom.centerX, 0.38f);
  EXPECT_FLOAT_EQ(zoom.centerY, 0.0f);
  ApplyPlacement(zoom, center);
  EXPECT_FLOAT_EQ(zoom.centerX, 0.0f);

  // For Shake, a direction sets dirX and a horizontal axis; Pan below takes the same TagSet and
  // leaves its axis at none.
  MotionAction shake;
  shake.kind = ActionKind::Shake;
  ApplyPlacement(shake, right);
  EXPECT_EQ(shake.dirX, 1.0f);
  EXPECT_EQ(shake.axis, kAxisHorizontal);
  MotionAction pan;
  pan.kind = ActionKind::Pan;
  ApplyPlacement(pan, right);
  EXPECT_EQ(pan.axis, kAxisNone);
}

}  // namespace
}  // namespace quelvo
