#include "prompt/build_step.h"

#include <algorithm>
#include <cmath>

namespace quelvo {
namespace {

constexpr float kSideCentre = 0.30f;    // zoom centre offset from a direction word
constexpr float kCornerCentre = 0.38f;  // ... and from a corner word
constexpr double kMaxStepBeats = 1024.0;
constexpr double kMaxStepSeconds = 600.0;
constexpr double kMinLoopBeats = 0.25;
constexpr double kMaxLoopBeats = 1024.0;
constexpr std::uint16_t kOddBeats = 0x0101;   // beats 1 and 3 of the bar
constexpr std::uint16_t kEvenBeats = 0x1010;  // beats 2 and 4

bool IsActionWord(const PromptItem& item) {
  return item.Is(TagCategory::Action) && !item.negated && item.tags != nullptr;
}
bool IsLiveAction(const PromptItem& item) { return IsActionWord(item) && item.actionIndex >= 0; }

bool HasSyncMeaning(const TagSet& tags) {
  return tags.sync || tags.period > 0.0f || tags.mask != 0 || tags.band != AudioBand::None;
}

// A beat pattern and a period replace each other, except on a kind that flickers at its own rate
// inside its pattern: "strobe 1/8 on beats 2 and 4" keeps both.
void SetPattern(MotionAction& action, std::uint16_t mask) {
  action.mask = mask;
  action.sync = true;
  if (!InGroup(action.kind, kPatternRateKinds)) action.syncBeats = 0.0f;
}

void SetPeriodBeats(MotionAction& action, float beats) {
  action.sync = true;
  action.syncBeats = beats;
  if (!InGroup(action.kind, kPatternRateKinds)) action.mask = 0;
}

// The last one, two or three beats: a place at the end of every bar.
bool IsBarEnd(double beats) { return beats >= 1.0 && beats <= 3.0 && beats == std::floor(beats); }

bool IsDurationUnit(UnitKind unit) { return unit == UnitKind::Beats || unit == UnitKind::Seconds; }

// Numbers that give a repetition period: "mỗi 2 ô nhịp", a share of a bar (1/4), half a beat.
bool IsPeriodNumber(const PromptItem& item) {
  return item.Is(TagCategory::Number) &&
         (item.prep == PrepKind::Every || (item.unit == UnitKind::None && item.isFraction) ||
          (item.unit == UnitKind::Beats && item.prep == PrepKind::None && item.value > 0.0 && item.value < 1.0));
}

bool IsSyncItem(const PromptItem& item) {
  if (item.Is(TagCategory::BeatIndex)) return true;
  if (item.Is(TagCategory::Modifier)) return item.tags != nullptr && HasSyncMeaning(*item.tags);
  return IsPeriodNumber(item);
}

bool HasLevels(const TagSet& tags) {
  return tags.strength != 0.0f || tags.relStrength != 0.0f || tags.rate != 0.0f || tags.relRate != 0.0f ||
         tags.mode != ActionMode::Auto || tags.shape != Shape::Default || tags.continuous || tags.pingPong ||
         tags.axis != kAxisNone;
}

float Boosted(float x, bool boost) {
  if (!boost) return x;
  return x < 1.0f ? x * x : x * std::sqrt(x);
}

float ClampFinite(double value, double lo, double hi) {
  if (!std::isfinite(value)) return 0.0f;
  return static_cast<float>(std::clamp(value, lo, hi));
}

std::int32_t WholeCount(double value) {
  if (!std::isfinite(value)) return 1;
  return static_cast<std::int32_t>(std::clamp(value, 1.0, 64.0));
}

// The same tags without colour (and optionally without direction), for appliers that must not
// recolour or move what they only strengthen.
TagSet WithoutColor(const TagSet& tags, bool clearDirection) {
  TagSet copy = tags;
  copy.hasColor = false;
  if (clearDirection) copy.hasDirection = false;
  return copy;
}

void AddUnique(std::vector<int>& list, int value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

std::vector<int> ActionsIn(const Clause& clause, std::size_t from, std::size_t to) {
  std::vector<int> actions;
  for (std::size_t i = from; i < to && i < clause.size(); ++i) {
    if (IsLiveAction(clause[i])) AddUnique(actions, clause[i].actionIndex);
  }
  return actions;
}

// The action of the first live action word after k ("hơi rung": the hedge stands before it),
// unless the hedge follows its action straight on and no action follows it: "zoom a bit on every
// beat and some glitch" softens the zoom.
std::optional<int> NextAction(const Clause& clause, std::size_t k) {
  const bool followsAction = k > 0 && IsLiveAction(clause[k - 1]);
  const bool leadsAction = k + 1 < clause.size() && IsLiveAction(clause[k + 1]);
  if (followsAction && !leadsAction) return clause[k - 1].actionIndex;
  for (std::size_t j = k + 1; j < clause.size(); ++j) {
    if (IsLiveAction(clause[j])) return clause[j].actionIndex;
  }
  return std::nullopt;
}

// "hard shake and gentle zoom", "kaleidoscope 6 slices slow spin": an English strength or speed
// word written straight before an action word is that action's, unless it comes straight after
// another action word. Vietnamese puts its level words after the action ("rung mạnh và nhẹ zoom"
// is rare, "phủ màu hồng nhẹ phát sáng" common), so they stay with the action before them.
std::optional<int> ActionWrittenAfter(const Clause& clause, std::size_t k) {
  if (!clause[k].english) return std::nullopt;
  const auto touching = [&](std::size_t before, std::size_t after) {
    return clause[before].token + clause[before].tokenCount == clause[after].token;
  };
  const bool followsAction = k > 0 && IsLiveAction(clause[k - 1]) && touching(k - 1, k);
  const bool leadsAction = k + 1 < clause.size() && IsLiveAction(clause[k + 1]) && touching(k, k + 1);
  if (followsAction || !leadsAction) return std::nullopt;
  return clause[k + 1].actionIndex;
}

bool IsSpeedWord(const PromptItem& item) {
  return item.Is(TagCategory::Modifier) && item.tags && (item.tags->rate != 0.0f || item.tags->relRate != 0.0f) &&
         item.tags->strength == 0.0f;
}

// "hơi chậm", "nhanh hơn chút", "a bit faster": a hedge beside a speed word tells how much faster
// or slower, and leaves the action's strength alone.
bool HedgesASpeedWord(const Clause& clause, std::size_t k) {
  const PromptItem& hedge = clause[k];
  if (!hedge.tags || !hedge.tags->leadsAction) return false;
  if (k + 1 < clause.size() && IsSpeedWord(clause[k + 1])) return true;
  // After the speed word it hedges that word, unless it leads an action word of its own ("xoay
  // chậm hơi mờ": the blur is the subtle one).
  const bool leadsAnAction = k + 1 < clause.size() && clause[k + 1].Is(TagCategory::Action);
  return k > 0 && IsSpeedWord(clause[k - 1]) && !leadsAnAction;
}

// The length a loop word gives the loop ("lặp lại mỗi 4 ô nhịp", "loop 8 bars"): the number right
// after it, in beats or bare. It sets the loop, never the length or period of an action.
bool IsLoopLength(const Clause& clause, std::size_t k) {
  const PromptItem& item = clause[k];
  return k > 0 && clause[k - 1].Is(TagCategory::Loop) && item.Is(TagCategory::Number) &&
         (item.unit == UnitKind::Beats || item.unit == UnitKind::None);
}

// Whether an action of the kind goes the way the tags give. Turns take left and right as their
// sense, a bounce only up or down, a light sweep only across; a sway rocks left and right anyway.
bool TakesDirection(ActionKind kind, const TagSet& tags) {
  if (tags.rotation != 0 || tags.center) return true;
  switch (kind) {
    case ActionKind::Rotate:
    case ActionKind::Spin:
    case ActionKind::Sweep:
      return tags.direction.x != 0.0f;
    case ActionKind::Bounce:
      return tags.direction.y != 0.0f;
    case ActionKind::Sway:
      return tags.direction.y == 0.0f;
    default:
      return InGroup(kind, kDirectionKinds);
  }
}

// "glitch lên đi", "strobe it up": a lone "up" right after an action gets it going; it names no way.
bool IsParticleUp(const Clause& clause, std::size_t k) {
  const PromptItem& item = clause[k];
  if (item.tokenCount != 1 || item.tags->direction.x != 0.0f || item.tags->direction.y <= 0.0f) return false;
  if (k == 0 || !IsLiveAction(clause[k - 1])) return false;
  const std::int32_t gap = item.token - (clause[k - 1].token + clause[k - 1].tokenCount);
  return gap == 0 || gap == 1;
}

// Whether an action of the kind takes the way the tags give: a direction or a turning sense. In
// and out are left alone: "vào" and "out" say more than a way ("rung vào phách 3", "spin out").
bool TakesPlacement(ActionKind kind, const TagSet& tags) {
  if (tags.hasDirection) return TakesDirection(kind, tags);
  if (tags.rotation != 0) return InGroup(kind, kRotationKinds);
  return true;
}

bool IsBlack(const TagColor& color) { return color.r + color.g + color.b < 0.05f; }

// The fade a colour word belongs to: "fade in from black", "mờ dần về trắng".
std::optional<int> FadeBefore(const Clause& clause, std::size_t k) {
  if (k == 0 || !IsLiveAction(clause[k - 1])) return std::nullopt;
  const ActionKind kind = clause[k - 1].tags->action;
  if (kind != ActionKind::Fadein && kind != ActionKind::Fadeout) return std::nullopt;
  return clause[k - 1].actionIndex;
}

// A fade goes through black; any other colour it is given it fades to or from.
void SetFadeColour(MotionAction& fade, const TagColor& color) {
  fade.hasColor = !IsBlack(color);
  fade.color = {color.r, color.g, color.b};
  fade.colorBlended = false;
}

MotionAction TintAction(const TagColor& color) {
  MotionAction action;
  action.kind = ActionKind::Tint;
  action.hasColor = true;
  action.color = {color.r, color.g, color.b};
  return action;
}

class StepBuilder {
 public:
  StepBuilder(MotionProgram& program, BuildState& state)
      : program_(program), state_(state), step_(program.steps.back()) {}

  void Clause(quelvo::Clause& clause) {
    RefusalPass(clause);
    NegationPass(clause);
    ActionPass(clause);
    // A clause whose action words all came past the action limit reads as one without them.
    if (std::any_of(clause.begin(), clause.end(), IsLiveAction)) {
      ClauseWithActions(clause);
    } else {
      ClauseWithoutActions(clause);
    }
  }

  // The items of clauses without action words apply to every action of the step ("glitch, sang
  // trái"); a way or a number none of them can take is named.
  void StepModifierPass() {
    for (const PromptItem& item : state_.stepModifiers) {
      bool taken = false;
      for (MotionAction& action : step_.actions) taken = ApplyStepModifier(action, item) || taken;
      if (!taken && !step_.actions.empty()) state_.untaken.push_back(item);
    }
  }

 private:
  bool CanAddAction() const { return state_.wordActions < kMaxActions; }

  // The colour word at k colours its fade, else the action it describes, else tints the picture.
  void GiveColour(const quelvo::Clause& clause, std::size_t k, const TagColor& color) {
    if (auto fade = FadeBefore(clause, k)) {
      SetFadeColour(step_.actions[*fade], color);
    } else if (auto target = ColouredAction(clause, k, step_)) {
      MotionAction& action = step_.actions[*target];
      action.hasColor = true;
      action.color = {color.r, color.g, color.b};
      action.colorBlended = false;
    } else {
      AddTint(color);
    }
  }

  // A tint of the colour, unless the program holds all the actions it may.
  bool AddTint(const TagColor& color) {
    if (!CanAddAction()) return false;
    step_.actions.push_back(TintAction(color));
    ++state_.wordActions;
    return true;
  }

  void RefusalPass(const quelvo::Clause& clause) {
    for (const PromptItem& item : clause) {
      if (!item.Is(TagCategory::Refusal) || item.tags == nullptr) continue;
      state_.sawRefusal = true;
      auto& refusals = program_.refusals;
      if (std::find(refusals.begin(), refusals.end(), item.tags->refusal) == refusals.end()) {
        refusals.push_back(item.tags->refusal);
      }
    }
  }

  // A negation word switches off the first action word among the four items after it, and the
  // action words joined straight on to that one ("bỏ rung và glitch", "remove shake and spin").
  void NegationPass(quelvo::Clause& clause) {
    for (std::size_t k = 0; k < clause.size(); ++k) {
      if (!clause[k].Is(TagCategory::Negation)) continue;
      for (std::size_t j = k + 1; j <= k + 4 && j < clause.size(); ++j) {
        if (!clause[j].Is(TagCategory::Action) || clause[j].tags == nullptr) continue;
        Negate(clause[j]);
        while (j + 1 < clause.size() && JoinedAction(clause[j], clause[j + 1])) Negate(clause[++j]);
        break;
      }
    }
  }

  // An action word after another with a joining word between them ("and", "và", "or"), and at
  // most one more ("stop the glitch and the strobe").
  static bool JoinedAction(const PromptItem& before, const PromptItem& after) {
    constexpr std::int32_t kMostWordsBetween = 2;
    const std::int32_t between = after.token - (before.token + before.tokenCount);
    return before.joinsNext && after.Is(TagCategory::Action) && after.tags != nullptr && between >= 1 &&
           between <= kMostWordsBetween;
  }

  void Negate(PromptItem& item) {
    item.negated = true;
    const ActionKind kind = item.tags->action;
    auto& removed = program_.removedKinds;
    if (std::find(removed.begin(), removed.end(), kind) == removed.end()) removed.push_back(kind);
  }

  void ActionPass(quelvo::Clause& clause) {
    int previous = -1;
    for (PromptItem& item : clause) {
      if (!IsActionWord(item)) continue;
      if (!CanAddAction()) return;
      const TagSet& tags = *item.tags;
      // The same kind again with no other action word between: one action (zoom nhẹ zoom). The
      // VJ's own word after an idiom's is an action of its own, which then replaces the idiom's.
      const bool previousFromIdiom =
          std::find(state_.idiomActions.begin(), state_.idiomActions.end(), previous) != state_.idiomActions.end();
      if (previous >= 0 && step_.actions[previous].kind == tags.action && previousFromIdiom == item.fromIdiom) {
        MotionAction& action = step_.actions[previous];
        ApplyLevels(action, tags, false);
        ApplyPlacement(action, tags);
        ApplySync(action, item);
        item.actionIndex = previous;
        continue;
      }
      MotionAction action;
      action.kind = tags.action;
      ApplyLevels(action, tags, false);
      ApplyPlacement(action, tags);
      ApplySync(action, item);
      if (tags.sign != 0 && !InGroup(action.kind, kSignKinds)) action.sign = tags.sign;
      if (tags.hasDirection) {
        action.dirX = tags.direction.x;
        action.dirY = tags.direction.y;
      }
      if (tags.hasColor) {
        action.hasColor = true;
        action.color = {tags.color.r, tags.color.g, tags.color.b};
        action.colorBlended = false;
      }
      previous = static_cast<int>(step_.actions.size());
      item.actionIndex = previous;
      if (item.fromIdiom) state_.idiomActions.push_back(previous);
      step_.actions.push_back(action);
      ++state_.wordActions;
    }
  }

  void ClauseWithActions(quelvo::Clause& clause) {
    amountsGiven_.clear();
    std::vector<std::size_t> syncList;
    for (std::size_t k = 0; k < clause.size(); ++k) {
      if (IsSyncItem(clause[k])) syncList.push_back(k);
    }
    const std::optional<ColourPair> pair = FindColourPair(clause);
    if (pair) ColourPairWithActions(clause, *pair);
    for (std::size_t k = 0; k < clause.size(); ++k) {
      const PromptItem& item = clause[k];
      if (pair && (k == pair->first || k == pair->first + 1)) continue;
      if ((item.Is(TagCategory::Modifier) || item.Is(TagCategory::BeatIndex)) && item.tags) {
        ModifierWithActions(clause, k, syncList);
      } else if (IsLoopLength(clause, k)) {
        SetLoop(item.value);
      } else if (item.Is(TagCategory::Number)) {
        NumberWithActions(clause, k, syncList);
      } else if (item.Is(TagCategory::Edge) && item.tags) {
        program_.edgeMode = item.tags->edge;
      }
    }
  }

  // Two colours on one action: blended, or taking turns on beats 1 & 3 and 2 & 4 where the kind
  // can show a colour beat by beat; elsewhere the first colour stays.
  void ColourPairWithActions(const quelvo::Clause& clause, const ColourPair& pair) {
    const TagColor& a = clause[pair.first].tags->color;
    const TagColor& b = clause[pair.first + 1].tags->color;
    if (pair.tone) return GiveColour(clause, pair.first, clause[*pair.tone].tags->color);
    auto target = NearestAction(clause, pair.first, step_, kColorKinds);
    if (!target) {
      if (!AddTint(a)) return;
      target = static_cast<int>(step_.actions.size()) - 1;
    }
    MotionAction& action = step_.actions[*target];
    action.hasColor = true;
    if (!pair.alternates) {
      action.color = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
      action.colorBlended = true;
      return;
    }
    action.color = {a.r, a.g, a.b};
    if (!InGroup(action.kind, kBeatColourKinds) || !CanAddAction()) {
      program_.unalternated.push_back({action.kind, {a.r, a.g, a.b}, {b.r, b.g, b.b}});
      return;
    }
    action.sync = true;
    action.syncBeats = 0.0f;
    action.mask = kOddBeats;
    MotionAction second = action;
    second.color = {b.r, b.g, b.b};
    second.mask = kEvenBeats;
    step_.actions.push_back(second);
    ++state_.wordActions;
  }

  void ModifierWithActions(const quelvo::Clause& clause, std::size_t k, const std::vector<std::size_t>& syncList) {
    const PromptItem& item = clause[k];
    const TagSet& tags = *item.tags;

    if (tags.sync) state_.sawSync = true;
    if (HasSyncMeaning(tags) || item.Is(TagCategory::BeatIndex)) {
      for (int target : SyncTargets(clause, k, syncList)) ApplySync(step_.actions[target], item);
    }

    if (tags.build != 0 || tags.random) {
      // "zoom and random flash": written straight before an action, it is that action's alone.
      const auto written = ActionWrittenAfter(clause, k);
      for (int target : written ? std::vector<int>{*written} : ClauseTargets(clause, k)) {
        MotionAction& action = step_.actions[target];
        if (tags.build != 0) action.build = tags.build;
        if (tags.random) action.random = true;
      }
    }

    if (HasLevels(tags) && !HedgesASpeedWord(clause, k)) {
      auto target = tags.leadsAction ? NextAction(clause, k) : std::nullopt;
      if (!target) target = ActionWrittenAfter(clause, k);
      if (!target) target = NearestAction(clause, k, step_, std::nullopt);
      if (target) {
        // "really strong" and "strong really": an intensifier right beside the level word.
        const auto boosts = [&](std::size_t j, int offset) {
          const PromptItem& other = clause[j];
          return other.Is(TagCategory::Modifier) && other.tags && other.tags->boost &&
                 other.token == item.token + offset;
        };
        const bool boost = (k > 0 && boosts(k - 1, -1)) || (k + 1 < clause.size() && boosts(k + 1, 1));
        ApplyLevels(step_.actions[*target], WithoutColor(tags, true), boost);
      }
    }

    std::optional<KindGroup> group;
    if (tags.hasDirection) {
      group = tags.rotation != 0 ? kRotationKinds : kDirectionKinds;
    } else if (tags.rotation != 0) {
      group = kRotationKinds;
    } else if (tags.sign != 0) {
      group = kSignKinds;
    } else if (tags.center || tags.corner) {
      group = kDirectionKinds;
    }
    if (group) {
      auto target = NearestAction(clause, k, step_, group);
      if (!target && tags.sign != 0 && !tags.hasDirection) {
        target = NearestAction(clause, k, step_, std::nullopt);
      }
      // "zoom lên", "rung lên" zoom in, shake: the up that gets them going leaves their centre and
      // axis alone.
      const auto kindOf = [&](std::optional<int> action) { return step_.actions[*action].kind; };
      const bool getsGoing = target && (kindOf(target) == ActionKind::Zoom || kindOf(target) == ActionKind::Shake) &&
                             IsParticleUp(clause, k);
      if (target && !getsGoing) ApplyPlacement(step_.actions[*target], tags);
      // "glitch sang trái", "drift clockwise": a way no action here can go is named. A sway rocks
      // left and right of itself ("lắc lư sang trái sang phải").
      const auto taker = target ? target : NearestAction(clause, k, step_, std::nullopt);
      const bool givesAWay = tags.hasDirection || tags.rotation != 0;
      if (givesAWay && !(taker && TakesPlacement(kindOf(taker), tags)) && !IsParticleUp(clause, k)) {
        state_.untaken.push_back(item);
      }
    }

    if (tags.hasColor) GiveColour(clause, k, tags.color);
  }

  void NumberWithActions(const quelvo::Clause& clause, std::size_t k, const std::vector<std::size_t>& syncList) {
    const PromptItem& item = clause[k];
    const double v = item.value;
    if (IsPeriodNumber(item)) {
      double beats = 0.0;
      double seconds = 0.0;
      if (item.prep == PrepKind::Every && item.unit == UnitKind::Seconds) {
        seconds = v;
      } else if (item.unit != UnitKind::Beats && item.isFraction) {
        beats = 4.0 * v;  // a share of a four-beat bar
      } else {
        beats = v;
      }
      beats /= item.hitsPerPeriod;
      seconds /= item.hitsPerPeriod;
      for (int target : SyncTargets(clause, k, syncList)) {
        MotionAction& action = step_.actions[target];
        if (seconds > 0.0) {
          SetPeriodBeats(action, 0.0f);
          action.syncSeconds = static_cast<float>(seconds);
        } else {
          SetPeriodBeats(action, beats > 0.0 ? static_cast<float>(beats) : action.syncBeats);
        }
      }
      state_.sawSync = true;
    } else if (IsDurationUnit(item.unit) && item.prep == PrepKind::After) {
      if (item.unit == UnitKind::Beats) {  // a delay in seconds has no beat grid to shift
        for (int target : ClauseTargets(clause, k)) step_.actions[target].delayBeats = static_cast<float>(v);
      }
    } else if (IsDurationUnit(item.unit)) {
      const double beats = item.unit == UnitKind::Beats ? v : 0.0;
      const double seconds = item.unit == UnitKind::Seconds ? v : 0.0;
      // "the last beat" says where in the bar, not how long the step is.
      if (!item.atEnd || !IsBarEnd(beats)) TakeStepLength(beats, seconds);
      if (item.atEnd && beats > 0.0) {
        for (int target : ClauseTargets(clause, k)) AddUnique(state_.endActions, target);
        state_.endBeats = beats;
      }
      for (int target : ClauseTargets(clause, k)) {
        MotionAction& action = step_.actions[target];
        if (beats > 0.0) action.durationBeats = static_cast<float>(beats);
        if (seconds > 0.0) action.durationSeconds = static_cast<float>(seconds);
      }
    } else {
      std::optional<KindGroup> group;
      if (item.unit == UnitKind::Degrees) group = kDegreeKinds;
      if (item.unit == UnitKind::Count) group = kCountKinds;
      if (item.unit == UnitKind::Turns) group = kTurnKinds;
      auto target = NearestAction(clause, k, step_, group);
      if (!target && group) target = NearestAction(clause, k, step_, std::nullopt);
      if (!target) {
        state_.untaken.push_back(item);
        return;
      }
      MotionAction& action = step_.actions[*target];
      const MotionAction before = action;
      if (!ApplyNumber(action, item)) {
        state_.untaken.push_back(item);
      } else if (action.amount != before.amount || action.amountUnit != before.amountUnit) {
        TakeEndAmount(*target, before, item);
      }
    }
  }

  void ClauseWithoutActions(quelvo::Clause& clause) {
    // A place in the loop ("the last bar") says when, not how to move: alone it moves nothing.
    const auto isLoose = [](const PromptItem& item) {
      return item.Is(TagCategory::Modifier) || (item.Is(TagCategory::Number) && !item.atEnd) ||
             item.Is(TagCategory::BeatIndex);
    };
    const bool refuses =
        std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) { return item.Is(TagCategory::Refusal); });
    bool loose = false;
    const bool saysAll =
        std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) { return item.Is(TagCategory::All); });

