#include "prompt/parse_prompt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "program/action_timing.h"
#include "program/kind_table.h"
#include "prompt/build_step.h"
#include "prompt/hex_colour.h"
#include "prompt/lexicon.h"
#include "prompt/marked_spelling.h"
#include "prompt/normalize_prompt.h"
#include "prompt/plain_d.h"
#include "prompt/play_alternation.h"
#include "prompt/prompt_item.h"
#include "prompt/still_steps.h"
#include "prompt/typo_correction.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

constexpr std::size_t kMaxCorrectionTries = 12;
constexpr std::size_t kMaxRunWords = kMaxUnknownRunWords;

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

// Stage 0: words the vocabulary does not know but plainly meant a word it does are read as that
// word, and the correction is kept to be shown.
// A prompt of many unknown words tries only its first few, so a long prompt stays fast.
void CorrectTypos(std::vector<Token>& tokens, const Lexicon& lexicon, std::vector<Correction>& corrections) {
  std::vector<std::pair<std::string, std::string>> corrected;  // folded typed word, known word
  std::size_t tries = 0;
  for (Token& token : tokens) {
    if (!token.IsWord() || token.rawText.empty() || lexicon.knownWords.contains(token.text)) continue;
    if (HexColourTags(token.text, lexicon)) continue;
    // The same typo again reads the same, and is shown once.
    const auto again =
        std::find_if(corrected.begin(), corrected.end(), [&](const auto& pair) { return pair.first == token.text; });
    std::optional<std::string> meant;
    if (again != corrected.end()) {
      meant = again->second;
    } else if (corrections.size() < kMaxUnknownWords && ++tries <= kMaxCorrectionTries) {
      meant = CorrectedWord(token.text, lexicon, token.HasDiacritics());
      if (!meant) continue;
      corrections.push_back({QuotableWord(token.rawText, kMaxUnknownWordBytes),
                             ShownCorrection(*meant, MarkedSpelling(token.markedText), lexicon)});
      corrected.emplace_back(token.text, *meant);
    }
    if (!meant) continue;
    token.text = *meant;
    token.markedText = *meant;
  }
}

// How far a match reaches: its words, and the number its phrase needs after it.
std::size_t Reach(const Lexicon& lexicon, std::size_t position, const LexiconMatch& match) {
  return position + match.wordCount + (lexicon.entries[match.entry].tags.needsNumberAfter ? 1 : 0);
}

// Whether a shorter reading of a phrase still does what the whole phrase does.
bool KeepsAction(const TagSet& whole, const TagSet& part) {
  if (whole.category != TagCategory::Action) return true;
  return part.category == TagCategory::Action && part.action == whole.action;
}

// A phrase gives up its last word when that word starts a phrase reaching further, of another
// meaning, and the phrase can be read without it: in "zoom nhịp đôi" and "zoom nhịp 1 và 3",
// "zoom nhịp" leaves "nhịp" to "nhịp đôi" and to the beat numbers. An action phrase keeps a word
// its action depends on: "fade in 1 bar" is a fade-in for a bar, never a fade-out "in 1 bar".
std::optional<LexiconMatch> MatchYieldingOverlap(const std::vector<Token>& tokens, const Lexicon& lexicon,
                                                 std::size_t position, bool vietnamese) {
  std::optional<LexiconMatch> match = lexicon.Match(tokens, position, SIZE_MAX, vietnamese);
  if (!match || match->wordCount < 2 || lexicon.entries[match->entry].tags.needsNumberAfter) return match;
  const std::size_t last = position + match->wordCount - 1;
  const std::optional<LexiconMatch> next = lexicon.Match(tokens, last, SIZE_MAX, vietnamese);
  if (!next || Reach(lexicon, last, *next) <= position + match->wordCount) return match;
  // Two phrases of one meaning ("nhảy sang clip" and "clip sau") lose nothing by keeping the first.
  if (lexicon.entries[next->entry].tags == lexicon.entries[match->entry].tags) return match;
  const auto shorter = lexicon.Match(tokens, position, match->wordCount - 1, vietnamese);
  if (!shorter || !KeepsAction(lexicon.entries[match->entry].tags, lexicon.entries[shorter->entry].tags)) return match;
  return shorter;
}

