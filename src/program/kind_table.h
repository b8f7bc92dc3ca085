#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "program/action_kind.h"
#include "program/action_mode.h"

namespace quelvo {

// Sets of kinds. The parser picks modifier targets by the first seven; the eighth lists the
// kinds a step holds at most once, the ninth the turns that can swing with the beat, the tenth the
// kinds two alternating colours can take turns on, the eleventh the kinds that keep their own
// rate inside a beat pattern.
enum KindGroup : std::uint32_t {
  kDirectionKinds = 1u << 0,
  kRotationKinds = 1u << 1,
  kSignKinds = 1u << 2,
  kColorKinds = 1u << 3,
  kDegreeKinds = 1u << 4,
  kCountKinds = 1u << 5,
  kTurnKinds = 1u << 6,
  kOncePerStepKinds = 1u << 7,
  kBeatSwingKinds = 1u << 8,     // turns that swing back and forth when tied to the beat
  kBeatColourKinds = 1u << 9,    // can change colour from one beat to the next
  kPatternRateKinds = 1u << 10,  // flicker at their own rate inside their beat pattern
};

// Which evaluator handles a kind: the camera, the screen-space distortions and remaps, the
// image (colour, blur, glitch, overlays, post), or the timeline alone (fades, stutter, hold).
enum class KindFamily : std::uint8_t { Camera, Distortion, Image, Timeline };

// The period, in beats before the speed division, a kind repeats with when the prompt gave
// none: `cont` in mode cont, `lfo` in mode lfo, `other` otherwise; a positive `synced`
// replaces all three for an action that follows the beat.
struct DefaultPeriodRule {
  float cont;
  float lfo;
  float other;
  float synced;
};

// One line of a default-mode decision list: the first rule whose required facts all hold
// gives the mode; a rule that requires nothing closes the list.
struct ModeRule {
  std::uint16_t needs;
  ActionMode mode;
};

// Facts about an action that the default-mode rules test.
enum ModeFact : std::uint16_t {
  kFactSync = 1u << 0,
  kFactPingPong = 1u << 1,
  kFactRandom = 1u << 2,
  kFactCont = 1u << 3,
  kFactSyncOnly = 1u << 4,  // sync, and no period in seconds
  kFactNotSyncOnly = 1u << 5,
  kFactSignNegative = 1u << 6,
  kFactDegrees = 1u << 7,  // amount in degrees
  kFactNotDegrees = 1u << 8,
  kFactTurns = 1u << 9,   // amount in turns
  kFactAngle = 1u << 10,  // amount in degrees or turns
  kFactSecondsOrPingPong = 1u << 11,
  kFactMaskZero = 1u << 12,
  kFactTimed = 1u << 13,  // a period in beats or seconds was given
  kFactNotCont = 1u << 14,
};

struct KindInfo {
  ActionKind kind;
  std::string_view name;
  KindFamily family;
  std::uint32_t groups;
  DefaultPeriodRule period;
  Shape triggerShape;                          // the trigger envelope when the action names no shape
  std::span<const ModeRule> modeWithBeats;     // default mode when syncBeats > 0
  std::span<const ModeRule> modeWithoutBeats;  // default mode otherwise
};

// The per-kind table, indexed by ActionKind. Kinds outside the list read as zoom.
const KindInfo& KindInfoOf(ActionKind kind);

inline bool InGroup(ActionKind kind, KindGroup group) { return (KindInfoOf(kind).groups & group) != 0; }

// The kind's default period in beats for the effective mode (before the speed division).
float KindDefaultPeriod(ActionKind kind, ActionMode mode, bool sync);

}  // namespace quelvo