    // "warm orange", "tông lạnh xanh": one look, tinted the colour the VJ named.
    const std::optional<ColourPair> pair = FindColourPair(clause);
    const auto givesWay = [&](std::size_t k) {
      return pair && pair->tone && (k == pair->first || k == pair->first + 1) && k != *pair->tone;
    };
    for (std::size_t k = 0; k < clause.size(); ++k) {
      const PromptItem& item = clause[k];
      if (givesWay(k)) {
        loose = true;
        continue;
      }
      if (item.Is(TagCategory::Edge) && item.tags) {
        program_.edgeMode = item.tags->edge;
        continue;
      }
      if (item.Is(TagCategory::Loop)) continue;
      if (IsLoopLength(clause, k)) {
        SetLoop(item.value);
        continue;
      }
      if (isLoose(item)) loose = true;
      if (IsSyncItem(item)) state_.looseSync.push_back(item);
      if (item.Is(TagCategory::Number) && item.unit == UnitKind::Turns && !state_.looseTurns) state_.looseTurns = item;
      // A lone colour word tints the picture.
      if (item.Is(TagCategory::Modifier) && item.tags && item.tags->hasColor && !item.tags->hasDirection &&
          AddTint(item.tags->color)) {
        continue;
      }
      if (item.Is(TagCategory::Number) && IsDurationUnit(item.unit) &&
          (item.prep == PrepKind::None || item.prep == PrepKind::For)) {
        TakeStepLength(item.unit == UnitKind::Beats ? item.value : 0.0,
                       item.unit == UnitKind::Seconds ? item.value : 0.0);
      }
      (saysAll ? state_.allModifiers : state_.stepModifiers).push_back(item);
      if (item.tags) {
        const TagSet& tags = *item.tags;
        if (tags.sync) state_.sawSync = true;
        if ((tags.strength != 0.0f && tags.strength < 1.0f) || (tags.rate != 0.0f && tags.rate < 1.0f)) {
          state_.sawGentle = true;
        }
        // A strength word typed alone ("mạnh") gives the default motion that strength; a cue's
        // ("tới drop") shapes only an action the VJ names.
        if (tags.strength > 1.0f && !item.fromIdiom)
          state_.looseStrength = std::max(state_.looseStrength, tags.strength);
      }
    }