// Unknown words typed one after another, shown one by one until together they come close to a
// known phrase ("kính vạn hao"): then they are shown as one, with the phrase.
class UnknownRun {
 public:
  // Called for each unknown word at token `i` after it was added to the program (or not, when it
  // was a repeat or past the limit: `added`).
  void Add(const std::vector<Token>& tokens, std::size_t i, bool added, const Lexicon& lexicon,
           MotionProgram& program) {
    if (end_ + 1 != i || words_ >= kMaxRunWords) {
      start_ = i;
      words_ = 0;
      entries_ = 0;
    }
    if (tokens[i].text.size() < 2) {  // a stray letter joins no phrase
      words_ = 0;
      entries_ = 0;
      end_ = SIZE_MAX - 1;
      return;
    }
    end_ = i;
    ++words_;
    entries_ += added ? 1 : 0;
    if (words_ < 2 || entries_ != words_) return;
    std::string folded, raw;
    for (std::size_t t = start_; t <= i; ++t) {
      folded += (folded.empty() ? "" : " ") + tokens[t].text;
      raw += (raw.empty() ? "" : " ") + tokens[t].rawText;
    }
    const std::string hint = SuggestedPhrase(folded, lexicon);
    if (hint.empty()) return;
    program.unknownWords.resize(program.unknownWords.size() - entries_ + 1);
    program.unknownHints.resize(program.unknownWords.size());
    program.unknownWords.back() = QuotableWord(raw, kMaxUnknownWordBytes * kMaxRunWords);
    program.unknownHints.back() = hint;
    entries_ = words_ = 1;
    start_ = i;
  }

 private:
  std::size_t start_ = 0;
  std::size_t end_ = SIZE_MAX - 1;
  std::size_t words_ = 0;
  std::size_t entries_ = 0;
};

// "80s", "90s", "1990s": a decade, said for the look of its tapes, not eighty seconds, unless a
// word of time comes before it ("trong 80s"). The tape words beside it ("tape", "vhs", "băng cũ")
// carry the look; the decade itself adds nothing.
bool IsDecade(const std::vector<Token>& tokens, std::size_t i) {
  static constexpr std::string_view kTimeWords[] = {"trong", "for",   "over",  "in", "mat",
                                                    "sau",   "after", "every", "moi"};
  const Token& token = tokens[i];
  if (i > 0 && tokens[i - 1].IsWord() &&
      std::find(std::begin(kTimeWords), std::end(kTimeWords), tokens[i - 1].text) != std::end(kTimeWords))
    return false;
  const std::string_view raw = token.rawText;
  if (!token.IsNumber() || token.unit != UnitKind::Seconds || raw.empty() || (raw.back() != 's' && raw.back() != 'S'))
    return false;
  const double year = token.value >= 1900.0 ? token.value - 1900.0 : token.value;
  return year >= 50.0 && year <= 90.0 && std::fmod(year, 10.0) == 0.0 &&
         raw.substr(0, raw.size() - 1).find_first_not_of("0123456789") == std::string_view::npos;
}

// "140 bpm": the track's tempo, said in passing; the beat comes from the host, and the number is
// no amount of the action beside it.
bool IsTempo(const std::vector<Token>& tokens, std::size_t i) {
  return tokens[i].IsNumber() && i + 1 < tokens.size() && tokens[i + 1].IsWord() && tokens[i + 1].text == "bpm";
}

// "nhịp 4/4", "4/4 beat": common time is the beat the effect keeps anyway, not a fraction of one.
bool IsCommonTime(const Token& token) { return token.IsNumber() && token.rawText == "4/4"; }

// A phrase of English words only, typed by the VJ: no Vietnamese form, none of its words a
// Vietnamese word typed plain ("nhanh"), not written by an idiom (idioms expand to Vietnamese).
bool IsEnglishPhrase(const Token& first, const LexiconEntry& entry, const Lexicon& lexicon) {
  return !first.fromIdiom && entry.markedWords.empty() &&
         std::none_of(entry.words.begin(), entry.words.end(),
                      [&](const std::string& word) { return lexicon.vietnamesePhraseWords.contains(word); });
}

