#include "prompt/lexicon.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "prompt/normalize_prompt.h"
#include "prompt/phrase_tables.h"

namespace quelvo {
namespace {

constexpr char kNumberSign = '#';
constexpr double kNumberTolerance = 1e-6;

std::vector<std::string> SplitWords(std::string_view phrase) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < phrase.size()) {
    std::size_t end = phrase.find(' ', start);
    if (end == std::string_view::npos) end = phrase.size();
    if (end > start) words.emplace_back(phrase.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The marked words of an accented phrase, or none when it has no accented form or its words do not
// line up with the plain words.
std::vector<std::string> MarkedWords(std::string_view accented, std::size_t wordCount) {
  if (accented.empty()) return {};
  std::vector<std::string> marked = SplitWords(MarkedPhrase(accented));
  if (marked.size() != wordCount) return {};
  return marked;
}

void AddToIndex(PhraseIndex& index, const std::vector<std::string>& words, std::size_t position) {
  if (words.empty()) return;
  const std::string& first = words.front();
  index[first.front() == kNumberSign ? std::string(1, kNumberSign) : first].push_back(position);
}

// Longer phrases first; phrases of equal length keep their table order.
template <typename Entry>
void SortIndex(PhraseIndex& index, const std::vector<Entry>& entries) {
  for (auto& [key, positions] : index)
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].words.size() > entries[b].words.size(); });
}

// Compiles the rows of one table in order, indexes them by first word and sorts the index;
// `meaning` fills in what the row means (tags or expansion).
template <typename Entry, typename Row, typename Meaning>
void CompileRows(std::span<const Row> rows, std::vector<Entry>& entries, PhraseIndex& index, Meaning meaning) {
  entries.reserve(rows.size());
  for (const Row& row : rows) {
    Entry entry;
    entry.words = SplitWords(row.plain);
    entry.markedWords = MarkedWords(row.accented, entry.words.size());
    meaning(entry, row);
    AddToIndex(index, entry.words, entries.size());
    entries.push_back(std::move(entry));
  }
  SortIndex(index, entries);
}

template <typename Entry>
std::optional<std::string_view> MarkedWord(const Entry& entry, std::size_t i) {
  if (entry.markedWords.empty()) return std::nullopt;
  return entry.markedWords[i];
}

// Whether the phrase's words match the tokens from `position` on (the caller checked the length).
template <typename Entry>
bool WordsMatch(const Entry& entry, std::span<const Token> tokens, std::size_t position, bool accentOnly) {
  const bool plainOnly = entry.markedWords.empty();
  for (std::size_t i = 0; i < entry.words.size(); ++i)
    if (!TokenMatchesWord(tokens[position + i], entry.words[i], MarkedWord(entry, i), accentOnly, plainOnly))
      return false;
  return true;
}

bool IsWordAmong(const Token& token, const std::vector<std::string>& words) {
  return token.IsWord() && std::find(words.begin(), words.end(), token.text) != words.end();
}

// Remembers every word of a phrase with its written form; a word first seen only in accent-only
// rows takes the written form of a later row that reads it without diacritics.
void AddKnownWords(Lexicon& lexicon, const std::vector<std::string>& words, const std::vector<std::string>& written,
                   bool accentOnly, std::unordered_set<std::string>& fromAccentOnly) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty() || word.front() == kNumberSign) continue;
    const std::string& shown = i < written.size() ? written[i] : word;
    const auto [at, added] = lexicon.knownWords.emplace(word, shown);
    std::vector<std::string>& forms = lexicon.writtenForms[word];
    if (std::find(forms.begin(), forms.end(), shown) == forms.end()) forms.push_back(shown);
    if (added && accentOnly) fromAccentOnly.insert(word);
    if (!added && !accentOnly && fromAccentOnly.erase(word) > 0) at->second = shown;
  }
}

void CollectKnownWords(Lexicon& lexicon, std::span<const LexiconRow> rows) {
  std::unordered_set<std::string> fromAccentOnly;
  const auto remember = [&](std::string_view plain, std::string_view accented, bool accentOnly) {
    if (IsMarkerWord(plain)) return;
    const std::vector<std::string> words = SplitWords(plain);
    std::vector<std::string> written = accented.empty() ? words : SplitWords(accented);
    if (written.size() != words.size()) written = words;
    AddKnownWords(lexicon, words, written, accentOnly, fromAccentOnly);
    if (accented.empty()) lexicon.plainPhraseWords.insert(words.begin(), words.end());
    if (!accented.empty()) lexicon.vietnamesePhraseWords.insert(words.begin(), words.end());
    lexicon.knownPhrases.emplace_back(plain, accented.empty() ? plain : accented);
  };
  for (const LexiconRow& row : rows)
    remember(row.plain, row.accented, row.tags.find("acconly") != std::string_view::npos);
  for (const IdiomRow& row : IdiomTable()) remember(row.plain, row.accented, false);
}

