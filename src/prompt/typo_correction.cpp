#include "prompt/typo_correction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace quelvo {
namespace {

constexpr std::size_t kMinGuessLetters = 4;
constexpr std::size_t kMinSuggestLetters = 5;
constexpr std::size_t kMaxSuggestEdits = 2;

// Telex keys that mark a vowel or a đ, and the letter they leave behind.
struct TelexPair {
  std::string_view typed;
  std::string_view letter;
};
constexpr std::array<TelexPair, 7> kTelexPairs = {{
    {"aa", "a"},
    {"aw", "a"},
    {"ee", "e"},
    {"oo", "o"},
    {"ow", "o"},
    {"uw", "u"},
    {"dd", "d"},
}};
// Telex tone keys, typed after the syllable.
constexpr std::string_view kTelexTones = "sfrxj";
// The letters no Vietnamese syllable ends in but a Telex key left behind does.
constexpr std::string_view kTelexKeysEnding = "sfrxjw";

bool Known(std::string_view word, const Lexicon& lexicon) { return lexicon.knownWords.contains(std::string(word)); }

// Short words slip too, but a one-letter guess among three-letter words is anyone's guess: only
// these slips, common enough to be typed mid-set, are read as the word.
struct ShortSlip {
  std::string_view typed;
  std::string_view meant;
};
constexpr std::array<ShortSlip, 7> kShortSlips = {{{"teh", "the"},
                                                   {"hte", "the"},
                                                   {"adn", "and"},
                                                   {"nad", "and"},
                                                   {"shak", "shake"},
                                                   {"zom", "zoom"},
                                                   {"rug", "rung"}}};

// A reading is a word of two letters or more: "aaaa" is no stretched "a".
bool KnownReading(std::string_view reading, std::string_view word, const Lexicon& lexicon) {
  return reading.size() >= 2 && reading != word && Known(reading, lexicon);
}

// Runs of one letter longer than `keep` cut down to `keep` letters.
std::string CollapseRuns(std::string_view word, std::size_t keep) {
  std::string out;
  for (std::size_t i = 0; i < word.size();) {
    std::size_t j = i;
    while (j < word.size() && word[j] == word[i]) ++j;
    out.append(std::min(j - i, keep), word[i]);
    i = j;
  }
  return out;
}

std::string WithoutTelexKeys(std::string_view word) {
  std::string out(word);
  if (out.size() > 2 && kTelexTones.find(out.back()) != std::string_view::npos) out.pop_back();
  for (const TelexPair& pair : kTelexPairs) {
    for (std::size_t at = out.find(pair.typed); at != std::string::npos; at = out.find(pair.typed, at + 1)) {
      out.replace(at, pair.typed.size(), pair.letter);
    }
  }
  return out;
}

// Telex keys typed anywhere after the first vowel, as Telex allows ("lacws", "lawsc" for "lắc"):
// no Vietnamese syllable has s, f, r, x, j or w after its vowel, so all of them go. A w marks
// only an a, o or u ("new" is no Telex); empty when the word is no such typing.
std::string WithoutKeysAfterVowel(std::string_view word) {
  std::string out;
  char lastVowel = 0;
  for (const char c : word) {
    const bool vowel = std::string_view("aeiouy").find(c) != std::string_view::npos;
    if (lastVowel != 0 && c == 'w' && std::string_view("aou").find(lastVowel) == std::string_view::npos) return {};
    if (lastVowel != 0 && (kTelexTones.find(c) != std::string_view::npos || c == 'w')) continue;
    if (vowel) lastVowel = c;
    out += c;
  }
  return WithoutTelexKeys(out);
}

bool HasDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// VNI keys: a digit after the letter it marks, 1 to 5 a tone in the order of "sfrxj", 6 to 9 a
// vowel mark or the đ ("nhi5p", "cha65m").
bool IsVniKey(char c) { return c >= '1' && c <= '9'; }

// The letters of a word typed with VNI keys, when it has letters and every digit follows one.
std::optional<std::string> WithoutVniKeys(std::string_view word) {
  if (word.empty() || IsVniKey(word.front())) return std::nullopt;
  std::string out;
  for (const char c : word) {
    if (c >= '0' && c <= '9' && !IsVniKey(c)) return std::nullopt;
    if (!IsVniKey(c)) out += c;
  }
  return out;
}

bool IsVowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

// A short word with a Telex tone key typed inside it, right after its vowel ("nary" for "nảy"):
// the position of the key, if there is one.
constexpr std::size_t kMaxInnerToneLetters = 5;
std::optional<std::size_t> InnerToneKey(std::string_view word) {
  if (word.size() > kMaxInnerToneLetters) return std::nullopt;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (kTelexTones.find(word[i]) != std::string_view::npos && IsVowel(word[i - 1])) return i;
  }
  return std::nullopt;
}

