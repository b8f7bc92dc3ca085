/*
 * Compiles a VJ's own definitions, "phrase = expansion" one per line or ";"-separated, and
 * rewrites typed tokens with them. CompileMyWords cuts the text into pieces and numbers them.
 * Compiler::Line keeps or refuses each piece, recording refused ones with a reason. Finish then
 * sorts the first-word index longest phrase first, which DefinitionAt relies on. ExpandMyWords
 * walks the typed tokens, replaces each matched phrase with its expansion set off by clause
 * breaks, and lists every phrase it used.
 */
#include "prompt/my_words.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "prompt/normalize_prompt.h"
#include "prompt/parse_prompt.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

// Line ends (\n, \r\n or a lone \r) and ";" end a definition.
constexpr std::string_view kDefinitionBreaks = "\n\r;";
constexpr std::string_view kBlank = " \t\r\v\f";
constexpr char kNumberKey = '#';
constexpr double kNumberTolerance = 1e-6;

// An all-blank piece gives an empty view; line breaks need not be trimmed since pieces are already
// cut at them.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The phrase as the VJ wrote it, with every run of blanks made one space.
std::string WrittenPhrase(std::string_view side) {
  std::string written;
  for (const char c : side) {
    const bool blank = kBlank.find(c) != std::string_view::npos;
    if (!blank) {
      written += c;
    } else if (!written.empty() && written.back() != ' ') {
      written += ' ';
    }
  }
  return written;
}

// Every number shares the key "#", so a phrase starting with a number is looked up under any typed
// number and its value is checked later by TypedMatches.
std::string IndexKey(const Token& token) { return token.IsNumber() ? std::string(1, kNumberKey) : token.text; }

bool SameToken(const Token& a, const Token& b) {
  return a.kind == b.kind && a.text == b.text && a.markedText == b.markedText && a.value == b.value && a.unit == b.unit;
}

bool SamePhrase(const std::vector<Token>& a, const std::vector<Token>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameToken);
}

// A typed token against one token of a phrase: a number by its value and unit; a word as any
// vocabulary word is matched, its diacritics needed only where the VJ wrote them and then only
// when some are typed ("bão" is read from "bao" and "bão", not from "báo").
bool TypedMatches(const Token& typed, const Token& phrase) {
  // Value must agree within 1e-6 and the unit must be the same: a typed number with a unit never
  // matches a phrase number without one.
  if (phrase.IsNumber()) {
    return typed.IsNumber() && std::fabs(typed.value - phrase.value) < kNumberTolerance && typed.unit == phrase.unit;
  }
  // A phrase word written without diacritics matches the same letters typed with any diacritics or
  // none.
  const std::optional<std::string_view> marked =
      phrase.HasDiacritics() ? std::optional<std::string_view>(phrase.markedText) : std::nullopt;
  return TokenMatchesWord(typed, phrase.text, marked, false, false);
}

bool PhraseMatchesAt(const MyWordsDefinition& definition, std::span<const Token> tokens, std::size_t position) {
  const std::vector<Token>& phrase = definition.phrase;
  // This guard keeps position + i inside tokens; callers pass position below tokens.size(), so the
  // subtraction cannot wrap.
  if (phrase.size() > tokens.size() - position) return false;
  for (std::size_t i = 0; i < phrase.size(); ++i)
    if (!TypedMatches(tokens[position + i], phrase[i])) return false;
  return true;
}

// Returns the first definition under the key that fits, which after Finish is the longest. `which`
// is its position, shared with meanings.
const MyWordsDefinition* DefinitionAt(const MyWords& words, std::span<const Token> tokens, std::size_t position,
                                      std::size_t& which) {
  const Token& first = tokens[position];
  if (first.IsSeparator()) return nullptr;
  const auto found = words.index.find(IndexKey(first));
  if (found == words.index.end()) return nullptr;
  for (const std::size_t d : found->second) {
    if (PhraseMatchesAt(words.definitions[d], tokens, position)) {
      which = d;
      return &words.definitions[d];
    }
  }
  return nullptr;
}

Token ClauseBreak() {
  Token token;
  token.kind = TokenKind::Separator;
  token.text.assign(1, kClauseBreak);
  token.markedText = token.text;
  token.separator = kClauseBreak;
  return token;
}

class Compiler {
 public:
  explicit Compiler(MyWords& words) : words_(words) {}

  // The checks run in this order, so a piece past the byte limit is refused as PastBytes whatever
  // else is wrong with it. A repeated phrase is refused before the count limit is checked; the
  // first definition stays, and the repeat names its line.
  void Line(std::string_view piece, std::uint32_t line, bool pastBytes) {
    if (pastBytes) return Leave(line, UnusedReason::PastBytes);
    if (ShortestUtf8(piece) != piece) return Leave(line, UnusedReason::NotUtf8);
    // Only the first "=" splits, so any later "=" belongs to the expansion.
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) return Leave(line, UnusedReason::NoEquals);
    const std::string_view left = Trimmed(piece.substr(0, equals));
    const std::string_view right = Trimmed(piece.substr(equals + 1));

