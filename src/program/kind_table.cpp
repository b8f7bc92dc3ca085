/*
 * Holds the single per-kind table: each action kind's name, evaluator family, modifier groups,
 * default periods, trigger shape and two default-mode decision lists. The decision lists and
 * period rules are written once as constants and shared between kinds. Row and Row2 build the
 * table entries, and a static_assert keeps the rows in kind order so lookups can index by kind.
 * DefaultMode walks the lists, and KindDefaultPeriod picks a period for the mode that results.
 */
#include "program/kind_table.h"

#include "program/name_table.h"

namespace quelvo {
namespace {

using M = ActionMode;

// Default-mode decision lists, each written once and shared by the kinds that use it.
// Zooms: "forever every 2 bars" doubles every 2 bars; "in and out every 2 bars" swings once
// each 2 bars; on the beat with no period, it punches.
constexpr ModeRule kZoomRule[] = {{kFactCont | kFactTimed, M::Cont},
                                  {kFactPingPong | kFactTimed, M::Lfo},
                                  {kFactSync, M::Trig},
                                  {kFactPingPong, M::Lfo},
                                  {kFactRandom, M::Noise},
                                  {kFactCont, M::Cont},
                                  {0, M::Ramp}};
// Pans: on the beat the picture is pushed its own way and settles back ("pan left on the beat"
// never swings right); it swings both ways on the beat only when told to go back and forth or at
// random.
constexpr ModeRule kPanRule[] = {{kFactSync | kFactPingPong, M::Alt},
                                 {kFactSync | kFactRandom, M::Alt},
                                 {kFactSync, M::Trig},
                                 {kFactPingPong, M::Lfo},
                                 {kFactRandom, M::Noise},
                                 {0, M::Ramp}};
// Rotations: an amount in turns keeps turning unless told otherwise; a bare sync ticks back and
// forth; an angle in degrees is a move to reach.
constexpr ModeRule kRotateRule[] = {{kFactTurns | kFactMaskZero, M::Cont},
                                    {kFactTurns | kFactPingPong, M::Lfo},
                                    {kFactTurns | kFactSync, M::Step},
                                    {kFactTurns | kFactCont, M::Cont},
                                    {kFactTurns, M::Ramp},
                                    {kFactPingPong, M::Lfo},
                                    {kFactSync | kFactDegrees, M::Step},
                                    {kFactSync | kFactTimed, M::Cont},
                                    {kFactSync, M::Alt},
                                    {kFactNotCont | kFactDegrees, M::Ramp},
                                    {0, M::Cont}};
// Spin with no period in beats: an amount in turns keeps it going round; otherwise a plain sync
// with no seconds steps. No sync at all, or sync with seconds, sets NotSyncOnly and gives Cont.
constexpr ModeRule kSpinUntimed[] = {{kFactTurns, M::Cont}, {kFactNotSyncOnly, M::Cont}, {0, M::Step}};
// Serves as the with-beats list for scroll, spin, cardspin, wave, ripple, wobble and heat, and as
// both lists for tunnel, so a period in beats always makes these continuous.
constexpr ModeRule kContRule[] = {{0, M::Cont}};
// For scroll and cardspin without a period in beats: on the beat with no seconds they step, and a
// period in seconds keeps them continuous.
constexpr ModeRule kStepIfSyncOnlyElseCont[] = {{kFactSyncOnly, M::Step}, {0, M::Cont}};
constexpr ModeRule kLfoRule[] = {{0, M::Lfo}};
// Sway without beats: a bare sync alternates, anything else swings as an LFO.
constexpr ModeRule kAltIfSyncOnlyElseLfo[] = {{kFactSyncOnly, M::Alt}, {0, M::Lfo}};
// Parallax and breathe without beats: a bare sync triggers, otherwise they swing.
constexpr ModeRule kTrigIfSyncOnlyElseLfo[] = {{kFactSyncOnly, M::Trig}, {0, M::Lfo}};
// Shake and glitch: hits on the beat when synced, random motion otherwise.
constexpr ModeRule kTrigIfSyncElseNoise[] = {{kFactSync, M::Trig}, {0, M::Noise}};
constexpr ModeRule kNoiseRule[] = {{0, M::Noise}};
constexpr ModeRule kTrigRule[] = {{0, M::Trig}};
// Tilt with a period in beats always moves: continuously when told to, else as a swing.
constexpr ModeRule kTiltTimed[] = {{kFactCont, M::Cont}, {0, M::Lfo}};
// Tilt without beats. For example, "tilt 30 degrees" with no sync, seconds or back-and-forth sets
// Angle but not SecondsOrPingPong, so it reaches Ramp; giving seconds turns it into Lfo. A bare
// sync wins over everything because it is tested first.
constexpr ModeRule kTiltUntimed[] = {{kFactSyncOnly, M::Trig},
                                     {kFactCont, M::Cont},
                                     {kFactAngle | kFactSecondsOrPingPong, M::Lfo},
                                     {kFactAngle, M::Ramp},
                                     {0, M::Lfo}};
// Flip and its two rows both use this list, so the beat period has no effect on its mode.
constexpr ModeRule kFlipRule[] = {{kFactCont, M::Cont}, {0, M::Step}};
// Dolly only swings when told to go back and forth; otherwise it is a move to reach.
constexpr ModeRule kDollyRule[] = {{kFactPingPong, M::Lfo}, {0, M::Ramp}};
// Swirl with beats: the cont fact picks Static, not Cont.
constexpr ModeRule kSwirlTimed[] = {{kFactCont, M::Static}, {0, M::Lfo}};
// Swirl without beats adds a bare-sync trigger ahead of the timed rules.
constexpr ModeRule kSwirlUntimed[] = {{kFactSyncOnly, M::Trig}, {kFactCont, M::Static}, {0, M::Lfo}};
// Wave, ripple, wobble and heat without beats: a bare sync triggers, anything else runs
// continuously.
constexpr ModeRule kTrigIfSyncOnlyElseCont[] = {{kFactSyncOnly, M::Trig}, {0, M::Cont}};
// Levels swing up and down with a period ("glow in and out every bar"), else hit on the beat.
constexpr ModeRule kLevelRule[] = {
    {kFactPingPong | kFactTimed, M::Lfo}, {kFactSync, M::Trig}, {kFactPingPong, M::Lfo}, {0, M::Static}};
// Kaleido steps on the beat, otherwise keeps turning.
constexpr ModeRule kStepIfSyncElseCont[] = {{kFactSync, M::Step}, {0, M::Cont}};
// Mirror and tile alternate on the beat and otherwise hold still.
constexpr ModeRule kAltIfSyncElseStatic[] = {{kFactSync, M::Alt}, {0, M::Static}};
// Rgb hits on the beat and otherwise swings.
constexpr ModeRule kTrigIfSyncElseLfo[] = {{kFactSync, M::Trig}, {0, M::Lfo}};
// Blur: a back-and-forth with a period swings even when synced, because that rule comes before the
// sync rule. A negative sign with neither sync nor back-and-forth ramps, while plain blur stays
// static.
constexpr ModeRule kBlurRule[] = {{kFactPingPong | kFactTimed, M::Lfo},
                                  {kFactSync, M::Trig},
                                  {kFactSignNegative, M::Ramp},
                                  {kFactPingPong, M::Lfo},
                                  {0, M::Static}};
// Invert flips on the beat and otherwise holds.
constexpr ModeRule kTrigIfSyncElseStatic[] = {{kFactSync, M::Trig}, {0, M::Static}};
// Hue steps on the beat. Any amount not in degrees, including none, keeps cycling, so "hue" alone
// is Cont, while "hue 90 degrees" with no cont or sync falls through to Static.
constexpr ModeRule kHueRule[] = {
    {kFactSync, M::Step}, {kFactNotDegrees, M::Cont}, {kFactCont, M::Cont}, {0, M::Static}};
// Fade-ins and fade-outs always ramp.
constexpr ModeRule kRampRule[] = {{0, M::Ramp}};
// The overlay and timeline kinds that take this list never change mode from modifiers.
constexpr ModeRule kStaticRule[] = {{0, M::Static}};

// Default periods.
constexpr DefaultPeriodRule kPeriodPlain{1, 8, 1, 0};
// Continuous turns go round, and endless zooms double, once per period.
constexpr DefaultPeriodRule kPeriodTurning{32, 8, 1, 0};
// Fields are cont, lfo, other, synced: scroll and hue go round once per 16 beats in Cont mode, and
// take 1 beat in any other mode.
constexpr DefaultPeriodRule kPeriodSlowCont{16, 1, 1, 0};
// Orbit, parallax and rgb swing over 16 beats in Lfo mode.
constexpr DefaultPeriodRule kPeriodSlowLfo{1, 16, 1, 0};
// Tilt takes 16 beats in Cont and Lfo modes.
constexpr DefaultPeriodRule kPeriodTilt{16, 16, 1, 0};
// The positive synced value means a flip or sweep that follows the beat repeats every beat
// whatever its mode; unsynced, it takes 4 beats.
constexpr DefaultPeriodRule kPeriodFlip{4, 4, 4, 1};
// Cardspin goes round in 16 beats and swings or steps in 4.
constexpr DefaultPeriodRule kPeriodCardspin{16, 4, 4, 0};
// Wave cycles every 4 beats when continuous.
constexpr DefaultPeriodRule kPeriodWave{4, 1, 1, 0};
// Ripple cycles every 2 beats when continuous.
constexpr DefaultPeriodRule kPeriodRipple{2, 1, 1, 0};
// Wobble cycles every 8 beats when continuous.
constexpr DefaultPeriodRule kPeriodWobble{8, 1, 1, 0};
// Kaleido turns over 32 beats when continuous.
constexpr DefaultPeriodRule kPeriodKaleido{32, 1, 1, 0};
// Heat repeats every beat in every mode.
constexpr DefaultPeriodRule kPeriodOne{1, 1, 1, 0};
// Tunnel repeats every 4 beats in every mode.
constexpr DefaultPeriodRule kPeriodTunnel{4, 4, 4, 0};
// Leak repeats every 16 beats in every mode.
constexpr DefaultPeriodRule kPeriodLeak{16, 16, 16, 0};
// Strobe repeats every half beat in every mode, before the speed division.
constexpr DefaultPeriodRule kPeriodStrobe{0.5f, 0.5f, 0.5f, 0};

// Short aliases for the group bits so each row fits on a line; rows OR them into KindInfo::groups,
// which InGroup tests.
constexpr std::uint32_t Dir = kDirectionKinds, Rot = kRotationKinds, Sgn = kSignKinds, Col = kColorKinds,
                        Deg = kDegreeKinds, Cnt = kCountKinds, Trn = kTurnKinds, Once = kOncePerStepKinds,
                        Swg = kBeatSwingKinds, Beat = kBeatColourKinds, Rate = kPatternRateKinds;

using F = KindFamily;
using K = ActionKind;
using S = Shape;

// A kind whose default mode does not depend on whether a period in beats was given.
constexpr KindInfo Row(K kind, std::string_view name, F family, std::uint32_t groups, DefaultPeriodRule period,
                       std::span<const ModeRule> mode, S trigger = S::Punch) {
  // The same list fills both slots, so syncBeats never changes such a kind's mode. The trigger
  // shape is Punch unless given; bounce, squash and invert pass their own.
  return {kind, name, family, groups, period, trigger, mode, mode};
}
// For kinds whose mode depends on a period in beats; DefaultMode takes withBeats when syncBeats >
// 0.
constexpr KindInfo Row2(K kind, std::string_view name, F family, std::uint32_t groups, DefaultPeriodRule period,
                        std::span<const ModeRule> withBeats, std::span<const ModeRule> withoutBeats) {
  // Row2 always uses the Punch trigger shape.
  return {kind, name, family, groups, period, S::Punch, withBeats, withoutBeats};
}

// Row order must follow the ActionKind values because KindInfoOf and ActionKindName index by
// KindIndex. The name strings are what ActionKindFromName matches.
constexpr KindInfo kKinds[] = {
    Row(K::Zoom, "zoom", F::Camera, Dir | Sgn, kPeriodTurning, kZoomRule),
    Row(K::Pan, "pan", F::Camera, Dir, kPeriodPlain, kPanRule),
    Row2(K::Scroll, "scroll", F::Camera, Dir, kPeriodSlowCont, kContRule, kStepIfSyncOnlyElseCont),
    Row(K::Rotate, "rotate", F::Camera, Dir | Rot | Deg | Trn | Swg, kPeriodTurning, kRotateRule),
    Row2(K::Spin, "spin", F::Camera, Dir | Rot | Deg | Trn | Swg, kPeriodTurning, kContRule, kSpinUntimed),
    Row2(K::Sway, "sway", F::Camera, Rot | Deg, kPeriodPlain, kLfoRule, kAltIfSyncOnlyElseLfo),
    Row(K::Shake, "shake", F::Camera, Dir, kPeriodPlain, kTrigIfSyncElseNoise),
    Row(K::Drift, "drift", F::Camera, Dir | Sgn | Once, kPeriodPlain, kNoiseRule),
    Row(K::Bounce, "bounce", F::Camera, Dir, kPeriodPlain, kTrigRule, S::Bounce),
    Row2(K::Tilt, "tilt", F::Camera, Dir | Deg | Trn, kPeriodTilt, kTiltTimed, kTiltUntimed),
    Row(K::Orbit, "orbit", F::Camera, Rot | Deg, kPeriodSlowLfo, kLfoRule),
    Row(K::Flip, "flip", F::Camera, Dir | Deg | Trn, kPeriodFlip, kFlipRule),
    Row2(K::Cardspin, "cardspin", F::Camera, Dir | Rot | Deg | Trn, kPeriodCardspin, kContRule,
         kStepIfSyncOnlyElseCont),
    Row2(K::Parallax, "parallax", F::Camera, Dir | Once, kPeriodSlowLfo, kLfoRule, kTrigIfSyncOnlyElseLfo),
    Row(K::Dolly, "dolly", F::Camera, Sgn, kPeriodPlain, kDollyRule),
    Row(K::Squash, "squash", F::Camera, 0, kPeriodPlain, kTrigRule, S::Elastic),
    Row2(K::Breathe, "breathe", F::Camera, Sgn, kPeriodPlain, kLfoRule, kTrigIfSyncOnlyElseLfo),
    Row2(K::Wave, "wave", F::Distortion, Dir | Cnt, kPeriodWave, kContRule, kTrigIfSyncOnlyElseCont),
    Row2(K::Ripple, "ripple", F::Distortion, Cnt, kPeriodRipple, kContRule, kTrigIfSyncOnlyElseCont),
    Row2(K::Swirl, "swirl", F::Distortion, Rot, kPeriodPlain, kSwirlTimed, kSwirlUntimed),
    Row(K::Bulge, "bulge", F::Distortion, Sgn, kPeriodPlain, kLevelRule),
    Row2(K::Wobble, "wobble", F::Distortion, 0, kPeriodWobble, kContRule, kTrigIfSyncOnlyElseCont),
    Row2(K::Heat, "heat", F::Distortion, 0, kPeriodOne, kContRule, kTrigIfSyncOnlyElseCont),
    Row(K::Kaleido, "kaleido", F::Distortion, Rot | Deg | Cnt | Once, kPeriodKaleido, kStepIfSyncElseCont),
    Row(K::Mirror, "mirror", F::Distortion, Dir | Cnt | Once, kPeriodPlain, kAltIfSyncElseStatic),
    Row(K::Tile, "tile", F::Distortion, Cnt | Once, kPeriodPlain, kAltIfSyncElseStatic),
    Row(K::Tunnel, "tunnel", F::Distortion, Sgn | Cnt | Once, kPeriodTunnel, kContRule),
    Row(K::Rgb, "rgb", F::Image, Dir, kPeriodSlowLfo, kTrigIfSyncElseLfo),
    Row(K::Glitch, "glitch", F::Image, 0, kPeriodPlain, kTrigIfSyncElseNoise),
    Row(K::Pixel, "pixel", F::Image, 0, kPeriodPlain, kLevelRule),
    Row(K::Zoomblur, "zoomblur", F::Image, 0, kPeriodPlain, kLevelRule),
    Row(K::Blur, "blur", F::Image, Sgn, kPeriodPlain, kBlurRule),
    Row(K::Glow, "glow", F::Image, Col, kPeriodPlain, kLevelRule),
    Row(K::Vhs, "vhs", F::Image, Once, kPeriodPlain, kStaticRule),
    Row(K::Scan, "scan", F::Image, Once, kPeriodPlain, kStaticRule),
    Row(K::Flash, "flash", F::Image, Col | Beat, kPeriodPlain, kTrigRule),
    Row(K::Strobe, "strobe", F::Image, Col | Beat | Rate, kPeriodStrobe, kLfoRule),
    Row(K::Blackout, "blackout", F::Image, 0, kPeriodPlain, kTrigRule),
    Row(K::Invert, "invert", F::Image, Once, kPeriodPlain, kTrigIfSyncElseStatic, S::Square),
    Row(K::Hue, "hue", F::Image, Rot | Deg, kPeriodSlowCont, kHueRule),
    Row(K::Gray, "gray", F::Image, Once, kPeriodPlain, kLevelRule),
    Row(K::Sat, "sat", F::Image, Sgn, kPeriodPlain, kLevelRule),
    Row(K::Contrast, "contrast", F::Image, Sgn, kPeriodPlain, kLevelRule),
    Row(K::Bright, "bright", F::Image, Sgn, kPeriodPlain, kLevelRule),
    Row(K::Tint, "tint", F::Image, Col | Beat, kPeriodPlain, kLevelRule),
    Row(K::Snow, "snow", F::Image, Col | Once, kPeriodPlain, kStaticRule),
    Row(K::Rain, "rain", F::Image, Once, kPeriodPlain, kStaticRule),
    Row(K::Sparkle, "sparkle", F::Image, Col | Once, kPeriodPlain, kStaticRule),
    Row(K::Leak, "leak", F::Image, Col | Once, kPeriodLeak, kLfoRule),
    Row(K::Sweep, "sweep", F::Image, Dir | Col, kPeriodFlip, kTrigRule),
    Row(K::Vignette, "vignette", F::Image, Col | Once, kPeriodPlain, kLevelRule),
    Row(K::Grain, "grain", F::Image, Once, kPeriodPlain, kStaticRule),
    Row(K::Letterbox, "letterbox", F::Image, Once, kPeriodPlain, kStaticRule),
    Row(K::Fadein, "fadein", F::Timeline, 0, kPeriodPlain, kRampRule),
    Row(K::Fadeout, "fadeout", F::Timeline, 0, kPeriodPlain, kRampRule),
    Row(K::Stutter, "stutter", F::Timeline, Once, kPeriodPlain, kStaticRule),
    Row(K::Hold, "hold", F::Timeline, Once, kPeriodPlain, kStaticRule),
};
// Adding an ActionKind needs a row inserted at its position, or this assert fails at compile time.
static_assert(KeyedInOrder(kKinds, &KindInfo::kind, kActionKindCount), "one row per action kind, in kind order");

}  // namespace

// An index outside the table falls back to row 0, the zoom row, so a bad kind reads zoom's name,
// rules and periods instead of reading past the array.
const KindInfo& KindInfoOf(ActionKind kind) {
  const int i = KindIndex(kind);
  return kKinds[i >= 0 && i < kActionKindCount ? i : 0];
}

// A positive synced value overrides the mode only for a synced action. For example, flip synced
// gives 1; zoom in Cont gives 32, in Lfo 8 and in Ramp 1.
float KindDefaultPeriod(ActionKind kind, ActionMode mode, bool sync) {
  const DefaultPeriodRule& p = KindInfoOf(kind).period;
  if (sync && p.synced > 0) return p.synced;
  if (mode == ActionMode::Cont) return p.cont;
  if (mode == ActionMode::Lfo) return p.lfo;
  return p.other;
}

// Unlike KindInfoOf, an out-of-range kind yields an empty name rather than "zoom".
std::string_view ActionKindName(ActionKind kind) {
  const int i = KindIndex(kind);
  return i >= 0 && i < kActionKindCount ? kKinds[i].name : std::string_view{};
}

// Linear scan with an exact, case-sensitive comparison; an unknown word gives nothing.
std::optional<ActionKind> ActionKindFromName(std::string_view name) {
  for (const KindInfo& info : kKinds) {
    if (info.name == name) return info.kind;
  }
  return std::nullopt;
}

}  // namespace quelvo
