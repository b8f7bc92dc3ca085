#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "prompt/tag_set.h"
#include "prompt/token.h"

namespace quelvo {

// Idiom expansion stops once its output holds more than this many tokens.
inline constexpr std::size_t kMaxExpandedTokens = 6000;

// One compiled lexicon row.
struct LexiconEntry {
  // The plain phrase split at spaces; "#" stands for any Number, "#N" for the Number N without unit.
  std::vector<std::string> words;
  // The marked form of the accented phrase, word by word; empty when the row has none (then only
  // words typed without diacritics match).
  std::vector<std::string> markedWords;
  TagSet tags;
};

// One compiled idiom: the phrase and the tokens it is rewritten into.
struct IdiomEntry {
  std::vector<std::string> words;
  std::vector<std::string> markedWords;
  std::vector<Token> expansion;
};

// A phrase found at a position of a token list: which entry, and how many tokens it covers.
struct LexiconMatch {
  std::size_t entry = 0;
  std::size_t wordCount = 0;
};

// First-word index: the positions of all entries that begin with a word (or with a number, under
// "#"), most words first, equal lengths in table order.
using PhraseIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

// The compiled vocabulary. Built once per process and only read afterwards.
struct Lexicon {
  std::vector<LexiconEntry> entries;
  PhraseIndex entryIndex;
  std::vector<IdiomEntry> idioms;
  PhraseIndex idiomIndex;
  // The words that end a number phrase ("một", "half a"): a unit after them counts as after a
  // number. Those of accent-only rows count only when typed with their diacritics.
  std::unordered_set<std::string> numberWords;
  std::unordered_set<std::string> accentOnlyNumberWords;
  // Every word of every phrase and idiom, with the way the vocabulary writes it (accented where
  // a row that does not need diacritics has them).
  std::unordered_map<std::string, std::string> knownWords;
  // Every way the vocabulary writes each of those words ("manh": "mảnh", "mạnh"), for showing a
  // correction as the word that was meant.
  std::unordered_map<std::string, std::vector<std::string>> writtenForms;
  // The words of phrases that have no diacritics at all (English and shared words such as "zoom").
  std::unordered_set<std::string> plainPhraseWords;
  // The words of phrases that have a Vietnamese form, however else they are used ("nhanh" of
  // "nhanh hơn"): such a word typed plain is still a Vietnamese word.
  std::unordered_set<std::string> vietnamesePhraseWords;
  // The number words that stand for a whole number ("hai", "four"), which can name a beat.
  std::unordered_set<std::string> wholeNumberWords;
  // The first words of the number phrases ("hai", "nửa", "half a"), but for those that need
  // their diacritics ("đôi").
  std::unordered_set<std::string> leadingNumberWords;
  // The marked text of every word the vocabulary writes with diacritics ("d-en", "nhi.p").
  std::unordered_set<std::string> markedWords;
  // The words that carry nothing wherever they stand ("nhé", "giùm", "cho mình"): typed around an
  // English prompt they do not make it Vietnamese.
  std::unordered_set<std::string> fillerWords;
  // Every phrase and idiom, plain and as written, for suggestions.
  std::vector<std::pair<std::string, std::string>> knownPhrases;

  // The process-wide lexicon, built on first use. Concurrent first callers wait for one build; a
  // build that throws leaves nothing behind and the next call builds again.
  static const Lexicon& Instance();

  // Compiles the phrase and idiom tables.
  static Lexicon Build();

  // The phrase that matches at `position`, longest first; nothing at a Separator, past the end or
  // where no phrase fits.
  // With `maxWords`, only phrases of at most that many words are tried. `vietnamesePrompt` says
  // whether the rest of the prompt is Vietnamese (see LooksVietnamese), for the phrases that
  // read so only then.
  std::optional<LexiconMatch> Match(std::span<const Token> tokens, std::size_t position,
                                    std::size_t maxWords = SIZE_MAX, bool vietnamesePrompt = false) const;

  // Whether a unit or a phrase that wants a number before it ("bars", "ô nhịp", "bpm") starts at
  // `position`.
  bool TakesNumberBefore(std::span<const Token> tokens, std::size_t position) const;
  // Whether a word is a number word ("hai", "half a"): a unit after it counts as after a number.
  bool IsNumberWord(const Token& token) const;
  // ... and one that stands for a whole number, as a beat number after "nhịp" does.
  bool IsWholeNumberWord(const Token& token) const;
  // True for a word that opens a number phrase, as a phrase needing a number after it wants:
  // "trong hai ô nhịp", "trong nửa ô nhịp", "for half a bar".
  bool StartsNumberWords(const Token& token) const;

  // Whether a prompt is Vietnamese: some word typed with diacritics, or a word the vocabulary
  // writes with them and no phrase without diacritics holds ("cham" is chậm; "no" is English too).
  // Filler words count for neither.
  bool LooksVietnamese(std::span<const Token> tokens) const;
};

// Words the phrase tables keep for themselves ("xxdropcue", "xxdownbeat"): an idiom writes them to
// carry what it means, and a VJ typing one gets it read back as not understood.
inline constexpr std::string_view kMarkerPrefix = "xx";
bool IsMarkerWord(std::string_view word);

// Whether one token matches one phrase word. `marked` is the marked form of that word in the
// phrase's accented spelling, if there is one. An accent-only phrase whose word carries diacritics
// needs them typed; a plain-only phrase matches only words typed without diacritics.
bool TokenMatchesWord(const Token& token, std::string_view word, std::optional<std::string_view> marked,
                      bool accentOnly, bool plainOnly);

// Rewrites every idiom of the list into its plain prompt words, in one pass (expanded words are not
// searched again). Expanded tokens carry the raw text of the idiom's first typed word. Stops once
// the output holds more than kMaxExpandedTokens tokens.
std::vector<Token> ExpandIdioms(std::span<const Token> tokens);

}  // namespace quelvo