// The words a row alone reads as carrying nothing, and as nothing else. Fillers are kept as typed
// (marked text): "nhé" carries nothing, while "nhe" may be nhẹ.
void CollectFillerWords(Lexicon& lexicon) {
  std::unordered_set<std::string> meaningful;
  for (const LexiconEntry& entry : lexicon.entries) {
    if (entry.words.size() != 1) continue;
    const std::string& marked = entry.markedWords.empty() ? entry.words[0] : entry.markedWords[0];
    if (entry.tags.category == TagCategory::Stop) {
      lexicon.fillerWords.insert(marked);
      continue;
    }
    if (!entry.tags.accentOnly || entry.markedWords.empty()) meaningful.insert(entry.words[0]);
    meaningful.insert(marked);
  }
  std::erase_if(lexicon.fillerWords, [&](const std::string& word) { return meaningful.contains(word); });
}

}  // namespace

bool IsMarkerWord(std::string_view word) { return word.starts_with(kMarkerPrefix); }

bool TokenMatchesWord(const Token& token, std::string_view word, std::optional<std::string_view> marked,
                      bool accentOnly, bool plainOnly) {
  if (!word.empty() && word.front() == kNumberSign) {
    if (!token.IsNumber()) return false;
    if (word.size() == 1) return true;
    double value = 0.0;
    const std::string_view digits = word.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    return std::fabs(token.value - value) < kNumberTolerance && token.unit == UnitKind::None;
  }
  if (!token.IsWord() || token.text != word) return false;
  if (plainOnly) return !token.HasDiacritics();
  if (!marked) return true;
  if (!token.HasDiacritics()) return !(accentOnly && *marked != word);
  return token.markedText == *marked;
}

Lexicon Lexicon::Build() {
  Lexicon lexicon;
  CompileRows(LexiconTable(), lexicon.entries, lexicon.entryIndex,
              [](LexiconEntry& entry, const LexiconRow& row) { entry.tags = ParseTags(row.tags); });
  CompileRows(IdiomTable(), lexicon.idioms, lexicon.idiomIndex,
              [](IdiomEntry& idiom, const IdiomRow& row) { idiom.expansion = NormalizePrompt(row.expansion); });
  for (const LexiconEntry& entry : lexicon.entries) {
    if (entry.tags.category != TagCategory::Number || entry.words.empty()) continue;
    (entry.tags.accentOnly ? lexicon.accentOnlyNumberWords : lexicon.numberWords).insert(entry.words.back());
    // Accent-only number words ("đôi", "tư") are other words more often than beat numbers.
    if (!entry.tags.accentOnly && entry.tags.number >= 1.0 && entry.tags.number == std::floor(entry.tags.number) &&
        entry.words.size() == 1)
      lexicon.wholeNumberWords.insert(entry.words.back());
    if (!entry.tags.accentOnly && !entry.tags.needsNumberBefore) lexicon.leadingNumberWords.insert(entry.words.front());
  }
  CollectKnownWords(lexicon, LexiconTable());
  CollectFillerWords(lexicon);
  for (const LexiconEntry& entry : lexicon.entries)
    lexicon.markedWords.insert(entry.markedWords.begin(), entry.markedWords.end());
  for (const IdiomEntry& idiom : lexicon.idioms)
    lexicon.markedWords.insert(idiom.markedWords.begin(), idiom.markedWords.end());
  return lexicon;
}

const Lexicon& Lexicon::Instance() {
  // A block-scope static is initialised exactly once even when first reached from several threads
  // at the same time; if the build throws, the next call tries again.
  static const Lexicon lexicon = Build();
  return lexicon;
}

bool Lexicon::IsNumberWord(const Token& token) const {
  if (!token.IsWord()) return false;
  return numberWords.contains(token.text) || (token.HasDiacritics() && accentOnlyNumberWords.contains(token.text));
}

bool Lexicon::TakesNumberBefore(std::span<const Token> tokens, std::size_t position) const {
  if (!tokens[position].IsWord()) return false;
  const auto found = entryIndex.find(tokens[position].text);
  if (found == entryIndex.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(), [&](std::size_t e) {
    const LexiconEntry& entry = entries[e];
    return (entry.tags.needsNumberBefore || entry.tags.category == TagCategory::Unit) &&
           entry.words.size() <= tokens.size() - position && WordsMatch(entry, tokens, position, entry.tags.accentOnly);
  });
}

bool Lexicon::StartsNumberWords(const Token& token) const {
  return token.IsWord() && leadingNumberWords.contains(token.text);
}

bool Lexicon::IsWholeNumberWord(const Token& token) const {
  return IsNumberWord(token) && wholeNumberWords.contains(token.text);
}

