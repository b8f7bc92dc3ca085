#include "prompt/parse_prompt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "program/kind_table.h"
#include "prompt/build_step.h"
#include "prompt/lexicon.h"
#include "prompt/normalize_prompt.h"
#include "prompt/prompt_item.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

// What a beat-index word becomes when no beat number follows it: a modifier that gives nothing.
const TagSet& NoTags() {
  static const TagSet tags;
  return tags;
}

// A word not understood, as the read-back quotes it: written again from the code points it was
// read as (so whatever bytes were typed it is valid UTF-8 in shortest form) and cut to at most
// `limit` bytes without splitting a character.
std::string QuotableWord(std::string_view typed, std::size_t limit) {
  std::string word = ShortestUtf8(typed);
  word.resize(Utf8BoundaryAtOrBefore(word, limit));
  return word;
}

// Stage 1: tokens become items; words that match nothing are remembered as read.
std::vector<PromptItem> ReadItems(const std::vector<Token>& tokens, const Lexicon& lexicon,
                                  std::vector<std::string>& unknownWords) {
  std::vector<PromptItem> items;
  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& token = tokens[i];
    PromptItem item;
    item.token = static_cast<std::int32_t>(i);
    if (token.IsSeparator()) {
      item.category = token.separator == kSequenceBreak ? TagCategory::Sequence : kCommaCategory;
      items.push_back(item);
      ++i;
      continue;
    }
    if (auto match = lexicon.Match(tokens, i)) {
      const TagSet& tags = lexicon.entries[match->entry].tags;
      item.tags = &tags;
      item.category = tags.category;
      if (tags.category == TagCategory::Number) {
        item.value = tags.number;
        item.unit = tags.unit;
      }
      items.push_back(item);
      i += std::max<std::size_t>(match->wordCount, 1);
      continue;
    }
    if (token.IsNumber()) {
      item.category = TagCategory::Number;
      item.value = token.value;
      item.unit = token.unit;
      item.isFraction = token.isFraction;
      items.push_back(item);
    } else if (!token.rawText.empty() && unknownWords.size() < kMaxUnknownWords) {
      // Repeats are recognised in the stored (cut) form, so a long word typed twice is kept once.
      std::string word = QuotableWord(token.rawText, kMaxUnknownWordBytes);
      if (std::find(unknownWords.begin(), unknownWords.end(), word) == unknownWords.end()) {
        unknownWords.push_back(std::move(word));
      }
    }
    ++i;
  }
  return items;
}

bool IsUnitItem(const std::vector<PromptItem>& items, std::size_t j) {
  return j < items.size() && items[j].Is(TagCategory::Unit) && items[j].tags != nullptr;
}

void FoldUnit(PromptItem& number, const PromptItem& unit) {
  number.unit = unit.tags->unit;
  number.value *= unit.tags->unitScale;
}

// The word a number belongs to: a preposition ("mỗi 2"), a speed word ("tốc độ 2"), or a speed
// modifier with a factor ("nhanh hơn 2 lần"). Fillers in between are looked through.
void AttachGoverningWord(std::vector<PromptItem>& out, PromptItem& number) {
  for (std::size_t examined = 0, j = out.size(); j > 0 && examined < 3; ++examined) {
    PromptItem& item = out[--j];
    if (item.Is(TagCategory::Stop)) continue;
    if (item.Is(TagCategory::Preposition) && !item.used && item.tags) {
      number.prep = item.tags->prep;
      item.used = true;
    } else if (item.Is(TagCategory::Speed)) {
      number.isSpeed = true;
      if (number.unit == UnitKind::None) number.unit = UnitKind::Factor;
    } else if (item.Is(TagCategory::Modifier) && item.tags && (item.tags->rate != 0.0f || item.tags->relRate != 0.0f) &&
               number.unit == UnitKind::Factor) {
      number.isSpeed = true;
    }
    return;
  }
}