// Stage 1: tokens become items; words that match nothing are remembered as typed, with the known
// phrase they are close to. Whether the prompt is Vietnamese is told from the words as typed, not
// from the plain words an English idiom expands to ("vintage film, no shake" stays English).
std::vector<PromptItem> ReadItems(const std::vector<Token>& tokens, bool vietnamese, const Lexicon& lexicon,
                                  MotionProgram& program) {
  std::vector<std::string>& unknownWords = program.unknownWords;
  UnknownRun run;
  std::vector<PromptItem> items;
  // Unknown words after "show the text" up to the clause's end are the text asked for ("hiện chữ
  // happy new year"): the refusal already names that request, so they are not quoted again.
  bool quotingText = false;
  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& token = tokens[i];
    PromptItem item;
    item.token = static_cast<std::int32_t>(i);
    item.fromIdiom = token.fromIdiom;
    if (token.IsSeparator()) {
      item.category = token.separator == kSequenceBreak ? TagCategory::Sequence : kCommaCategory;
      items.push_back(item);
      quotingText = false;
      ++i;
      continue;
    }
    if (auto match = MatchYieldingOverlap(tokens, lexicon, i, vietnamese)) {
      const TagSet& tags = lexicon.entries[match->entry].tags;
      item.tags = &tags;
      item.category = tags.category;
      item.english = IsEnglishPhrase(tokens[i], lexicon.entries[match->entry], lexicon);
      if (tags.category == TagCategory::Sequence) quotingText = false;
      if (tags.category == TagCategory::Refusal && tags.refusal == Refusal::Text) quotingText = true;
      if (tags.category == TagCategory::Number) {
        item.value = tags.number;
        item.unit = tags.unit;
      }
      item.tokenCount = static_cast<std::int32_t>(std::max<std::size_t>(match->wordCount, 1));
      items.push_back(item);
      i += static_cast<std::size_t>(item.tokenCount);
      continue;
    }
    if (IsDecade(tokens, i) || IsTempo(tokens, i)) {
      ++i;
      continue;
    }
    if (const TagSet* colour = HexColourTags(token.text, lexicon)) {
      item.tags = colour;
      item.category = colour->category;
      items.push_back(item);
      ++i;
      continue;
    }
    if (token.IsNumber()) {
      item.category = TagCategory::Number;
      item.value = token.value;
      item.unit = token.unit;
      item.isFraction = token.isFraction;
      items.push_back(item);
    } else if (!token.rawText.empty() && !quotingText && unknownWords.size() < kMaxUnknownWords) {
      // Repeats are recognised in the stored (cut) form, so a long word typed twice is kept once.
      std::string word = QuotableWord(token.rawText, kMaxUnknownWordBytes);
      if (std::find(unknownWords.begin(), unknownWords.end(), word) == unknownWords.end()) {
        unknownWords.push_back(std::move(word));
        program.unknownHints.push_back(SuggestedPhrase(token.text, lexicon));
        run.Add(tokens, i, true, lexicon, program);
      } else {
        run.Add(tokens, i, false, lexicon, program);
      }
    }
    ++i;
  }
  return items;
}

bool IsUnitItem(const std::vector<PromptItem>& items, std::size_t j) {
  return j < items.size() && items[j].Is(TagCategory::Unit) && items[j].tags != nullptr;
}

// "kaleidoscope 6 mirrors": after a kaleidoscope's count a mirror word names its slices, not a
// mirror of its own.
bool NamesKaleidoscopeSlices(const std::vector<PromptItem>& before, const PromptItem& number,
                             const std::vector<PromptItem>& in, std::size_t j) {
  const auto is = [](const PromptItem& item, ActionKind kind) {
    return item.Is(TagCategory::Action) && item.tags && item.tags->action == kind;
  };
  // "kaleidoscope with 10 mirrors": fillers between them are looked through.
  auto last = before.rbegin();
  while (last != before.rend() && last->Is(TagCategory::Stop)) ++last;
  return last != before.rend() && is(*last, ActionKind::Kaleido) && number.unit == UnitKind::None && j < in.size() &&
         is(in[j], ActionKind::Mirror) && in[j].token == number.token + 1;
}