std::size_t Difference(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Keyboard rows with their stagger, for telling a slipped finger from a different word.
struct KeyRow {
  std::string_view keys;
  float offset;
};
constexpr std::array<KeyRow, 3> kKeyRows = {{{"qwertyuiop", 0.0f}, {"asdfghjkl", 0.25f}, {"zxcvbnm", 0.75f}}};

std::optional<std::pair<int, float>> KeyPlace(char c) {
  for (int row = 0; row < static_cast<int>(kKeyRows.size()); ++row) {
    const std::size_t at = kKeyRows[row].keys.find(c);
    if (at != std::string_view::npos) return std::pair{row, static_cast<float>(at) + kKeyRows[row].offset};
  }
  return std::nullopt;
}

bool NeighbourKeys(char a, char b) {
  const auto pa = KeyPlace(a), pb = KeyPlace(b);
  if (!pa || !pb || a == b) return false;
  const float dx = pa->second - pb->second;
  return std::abs(pa->first - pb->first) <= 1 && dx <= 1.0f && dx >= -1.0f;
}

// Letters that stand for one another when a word is spelt by ear.
constexpr std::array<std::string_view, 6> kSoundAlike = {"ie", "ck", "sz", "iy", "ou", "ae"};

bool SoundAlike(char a, char b) {
  return std::any_of(kSoundAlike.begin(), kSoundAlike.end(), [&](std::string_view pair) {
    return (pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a);
  });
}

// A word of the same length that differs in one letter is a slip only onto a neighbouring key or
// a letter that sounds the same: "nhjp" is nhịp, but "write" is not "white".
bool PlausibleSlip(std::string_view typed, std::string_view known) {
  if (typed.size() != known.size()) return true;
  std::size_t differences = 0;
  bool plausible = true;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == known[i]) continue;
    ++differences;
    plausible = NeighbourKeys(typed[i], known[i]) || SoundAlike(typed[i], known[i]);
  }
  return differences != 1 || plausible;
}

// The word with one letter of one doubled run dropped, for each run ("zoomm" gives "zoom").
std::vector<std::string> OneRunShorter(std::string_view word) {
  std::vector<std::string> readings;
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (word[i] == word[i - 1] && (i + 1 == word.size() || word[i + 1] != word[i])) {
      readings.push_back(std::string(word.substr(0, i)) + std::string(word.substr(i + 1)));
    }
  }
  return readings;
}

// Vietnamese vowels carrying each tone, in the order of the Telex tone keys "sfrxj".
constexpr std::array<std::u32string_view, 5> kTonedVowels = {
    U"áắấéếíóốớúứý", U"àằầèềìòồờùừỳ", U"ảẳẩẻểỉỏổởủửỷ", U"ãẵẫẽễĩõỗỡũữỹ", U"ạặậẹệịọộợụựỵ",
};

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  ForEachCodePoint(text, [&](char32_t c) { out += c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; });
  return out;
}

// The tone a written word carries: the index of its Telex key in "sfrxj", or -1 for none.
int ToneOf(const std::u32string& word) {
  for (std::size_t tone = 0; tone < kTonedVowels.size(); ++tone) {
    if (word.find_first_of(kTonedVowels[tone]) != std::u32string::npos) return static_cast<int>(tone);
  }
  return -1;
}

// True when every letter of `form` appears in `typed` in order: "mạnh" in "mạnhh".
bool KeptIn(const std::u32string& form, const std::u32string& typed) {
  std::size_t at = 0;
  for (const char32_t c : form) {
    at = typed.find(c, at);
    if (at == std::u32string::npos) return false;
    ++at;
  }
  return true;
}

// Whether `typed` is `known` with two neighbouring letters swapped.
bool SwappedNeighbours(std::string_view typed, std::string_view known) {
  if (typed.size() != known.size()) return false;
  std::size_t at = 0;
  while (at < typed.size() && typed[at] == known[at]) ++at;
  return at + 1 < typed.size() && typed[at] == known[at + 1] && typed[at + 1] == known[at] &&
         typed.substr(at + 2) == known.substr(at + 2);
}

// Whether one of the written forms of the known word carries the tone.
bool CarriesTone(std::string_view known, const Lexicon& lexicon, int tone) {
  const auto forms = lexicon.writtenForms.find(std::string(known));
  if (forms == lexicon.writtenForms.end()) return false;
  return std::any_of(forms->second.begin(), forms->second.end(),
                     [&](const std::string& form) { return ToneOf(CodePoints(form)) == tone; });
}