    // A lone direction ("sang trái") pans an otherwise empty step.
    const bool hasSideDirection = std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) {
      return item.Is(TagCategory::Modifier) && item.tags && item.tags->hasDirection && !item.tags->corner;
    });
    if (!saysAll && !refuses && hasSideDirection && step_.actions.empty()) {
      for (auto it = clause.rbegin(); it != clause.rend(); ++it) {
        if (it->tags && it->tags->hasDirection) {
          MotionAction pan;
          pan.kind = ActionKind::Pan;
          pan.dirX = it->tags->direction.x;
          pan.dirY = it->tags->direction.y;
          step_.actions.push_back(pan);
          break;
        }
      }
    }
    // A lone build word ("build up", "tăng dần") builds the tension the way a build-up sounds: the
    // picture slowly pushes in, growing, over an otherwise empty step.
    const bool buildsUp = std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) {
      return item.Is(TagCategory::Modifier) && item.tags && item.tags->build > 0;
    });
    if (!saysAll && !refuses && buildsUp && step_.actions.empty() && CanAddAction()) {
      MotionAction zoom;
      zoom.kind = ActionKind::Zoom;
      zoom.build = 1;
      step_.actions.push_back(zoom);
    }
    if (loose && !refuses) state_.sawLooseModifier = true;
  }

  // False when the item gives a way or a number the action cannot take.
  bool ApplyStepModifier(MotionAction& action, const PromptItem& item) {
    if (item.Is(TagCategory::BeatIndex)) {
      ApplySync(action, item);
    } else if (item.Is(TagCategory::Number)) {
      const double v = item.value;
      if (item.prep == PrepKind::Every || (item.isFraction && item.unit == UnitKind::None)) {
        action.sync = true;
        if (item.unit == UnitKind::Seconds) {
          action.syncSeconds = static_cast<float>(v);
        } else {
          action.syncBeats = static_cast<float>(item.isFraction && item.unit != UnitKind::Beats ? 4.0 * v : v);
        }
      } else if (item.unit == UnitKind::Beats) {
        action.durationBeats = static_cast<float>(v);
      } else if (!IsDurationUnit(item.unit) && item.prep == PrepKind::None) {
        return ApplyNumber(action, item);  // "tunnel, 8 segments"
      }
    } else if (item.tags) {
      const TagSet& tags = *item.tags;
      ApplySync(action, item);
      ApplyLevels(action, WithoutColor(tags, false), false);
      if (tags.hasDirection || tags.rotation != 0 || tags.sign != 0) ApplyPlacement(action, tags);
      return !tags.hasDirection || TakesDirection(action.kind, tags);
    }
    return true;
  }

  // The first duration number of a step sets the step's length.
  void TakeStepLength(double beats, double seconds) {
    if (state_.stepBeats == 0.0 && state_.stepSeconds == 0.0) {
      state_.stepBeats = beats;
      state_.stepSeconds = seconds;
    }
  }

  void SetLoop(double beats) {
    program_.loopBeats =
        std::isfinite(beats) ? static_cast<float>(std::clamp(beats, kMinLoopBeats, kMaxLoopBeats)) : kMinLoopBeats;
  }

  // "zoom from 100% to 150%", "zoom from 2x to 1x", "rotate from 90 to 180 degrees": of two sizes
  // given to one action in a clause, the first is where it starts. A move starts at rest, so a
  // start at rest is the usual one; a zoom that ends at rest zooms out from where it started; any
  // other start cannot be played and is named.
  void TakeEndAmount(int target, const MotionAction& before, const PromptItem& item) {
    const auto given = std::find_if(amountsGiven_.begin(), amountsGiven_.end(),
                                    [&](const auto& entry) { return entry.first == target; });
    if (given == amountsGiven_.end()) {
      amountsGiven_.emplace_back(target, item);
      return;
    }
    MotionAction& action = step_.actions[target];
    const bool zoomLike = action.kind == ActionKind::Zoom || action.kind == ActionKind::Dolly;
    if (AtRest(before)) {
      given->second = item;
    } else if (zoomLike && AtRest(action)) {
      action.amount = before.amount;
      action.amountUnit = before.amountUnit;
      action.sign = -1;
    } else {
      state_.untaken.push_back(given->second);
      given->second = item;
    }
  }

  // A size that leaves the picture as it is: 1x, 100%, no angle.
  static bool AtRest(const MotionAction& a) {
    switch (a.amountUnit) {
      case UnitKind::Factor:
        return a.amount == 1.0f;
      case UnitKind::Percent:
        return a.kind == ActionKind::Zoom || a.kind == ActionKind::Dolly ? a.amount == 100.0f : a.amount == 0.0f;
      case UnitKind::Degrees:
      case UnitKind::Turns:
        return a.amount == 0.0f;
      default:
        return a.amount == 0.0f;
    }
  }

  MotionProgram& program_;
  BuildState& state_;
  MotionStep& step_;
  std::vector<std::pair<int, PromptItem>> amountsGiven_;  // this clause's actions given a size, by the words
};