void FoldUnit(PromptItem& number, const PromptItem& unit) {
  number.tokenCount = unit.token + unit.tokenCount - number.token;
  number.unit = unit.tags->unit;
  number.value *= unit.tags->unitScale;
  number.everyStep = unit.tags->everyStep;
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

bool IsPeriodWord(const PromptItem& item) {
  return item.Is(TagCategory::Modifier) && item.tags != nullptr && item.tags->period > 0.0f && item.hitsPerPeriod == 1;
}

// A count of hits written with its times word ("3 lần", "2 times") next to a period word ("mỗi ô
// nhịp", "per beat", before or after it): the period holds that many hits, instead of the count
// scaling the action. The index in `in` of the period word or number, or kPeriodBefore when it is
// the last item read; -1 when there is none.
constexpr int kPeriodBefore = -2;
int HitsPeriodWord(const PromptItem& number, bool countedInTimes, const std::vector<PromptItem>& out,
                   const std::vector<PromptItem>& in, std::size_t next) {
  constexpr double kMostHits = 16.0;
  if (!countedInTimes || number.unit != UnitKind::Factor || number.isSpeed || number.value < 1.0 ||
      number.value > kMostHits || number.value != std::floor(number.value)) {
    return -1;
  }
  if (!out.empty() && IsPeriodWord(out.back())) return kPeriodBefore;
  for (std::size_t j = next, looked = 0; j < in.size() && looked < 3; ++j, ++looked) {
    if (IsPeriodWord(in[j])) return static_cast<int>(j);
    // "4 lần mỗi 2 ô nhịp": the number after the every-word gives the period; so does a length
    // straight after the count ("2 lần 1 nhịp").
    const bool every =
        in[j].Is(TagCategory::Preposition) && in[j].tags != nullptr && in[j].tags->prep == PrepKind::Every;
    if (every && j + 1 < in.size() && in[j + 1].Is(TagCategory::Number)) return static_cast<int>(j + 1);
    const bool length = in[j].Is(TagCategory::Number) && in[j].unit == UnitKind::None && IsUnitItem(in, j + 1) &&
                        in[j + 1].tags->unit == UnitKind::Beats;
    if (length) return static_cast<int>(j);
    if (!in[j].Is(TagCategory::Stop)) break;
  }
  return -1;
}

// Stage 2: numbers absorb their units, halves and governing words; beat-index words collect
// their beat numbers.
std::vector<PromptItem> FoldNumbers(const std::vector<PromptItem>& in) {
  std::vector<PromptItem> out;
  out.reserve(in.size());
  std::size_t i = 0;
  int hitsFor = -1;  // the index in `in` of a period word a count of hits was written before
  std::uint8_t hits = 1;
  while (i < in.size()) {
    PromptItem cur = in[i++];
    if (static_cast<int>(i - 1) == hitsFor) {
      cur.hitsPerPeriod = hits;
      if (cur.Is(TagCategory::Number)) cur.prep = PrepKind::Every;
    }
    if (cur.Is(TagCategory::Number)) {
      // "x 2": the x written before the number.
      if (!out.empty() && out.back().Is(TagCategory::Unit) && out.back().tags &&
          out.back().tags->unit == UnitKind::Factor && out.back().token == cur.token - 1 &&
          cur.unit == UnitKind::None) {
        cur.unit = UnitKind::Factor;
        out.pop_back();
      }
      // "intensity 0.3", "cường độ 50": a strength word before a bare number gives a share of
      // full strength, written as a fraction or as a percentage.
      if (!out.empty() && out.back().Is(TagCategory::Unit) && out.back().tags &&
          out.back().tags->unit == UnitKind::Percent && out.back().tags->needsNumberAfter &&
          cur.unit == UnitKind::None) {
        cur.unit = UnitKind::Percent;
        if (cur.value <= 1.0) cur.value *= 100.0;
        out.pop_back();
      }
      bool folded = false;
      if (IsUnitItem(in, i) && cur.unit == UnitKind::None) {
        FoldUnit(cur, in[i++]);
        folded = true;
      } else if (NamesKaleidoscopeSlices(out, cur, in, i)) {
        cur.unit = UnitKind::Count;
        ++i;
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
      const bool countedInTimes = folded && cur.unit == UnitKind::Factor;
      if (const int period = HitsPeriodWord(cur, countedInTimes, out, in, i); period != -1) {
        if (period == kPeriodBefore) {
          out.back().hitsPerPeriod = static_cast<std::uint8_t>(cur.value);
        } else {
          hitsFor = period;
          hits = static_cast<std::uint8_t>(cur.value);
        }
        continue;
      }
      // "the last 4 bars", "4 ô nhịp cuối", "the last bar": the length closes the loop.
      if (!out.empty() && out.back().Is(TagCategory::Modifier) && out.back().tags && out.back().tags->atEnd) {
        cur.atEnd = true;
      }
      if ((folded && in[i - 1].tags->atEnd) || (cur.tags && cur.tags->atEnd)) cur.atEnd = true;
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
        } else if (((item.Is(kCommaCategory) || item.Is(TagCategory::BeatIndex)) && j + 1 < in.size() &&
                    in[j + 1].Is(TagCategory::Number)) ||
                   item.Is(TagCategory::Stop)) {
          ++j;  // "on beat 2, 4", "phách 2 và phách 4"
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

// "zoom rồi xoay, mỗi 2 ô nhịp đổi": a length every step takes, taken out of the items; 0 when
// none is given.
float TakeEveryStepLength(std::vector<PromptItem>& items) {
  float beats = 0.0f;
  std::erase_if(items, [&](const PromptItem& item) {
    if (!item.everyStep || !item.Is(TagCategory::Number) || item.unit != UnitKind::Beats) return false;
    beats = static_cast<float>(item.value);
    return true;
  });
  return beats;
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
    } else if (item.tags && item.tags->intro) {
      last.intro = true;
    } else if (item.Is(TagCategory::Stop)) {
      if (item.tags && item.tags->joins && !last.clauses.back().empty()) last.clauses.back().back().joinsNext = true;
    } else {
      last.clauses.back().push_back(item);
    }
  }
  if (segments.size() > kMaxSteps) segments.resize(kMaxSteps);
  // An intro named later in the prompt still opens it.
  const auto intro = std::find_if(segments.begin(), segments.end(), [](const Segment& s) { return s.intro; });
  if (intro != segments.end()) std::rotate(segments.begin(), intro, intro + 1);
  return segments;
}

// The first live-looking action word of a segment, if it has one.
const PromptItem* FirstActionWord(const Segment& segment) {
  for (const Clause& clause : segment.clauses)
    for (const PromptItem& item : clause)
      if (item.Is(TagCategory::Action) && item.tags) return &item;
  return nullptr;
}

const PromptItem* LastActionWord(const Segment& segment) {
  const PromptItem* last = nullptr;
  for (const Clause& clause : segment.clauses)
    for (const PromptItem& item : clause)
      if (item.Is(TagCategory::Action) && item.tags) last = &item;
  return last;
}

bool SaysOnlyWhereOrHow(const Segment& segment) {
  bool whereOrHow = false;
  for (const Clause& clause : segment.clauses) {
    for (const PromptItem& item : clause) {
      if (item.Is(TagCategory::Refusal) || item.Is(TagCategory::Edge)) return false;
      if (!item.Is(TagCategory::Modifier) || !item.tags) continue;
      const TagSet& tags = *item.tags;
      if (tags.hasColor) return false;
      if (tags.hasDirection || tags.sign != 0 || tags.rotation != 0) whereOrHow = true;
      // "spin slow then faster", "zoom in slowly, then harder"
      if (tags.rate != 0.0f || tags.relRate != 0.0f || tags.strength != 0.0f || tags.relStrength != 0.0f ||
          tags.build != 0 || tags.shape != Shape::Default)
        whereOrHow = true;
    }
  }
  return whereOrHow;
}

// A step of nothing but colour words ("rồi đỏ", "then blue").
bool SaysOnlyColour(const Segment& segment) {
  bool colour = false;
  for (const Clause& clause : segment.clauses) {
    for (const PromptItem& item : clause) {
      if (item.Is(TagCategory::Number) || item.Is(TagCategory::BeatIndex)) continue;
      if (!item.Is(TagCategory::Modifier) || !item.tags || !item.tags->hasColor || item.tags->hasDirection)
        return false;
      colour = true;
    }
  }
  return colour;
}

// In or out, anticlockwise or clockwise, and left or right (or up or down) as +1 or -1; 0 for none.
int DirectionSign(const TagSet& tags) {
  if (tags.sign != 0) return tags.sign;
  if (tags.rotation != 0) return tags.rotation;
  const float along = tags.direction.x != 0.0f ? tags.direction.x : tags.direction.y;
  if (!tags.hasDirection || along == 0.0f) return 0;
  return along > 0.0f ? 1 : -1;
}

// The way a step that only says where points: +1, -1, or 0 when it names none.
int SegmentDirection(const Segment& segment) {
  for (const Clause& clause : segment.clauses)
    for (const PromptItem& item : clause)
      if (item.Is(TagCategory::Modifier) && item.tags && DirectionSign(*item.tags) != 0)
        return DirectionSign(*item.tags);
  return 0;
}

// Kinds whose other way is another kind, not a sign: "fade in then out" fades out.
struct OtherWayKind {
  ActionKind kind;
  int otherWay;                // the direction that asks for the other kind
  std::string_view otherTags;  // the other kind's action word, in the tag language
};
constexpr OtherWayKind kOtherWayKinds[] = {
    {ActionKind::Fadein, -1, "act:fadeout"},
    {ActionKind::Fadeout, +1, "act:fadein"},
};

// The action word a step carried on from the one before becomes: the other kind when the step
// points the other way, else the word itself.
const TagSet* CarriedActionTags(const TagSet& before, int direction) {
  static const std::array<TagSet, std::size(kOtherWayKinds)> otherTags = [] {
    std::array<TagSet, std::size(kOtherWayKinds)> tags;
    for (std::size_t i = 0; i < tags.size(); ++i) tags[i] = ParseTags(kOtherWayKinds[i].otherTags);
    return tags;
  }();
  for (std::size_t i = 0; i < std::size(kOtherWayKinds); ++i) {
    if (kOtherWayKinds[i].kind == before.action && kOtherWayKinds[i].otherWay == direction) return &otherTags[i];
  }
  return &before;
}

// A step that only says where ("rồi sang phải", "then out") or how ("then faster", "rồi nhanh
// dần") goes on with the action word of the step before it: "nghiêng sang trái rồi sang phải"
// tilts both ways, "spin slow then faster" spins fast after spinning slowly. So does one that
// only names a colour after an action that shows one: "strobe red then blue" strobes blue.
void ContinueElidedSteps(std::vector<Segment>& segments) {
  for (std::size_t s = 1; s < segments.size(); ++s) {
    Segment& segment = segments[s];
    if (FirstActionWord(segment) || segment.clauses.empty()) continue;
    const bool where = SaysOnlyWhereOrHow(segment);
    if (!where && !SaysOnlyColour(segment)) continue;
    const PromptItem* before = LastActionWord(segments[s - 1]);
    if (!before || (!where && !InGroup(before->tags->action, kColorKinds))) continue;
    Clause& clause = segment.clauses.front();
    PromptItem carried = *before;
    carried.tags = CarriedActionTags(*before->tags, SegmentDirection(segment));
    carried.token = clause.empty() ? before->token : clause.front().token;
    carried.actionIndex = -1;
    carried.negated = false;
    carried.fromIdiom = false;
    clause.insert(clause.begin(), carried);
  }
}

// What one clause asks of one kind: its first action word's kind, the direction in or out it is
// given, whether the clause gives its own length, and whether that length comes first ("2 bars
// shake").
struct ClauseMotion {
  ActionKind kind = ActionKind::Zoom;
  int sign = 0;
  bool timed = false;
  bool lengthFirst = false;
};

bool IsLength(const PromptItem& item) {
  return item.Is(TagCategory::Number) && (item.unit == UnitKind::Beats || item.unit == UnitKind::Seconds) &&
         item.prep != PrepKind::Every && item.prep != PrepKind::After;
}

// "zoom in 4 bars zoom out 4 bars", "rung 1 ô nhịp nghỉ 1 ô nhịp": an action given its length
// and followed straight by another given its own is two clauses, as if a comma stood between them;
// whether they are one step or two is then decided as for any two clauses.
void SplitTimedActions(std::vector<PromptItem>& items) {
  const auto isBreak = [](const PromptItem& item) { return item.Is(TagCategory::Sequence) || item.Is(kCommaCategory); };
  bool actionBefore = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (isBreak(items[i])) actionBefore = false;
    if (items[i].Is(TagCategory::Action)) actionBefore = true;
    if (!actionBefore || !IsLength(items[i])) continue;
    std::size_t next = i + 1;
    while (next < items.size() && items[next].Is(TagCategory::Stop)) ++next;
    if (next >= items.size() || !items[next].Is(TagCategory::Action)) continue;
    bool timed = false;
    for (std::size_t j = next + 1; j < items.size() && !isBreak(items[j]) && !timed; ++j) timed = IsLength(items[j]);
    if (!timed) continue;
    PromptItem comma;
    comma.category = kCommaCategory;
    comma.token = items[i].token;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, comma);
    actionBefore = false;
  }
}

std::optional<ClauseMotion> MotionOfClause(const Clause& clause) {
  std::optional<ClauseMotion> motion;
  bool lengthBefore = false;
  for (const PromptItem& item : clause) {
    if (item.Is(TagCategory::Action) && item.tags && !motion) {
      motion = ClauseMotion{item.tags->action, item.tags->sign, lengthBefore, lengthBefore};
    } else if (item.Is(TagCategory::Modifier) && item.tags && motion && motion->sign == 0) {
      motion->sign = DirectionSign(*item.tags);
    } else if (IsLength(item)) {
      if (motion) motion->timed = true;
      lengthBefore = true;
    }
  }
  return motion;
}

// Whether the clause after `before` starts the next step: "zoom in 4 beats, zoom out 4 beats"
// (the same kind the other way, each with its own length), "glitch 1 bar, strobe 1 bar, then
// black out" (in a prompt that is a sequence already, any clause with its own length), "fade in
// over 4 beats, zoom out" (a fade given its own length happens once, then the next clause plays),
// a timed hold, and a hold after a timed action.
bool StartsNextStep(const ClauseMotion& before, const ClauseMotion& after, bool sequence) {
  // "zoom in, hold 2 bars, zoom out": a hold with its length is a step of its own.
  const auto timedHold = [](const ClauseMotion& motion) { return motion.kind == ActionKind::Hold && motion.timed; };
  if (timedHold(before) || timedHold(after)) return true;
  // "2 bars shake, 2 bars glitch": lengths written first count the bars of a sequence.
  if (before.lengthFirst && after.lengthFirst) return true;
  if (!before.timed) return false;
  if (sequence && after.timed) return true;
  // "shake 1 bar, hold": a hold after an action given its length stills the picture after it.
  if (after.kind == ActionKind::Hold) return true;
  const bool fades = before.kind == ActionKind::Fadein || before.kind == ActionKind::Fadeout;
  if (fades && after.kind != before.kind) return true;
  // No direction word is the kind's own direction, as "zoom 4 nhịp" zooms in.
  const auto direction = [](const ClauseMotion& motion) { return motion.sign == 0 ? 1 : motion.sign; };
  return before.kind == after.kind && after.timed && direction(before) != direction(after);
}

// "lắc lư nhẹ rồi sau 4 ô nhịp thì rung mạnh", "sway, then after 4 bars shake": a wait opening a
// step is how long the step before it plays, when that step gives no length of its own.
void MoveOpeningWaits(std::vector<Segment>& segments) {
  for (std::size_t s = 1; s < segments.size(); ++s) {
    Clause& opening = segments[s].clauses.front();
    // The preposition stays an item of its own once its number has taken it.
    const auto wait = std::find_if(opening.begin(), opening.end(), [](const PromptItem& item) {
      return !(item.Is(TagCategory::Preposition) && item.used);
    });
    if (wait == opening.end() || !wait->Is(TagCategory::Number) || wait->prep != PrepKind::After ||
        wait->unit != UnitKind::Beats)
      continue;
    const auto& before = segments[s - 1].clauses;
    const bool timed = std::any_of(before.begin(), before.end(), [](const Clause& clause) {
      return std::any_of(clause.begin(), clause.end(), IsLength);
    });
    if (timed) continue;
    PromptItem length = *wait;
    length.prep = PrepKind::None;
    opening.erase(opening.begin(), wait + 1);
    segments[s - 1].clauses.back().push_back(length);
  }
}

void SplitClausesIntoSteps(std::vector<Segment>& segments) {
  const bool sequence = segments.size() > 1;
  for (std::size_t s = 0; s < segments.size() && segments.size() < kMaxSteps; ++s) {
    auto& clauses = segments[s].clauses;
    for (std::size_t c = 1; c < clauses.size(); ++c) {
      const auto before = MotionOfClause(clauses[c - 1]);
      const auto after = MotionOfClause(clauses[c]);
      if (!before || !after || !StartsNextStep(*before, *after, sequence)) continue;
      Segment next;
      next.clauses.assign(std::make_move_iterator(clauses.begin() + static_cast<std::ptrdiff_t>(c)),
                          std::make_move_iterator(clauses.end()));
      clauses.resize(c);
      segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(s) + 1, std::move(next));
      break;
    }
  }
}