// Stage 2: numbers absorb their units, halves and governing words; beat-index words collect
// their beat numbers.
std::vector<PromptItem> FoldNumbers(const std::vector<PromptItem>& in) {
  std::vector<PromptItem> out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    PromptItem cur = in[i++];
    if (cur.Is(TagCategory::Number)) {
      // "x 2": the x written before the number.
      if (!out.empty() && out.back().Is(TagCategory::Unit) && out.back().tags &&
          out.back().tags->unit == UnitKind::Factor && out.back().token == cur.token - 1 &&
          cur.unit == UnitKind::None) {
        cur.unit = UnitKind::Factor;
        out.pop_back();
      }
      bool folded = false;
      if (IsUnitItem(in, i) && cur.unit == UnitKind::None) {
        FoldUnit(cur, in[i++]);
        folded = true;
      } else if (cur.tags && cur.tags->unit != UnitKind::None) {
        cur.value *= cur.tags->unitScale;
      }
      // "2 rưỡi" is 2.5, and "2 rưỡi ô nhịp" ten beats.
      if (!folded && i < in.size() && in[i].Is(TagCategory::Number) && in[i].tags && in[i].tags->number == 0.5 &&
          in[i].token == cur.token + 1 && cur.value >= 1.0 && !cur.isFraction) {
        cur.value += 0.5;
        ++i;
        if (IsUnitItem(in, i) && cur.unit == UnitKind::None) FoldUnit(cur, in[i++]);
      }
      AttachGoverningWord(out, cur);
      out.push_back(cur);
    } else if (cur.Is(TagCategory::BeatIndex)) {
      std::uint16_t mask = 0;
      std::size_t j = i;
      while (j < in.size()) {
        const PromptItem& item = in[j];
        if (item.Is(TagCategory::Number) && item.unit == UnitKind::None && item.value >= 1.0 && item.value <= 4.0 &&
            !IsUnitItem(in, j + 1)) {
          mask |= static_cast<std::uint16_t>(1u << (4 * (static_cast<int>(item.value) - 1)));
          ++j;
        } else if ((item.Is(kCommaCategory) && j + 1 < in.size() && in[j + 1].Is(TagCategory::Number)) ||
                   item.Is(TagCategory::Stop)) {
          ++j;  // "on beat 2, 4"
        } else {
          break;
        }
      }
      if (mask != 0) {
        cur.beatMask = mask;
        i = j;
      } else {
        cur.category = TagCategory::Modifier;
        cur.tags = &NoTags();
      }
      out.push_back(cur);
    } else {
      out.push_back(cur);
    }
  }
  return out;
}

// Stage 3: sequence words cut the items into segments, commas cut segments into clauses.
std::vector<Segment> SplitSegments(const std::vector<PromptItem>& items) {
  std::vector<Segment> segments(1);
  segments.back().clauses.emplace_back();
  bool pendingCut = false;
  for (const PromptItem& item : items) {
    Segment& last = segments.back();
    if (item.Is(TagCategory::Sequence)) {
      // Sequence words at the start or in a row make no empty step.
      if (last.clauses.size() > 1 || !last.clauses.front().empty()) {
        Segment next;
        next.cut = pendingCut;
        next.clauses.emplace_back();
        pendingCut = false;
        segments.push_back(std::move(next));
      }
    } else if (item.Is(kCommaCategory)) {
      if (!last.clauses.back().empty()) last.clauses.emplace_back();
    } else if (item.Is(TagCategory::Cut)) {
      // A cut marks the step it stands in (unless it is the first) and the next one.
      if (segments.size() > 1) last.cut = true;
      pendingCut = true;
    } else if (!item.Is(TagCategory::Stop)) {
      last.clauses.back().push_back(item);
    }
  }
  if (segments.size() > kMaxSteps) segments.resize(kMaxSteps);
  return segments;
}