bool IsColourWord(const PromptItem& item) {
  return item.Is(TagCategory::Modifier) && item.tags != nullptr && item.tags->hasColor && !item.tags->hasDirection;
}

}  // namespace

std::optional<ColourPair> FindColourPair(const Clause& clause) {
  for (std::size_t k = 0; k + 1 < clause.size(); ++k) {
    if (!IsColourWord(clause[k]) || !IsColourWord(clause[k + 1])) continue;
    const bool alternates = std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) {
      return item.Is(TagCategory::Modifier) && item.tags != nullptr && item.tags->alternates;
    });
    ColourPair pair{k, alternates, std::nullopt};
    // One warm or cold word beside a named colour: the colour is the look.
    const bool firstTone = clause[k].tags->tone, secondTone = clause[k + 1].tags->tone;
    if (firstTone != secondTone) pair.tone = firstTone ? k + 1 : k;
    return pair;
  }
  return std::nullopt;
}

void PlaceAtLoopEnd(MotionProgram& program, const std::vector<int>& endActions, double endBeats) {
  if (endActions.empty() || program.steps.empty() || !(program.loopBeats > endBeats)) return;
  MotionStep& last = program.steps.back();
  MotionStep before = last;
  before.actions.clear();
  for (int i = 0; i < static_cast<int>(last.actions.size()); ++i) {
    if (std::find(endActions.begin(), endActions.end(), i) == endActions.end())
      before.actions.push_back(last.actions[i]);
  }
  before.beats = static_cast<float>(program.loopBeats - endBeats);
  before.seconds = 0.0f;
  last.beats = static_cast<float>(endBeats);
  last.cut = false;
  last.intro = false;
  program.steps.insert(program.steps.end() - 1, std::move(before));
}