// A word asking to take turns ("alternate", "xen kẽ") typed in a clause with no colour pair.
bool IsAlternationBeyondColours(const Clause& clause, const PromptItem& item) {
  return item.tags && item.tags->alternates && !item.fromIdiom && !FindColourPair(clause);
}

bool AsksToAlternate(const std::vector<Segment>& segments) {
  return std::any_of(segments.begin(), segments.end(), [](const Segment& segment) {
    return std::any_of(segment.clauses.begin(), segment.clauses.end(), [](const Clause& clause) {
      return std::any_of(clause.begin(), clause.end(),
                         [&](const PromptItem& item) { return IsAlternationBeyondColours(clause, item); });
    });
  });
}

// Names the item's words, as typed, among the words not understood (once each, while there is
// room).
void NameAsNotTaken(const PromptItem& item, const std::vector<Token>& tokens, MotionProgram& program) {
  if (program.unknownWords.size() >= kMaxUnknownWords) return;
  std::string raw;
  const auto end = std::min<std::size_t>(static_cast<std::size_t>(item.token + item.tokenCount), tokens.size());
  for (auto t = static_cast<std::size_t>(item.token); t < end; ++t) {
    // A word typed as one ("8x") made several tokens: it shows once.
    if (t > static_cast<std::size_t>(item.token) && tokens[t].rawText == tokens[t - 1].rawText) continue;
    raw += (raw.empty() ? "" : " ") + tokens[t].rawText;
  }
  std::string word = QuotableWord(raw, kMaxUnknownWordBytes * kMaxRunWords);
  if (std::find(program.unknownWords.begin(), program.unknownWords.end(), word) != program.unknownWords.end()) return;
  program.unknownWords.push_back(std::move(word));
  program.unknownHints.emplace_back();
}