    MyWordsDefinition definition;
    definition.phrase = NormalizePrompt(left);
    if (definition.phrase.empty()) return Leave(line, UnusedReason::NothingBefore);
    if (std::any_of(definition.phrase.begin(), definition.phrase.end(), [](const Token& t) { return t.IsSeparator(); }))
      return Leave(line, UnusedReason::Punctuation);
    if (definition.phrase.size() > kMaxMyWordsPhraseWords) return Leave(line, UnusedReason::TooManyWords);
    definition.expansion = NormalizePrompt(right);
    if (definition.expansion.empty()) return Leave(line, UnusedReason::NothingAfter);
    for (std::size_t d = 0; d < words_.definitions.size(); ++d) {
      if (SamePhrase(words_.definitions[d].phrase, definition.phrase))
        return Leave(line, UnusedReason::SameWords, lines_[d]);
    }
    if (words_.definitions.size() >= kMaxMyWordsDefinitions) return Leave(line, UnusedReason::PastCount);

    // The new definition's position is taken before the push, keeping definitions, meanings and
    // lines_ aligned entry by entry.
    words_.index[IndexKey(definition.phrase.front())].push_back(words_.definitions.size());
    words_.meanings.push_back({WrittenPhrase(left), ParsePrompt(right)});
    words_.definitions.push_back(std::move(definition));
    lines_.push_back(line);
  }

  // Must run after the last Line. Stable sort puts longer phrases first, and equal lengths keep
  // their line order.
  void Finish() {
    for (auto& [key, positions] : words_.index)
      std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return words_.definitions[a].phrase.size() > words_.definitions[b].phrase.size();
      });
  }

 private:
  // Every refused piece is counted, but only the first kListedUnusedLines are listed; sameAs stays
  // 0 unless a repeat names an earlier line.
  void Leave(std::uint32_t line, UnusedReason reason, std::uint32_t sameAs = 0) {
    ++words_.unusedCount;
    if (words_.unused.size() < kListedUnusedLines) words_.unused.push_back({line, reason, sameAs});
  }

  MyWords& words_;
  std::vector<std::uint32_t> lines_;  // the line of each definition
};

}  // namespace

MyWords CompileMyWords(std::string_view text) {
  MyWords words;
  Compiler compiler(words);
  std::uint32_t line = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find_first_of(kDefinitionBreaks, start);
    if (end == std::string_view::npos) end = text.size();
    ++line;
    const std::string_view piece = Trimmed(text.substr(start, end - start));
    if (!piece.empty()) compiler.Line(piece, line, end > kMaxMyWordsBytes);
    // "\r\n" is stepped over as one break, so it does not add an empty line.
    const bool windowsLineEnd = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (windowsLineEnd ? 2 : 1);
  }
  compiler.Finish();
  return words;
}

void ExpandMyWords(std::vector<Token>& tokens, const MyWords& words, std::size_t maxTokens,
                   std::vector<std::string>& used) {
  if (words.definitions.empty()) return;
  const std::size_t n = tokens.size();
  std::size_t which = 0;
  std::size_t b = 0;
  while (b < n && DefinitionAt(words, tokens, b, which) == nullptr) ++b;
  // When nothing matches, the tokens are left untouched and nothing is allocated.
  if (b == n) return;  // nothing to rewrite: the typed tokens stay where they are

  std::vector<Token> out;
  out.reserve(std::max(n, maxTokens) + 1);
  out.insert(out.end(), std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.begin() + b));
  // The check runs before each step, so the output can pass maxTokens by one expansion and two
  // breaks. Typed tokens not yet reached are dropped.
  while (b < n && out.size() <= maxTokens) {
    const MyWordsDefinition* definition = DefinitionAt(words, tokens, b, which);
    if (definition == nullptr) {
      out.push_back(std::move(tokens[b++]));
      continue;
    }
    // Clause breaks around the expansion keep its words out of the neighbouring clauses. None is
    // added at the start, at the end, or next to a separator already there.
    if (!out.empty() && !out.back().IsSeparator()) out.push_back(ClauseBreak());
    out.insert(out.end(), definition->expansion.begin(), definition->expansion.end());
    b += definition->phrase.size();
    if (b < n && !tokens[b].IsSeparator()) out.push_back(ClauseBreak());
    const std::string& phrase = words.meanings[which].phrase;
    // Each phrase is listed once, in order of first use.
    if (std::find(used.begin(), used.end(), phrase) == used.end()) used.push_back(phrase);
  }
  tokens = std::move(out);
}

}  // namespace quelvo