float Clamped(float value, float lo, float hi, float fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Stage 5: negated kinds removed, empty steps dropped, duplicates merged, the default action,
// every clamp, then the stutter rate.
void Finish(MotionProgram& program, const BuildState& state) {
  const auto& removed = program.removedKinds;
  for (MotionStep& step : program.steps) {
    std::erase_if(step.actions, [&](const MotionAction& action) {
      return std::find(removed.begin(), removed.end(), action.kind) != removed.end();
    });
  }
  std::erase_if(program.steps, [](const MotionStep& step) {
    return step.actions.empty() && !(step.beats > 0.0f) && !(step.seconds > 0.0f);
  });

  for (MotionStep& step : program.steps) {
    std::vector<MotionAction> kept;
    kept.reserve(step.actions.size());
    for (const MotionAction& action : step.actions) {
      if (InGroup(action.kind, kOncePerStepKinds)) {
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const MotionAction& other) { return other.kind == action.kind; });
        if (same != kept.end()) {
          same->strength = std::max(same->strength, action.strength);
          continue;
        }
      }
      kept.push_back(action);
    }
    step.actions = std::move(kept);
  }

  const bool noAction = std::all_of(program.steps.begin(), program.steps.end(),
                                    [](const MotionStep& step) { return step.actions.empty(); });
  if (noAction && removed.empty() && state.sawLooseModifier) {
    MotionAction action;
    action.strength = state.sawGentle ? 0.6f : 1.0f;
    action.kind = state.sawSync ? ActionKind::Zoom : ActionKind::Drift;
    action.sync = state.sawSync;
    MotionStep step;
    step.actions.push_back(action);
    program.steps.assign(1, step);
  }

  for (MotionStep& step : program.steps) {
    for (MotionAction& a : step.actions) {
      a.strength = Clamped(a.strength, 0.0f, 4.0f, 1.0f);
      a.speed = Clamped(a.speed, 0.03f, 32.0f, 1.0f);
      a.syncBeats = Clamped(a.syncBeats, 0.0f, 512.0f, 0.0f);
      a.syncSeconds = Clamped(a.syncSeconds, 0.0f, 600.0f, 0.0f);
      a.delayBeats = Clamped(a.delayBeats, -64.0f, 64.0f, 0.0f);
      a.durationBeats = Clamped(a.durationBeats, 0.0f, 1024.0f, 0.0f);
      a.durationSeconds = Clamped(a.durationSeconds, 0.0f, 600.0f, 0.0f);
      a.amount = Clamped(a.amount, -100000.0f, 100000.0f, 0.0f);
      a.centerX = Clamped(a.centerX, -0.45f, 0.45f, 0.0f);
      a.centerY = Clamped(a.centerY, -0.45f, 0.45f, 0.0f);
    }
  }

  // From the clamped speed, so no run of "faster" words can drive the rate to infinity.
  for (const MotionStep& step : program.steps) {
    for (const MotionAction& action : step.actions) {
      if (action.kind == ActionKind::Stutter) {
        program.stutterRate = std::max(program.stutterRate, std::max(4.0f * action.speed, 1.0f));
      }
    }
  }
}

MotionProgram Parse(std::string_view text) {
  const Lexicon& lexicon = Lexicon::Instance();
  MotionProgram program;
  if (text.size() > kMaxPromptBytes) text = text.substr(0, kMaxPromptBytes);

  std::vector<Token> tokens = ExpandIdioms(NormalizePrompt(text));
  if (tokens.size() > kMaxPromptTokens) tokens.resize(kMaxPromptTokens);

  const std::vector<PromptItem> items = ReadItems(tokens, lexicon, program.unknownWords);
  std::vector<Segment> segments = SplitSegments(FoldNumbers(items));

  BuildState state;
  for (Segment& segment : segments) BuildStep(program, segment, state);
  ApplyAllModifiers(program, state);
  Finish(program, state);
  return program;
}

}  // namespace

MotionProgram ParsePrompt(std::string_view text) {
  try {
    return Parse(text);
  } catch (...) {
    MotionProgram failed;
    failed.unknownWords.assign(1, "?");
    return failed;
  }
}

}  // namespace quelvo
