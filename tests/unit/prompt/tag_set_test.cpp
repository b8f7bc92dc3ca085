/*
 * Checks ParseTags, which reads a string of space-separated items, each a bare key or key:value,
 * into one TagSet. Each item sets its own fields, and a later item overwrites an earlier one. The
 * category comes from the keys seen: a text with no known key, or with stop, stays Stop, and num
 * outranks unit whatever the order. Keys and values the reader does not know are ignored rather
 * than rejected, so these tests also pin down which fallback each field gets.
 */
#include "prompt/tag_set.h"

#include <gtest/gtest.h>

namespace quelvo {
namespace {

// An unknown key, with or without a value, and a value after stop change nothing, so each field
// shown must still hold its default: no number, mask 0, unitScale 1 and a red channel of 1.
TEST(ParseTags, EmptyAndStopKeepEveryDefault) {
  for (const char* text : {"", "stop", "   stop  ", "stop:whatever", "nosuchkey", "nosuchkey:3"}) {
    const TagSet tags = ParseTags(text);
    EXPECT_EQ(tags.category, TagCategory::Stop) << text;
    EXPECT_EQ(tags.edge, EdgeChoice::NotGiven);
    EXPECT_EQ(tags.unitScale, 1.0);
    EXPECT_EQ(tags.color.r, 1.0f);
    EXPECT_FALSE(tags.hasNumber);
    EXPECT_EQ(tags.mask, 0);
  }
}

// Every category a single key sets; the modifier category comes from the closing rule.
TEST(ParseTags, Categories) {
  // Values a key cannot read leave the category at Stop: mode:nosuch, shape:nosuch, a col with
  // only two pieces and a non-numeric str. In the last case, stop written after act:spin turns the
  // category back to Stop.
  const struct {
    const char* text;
    TagCategory category;
  } cases[] = {
      {"act:spin", TagCategory::Action},
      {"sep", TagCategory::Sequence},
      {"neg acconly", TagCategory::Negation},
      {"num:4", TagCategory::Number},
      {"unit:sec prevnum", TagCategory::Unit},
      {"prep:for", TagCategory::Preposition},
      {"beatidx nextnum", TagCategory::BeatIndex},
      {"edge:fill", TagCategory::Edge},
      {"loop nextnum", TagCategory::Loop},
      {"cut", TagCategory::Cut},
      {"speed", TagCategory::Speed},
      {"all", TagCategory::All},
      {"sync per:0.5", TagCategory::Modifier},
      {"sign:- acconly", TagCategory::Modifier},
      {"dir:zz", TagCategory::Modifier},
      {"mode:alt", TagCategory::Modifier},
      {"shape:smooth", TagCategory::Modifier},
      {"build", TagCategory::Modifier},
      {"stop acconly", TagCategory::Stop},
      {"stop flatprev:tuyet,mua", TagCategory::Stop},
      {"stop nextnum prevnum", TagCategory::Stop},
      {"mode:nosuch", TagCategory::Stop},
      {"shape:nosuch", TagCategory::Stop},
      {"col:1,2", TagCategory::Stop},
      {"str:abc", TagCategory::Stop},
      {"act:spin stop", TagCategory::Stop},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTags(c.text).category, c.category) << c.text;
}

TEST(ParseTags, ActionWithModifiers) {
  TagSet tags = ParseTags("act:zoom sync shape:punch");
  EXPECT_EQ(tags.category, TagCategory::Action);
  EXPECT_EQ(tags.action, ActionKind::Zoom);
  EXPECT_TRUE(tags.sync);
  EXPECT_EQ(tags.shape, Shape::Punch);

  tags = ParseTags("act:bright sign:- str:0.7");
  EXPECT_EQ(tags.action, ActionKind::Bright);
  EXPECT_EQ(tags.sign, -1);
  EXPECT_FLOAT_EQ(tags.strength, 0.7f);

  tags = ParseTags("act:tint col:0.75,0.55,0.35");
  EXPECT_EQ(tags.action, ActionKind::Tint);
  EXPECT_TRUE(tags.hasColor);
  EXPECT_FLOAT_EQ(tags.color.r, 0.75f);
  EXPECT_FLOAT_EQ(tags.color.g, 0.55f);
  EXPECT_FLOAT_EQ(tags.color.b, 0.35f);

  EXPECT_EQ(ParseTags("act:hold").action, ActionKind::Hold);
  // An unknown action name still makes the item an Action, with the action left at Zoom.
  tags = ParseTags("act:nosuchkind");
  EXPECT_EQ(tags.category, TagCategory::Action);
  EXPECT_EQ(tags.action, ActionKind::Zoom);
  EXPECT_EQ(ParseTags("act:rotate sync mode:alt").mode, ActionMode::Alt);
  EXPECT_EQ(ParseTags("mode:trigger").mode, ActionMode::Trig);
  EXPECT_EQ(ParseTags("mode:lfo mode:other").mode, ActionMode::Auto);  // later items overwrite
}

TEST(ParseTags, NumbersAndUnits) {
  // A unit name maps to a base unit and a scale factor: bars is read as Beats times 4, and min as
  // Seconds times 60.
  TagSet tags = ParseTags("unit:bars prevnum");
  EXPECT_EQ(tags.category, TagCategory::Unit);
  EXPECT_EQ(tags.unit, UnitKind::Beats);
  EXPECT_EQ(tags.unitScale, 4.0);
  EXPECT_TRUE(tags.needsNumberBefore);

  tags = ParseTags("unit:min prevnum");
  EXPECT_EQ(tags.unit, UnitKind::Seconds);
  EXPECT_EQ(tags.unitScale, 60.0);

  // num overrides unit's category, and unit does not override num's.
  for (const char* text : {"unit:factor num:2", "num:2 unit:factor"}) {
    tags = ParseTags(text);
    EXPECT_EQ(tags.category, TagCategory::Number) << text;
    EXPECT_TRUE(tags.hasNumber);
    EXPECT_EQ(tags.number, 2.0);
    EXPECT_EQ(tags.unit, UnitKind::Factor);
  }
  // The number is held as a 32-bit float and then widened, so it is compared against the float's
  // value, not the exact decimal.
  EXPECT_EQ(ParseTags("num:0.25").number, static_cast<double>(0.25f));
  EXPECT_EQ(ParseTags("num:0.1").number, static_cast<double>(0.1f));  // a 32-bit value, widened
  EXPECT_EQ(ParseTags("unit:bogus").unit, UnitKind::None);

  const struct {
    const char* name;
    UnitKind unit;
  } units[] = {{"beats", UnitKind::Beats}, {"sec", UnitKind::Seconds}, {"deg", UnitKind::Degrees},
               {"pct", UnitKind::Percent}, {"count", UnitKind::Count}, {"turns", UnitKind::Turns}};
  for (const auto& u : units) {
    EXPECT_EQ(ParseTags(std::string("unit:") + u.name).unit, u.unit) << u.name;
  }

  EXPECT_EQ(ParseTags("prep:every").prep, PrepKind::Every);
  EXPECT_EQ(ParseTags("prep:for").prep, PrepKind::For);
  EXPECT_EQ(ParseTags("prep:after nextnum").prep, PrepKind::After);
}

TEST(ParseTags, ValuesOfTheModifierKeys) {
  // The mask is read as hex and keeps only the low 16 bits, so 12345 gives 0x2345; text that is
  // not hex gives 0.
  EXPECT_EQ(ParseTags("mask:0505").mask, 0x0505);
  EXPECT_EQ(ParseTags("mask:12345").mask, 0x2345);
  EXPECT_EQ(ParseTags("mask:zz").mask, 0);
  // A bare build means the same as build:-1.
  EXPECT_EQ(ParseTags("build").build, -1);
  EXPECT_EQ(ParseTags("build:1").build, 1);
  EXPECT_EQ(ParseTags("build:-1").build, -1);
  // Clockwise is -1 and counter-clockwise is 1.
  EXPECT_EQ(ParseTags("rot:cw").rotation, -1);
  EXPECT_EQ(ParseTags("rot:ccw").rotation, 1);
  EXPECT_EQ(ParseTags("sign:+").sign, 1);
  EXPECT_EQ(ParseTags("axis:h").axis, kAxisHorizontal);
  EXPECT_EQ(ParseTags("axis:v").axis, kAxisVertical);
  EXPECT_EQ(ParseTags("axis:q").axis, kAxisOther);
  EXPECT_EQ(ParseTags("edge:mirror").edge, EdgeChoice::Mirror);
  EXPECT_EQ(ParseTags("edge:repeat").edge, EdgeChoice::Repeat);
  EXPECT_EQ(ParseTags("edge:transparent").edge, EdgeChoice::Transparent);
  EXPECT_EQ(ParseTags("edge:fill").edge, EdgeChoice::Fill);
  EXPECT_EQ(ParseTags("edge:auto").edge, EdgeChoice::Fill);  // a prompt never asks for auto
  // Wrap, like auto, is none of the four named choices, and both fall back to Fill.
  EXPECT_EQ(ParseTags("edge:wrap").edge, EdgeChoice::Fill);
  EXPECT_FLOAT_EQ(ParseTags("per:0.125").period, 0.125f);
  EXPECT_FLOAT_EQ(ParseTags("rel:1.35").relStrength, 1.35f);
  EXPECT_FLOAT_EQ(ParseTags("relrate:0.7").relRate, 0.7f);
  EXPECT_FLOAT_EQ(ParseTags("rate:4").rate, 4.0f);
  // An empty or missing strength value reads as 0.
  EXPECT_EQ(ParseTags("str:").strength, 0.0f);
  EXPECT_EQ(ParseTags("str").strength, 0.0f);

  // ul gives x -1 and y 1, so up is positive y, and diag gives (1,1). An unknown direction name
  // still sets hasDirection, but leaves the vector at zero.
  TagSet tags = ParseTags("dir:ul corner");
  EXPECT_EQ(tags.category, TagCategory::Modifier);
  EXPECT_TRUE(tags.hasDirection);
  EXPECT_TRUE(tags.corner);
  EXPECT_EQ(tags.direction.x, -1.0f);
  EXPECT_EQ(tags.direction.y, 1.0f);
  tags = ParseTags("dir:diag");
  EXPECT_EQ(tags.direction.x, 1.0f);
  EXPECT_EQ(tags.direction.y, 1.0f);
  tags = ParseTags("dir:sideways");
  EXPECT_TRUE(tags.hasDirection);
  EXPECT_EQ(tags.direction.x, 0.0f);
  EXPECT_EQ(tags.direction.y, 0.0f);

  tags = ParseTags("random  boost pp cont sync center");  // a doubled space is skipped
  EXPECT_TRUE(tags.random && tags.boost && tags.pingPong && tags.continuous && tags.sync && tags.center);
  // A colour needs exactly three pieces after empty pieces are dropped, so 1,,0,0 counts as three.
  EXPECT_FALSE(ParseTags("col:1,2").hasColor);
  EXPECT_FALSE(ParseTags("col:1,2,3,4").hasColor);
  EXPECT_TRUE(ParseTags("col:1,,0,0").hasColor);  // empty pieces are dropped
}

TEST(ParseTags, MatchConditions) {
  // The flatprev and flatnext lists split on commas and drop empty pieces, so tuyet,,mua gives two
  // words.
  const TagSet tags = ParseTags("stop acconly prevnum nextnum flatprev:tuyet,,mua flatnext:theo");
  EXPECT_TRUE(tags.accentOnly);
  EXPECT_TRUE(tags.needsNumberBefore);
  EXPECT_TRUE(tags.needsNumberAfter);
  EXPECT_EQ(tags.flatPrev, (std::vector<std::string>{"tuyet", "mua"}));
  EXPECT_EQ(tags.flatNext, (std::vector<std::string>{"theo"}));
}

}  // namespace
}  // namespace quelvo
