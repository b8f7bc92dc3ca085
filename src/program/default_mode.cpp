/*
 * Picks an action's default mode by turning its modifiers into a bitmask of facts, then walking
 * the kind's decision list until the first rule whose required facts are all set. Which list is
 * walked depends on whether a period in beats was given.
 */
#include "program/default_mode.h"

#include "program/kind_table.h"

namespace quelvo {
namespace {

// A rule can only require bits to be set, never absent, so negated facts such as NotCont and
// NotSyncOnly are set explicitly; syncOnly means sync with no period in seconds.
std::uint16_t ModeFacts(const MotionAction& a) {
  const bool secsGiven = a.syncSeconds > 0;
  const bool beatsGiven = a.syncBeats > 0;
  const bool degrees = a.amountUnit == UnitKind::Degrees;
  const bool turns = a.amountUnit == UnitKind::Turns;
  const bool syncOnly = a.sync && !secsGiven;
  std::uint16_t f = 0;
  auto set = [&f](bool on, std::uint16_t fact) {
    if (on) f |= fact;
  };
  set(a.sync, kFactSync);
  set(a.pingPong, kFactPingPong);
  set(a.random, kFactRandom);
  set(a.cont, kFactCont);
  set(!a.cont, kFactNotCont);
  set(syncOnly, kFactSyncOnly);
  set(!syncOnly, kFactNotSyncOnly);
  set(a.sign < 0, kFactSignNegative);
  set(degrees, kFactDegrees);
  set(!degrees, kFactNotDegrees);
  set(turns, kFactTurns);
  set(degrees || turns, kFactAngle);
  set(secsGiven || a.pingPong, kFactSecondsOrPingPong);
  set(a.mask == 0, kFactMaskZero);
  set(beatsGiven || secsGiven, kFactTimed);
  return f;
}

}  // namespace

ActionMode DefaultMode(const MotionAction& action) {
  const KindInfo& info = KindInfoOf(action.kind);
  const auto rules = action.syncBeats > 0 ? info.modeWithBeats : info.modeWithoutBeats;
  const std::uint16_t facts = ModeFacts(action);
  for (const ModeRule& rule : rules) {
    if ((rule.needs & facts) == rule.needs) return rule.mode;
  }
  return ActionMode::Static;  // every list ends with an unconditional rule
}

}  // namespace quelvo
