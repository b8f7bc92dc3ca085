#pragma once

#include <optional>
#include <vector>

#include "program/kind_table.h"
#include "program/motion_program.h"
#include "prompt/prompt_item.h"

namespace quelvo {

// At most this many actions come from action and colour words over a whole program.
inline constexpr int kMaxActions = 40;

// What step building remembers across the steps of one prompt.
struct BuildState {
  bool sawLooseModifier = false;         // a clause without action words held a modifier or number
  bool sawSync = false;                  // a sync word or a period number was read
  bool sawGentle = false;                // a clause without action words asked for less strength or speed
  float looseStrength = 0.0f;            // the most strength above the usual such a clause asked for
  std::vector<PromptItem> allModifiers;  // items of clauses that say "all"
  int wordActions = 0;                   // actions made so far from action and colour words
  bool sawRefusal = false;               // a phrase asked for something the effect cannot do
  std::vector<PromptItem> looseSync;     // beat words of clauses without action words
  std::optional<PromptItem> looseTurns;  // a turn count in a clause without action words
  std::vector<PromptItem> untaken;       // parameter words (a direction, a count) no action could take

  // Per step.
  std::vector<PromptItem> stepModifiers;  // items of this step's clauses without action words
  double stepBeats = 0.0;
  double stepSeconds = 0.0;
  std::vector<int> idiomActions;  // this step's actions that only an idiom's expansion made
  std::vector<int> endActions;    // this step's actions that play only in the loop's last beats
  double endBeats = 0.0;          // how many last beats they play in
};

// Turns one segment into a step appended to the program; may also set the program's edge mode,
// loop length and removed kinds. Marks the segment's items (negated, actionIndex) as it goes.
void BuildStep(MotionProgram& program, Segment& segment, BuildState& state);

// An idiom's action of a kind the VJ also names in the step gives way to the VJ's own ("old film,
// shake" shakes once, as the VJ said). `idiomActions` are indices into the step's actions; gives
// the indices of the actions it removed, highest first.
std::vector<int> ReplaceIdiomActions(MotionStep& step, std::vector<int> idiomActions);

// Actions given "the last N bars" of a stated loop play only then: the step splits into the loop's
// first part without them (a hold if nothing else plays) and its last N beats with them.
void PlaceAtLoopEnd(MotionProgram& program, const std::vector<int>& endActions, double endBeats);

// Two colour words side by side in a clause: the pair, and whether they alternate. A warm or cold
// word beside a colour names no colour of its own ("cold blue" is blue): `tone` is then the
// clause index of the colour that stands for both.
struct ColourPair {
  std::size_t first = 0;  // clause index of the first colour word; the second follows it
  bool alternates = false;
  std::optional<std::size_t> tone;
};
std::optional<ColourPair> FindColourPair(const Clause& clause);

// Applies the modifiers of "all" clauses to every action of every step.
void ApplyAllModifiers(MotionProgram& program, const BuildState& state);

// Target choice inside one clause. Actions are given as indices into the step's actions.
// The action of the nearest live action word (of a kind in `group` when one is given), looking
// back first; on equal distance the earlier word wins.
std::optional<int> NearestAction(const Clause& clause, std::size_t k, const MotionStep& step,
                                 std::optional<KindGroup> group);
// The action a colour word at k colours: the colour-taking action written right before it ("glow
// pink flash" is a pink glow), unless that word describes the next ("neon pink flash" is a pink
// flash beside a neon glow); else a flash of colour on the beat written right beside it, before or
// after ("chớp hồng neon"); else the nearest colour-taking action.
std::optional<int> ColouredAction(const Clause& clause, std::size_t k, const MotionStep& step);
// The actions a sync word or period number at k claims: those since the previous sync item,
// else those up to the next one.
std::vector<int> SyncTargets(const Clause& clause, std::size_t k, const std::vector<std::size_t>& syncList);
// The actions of every live action word before k, else of every one after it.
std::vector<int> ClauseTargets(const Clause& clause, std::size_t k);

// Appliers: what one modifier or number does to one action.
void ApplyLevels(MotionAction& action, const TagSet& tags, bool boost);
void ApplyPlacement(MotionAction& action, const TagSet& tags);
void ApplySync(MotionAction& action, const PromptItem& item);
// False when the action has nothing the number could set ("shake 8", "tunnel 30 degrees").
bool ApplyNumber(MotionAction& action, const PromptItem& item);

}  // namespace quelvo