// The one known word a single wrong, missing, extra or swapped letter away from `word`, among
// words of four letters or more; with `tone` at 0 or more, only a word one of whose written forms
// carries that tone. Nothing when two words are equally close.
std::optional<std::string> OneSlipFrom(std::string_view word, const Lexicon& lexicon, int tone) {
  if (word.size() < kMinGuessLetters) return std::nullopt;
  std::vector<std::string_view> close;
  for (const auto& [known, written] : lexicon.knownWords) {
    if (known.size() < kMinGuessLetters || Difference(known.size(), word.size()) > 1) continue;
    if (known[0] != word[0] && known[1] != word[1]) continue;  // one edit keeps one of the first two
    if (EditDistance(word, known, 1) == 1 && PlausibleSlip(word, known)) close.push_back(known);
  }
  if (tone >= 0) std::erase_if(close, [&](std::string_view known) { return !CarriesTone(known, lexicon, tone); });
  // Of several words one letter away, a pair of letters typed the wrong way round ("thoe") is the
  // likelier slip.
  if (close.size() > 1) std::erase_if(close, [&](std::string_view known) { return !SwappedNeighbours(word, known); });
  if (close.size() != 1) return std::nullopt;  // two words equally close: no guess
  return std::string(close.front());
}

// The letters each Telex vowel key pair, and each VNI mark digit, stands for, with any tone.
struct KeyMark {
  std::string_view typed;
  std::u32string_view letters;
};
constexpr std::array<KeyMark, 11> kKeyMarks = {{
    {"aa", U"âấầẩẫậ"},
    {"aw", U"ăắằẳẵặ"},
    {"ee", U"êếềểễệ"},
    {"oo", U"ôốồổỗộ"},
    {"ow", U"ơớờởỡợ"},
    {"uw", U"ưứừửữự"},
    {"dd", U"đ"},
    {"6", U"âấầẩẫậêếềểễệôốồổỗộ"},
    {"7", U"ơớờởỡợưứừửữự"},
    {"8", U"ăắằẳẵặ"},
    {"9", U"đ"},
}};

// Whether a written form carries every vowel mark its Telex or VNI typing asked for.
bool HasTypedMarks(const std::u32string& written, std::string_view typed) {
  return std::all_of(kKeyMarks.begin(), kKeyMarks.end(), [&](const KeyMark& mark) {
    return typed.find(mark.typed) == std::string_view::npos ||
           written.find_first_of(mark.letters) != std::u32string::npos;
  });
}

// The tone a word typed without diacritics asks for with its keys: a Telex key at its end, a VNI
// tone digit, or a Telex key inside a short word; -1 for none.
int TypedTone(std::string_view typed) {
  if (typed.empty()) return -1;
  const std::size_t last = kTelexTones.find(typed.back());
  if (last != std::string_view::npos) return static_cast<int>(last);
  for (const char c : typed) {
    if (c >= '1' && c <= '5') return c - '1';
  }
  if (const auto inner = InnerToneKey(typed)) return static_cast<int>(kTelexTones.find(typed[*inner]));
  return -1;
}

}  // namespace

std::string ShownCorrection(std::string_view meant, std::string_view typed, const Lexicon& lexicon) {
  const auto found = lexicon.writtenForms.find(std::string(meant));
  const auto usual = lexicon.knownWords.find(std::string(meant));
  const std::string fallback = usual != lexicon.knownWords.end() ? usual->second : std::string(meant);
  if (found == lexicon.writtenForms.end() || found->second.size() < 2) return fallback;
  const std::u32string letters = CodePoints(typed);
  const bool hasDiacritics = std::any_of(letters.begin(), letters.end(), [](char32_t c) { return c > 0x7F; });
  const int wantedTone = hasDiacritics ? -1 : TypedTone(typed);
  // Of the forms with the tone typed, the one with the vowel marks typed ("toois" is "tối", not "tới").
  const std::string* toned = nullptr;
  for (const std::string& form : found->second) {
    const std::u32string written = CodePoints(form);
    if (hasDiacritics) {
      if (KeptIn(written, letters)) return form;
    } else if (ToneOf(written) == wantedTone) {
      if (HasTypedMarks(written, typed)) return form;
      if (!toned) toned = &form;
    }
  }
  return toned ? *toned : fallback;
}

