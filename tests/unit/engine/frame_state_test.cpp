/*
 * Checks FrameState, the flat record of float fields that describes a frame's look, through its
 * field table. The tests cover the table's layout and defaults, Finalize's clamping, wrapping and
 * rounding, and Blend's mixing of two states. Each table entry pairs a member pointer with a name,
 * so one loop covers every field, and a field missing from the table shows up as a size or order
 * failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "engine/frame_state.h"

namespace quelvo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Member = float FrameState::*;

// The table must list exactly 90 uniquely named fields in declaration order, starting at zoomLog2.
// Each entry's address must be base + i, so the members also form a contiguous float run that
// pointer arithmetic can walk.
TEST(FrameState, FieldTableFollowsTheRecordOrder) {
  const auto fields = FrameStateFields();
  ASSERT_EQ(fields.size(), 90u);
  FrameState s;
  const float* base = &s.zoomLog2;
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(&(s.*fields[i].member), base + i) << fields[i].name;
    EXPECT_TRUE(names.insert(fields[i].name).second) << fields[i].name;
  }
}

TEST(FrameState, DefaultsAreZeroExceptTheListedOnes) {
  const struct {
    Member field;
    float value;
  } nonZero[] = {{&FrameState::waveFreq, 3},        {&FrameState::rippleFreq, 22}, {&FrameState::rippleRing, -1},
                 {&FrameState::kaleidoSegments, 6}, {&FrameState::tileCount, 2},   {&FrameState::flashColorR, 1},
                 {&FrameState::flashColorG, 1},     {&FrameState::flashColorB, 1}, {&FrameState::tintColorR, 1},
                 {&FrameState::tintColorG, 1},      {&FrameState::tintColorB, 1},  {&FrameState::alpha, 1},
                 {&FrameState::tunnelSegments, 2}};
  const FrameState s;
  for (const FrameField& f : FrameStateFields()) {
    float expected = 0;
    for (const auto& n : nonZero) {
      if (n.field == f.member) expected = n.value;
    }
    // A field absent from nonZero must default to exactly 0; a listed field must default to its
    // value.
    EXPECT_EQ(s.*f.member, expected) << f.name;
  }
}

// Rotation and tilt land within π of zero (10 becomes 10 − 4π), and hue keeps fmod's sign. Scroll
// wraps by 2, so 3.5 gives 1.5. Segment and mirror counts are rounded, segments stop at 24, zoom
// at 4 and contrast at −0.9, and infinities become 0.
TEST(Finalize, LimitsWrapsAndRounds) {
  constexpr float kTau = 2 * kPi;
  const struct {
    Member field;
    float in;
    float out;
  } cases[] = {
      {&FrameState::rotation, 4, 4 - kTau},    {&FrameState::rotation, -4, -4 + kTau},
      {&FrameState::tiltY, 10, 10 - 2 * kTau}, {&FrameState::tiltX, 3, 3},
      {&FrameState::hue, 7, 7 - kTau},         {&FrameState::hue, -7, -7 + kTau},  // fmod keeps the sign
      {&FrameState::scrollX, 3.5f, 1.5f},      {&FrameState::scrollY, -2.5f, -0.5f},
      {&FrameState::kaleidoSegments, 2.5f, 3}, {&FrameState::kaleidoSegments, 30, 24},
      {&FrameState::tileCount, 0.2f, 1},       {&FrameState::mirrorMode, 1.5f, 2},
      {&FrameState::mirrorMode, -0.5f, 0},     {&FrameState::zoomLog2, 9, 4},
      {&FrameState::contrast, -3, -0.9f},      {&FrameState::rippleRing, -5, -1},
      {&FrameState::coverZoomLog2, -1, 0},     {&FrameState::wavePhase, 100, 100},  // phases are left as they are
      {&FrameState::glitchSeed, 996, 996},     {&FrameState::zoomLog2, kInf, 0},
      {&FrameState::panX, -kInf, 0},
  };
  for (const auto& c : cases) {
    FrameState s;
    s.*c.field = c.in;
    Finalize(s);
    EXPECT_NEAR(s.*c.field, c.out, 1e-5f) << "in " << c.in;
  }
}

// The NaN result is compared with a Finalize of 0, not with 0 itself, because a field's limit can
// move a zero, as tileCount's does.
TEST(Finalize, ANonFiniteFieldBecomesZeroBeforeItsLimit) {
  for (const FrameField& f : FrameStateFields()) {
    FrameState s;
    s.*f.member = kNaN;
    Finalize(s);
    FrameState zero;
    zero.*f.member = 0;
    Finalize(zero);
    EXPECT_TRUE(std::isfinite(s.*f.member)) << f.name;
    EXPECT_EQ(s.*f.member, zero.*f.member) << f.name;  // e.g. tileCount 0 -> 1
  }
}

// Continuous fields mix linearly. mirrorMode and kaleidoSegments jump to b's value once the weight
// reaches 0.5. Weights are held to [0, 1], so −1 and 3 give exactly a and b.
TEST(Blend, InterpolatesAndSwitchesDiscreteFieldsAtHalfWay) {
  FrameState a, b;
  a.zoomLog2 = 0;
  b.zoomLog2 = 1;
  a.mirrorMode = 0;
  b.mirrorMode = 2;
  a.kaleidoSegments = 6;
  b.kaleidoSegments = 12;
  a.alpha = 0;
  b.alpha = 1;
  const struct {
    float w;
    float zoom, mirrorMode, segments, alpha;
  } cases[] = {
      {0.4f, 0.4f, 0, 6, 0.4f}, {0.5f, 0.5f, 2, 12, 0.5f}, {-1, 0, 0, 6, 0},
      {3, 1, 2, 12, 1},         {kNaN, 0, 0, 6, 0},  // a broken weight keeps the state blended from
  };
  for (const auto& c : cases) {
    const FrameState r = Blend(a, b, c.w);
    EXPECT_FLOAT_EQ(r.zoomLog2, c.zoom) << c.w;
    EXPECT_EQ(r.mirrorMode, c.mirrorMode) << c.w;
    EXPECT_EQ(r.kaleidoSegments, c.segments) << c.w;
    EXPECT_FLOAT_EQ(r.alpha, c.alpha) << c.w;
  }
}

// Phases and seeds are taken whole from one side, never mixed. A side whose owning amount is 0
// gives way even at weight 0.9, and when both sides show, the `to` side's phase wins even at
// weight 0.1.
TEST(Blend, PhasesFollowTheSideThatShowsThem) {
  const struct {
    Member phase;
    Member amount;
  } owners[] = {{&FrameState::wavePhase, &FrameState::waveAmpX},
                {&FrameState::tunnelPhase, &FrameState::tunnelAmount},
                {&FrameState::scrollY, &FrameState::scrollOn},
                {&FrameState::grainSeed, &FrameState::grain},
                {&FrameState::sweepPosition, &FrameState::sweep}};
  for (const auto& o : owners) {
    FrameState from, to;
    from.*o.phase = 0.3f;
    to.*o.phase = 0.7f;
    from.*o.amount = 1;
    to.*o.amount = 0;
    EXPECT_EQ(Blend(from, to, 0.9f).*o.phase, 0.3f);  // nothing to show on the `to` side
    to.*o.amount = 0.01f;
    EXPECT_EQ(Blend(from, to, 0.1f).*o.phase, 0.7f);
  }
  // Angles that are not owned by an amount are interpolated.
  FrameState from, to;
  to.rgbAngle = 1;
  EXPECT_FLOAT_EQ(Blend(from, to, 0.25f).rgbAngle, 0.25f);
}

// The `from` colour survives only when `from` alone is flashing; in every other case the colour
// comes from `to`, whatever the weight.
TEST(Blend, FlashColourComesFromTheFlashingSide) {
  const struct {
    float fromFlash, toFlash;
    float expectedRed;  // from is red 0.2, to is red 0.8
  } cases[] = {{0, 0, 0.8f}, {1, 0, 0.2f}, {0, 1, 0.8f}, {1, 1, 0.8f}};
  for (const auto& c : cases) {
    FrameState from, to;
    from.flash = c.fromFlash;
    to.flash = c.toFlash;
    from.flashColorR = 0.2f;
    to.flashColorR = 0.8f;
    EXPECT_EQ(Blend(from, to, 0.5f).flashColorR, c.expectedRed) << c.fromFlash << c.toFlash;
  }
}

}  // namespace
}  // namespace quelvo