std::vector<int> ReplaceIdiomActions(MotionStep& step, std::vector<int> idiomActions) {
  std::sort(idiomActions.begin(), idiomActions.end(), std::greater<>());
  const auto isIdiom = [&](int index) {
    return std::find(idiomActions.begin(), idiomActions.end(), index) != idiomActions.end();
  };
  std::vector<int> replaced;
  for (int index : idiomActions) {
    for (int other = 0; other < static_cast<int>(step.actions.size()); ++other) {
      if (!isIdiom(other) && step.actions[other].kind == step.actions[index].kind) {
        replaced.push_back(index);
        break;
      }
    }
  }
  for (int index : replaced) step.actions.erase(step.actions.begin() + index);
  return replaced;
}

std::optional<int> NearestAction(const Clause& clause, std::size_t k, const MotionStep& step,
                                 std::optional<KindGroup> group) {
  const std::int32_t here = clause[k].token;
  // The modifiers of an idiom that brings actions shape only those: "cinematic but zoom out" does
  // not slow the VJ's zoom with the cinematic push-in's pace. A cue idiom ("on the drop") brings
  // none and shapes the VJ's own action.
  const bool idiomOwnsIt = clause[k].fromIdiom && std::any_of(clause.begin(), clause.end(), [](const PromptItem& item) {
                             return IsLiveAction(item) && item.fromIdiom;
                           });
  const auto fits = [&](const PromptItem& item) {
    return IsLiveAction(item) && static_cast<std::size_t>(item.actionIndex) < step.actions.size() &&
           (!group || InGroup(step.actions[item.actionIndex].kind, *group)) && (!idiomOwnsIt || item.fromIdiom);
  };
  const auto nearest = [&](bool before) -> std::optional<int> {
    std::optional<int> best;
    std::int64_t bestDistance = 0;
    for (const PromptItem& item : clause) {
      if (!fits(item) || (before ? item.token > here : item.token < here)) continue;
      const std::int64_t distance = std::abs(static_cast<std::int64_t>(item.token) - here);
      if (!best || distance < bestDistance) {
        best = item.actionIndex;
        bestDistance = distance;
      }
    }
    return best;
  };
  if (auto before = nearest(true)) return before;
  return nearest(false);
}

