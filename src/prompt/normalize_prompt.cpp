#include "prompt/normalize_prompt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <system_error>

#include "prompt/char_class.h"
#include "prompt/hex_colour.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

// Pending characters other than letters and digits. A decimal point or fraction slash only
// enters a word between two digits; the percent and degree markers always end the word.
constexpr char kDecimalPoint = '.';
constexpr char kFractionSlash = '/';
constexpr char kPercentMarker = '%';
constexpr char kDegreeMarker = '\x01';
constexpr double kMaxNumber = 1000000.0;
// The mark characters of đ's stroke and of the five Vietnamese tones.
constexpr char kStrokeMark[] = "-";
constexpr std::string_view kToneMarks = "`'~?.";
bool IsToneMark(char mark) { return kToneMarks.find(mark) != std::string_view::npos; }

// Letters written right after a number that keep it a single word: 3d, 2.5d, 8bit, 4th, 4k, 1080p.
constexpr std::array<std::string_view, 8> kSuffixWords = {"d", "bit", "th", "st", "nd", "rd", "k", "p"};
constexpr std::array<std::string_view, 4> kSecondsWords = {"s", "sec", "secs", "giay"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }
template <std::size_t N>
bool IsOneOf(std::string_view s, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Value of a run of digits with at most one decimal point, clamped to 1000000; nothing when the
// text is not such a run.
std::optional<double> NumberStringValue(std::string_view s) {
  int digits = 0;
  int points = 0;
  bool nonZeroWhole = false;
  for (char c : s) {
    if (IsDigit(c)) {
      ++digits;
      if (points == 0 && c != '0') nonZeroWhole = true;
    } else if (c == kDecimalPoint) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) return nonZeroWhole ? kMaxNumber : 0.0;
  return std::min(value, kMaxNumber);
}

struct PendingChar {
  char base;
  std::string marks;  // kept sorted by character code
};

class Scanner {
 public:
  explicit Scanner(std::vector<Token>& out) : out_(out) {}

  bool LastIsDigit() const { return !word_.empty() && IsDigit(word_.back().base); }

  void AppendChar(char base, std::string_view marks, std::string_view bytes) {
    word_.push_back({base, std::string(marks)});
    raw_.append(bytes);
  }

  void AddMark(char mark, std::string_view bytes) {
    raw_.append(bytes);
    if (word_.empty() || mark == 0) return;
    std::string& marks = word_.back().marks;
    marks.insert(std::upper_bound(marks.begin(), marks.end(), mark), mark);
  }

  // A sequence break absorbs a clause break next to it, never the reverse.
  void Separator(char c) {
    EndWord();
    if (!out_.empty() && out_.back().IsSeparator()) {
      if (c == kSequenceBreak) out_.back().separator = kSequenceBreak;
      return;
    }
    Token token;
    token.kind = TokenKind::Separator;
    token.text.assign(1, c);
    token.markedText = token.text;
    token.separator = c;
    out_.push_back(std::move(token));
  }

  void EndWord() {
    if (!word_.empty()) ApplyWordRules();
    word_.clear();
    raw_.clear();
    hashed_ = false;
  }

  // "&" reads as the word "and": "zoom in & out" goes in and out, as typed in words.
  void Ampersand(std::string_view bytes) {
    EndWord();
    raw_.assign(bytes);
    PushWord("and", "and");
    raw_.clear();
  }

  // The next word was typed right after a "#".
  void StartAfterHash() { hashed_ = true; }

 private:
  // The pending characters [from, to) each followed by its marks.
  std::string Marked(std::size_t from, std::size_t to) const {
    std::string marked;
    for (std::size_t i = from; i < to; ++i) {
      marked += word_[i].base;
      marked += word_[i].marks;
    }
    return marked;
  }

  void PushNumber(double value, UnitKind unit, bool isFraction = false) {
    Token token;
    token.kind = TokenKind::Number;
    token.text = "#";
    token.markedText = "#";
    token.rawText = raw_;
    token.value = value;
    token.unit = unit;
    token.isFraction = isFraction;
    out_.push_back(std::move(token));
  }

  void PushWord(std::string text, std::string markedText) {
    Token token;
    token.kind = TokenKind::Word;
    token.text = std::move(text);
    token.markedText = std::move(markedText);
    token.rawText = raw_;
    out_.push_back(std::move(token));
  }

  // "ddi" is đi: a Vietnamese word opens with đ typed as two d's, and no other word opens so.
  void ReadDoubledDAsStroke() {
    if (word_.size() < 3 || word_[0].base != 'd' || word_[1].base != 'd' || word_[2].base == 'd') return;
    if (!word_[0].marks.empty() || !word_[1].marks.empty()) return;
    word_.erase(word_.begin() + 1);
    word_[0].marks = kStrokeMark;
  }

  // A tone over an open "oa", "oe" or "uy" sits on its first vowel whichever way it was typed:
  // "hoà" and "hòa", "thuý" and "thúy" are one word. "quý" keeps its tone, as the u belongs to the q.
  void PlaceToneOnFirstOfPair() {
    const std::size_t n = word_.size();
    if (n < 2) return;
    PendingChar& first = word_[n - 2];
    PendingChar& second = word_[n - 1];
    const bool pair =
        (first.base == 'o' && (second.base == 'a' || second.base == 'e')) || (first.base == 'u' && second.base == 'y');
    if (!pair || (n >= 3 && (word_[n - 3].base == 'q' || word_[n - 3].base == 'g'))) return;
    const auto tone = std::find_if(second.marks.begin(), second.marks.end(), IsToneMark);
    if (tone == second.marks.end() || std::any_of(first.marks.begin(), first.marks.end(), IsToneMark)) return;
    const char mark = *tone;
    second.marks.erase(tone);
    first.marks.insert(std::upper_bound(first.marks.begin(), first.marks.end(), mark), mark);
  }

  void ApplyWordRules() {
    ReadDoubledDAsStroke();
    PlaceToneOnFirstOfPair();
    std::string word;
    word.reserve(word_.size());
    for (const PendingChar& c : word_) word += c.base;
    const std::size_t n = word.size();

    // "#ff0066" stays one word, its "#" kept, to be read as a colour.
    if (hashed_ && IsHexColourDigits(word))
      return PushWord(std::string(kHexColourSign) + word, std::string(kHexColourSign) + word);

    if (auto value = NumberStringValue(word)) {
      PushNumber(*value, UnitKind::None);
      return;
    }

    // A number written with something right after it.
    std::size_t p = 0;
    while (p < n && (IsDigit(word[p]) || word[p] == kDecimalPoint)) ++p;
    if (p > 0) {
      if (auto value = NumberStringValue(std::string_view(word).substr(0, p))) {
        const std::string_view rest = std::string_view(word).substr(p);
        const double v = *value;
        if (rest.size() == 1 && rest[0] == kPercentMarker) return PushNumber(v, UnitKind::Percent);
        if (rest.size() == 1 && rest[0] == kDegreeMarker) return PushNumber(v, UnitKind::Degrees);
        if (rest == "x") return PushNumber(v, UnitKind::Factor);
        if (IsOneOf(rest, kSecondsWords)) return PushNumber(v, UnitKind::Seconds);
        if (rest[0] == 'x' && IsAllDigits(rest.substr(1))) return PushNumber(v, UnitKind::Count);
        if (rest[0] == kFractionSlash && IsAllDigits(rest.substr(1))) {
          const double denominator = NumberStringValue(rest.substr(1)).value_or(0.0);
          if (denominator > 0.0) return PushNumber(v / denominator, UnitKind::None, true);
        }
        if (IsOneOf(rest, kSuffixWords)) return PushWord(word, Marked(0, n));
        PushNumber(v, UnitKind::None);
        PushWord(std::string(rest), Marked(p, n));
        return;
      }
    }

    // x2, x1.5
    if (word[0] == 'x' && n > 1) {
      if (auto value = NumberStringValue(std::string_view(word).substr(1))) {
        return PushNumber(*value, UnitKind::Factor);
      }
    }

    const auto isSpecial = [](char c) {
      return c == kDecimalPoint || c == kFractionSlash || c == kPercentMarker || c == kDegreeMarker;
    };
    const bool hasSpecial = std::any_of(word.begin(), word.end(), isSpecial);

    // Trailing digits split off a word: lan2 reads as lan 2.
    std::size_t digitsStart = n;
    while (digitsStart > 0 && IsDigit(word[digitsStart - 1])) --digitsStart;
    if (digitsStart > 0 && digitsStart < n && !hasSpecial) {
      PushWord(word.substr(0, digitsStart), Marked(0, digitsStart));
      const double value = NumberStringValue(std::string_view(word).substr(digitsStart)).value_or(0.0);
      return PushNumber(value, UnitKind::None);
    }

    if (n == 1 && word[0] == kPercentMarker) return PushWord("%", "%");
    if (n == 1 && word[0] == kDegreeMarker) return PushWord("deg", "deg");
    std::string text;
    for (char c : word) {
      if (!isSpecial(c)) text += c;
    }
    if (text.empty()) return;
    std::string marked;
    for (const PendingChar& c : word_) {
      if (c.base == kFractionSlash || c.base == kPercentMarker || c.base == kDegreeMarker) continue;
      marked += c.base;
      marked += c.marks;
    }
    PushWord(std::move(text), std::move(marked));
  }

  std::vector<PendingChar> word_;
  std::string raw_;
  bool hashed_ = false;
  std::vector<Token>& out_;
};

}  // namespace