bool Lexicon::LooksVietnamese(std::span<const Token> tokens) const {
  return std::any_of(tokens.begin(), tokens.end(), [this](const Token& token) {
    if (!token.IsWord() || fillerWords.contains(token.markedText)) return false;
    if (token.HasDiacritics()) return true;
    const auto known = knownWords.find(token.text);
    return known != knownWords.end() && known->second != known->first && !plainPhraseWords.contains(token.text);
  });
}

std::optional<LexiconMatch> Lexicon::Match(std::span<const Token> tokens, std::size_t position, std::size_t maxWords,
                                           bool vietnamesePrompt) const {
  if (position >= tokens.size()) return std::nullopt;
  const Token& first = tokens[position];
  if (first.IsSeparator()) return std::nullopt;
  if (IsMarkerWord(first.text) && !first.fromIdiom) return std::nullopt;
  const auto found = entryIndex.find(first.IsNumber() ? std::string(1, kNumberSign) : first.text);
  if (found == entryIndex.end()) return std::nullopt;

  const std::size_t n = tokens.size();
  for (std::size_t e : found->second) {
    const LexiconEntry& entry = entries[e];
    const TagSet& tags = entry.tags;
    const std::size_t k = entry.words.size();
    if (k > maxWords || k > n - position || !WordsMatch(entry, tokens, position, tags.accentOnly)) continue;
    const std::size_t after = position + k;
    if (tags.needsNumberBefore &&
        (position == 0 || !(tokens[position - 1].IsNumber() || IsNumberWord(tokens[position - 1]))))
      continue;
    // A beat number is whole ("nhịp 2"); a length may be any number ("trong nửa ô nhịp"). A number
    // typed with its unit ("45°") is no beat's number.
    const auto numberAfter = [&](const Token& t) {
      if (tags.category != TagCategory::BeatIndex) return t.IsNumber() || StartsNumberWords(t);
      return t.IsNumber() ? t.unit == UnitKind::None : IsWholeNumberWord(t);
    };
    if (tags.needsNumberAfter && (after >= n || !numberAfter(tokens[after]))) continue;
    // "on beat 120bpm", "theo nhịp 4 ô nhịp": a number with a unit after it is not a beat's number.
    if (tags.category == TagCategory::BeatIndex && after + 1 < n && TakesNumberBefore(tokens, after + 1)) continue;
    if (tags.needsVietnamese && !vietnamesePrompt) continue;
    if (!tags.nextWords.empty() && (after >= n || !IsWordAmong(tokens[after], tags.nextWords))) continue;
    if (after < n && IsWordAmong(tokens[after], tags.notNextWords)) continue;
    const bool typedWithDiacritics = std::any_of(tokens.begin() + position, tokens.begin() + after,
                                                 [](const Token& t) { return t.HasDiacritics(); });
    if (!typedWithDiacritics) {
      // The context words only choose among readings of a phrase typed without diacritics.
      if (!tags.flatPrev.empty() && (position == 0 || !IsWordAmong(tokens[position - 1], tags.flatPrev))) continue;
      if (!tags.flatNext.empty() && (after >= n || !IsWordAmong(tokens[after], tags.flatNext))) continue;
      if (after < n && IsWordAmong(tokens[after], tags.flatNotNext)) continue;
    }
    return LexiconMatch{e, k};
  }
  return std::nullopt;
}

std::vector<Token> ExpandIdioms(std::span<const Token> tokens) {
  const Lexicon& lexicon = Lexicon::Instance();
  const std::size_t n = tokens.size();
  std::vector<Token> out;
  out.reserve(n);
  std::size_t b = 0;
  // The words after "hiện chữ", "show the text" are the text asked for ("happy new year", "DROP"),
  // not styles, up to the end of the clause.
  bool quoting = false;
  while (b < n) {
    const IdiomEntry* fitting = nullptr;
    if (tokens[b].IsSeparator()) quoting = false;
    if (!quoting && tokens[b].IsWord()) {
      const auto found = lexicon.idiomIndex.find(tokens[b].text);
      if (found != lexicon.idiomIndex.end())
        for (std::size_t d : found->second) {
          const IdiomEntry& idiom = lexicon.idioms[d];
          if (idiom.words.size() <= n - b && WordsMatch(idiom, tokens, b, false)) {
            fitting = &idiom;
            break;
          }
        }
    }
    if (fitting) {
      for (const Token& expanded : fitting->expansion) {
        out.push_back(expanded);
        out.back().rawText = tokens[b].rawText;
        out.back().fromIdiom = true;
      }
      b += fitting->words.size();
    } else {
      if (const auto match = lexicon.Match(tokens, b)) {
        const TagSet& tags = lexicon.entries[match->entry].tags;
        quoting = quoting || (tags.category == TagCategory::Refusal && tags.refusal == Refusal::Text);
      }
      out.push_back(tokens[b]);
      ++b;
    }
    if (out.size() > kMaxExpandedTokens) break;
  }
  return out;
}

}  // namespace quelvo