std::optional<int> ColouredAction(const Clause& clause, std::size_t k, const MotionStep& step) {
  const auto showsColour = [&](std::size_t j, KindGroup group) {
    const PromptItem& item = clause[j];
    return IsLiveAction(item) && static_cast<std::size_t>(item.actionIndex) < step.actions.size() &&
           InGroup(step.actions[item.actionIndex].kind, group);
  };
  // "glow pink flash": the colour named after an action is its own, unless that word only
  // describes the next one ("neon").
  const auto ownsNextColour = [&](std::size_t j) {
    return showsColour(j, kColorKinds) && !(clause[j].tags && clause[j].tags->leadsAction);
  };
  if (k > 0 && ownsNextColour(k - 1)) return clause[k - 1].actionIndex;
  if (k > 0 && showsColour(k - 1, kBeatColourKinds)) return clause[k - 1].actionIndex;
  if (k + 1 < clause.size() && showsColour(k + 1, kBeatColourKinds)) return clause[k + 1].actionIndex;
  return NearestAction(clause, k, step, kColorKinds);
}

// Whether the item at j is written straight before a live action word, with nothing between.
bool LeadsActionStraight(const Clause& clause, std::size_t j) {
  return j + 1 < clause.size() && IsLiveAction(clause[j + 1]) &&
         clause[j].token + clause[j].tokenCount == clause[j + 1].token;
}