std::vector<Token> NormalizePrompt(std::string_view text) {
  std::vector<Token> out;
  // Prompts average well over four bytes a token; one reservation saves the regrowth copies.
  out.reserve(std::min(text.size() / 4 + 8, kMaxNormalizedTokens + 2));
  Scanner scanner(out);
  const std::size_t n = text.size();
  std::size_t pos = 0;
  while (pos < n) {
    const DecodedCodePoint current = DecodeUtf8(text, pos);
    std::size_t next = pos + current.length;
    const std::string_view bytes = text.substr(pos, current.length);
    const auto nextClass = [&] {
      return next < n ? ClassifyCodePoint(DecodeUtf8(text, next).codePoint) : CharClass::Other;
    };

    switch (ClassifyCodePoint(current.codePoint)) {
      case CharClass::Letter: {
        const FoldedLetter folded = FoldLetter(current.codePoint);
        scanner.AppendChar(folded.base, folded.marks, bytes);
        break;
      }
      case CharClass::Digit:
        scanner.AppendChar(static_cast<char>(current.codePoint), "", bytes);
        break;
      case CharClass::Mark:
        scanner.AddMark(MarkCharacter(current.codePoint), bytes);
        break;
      case CharClass::ClausePunctuation:
        scanner.Separator(kClauseBreak);
        break;
      case CharClass::SequencePunctuation:
      case CharClass::GreaterThan:
        scanner.Separator(kSequenceBreak);
        break;
      case CharClass::FullStop:
      case CharClass::Comma:
        // 1.5 and 1,5 are decimal numbers; elsewhere the stop or comma breaks the clause.
        if (scanner.LastIsDigit() && nextClass() == CharClass::Digit) {
          scanner.AppendChar(kDecimalPoint, "", bytes);
        } else {
          scanner.Separator(kClauseBreak);
        }
        break;
      case CharClass::Slash:
        if (scanner.LastIsDigit() && nextClass() == CharClass::Digit) {
          scanner.AppendChar(kFractionSlash, "", bytes);
        } else {
          scanner.EndWord();
        }
        break;
      case CharClass::Percent:
        scanner.AppendChar(kPercentMarker, "", bytes);
        scanner.EndWord();
        break;
      case CharClass::Degree:
        scanner.AppendChar(kDegreeMarker, "", bytes);
        scanner.EndWord();
        break;
      case CharClass::Ampersand:
        scanner.Ampersand(bytes);
        break;
      case CharClass::Dash:
      case CharClass::Equals:
        // ->, —> and => are arrows; a dash is never a minus sign.
        if (nextClass() == CharClass::GreaterThan) {
          scanner.Separator(kSequenceBreak);
          next += 1;
        } else {
          scanner.EndWord();
        }
        break;
      case CharClass::Other:
        scanner.EndWord();
        // "<3" is a heart, not a number.
        if (current.codePoint == '<' && next < n && text[next] == '3' && (next + 1 >= n || !IsDigit(text[next + 1]))) {
          next += 1;
          break;
        }
        if (current.codePoint == static_cast<char32_t>(kHexColourSign[0])) scanner.StartAfterHash();
        break;
    }
    pos = next;
    if (out.size() >= kMaxNormalizedTokens) break;
  }
  scanner.EndWord();
  // One character can end a word that makes two tokens and add a separator after them, so the
  // scan may stop a little past the cap.
  if (out.size() > kMaxNormalizedTokens) out.resize(kMaxNormalizedTokens);

  while (!out.empty() && out.back().IsSeparator()) out.pop_back();
  std::size_t leading = 0;
  while (leading < out.size() && out[leading].IsSeparator()) ++leading;
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(leading));
  return out;
}

std::string MarkedPhrase(std::string_view text) {
  std::string phrase;
  for (const Token& token : NormalizePrompt(text)) {
    if (token.IsSeparator()) continue;
    if (!phrase.empty()) phrase += ' ';
    phrase += token.markedText;
  }
  return phrase;
}

}  // namespace quelvo