// Taking turns is played between two colours side by side ("luân phiên đỏ xanh") and between the
// actions of a single step ("alternate zoom and shake"); anywhere else the word is named as not
// understood, as typed.
void NameUntakenAlternation(const std::vector<Segment>& segments, const std::vector<Token>& tokens,
                            MotionProgram& program) {
  for (const Segment& segment : segments) {
    for (const Clause& clause : segment.clauses) {
      for (const PromptItem& item : clause) {
        if (IsAlternationBeyondColours(clause, item)) NameAsNotTaken(item, tokens, program);
      }
    }
  }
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
  if (noAction && removed.empty() && state.sawLooseModifier && !state.sawRefusal) {
    MotionAction action;
    action.strength = state.looseStrength > 0.0f ? state.looseStrength : (state.sawGentle ? 0.6f : 1.0f);
    const bool synced = state.sawSync || !state.looseSync.empty();
    action.kind = synced ? ActionKind::Zoom : ActionKind::Drift;
    action.sync = synced;
    for (const PromptItem& item : state.looseSync) {
      ApplySync(action, item);
      if (item.tags && item.tags->rate != 0.0f) action.speed = item.tags->rate;  // "nhịp đôi"
    }
    // "one turn", "half a turn": a turn count alone turns the picture.
    if (state.looseTurns && !synced) {
      action.kind = ActionKind::Rotate;
      ApplyNumber(action, *state.looseTurns);
    }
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

MotionProgram Parse(std::string_view text, const MyWords& words) {
  const Lexicon& lexicon = Lexicon::Instance();
  MotionProgram program;
  if (text.size() > kMaxPromptBytes) text = text.substr(0, kMaxPromptBytes);

  std::vector<Token> typed = NormalizePrompt(text);
  std::erase_if(typed, IsCommonTime);
  if (typed.size() > kMaxPromptTokens) typed.resize(kMaxPromptTokens);
  ExpandMyWords(typed, words, kMaxPromptTokens, program.myWordsUsed);
  if (typed.size() > kMaxPromptTokens) typed.resize(kMaxPromptTokens);
  ReadPlainDAsStroke(typed, lexicon);
  CorrectTypos(typed, lexicon, program.corrections);
  std::vector<Token> tokens = ExpandIdioms(typed);
  if (tokens.size() > kMaxPromptTokens) tokens.resize(kMaxPromptTokens);

  const std::vector<PromptItem> items = ReadItems(tokens, lexicon.LooksVietnamese(typed), lexicon, program);
  std::vector<PromptItem> folded = FoldNumbers(items);
  ReadStopsAsStillSteps(folded, tokens);
  SplitTimedActions(folded);
  const float everyStepBeats = TakeEveryStepLength(folded);
  std::vector<Segment> segments = SplitSegments(folded);
  MoveOpeningWaits(segments);
  SplitClausesIntoSteps(segments);
  ContinueElidedSteps(segments);

  BuildState state;
  for (Segment& segment : segments) BuildStep(program, segment, state);
  const bool alternates = AsksToAlternate(segments) && CanAlternate(program);
  if (!alternates) NameUntakenAlternation(segments, tokens, program);
  for (const PromptItem& item : state.untaken) NameAsNotTaken(item, tokens, program);
  ApplyAllModifiers(program, state);
  if (alternates) PlayAlternation(program);
  Finish(program, state);
  if (everyStepBeats > 0.0f && program.steps.size() > 1) {
    for (MotionStep& step : program.steps) step.beats = Clamped(everyStepBeats, 0.0f, 1024.0f, 0.0f);
  }
  ResolveTiming(program);
  return program;
}

}  // namespace

MotionProgram ParsePrompt(std::string_view text) {
  static const MyWords none;
  return ParsePrompt(text, none);
}

MotionProgram ParsePrompt(std::string_view text, const MyWords& words) {
  try {
    return Parse(text, words);
  } catch (...) {
    MotionProgram failed;
    failed.unknownWords.assign(1, "?");
    return failed;
  }
}

}  // namespace quelvo