std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
  // Only cells within `limit` of the diagonal can stay within `limit` edits; three rolling rows on
  // the stack, and a row past the limit ends the count. Words past kMaxWordLetters are far from
  // every phrase anyway.
  constexpr std::size_t kMaxWordLetters = 63;
  const std::size_t n = a.size(), m = b.size();
  const std::size_t over = limit + 1;
  if (Difference(n, m) > limit) return over;
  if (n > kMaxWordLetters || m > kMaxWordLetters) return over;
  std::array<std::array<std::size_t, kMaxWordLetters + 1>, 3> rows;
  for (std::size_t j = 0; j <= m; ++j) rows[0][j] = j <= limit ? j : over;
  for (std::size_t i = 1; i <= n; ++i) {
    auto& current = rows[i % 3];
    const auto& previous = rows[(i + 2) % 3];
    const auto& previous2 = rows[(i + 1) % 3];
    const std::size_t from = i > limit ? i - limit : 1;
    const std::size_t to = std::min(m, i + limit);
    current.fill(over);
    current[0] = i <= limit ? i : over;
    std::size_t best = current[0];
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t cell = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cell = std::min(cell, previous2[j - 2] + 1);
      current[j] = std::min(cell, over);
      best = std::min(best, current[j]);
    }
    if (best > limit) return over;
  }
  return rows[n % 3][m];
}

std::optional<std::string> CorrectedWord(std::string_view word, const Lexicon& lexicon, bool typedWithDiacritics) {
  if (word.size() < 3 || Known(word, lexicon)) return std::nullopt;
  if (HasDigit(word)) {
    const auto vni = typedWithDiacritics ? std::nullopt : WithoutVniKeys(word);
    if (vni && KnownReading(*vni, word, lexicon)) return vni;
    return std::nullopt;
  }
  if (typedWithDiacritics) {
    for (const std::string& reading : {CollapseRuns(word, 2), CollapseRuns(word, 1)}) {
      if (KnownReading(reading, word, lexicon)) return reading;
    }
    // No Vietnamese word ends in a Telex key: "lưw", "mạnhj" are the key typed once too often.
    if (kTelexKeysEnding.find(word.back()) != std::string_view::npos) {
      const std::string telex = WithoutTelexKeys(word);
      if (KnownReading(telex, word, lexicon)) return telex;
    }
    return std::nullopt;
  }
  const std::string telex = WithoutTelexKeys(word);
  const std::array<std::string, 5> readings = {CollapseRuns(word, 2), CollapseRuns(word, 1), telex,
                                               CollapseRuns(telex, 2), CollapseRuns(telex, 1)};
  for (const std::string& reading : readings) {
    if (KnownReading(reading, word, lexicon)) return reading;
  }
  for (const std::string& reading : OneRunShorter(word)) {
    if (KnownReading(reading, word, lexicon)) return reading;
  }
  for (const ShortSlip& slip : kShortSlips) {
    if (slip.typed == word && Known(slip.meant, lexicon)) return std::string(slip.meant);
  }
  if (auto guess = OneSlipFrom(word, lexicon, -1)) return guess;
  // "nary": a tone key typed right after the vowel, read only as a word written with that tone.
  if (const auto inner = InnerToneKey(word)) {
    const std::string reading = std::string(word.substr(0, *inner)) + std::string(word.substr(*inner + 1));
    if (KnownReading(reading, word, lexicon) && CarriesTone(reading, lexicon, TypedTone(word))) return reading;
  }
  // "lacws", "lawsc": the keys typed after the final consonant or between it and the vowel.
  const std::string keysAfter = WithoutKeysAfterVowel(word);
  if (KnownReading(keysAfter, word, lexicon) && lexicon.vietnamesePhraseWords.contains(keysAfter)) return keysAfter;
  // A Telex tone key left on a word that also slipped ("nhiepj"): the key tells the tone the
  // meant word carries, so only a word written with that tone is taken.
  const std::size_t toneKey = kTelexTones.find(word.back());
  if (toneKey == std::string_view::npos || word.size() <= kMinGuessLetters) return std::nullopt;
  return OneSlipFrom(word.substr(0, word.size() - 1), lexicon, static_cast<int>(toneKey));
}

std::string SuggestedPhrase(std::string_view word, const Lexicon& lexicon) {
  if (word.size() < kMinSuggestLetters || HasDigit(word) || Known(word, lexicon)) return {};
  // Two edits only in words of seven letters or more, one in shorter ones.
  const std::size_t allowed = std::min(kMaxSuggestEdits, word.size() * 2 / 7);
  std::string best;
  std::size_t bestDistance = allowed + 1;
  for (const auto& [plain, written] : lexicon.knownPhrases) {
    // A word spelt by ear still starts as the phrase does.
    if (plain.size() < kMinSuggestLetters || Difference(plain.size(), word.size()) > allowed || plain[0] != word[0])
      continue;
    const std::size_t distance = EditDistance(word, plain, allowed);
    if (distance > 0 && distance < bestDistance) {
      best = written;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace quelvo
