#include "prompt/still_steps.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quelvo {
namespace {

// A word of stopping, and whether it reads as a still step only straight after a sequence word:
// "then chill" rests, while "zoom, chill" is a calm zoom.
struct StillWord {
  std::string_view phrase;  // folded, as the tokens hold it
  bool onlyAfterSequenceWord;
};
constexpr StillWord kStillWords[] = {
    {"stop", false}, {"stop it", false}, {"nothing", false},  {"dung", false},
    {"thoi", true},  {"chill", true},    {"chill out", true},
};

// Words that join a stop to the action before it in one clause: "zoom in 4 bars and stop".
constexpr std::string_view kJoiners[] = {"and", "va"};

std::string PhraseOf(const PromptItem& item, const std::vector<Token>& tokens) {
  std::string phrase;
  const auto end = std::min<std::size_t>(static_cast<std::size_t>(item.token + item.tokenCount), tokens.size());
  for (auto t = static_cast<std::size_t>(item.token); t < end; ++t) {
    phrase += (phrase.empty() ? "" : " ") + tokens[t].text;
  }
  return phrase;
}

const StillWord* FindStillWord(const PromptItem& item, const std::vector<Token>& tokens) {
  if (item.tags == nullptr || item.Is(TagCategory::Action)) return nullptr;
  const std::string phrase = PhraseOf(item, tokens);
  const auto found = std::find_if(std::begin(kStillWords), std::end(kStillWords),
                                  [&](const StillWord& word) { return word.phrase == phrase; });
  return found == std::end(kStillWords) ? nullptr : found;
}

bool IsJoiner(const PromptItem& item, const std::vector<Token>& tokens) {
  if (!item.Is(TagCategory::Stop)) return false;
  const std::string phrase = PhraseOf(item, tokens);
  return std::find(std::begin(kJoiners), std::end(kJoiners), phrase) != std::end(kJoiners);
}

bool IsBreak(const PromptItem& item) { return item.Is(TagCategory::Sequence) || item.Is(kCommaCategory); }

// Up to the clause's end the stop is given at most its own length ("for 2 bars"): no action it
// could remove.
bool EndsItsClause(const std::vector<PromptItem>& items, std::size_t i) {
  for (std::size_t j = i + 1; j < items.size() && !IsBreak(items[j]); ++j) {
    const PromptItem& item = items[j];
    const bool length =
        item.Is(TagCategory::Number) && (item.unit == UnitKind::Beats || item.unit == UnitKind::Seconds);
    if (!length && !item.Is(TagCategory::Stop) && !item.Is(TagCategory::Preposition)) return false;
  }
  return true;
}

const TagSet& HoldTags() {
  static const TagSet tags = ParseTags("act:hold");
  return tags;
}

// Starts a step at item i, the joining words before it beginning at `before`: the break before
// them becomes a sequence break, or one is put in front of the item. Where item i is afterwards.
std::size_t StartStepAt(std::vector<PromptItem>& items, std::size_t i, std::size_t before) {
  if (before > 0 && IsBreak(items[before - 1])) {
    items[before - 1].category = TagCategory::Sequence;
    return i;
  }
  PromptItem sequence;
  sequence.category = TagCategory::Sequence;
  sequence.token = items[i].token;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), sequence);
  return i + 1;
}

bool IsHoldAction(const PromptItem& item) {
  return item.Is(TagCategory::Action) && item.tags != nullptr && item.tags->action == ActionKind::Hold;
}

// "zoom in and hold", "xoay, giữ 2 ô nhịp": a hold joined to the actions before it in their step,
// with nothing after it but its length, holds after them, in a step of its own.
void SplitJoinedHolds(std::vector<PromptItem>& items, const std::vector<Token>& tokens) {
  bool movedInStep = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Is(TagCategory::Sequence)) movedInStep = false;
    if (!IsHoldAction(items[i])) {
      if (items[i].Is(TagCategory::Action)) movedInStep = true;
      continue;
    }
    if (!movedInStep || !EndsItsClause(items, i)) continue;
    std::size_t before = i;
    while (before > 0 && IsJoiner(items[before - 1], tokens)) --before;
    if (before < i || (before > 0 && IsBreak(items[before - 1]))) i = StartStepAt(items, i, before);
    movedInStep = false;
  }
}

}  // namespace

void ReadStopsAsStillSteps(std::vector<PromptItem>& items, const std::vector<Token>& tokens) {
  SplitJoinedHolds(items, tokens);
  bool actionBefore = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Is(TagCategory::Action)) actionBefore = true;
    const StillWord* word = FindStillWord(items[i], tokens);
    if (!word || !actionBefore) continue;
    // "then stop zooming": a stop that names the one action it ends, with nothing else after it in
    // its clause, is a still step as well; the steps before it keep that action.
    std::size_t ended = i + 1;
    while (ended < items.size() && items[ended].Is(TagCategory::Stop)) ++ended;
    const bool namesWhatEnds = !word->onlyAfterSequenceWord && ended < items.size() &&
                               items[ended].Is(TagCategory::Action) && EndsItsClause(items, ended);
    if (!namesWhatEnds && !EndsItsClause(items, i)) continue;
    std::size_t before = i;
    bool joined = false;
    while (before > 0 && IsJoiner(items[before - 1], tokens)) {
      --before;
      joined = true;
    }
    const bool afterBreak = before > 0 && IsBreak(items[before - 1]);
    const bool afterSequenceWord = afterBreak && items[before - 1].Is(TagCategory::Sequence);
    if (word->onlyAfterSequenceWord ? !afterSequenceWord : !(afterBreak || joined)) continue;
    if (namesWhatEnds && !EndsItsClause(items, i)) {
      if (!afterSequenceWord) continue;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(ended));
    }
    items[i].category = TagCategory::Action;
    items[i].tags = &HoldTags();
    i = StartStepAt(items, i, before);
  }
}

}  // namespace quelvo