std::vector<int> SyncTargets(const Clause& clause, std::size_t k, const std::vector<std::size_t>& syncList) {
  std::size_t from = 0;            // just after the previous sync item
  std::size_t to = clause.size();  // the next sync item
  for (std::size_t position : syncList) {
    if (position < k) from = position + 1;
    if (position > k) {
      to = position;
      break;
    }
  }
  // "kick zoom snare shake": once a timing word has led its action, with no action before it, the
  // next one leads its own.
  if (from > 0 && LeadsActionStraight(clause, from - 1) && LeadsActionStraight(clause, k)) {
    std::size_t previousFrom = 0;
    for (std::size_t position : syncList) {
      if (position < from - 1) previousFrom = position + 1;
    }
    if (ActionsIn(clause, previousFrom, from - 1).empty()) return {clause[k + 1].actionIndex};
  }
  std::vector<int> targets = ActionsIn(clause, from, k);
  if (targets.empty()) targets = ActionsIn(clause, k + 1, to);
  // Timing words in a row time the same actions: "strobe 1/8 on beats 2 and 4".
  if (targets.empty() && from > 0) targets = SyncTargets(clause, from - 1, syncList);
  return targets;
}

std::vector<int> ClauseTargets(const Clause& clause, std::size_t k) {
  std::vector<int> targets = ActionsIn(clause, 0, k);
  if (targets.empty()) targets = ActionsIn(clause, k + 1, clause.size());
  return targets;
}

void ApplySync(MotionAction& action, const PromptItem& item) {
  if (item.tags) {
    const TagSet& tags = *item.tags;
    if (tags.sync) action.sync = true;
    if (tags.period > 0.0f) SetPeriodBeats(action, tags.period / static_cast<float>(item.hitsPerPeriod));
    if (tags.mask != 0) SetPattern(action, tags.mask);
    if (tags.band != AudioBand::None) {
      action.band = tags.band;
      action.sync = true;
    }
  }
  if (item.Is(TagCategory::BeatIndex) && item.beatMask != 0) SetPattern(action, item.beatMask);
}

void ApplyLevels(MotionAction& action, const TagSet& tags, bool boost) {
  if (tags.strength != 0.0f) action.strength = Boosted(tags.strength, boost);
  if (tags.relStrength != 0.0f) action.strength *= tags.relStrength;
  if (tags.rate != 0.0f) action.speed = Boosted(tags.rate, boost);
  if (tags.relRate != 0.0f) action.speed *= tags.relRate;
  if (tags.shape != Shape::Default) action.shape = tags.shape;
  if (tags.mode != ActionMode::Auto) action.mode = tags.mode;
  if (tags.build != 0) action.build = tags.build;
  if (tags.axis != kAxisNone) action.axis = tags.axis;
  if (tags.random) action.random = true;
  if (tags.continuous) action.cont = true;
  if (tags.pingPong) action.pingPong = true;
  if (tags.hasColor && InGroup(action.kind, kColorKinds)) {
    action.hasColor = true;
    action.color = {tags.color.r, tags.color.g, tags.color.b};
    action.colorBlended = false;
  }
}

void ApplyPlacement(MotionAction& action, const TagSet& tags) {
  if (tags.rotation != 0) action.sign = tags.rotation;
  if (tags.sign != 0 && InGroup(action.kind, kSignKinds)) action.sign = tags.sign;
  if (tags.axis != kAxisNone) action.axis = tags.axis;

  const float x = tags.hasDirection ? tags.direction.x : 0.0f;
  const float y = tags.hasDirection ? tags.direction.y : 0.0f;
  switch (action.kind) {
    case ActionKind::Zoom:
      if (tags.center) {
        action.hasCenter = true;
        action.centerX = 0.0f;
        action.centerY = 0.0f;
      }
      if (tags.hasDirection) {
        action.hasCenter = true;
        const float offset = tags.corner ? kCornerCentre : kSideCentre;
        if (x != 0.0f) action.centerX = x * offset;
        if (y != 0.0f) action.centerY = y * offset;
      }
      if (tags.corner && action.hasCenter) {
        if (action.centerX != 0.0f) action.centerX = std::copysign(kCornerCentre, action.centerX);
        if (action.centerY != 0.0f) action.centerY = std::copysign(kCornerCentre, action.centerY);
      }
      break;
    case ActionKind::Rotate:
    case ActionKind::Spin:
      // To the right turns clockwise.
      if (x != 0.0f) action.sign = x > 0.0f ? -1 : 1;
      break;
    case ActionKind::Sweep:
      if (x != 0.0f) action.dirX = x;  // a light sweep crosses the frame one way or the other
      break;
    case ActionKind::Bounce:
      if (y != 0.0f) action.dirY = y;  // a bounce hops up or drops down
      break;
    default:
      if (!tags.hasDirection) break;
      if (x != 0.0f) action.dirX = x;
      if (y != 0.0f) action.dirY = y;
      if (action.kind != ActionKind::Pan && action.kind != ActionKind::Scroll && action.axis == kAxisNone) {
        if (x == 0.0f && y != 0.0f) action.axis = kAxisVertical;
        if (y == 0.0f && x != 0.0f) action.axis = kAxisHorizontal;
      }
      break;
  }
}

