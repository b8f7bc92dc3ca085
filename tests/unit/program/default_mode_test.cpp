/*
 * Checks DefaultMode, which picks an action's mode from its kind, its modifier flags and its
 * amount unit, against a table of expected modes. Further tests check that the table touches every
 * kind, and that EffectiveMode lets an explicitly set mode override the default. Make turns each
 * row's bit set into a MotionAction before each call.
 */
#include <gtest/gtest.h>

#include "program/default_mode.h"

namespace quelvo {
namespace {

using K = ActionKind;
using M = ActionMode;
using U = UnitKind;

// Modifier sets an action can carry; combined with | in the case table.
enum Mods : unsigned {
  None = 0,
  Sync = 1 << 0,
  Ping = 1 << 1,
  Rand = 1 << 2,
  Cont = 1 << 3,
  // With Neg the sign becomes -1. Without it the sign stays 0, not +1.
  Neg = 1 << 4,
  Beats = 1 << 5,  // syncBeats 8
  Secs = 1 << 6,   // syncSeconds 2
  Mask = 1 << 7,   // mask 0x1111
};

// One table row: the kind, a bitwise OR of Mods flags, the amount unit, and the mode DefaultMode
// must return.
struct Case {
  K kind;
  unsigned mods;
  U unit;
  M expected;
};

// Each flag sets exactly one field, and an absent flag leaves that field at zero or false. A row
// therefore only names what differs from a bare action of its kind.
MotionAction Make(const Case& c) {
  MotionAction a;
  a.kind = c.kind;
  a.sync = c.mods & Sync;
  a.pingPong = c.mods & Ping;
  a.random = c.mods & Rand;
  a.cont = c.mods & Cont;
  a.sign = (c.mods & Neg) ? -1 : 0;
  a.syncBeats = (c.mods & Beats) ? 8.0f : 0.0f;
  a.syncSeconds = (c.mods & Secs) ? 2.0f : 0.0f;
  a.mask = (c.mods & Mask) ? 0x1111 : 0;
  a.amountUnit = c.unit;
  // Only rows with a unit get an amount. A U::None row leaves the amount at its default, so the
  // unit alone decides which rotation or tint rule applies.
  if (c.unit != U::None) a.amount = 90;
  return a;
}

// Rows are grouped by kind, and a kind repeats where modifiers change the result. For Zoom, Sync
// with Ping gives Trig, Ping with Rand gives Lfo, Rand alone gives Noise, and Beats alone gives
// Ramp. For Rotate, the same Sync with Beats gives Step with Degrees but Cont with no unit.
const Case kCases[] = {
    {K::Zoom, Sync | Ping, U::None, M::Trig},
    {K::Zoom, Ping | Rand, U::None, M::Lfo},
    {K::Zoom, Rand, U::None, M::Noise},
    {K::Zoom, Beats, U::None, M::Ramp},
    {K::Pan, Sync | Beats, U::None, M::Trig},
    {K::Pan, Sync | Ping, U::None, M::Alt},
    {K::Pan, Sync | Rand, U::None, M::Alt},
    {K::Pan, Ping, U::None, M::Lfo},
    {K::Pan, Rand, U::None, M::Noise},
    {K::Pan, None, U::None, M::Ramp},
    // rotation rule, unit turns
    {K::Rotate, Sync | Ping, U::Turns, M::Cont},
    {K::Rotate, Mask | Ping | Sync, U::Turns, M::Lfo},
    {K::Rotate, Mask | Sync | Cont, U::Turns, M::Step},
    {K::Rotate, Mask | Cont, U::Turns, M::Cont},
    {K::Rotate, Mask, U::Turns, M::Ramp},
    // rotation rule, other units
    {K::Rotate, Ping | Sync, U::Degrees, M::Lfo},
    {K::Rotate, Sync | Beats, U::Degrees, M::Step},
    {K::Rotate, Sync | Beats, U::None, M::Cont},
    {K::Rotate, Sync | Secs, U::None, M::Cont},
    {K::Rotate, Sync, U::None, M::Alt},
    {K::Rotate, None, U::Degrees, M::Ramp},
    {K::Rotate, Cont, U::Degrees, M::Cont},
    {K::Rotate, None, U::None, M::Cont},
    {K::Spin, Beats | Sync, U::None, M::Cont},
    {K::Spin, Sync, U::Turns, M::Cont},
    {K::Spin, Sync | Secs, U::None, M::Cont},
    {K::Spin, None, U::None, M::Cont},
    {K::Spin, Sync, U::None, M::Step},
    {K::Scroll, Beats | Sync, U::None, M::Cont},
    {K::Scroll, Sync, U::None, M::Step},
    {K::Scroll, None, U::None, M::Cont},
    {K::Cardspin, Sync, U::None, M::Step},
    {K::Cardspin, Sync | Secs, U::None, M::Cont},
    {K::Sway, Beats | Sync, U::None, M::Lfo},
    {K::Sway, Sync, U::None, M::Alt},
    {K::Sway, None, U::None, M::Lfo},
    {K::Orbit, Sync, U::None, M::Lfo},
    {K::Strobe, Sync | Beats, U::None, M::Lfo},
    {K::Leak, None, U::None, M::Lfo},
    {K::Parallax, Beats | Sync, U::None, M::Lfo},
    {K::Parallax, Sync, U::None, M::Trig},
    {K::Breathe, None, U::None, M::Lfo},
    {K::Shake, Sync, U::None, M::Trig},
    {K::Shake, None, U::None, M::Noise},
    {K::Glitch, Sync | Beats, U::None, M::Trig},
    {K::Drift, Sync, U::None, M::Noise},
    {K::Bounce, None, U::None, M::Trig},
    {K::Squash, Ping, U::None, M::Trig},
    {K::Flash, None, U::None, M::Trig},
    {K::Blackout, None, U::None, M::Trig},
    {K::Sweep, Cont, U::None, M::Trig},
    {K::Tilt, Beats | Cont, U::None, M::Cont},
    {K::Tilt, Beats | Sync, U::Degrees, M::Lfo},
    {K::Tilt, Sync, U::Degrees, M::Trig},
    {K::Tilt, Cont, U::Degrees, M::Cont},
    {K::Tilt, Secs, U::Degrees, M::Lfo},
    {K::Tilt, Ping, U::Turns, M::Lfo},
    {K::Tilt, None, U::Degrees, M::Ramp},
    {K::Tilt, None, U::None, M::Lfo},
    {K::Flip, Cont, U::None, M::Cont},
    {K::Flip, Sync, U::None, M::Step},
    {K::Dolly, Ping, U::None, M::Lfo},
    {K::Dolly, Sync, U::None, M::Ramp},
    {K::Swirl, Beats | Cont, U::None, M::Static},
    {K::Swirl, Beats | Sync, U::None, M::Lfo},
    {K::Swirl, Sync | Cont, U::None, M::Trig},
    {K::Swirl, Cont, U::None, M::Static},
    {K::Swirl, None, U::None, M::Lfo},
    {K::Wave, Beats | Sync, U::None, M::Cont},
    {K::Ripple, Sync, U::None, M::Trig},
    {K::Wobble, Sync | Secs, U::None, M::Cont},
    {K::Heat, None, U::None, M::Cont},
    {K::Bulge, Sync | Ping, U::None, M::Trig},
    {K::Pixel, Ping, U::None, M::Lfo},
    {K::Zoomblur, None, U::None, M::Static},
    {K::Glow, Sync, U::None, M::Trig},
    {K::Gray, Ping, U::None, M::Lfo},
    {K::Sat, None, U::None, M::Static},
    {K::Contrast, Sync, U::None, M::Trig},
    {K::Bright, None, U::None, M::Static},
    {K::Tint, Ping, U::None, M::Lfo},
    {K::Vignette, None, U::None, M::Static},
    {K::Kaleido, Sync, U::None, M::Step},
    {K::Kaleido, None, U::None, M::Cont},
    {K::Mirror, Sync, U::None, M::Alt},
    {K::Tile, None, U::None, M::Static},
    {K::Tunnel, Sync, U::None, M::Cont},
    {K::Rgb, Sync, U::None, M::Trig},
    {K::Rgb, None, U::None, M::Lfo},
    {K::Blur, Sync | Neg, U::None, M::Trig},
    {K::Blur, Neg | Ping, U::None, M::Ramp},
    {K::Blur, Ping, U::None, M::Lfo},
    {K::Blur, None, U::None, M::Static},
    {K::Invert, Sync, U::None, M::Trig},
    {K::Invert, Ping, U::None, M::Static},
    {K::Hue, Sync, U::Degrees, M::Step},
    {K::Hue, None, U::None, M::Cont},
    {K::Hue, Cont, U::Degrees, M::Cont},
    {K::Hue, None, U::Degrees, M::Static},
    {K::Fadein, Sync, U::None, M::Ramp},
    {K::Fadeout, None, U::None, M::Ramp},
    {K::Vhs, Sync | Ping, U::None, M::Static},
    {K::Scan, None, U::None, M::Static},
    {K::Snow, None, U::None, M::Static},
    {K::Rain, None, U::None, M::Static},
    {K::Sparkle, None, U::None, M::Static},
    {K::Grain, None, U::None, M::Static},
    {K::Letterbox, None, U::None, M::Static},
    {K::Stutter, Sync, U::None, M::Static},
    {K::Hold, None, U::None, M::Static},
};

// DefaultMode is called a second time only to print the name of the wrong mode in the failure
// message.
TEST(DefaultMode, KindByModifierTable) {
  for (const Case& c : kCases) {
    EXPECT_EQ(DefaultMode(Make(c)), c.expected)
        << ActionKindName(c.kind) << " mods=" << c.mods << " unit=" << int(c.unit) << " got "
        << ActionModeName(DefaultMode(Make(c)));
  }
}

// KindIndex maps each kind into a slot below kActionKindCount. A kind missing from the table
// leaves its slot false and fails with its index printed.
TEST(DefaultMode, EveryKindIsCovered) {
  bool covered[kActionKindCount] = {};
  for (const Case& c : kCases) covered[KindIndex(c.kind)] = true;
  for (int i = 0; i < kActionKindCount; ++i) EXPECT_TRUE(covered[i]) << i;
}

// While the mode is forced to Lfo, the sync flag changes nothing. Setting the mode back to Auto
// hands the choice to the default rule, which gives Trig for a synced zoom with no other modifier.
TEST(EffectiveMode, AForcedModeWins) {
  MotionAction a{.kind = ActionKind::Zoom, .mode = ActionMode::Lfo};
  a.sync = true;
  EXPECT_EQ(EffectiveMode(a), ActionMode::Lfo);
  a.mode = ActionMode::Auto;
  EXPECT_EQ(EffectiveMode(a), ActionMode::Trig);
}

}  // namespace
}  // namespace quelvo