// A mirror folds into two halves or four quarters: "gương 4 mảnh" is the four-way mirror.
bool SetMirrorPieces(MotionAction& action, std::int32_t pieces) {
  if (pieces == 4) action.axis = kAxisOther;
  return pieces == 2 || pieces == 4;
}

bool ApplyNumber(MotionAction& action, const PromptItem& item) {
  const double v = item.value;
  const ActionKind kind = action.kind;
  const bool zoomLike = kind == ActionKind::Zoom || kind == ActionKind::Dolly;
  const auto setAmount = [&](double amount, UnitKind unit) {
    action.amount = static_cast<float>(amount);
    action.amountUnit = unit;
    return true;
  };
  const auto setCount = [&] {
    if (kind == ActionKind::Mirror) return SetMirrorPieces(action, WholeCount(v));
    if (!InGroup(kind, kCountKinds)) return false;
    action.count = WholeCount(v);
    return true;
  };
  const auto clampedSpeed = [](double speed) { return ClampFinite(speed, 0.05, 16.0); };
  switch (item.unit) {
    case UnitKind::None:
      if (zoomLike) return setAmount(v, v > 10.0 ? UnitKind::Percent : UnitKind::Factor);
      if (kind == ActionKind::Letterbox) return std::abs(v - 2.35) < 0.01;  // the bars it draws
      if (InGroup(kind, kCountKinds)) return setCount();
      if (InGroup(kind, kDegreeKinds)) return setAmount(v, UnitKind::Degrees);
      if (kind == ActionKind::Pan || kind == ActionKind::Scroll) return setAmount(v, UnitKind::Percent);
      return false;
    case UnitKind::Factor:
      if (item.isSpeed) {
        action.speed = clampedSpeed(v);
      } else if (kind == ActionKind::Rotate || kind == ActionKind::Spin || kind == ActionKind::Cardspin) {
        setAmount(v, UnitKind::Turns);  // "spin 2 times", "xoay 2 lần": two turns
      } else if (zoomLike) {
        setAmount(v, UnitKind::Factor);
      } else {
        action.strength = ClampFinite(action.strength * v, 0.0, 4.0);
      }
      return true;
    case UnitKind::Percent:
      if (item.isSpeed) {
        action.speed = clampedSpeed(v / 100.0);
      } else if (zoomLike || kind == ActionKind::Pan || kind == ActionKind::Scroll) {
        setAmount(v, UnitKind::Percent);
      } else {
        action.strength = ClampFinite(v / 100.0, 0.0, 4.0);
      }
      return true;
    case UnitKind::Degrees:
      return InGroup(kind, kDegreeKinds) && setAmount(v, UnitKind::Degrees);
    case UnitKind::Turns:
      if (kind == ActionKind::Ripple) return setCount();  // "gợn nước 3 vòng": its rings
      return InGroup(kind, kTurnKinds) && setAmount(v, UnitKind::Turns);
    case UnitKind::Count:
      return setCount();
    case UnitKind::Beats:
    case UnitKind::Seconds:
      break;
  }
  return true;
}

void BuildStep(MotionProgram& program, Segment& segment, BuildState& state) {
  MotionStep step;
  step.cut = segment.cut;
  step.intro = segment.intro && program.steps.empty();
  program.steps.push_back(std::move(step));
  state.stepModifiers.clear();
  state.stepBeats = 0.0;
  state.stepSeconds = 0.0;
  state.idiomActions.clear();
  state.endActions.clear();
  state.endBeats = 0.0;

  StepBuilder builder(program, state);
  for (Clause& clause : segment.clauses) builder.Clause(clause);
  builder.StepModifierPass();

  MotionStep& built = program.steps.back();
  for (int erased : ReplaceIdiomActions(built, state.idiomActions)) {
    std::erase(state.endActions, erased);
    for (int& index : state.endActions) index -= index > erased ? 1 : 0;
  }
  const double beats = state.stepBeats;
  built.beats = std::isfinite(beats) && beats > 0.0 ? static_cast<float>(std::min(beats, kMaxStepBeats)) : 0.0f;
  built.seconds = ClampFinite(state.stepSeconds, 0.0, kMaxStepSeconds);
  if (state.endActions.empty() || program.loopBeats > state.endBeats) {
    PlaceAtLoopEnd(program, state.endActions, state.endBeats);
    return;
  }
  // No loop stated: "flash on the last beat", "chớp ở nhịp cuối" play on the last beats of every
  // bar. The last bars of no stated loop are the step's own length ("shake the last 4 bars").
  const double lastBeats = state.endBeats;
  if (!IsBarEnd(lastBeats)) return;
  std::uint16_t mask = 0;
  for (int beat = 4 - static_cast<int>(lastBeats); beat < 4; ++beat)
    mask |= static_cast<std::uint16_t>(1u << (4 * beat));
  for (int index : state.endActions) {
    MotionAction& action = built.actions[index];
    action.durationBeats = 0.0f;  // a place, not a length
    SetPattern(action, mask);
  }
}

void ApplyAllModifiers(MotionProgram& program, const BuildState& state) {
  for (const PromptItem& item : state.allModifiers) {
    if (!item.Is(TagCategory::BeatIndex) && !item.tags) continue;
    for (MotionStep& step : program.steps) {
      for (MotionAction& action : step.actions) {
        ApplySync(action, item);
        if (!item.Is(TagCategory::BeatIndex)) ApplyLevels(action, WithoutColor(*item.tags, false), false);
      }
    }
  }
}

}  // namespace quelvo
