// The same prompt typed differently reads the same. Every corpus prompt is retyped the ways VJs
// type mid-set — capitals, Vietnamese without marks or with decomposed marks or the other tone
// placement, đ as d or dd, loose spacing and punctuation, emoji, hashtags, polite words around it —
// and must keep its English AI Read. A prompt read as not understood must still say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corpus_score.h"
#include "describe/describe_program.h"
#include "prompt/parse_prompt.h"
#include "text/fold_table.h"
#include "text/utf8.h"

namespace quelvo {
namespace {

// One character of a prompt: a letter split into its lower-case base, case and diacritic marks,
// or any other code point kept as typed.
struct Letter {
  char32_t codePoint = 0;
  bool isLetter = false;
  char base = 0;
  bool capital = false;
  std::string marks;
};

using Spelling = std::vector<Letter>;

Spelling Split(std::string_view text) {
  Spelling letters;
  ForEachCodePoint(text, [&](char32_t cp) {
    Letter letter;
    letter.codePoint = cp;
    if (cp >= 'a' && cp <= 'z') {
      letter = {cp, true, static_cast<char>(cp), false, ""};
    } else if (cp >= 'A' && cp <= 'Z') {
      letter = {cp, true, static_cast<char>(cp - 'A' + 'a'), true, ""};
    } else if (const FoldEntry* entry = FindFold(cp)) {
      letter = {cp, true, entry->base, entry->capital, entry->marks};
    }
    letters.push_back(letter);
  });
  return letters;
}

// The precomposed code point of a letter; nothing when Unicode has none.
char32_t Composed(const Letter& letter) {
  if (letter.marks.empty()) return static_cast<char32_t>(letter.capital ? letter.base - 'a' + 'A' : letter.base);
  std::string sorted = letter.marks;
  std::sort(sorted.begin(), sorted.end());
  for (const FoldEntry& entry : kFoldTable) {
    if (entry.base == letter.base && entry.capital == letter.capital && sorted == entry.marks) return entry.codePoint;
  }
  return 0;
}

std::string Spell(const Spelling& letters) {
  std::string text;
  for (const Letter& letter : letters) {
    const char32_t cp = letter.isLetter ? Composed(letter) : letter.codePoint;
    AppendUtf8(text, cp != 0 ? cp : letter.codePoint);
  }
  return text;
}

// Combining marks in the order decomposed text carries them: the horn, then the vowel's hat or
// breve, then the tone.
constexpr std::pair<char, char32_t> kCombining[] = {{'+', 0x031B}, {'^', 0x0302},  {'(', 0x0306}, {'.', 0x0323},
                                                    {'`', 0x0300}, {'\'', 0x0301}, {'~', 0x0303}, {'?', 0x0309}};

std::string Decomposed(const Spelling& letters) {
  std::string text;
  for (const Letter& letter : letters) {
    if (!letter.isLetter || letter.marks.empty() || letter.marks == "-") {
      AppendUtf8(text, letter.codePoint);
      continue;
    }
    AppendUtf8(text, static_cast<char32_t>(letter.capital ? letter.base - 'a' + 'A' : letter.base));
    for (const auto& [mark, combining] : kCombining) {
      if (letter.marks.find(mark) != std::string::npos) AppendUtf8(text, combining);
    }
  }
  return text;
}

using Retyping = std::function<std::string(const std::string&)>;

Retyping EachLetter(std::function<void(Letter&, std::size_t)> change) {
  return [change](const std::string& prompt) {
    Spelling letters = Split(prompt);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (letters[i].isLetter) change(letters[i], i);
    }
    return Spell(letters);
  };
}

Retyping TitleCase() {
  return [](const std::string& prompt) {
    Spelling letters = Split(prompt);
    bool startOfWord = true;
    for (Letter& letter : letters) {
      if (letter.isLetter) letter.capital = startOfWord;
      startOfWord = !letter.isLetter;
    }
    return Spell(letters);
  };
}

constexpr std::string_view kToneMarks = "`'~?.";

bool IsToneMark(char mark) { return kToneMarks.find(mark) != std::string_view::npos; }

// Moves the tone of an open syllable ending in oa, oe or uy onto its first vowel ("hoà" becomes
// "hòa") or its second ("thúy" becomes "thuý"); "qu" and "gi" syllables and closed ones keep theirs.
Retyping ToneOn(bool firstVowel) {
  return [firstVowel](const std::string& prompt) {
    Spelling letters = Split(prompt);
    const auto letterAt = [&](std::size_t i) { return i < letters.size() && letters[i].isLetter; };
    for (std::size_t i = 1; i < letters.size(); ++i) {
      Letter& first = letters[i - 1];
      Letter& second = letters[i];
      if (!first.isLetter || !second.isLetter || letterAt(i + 1)) continue;
      const std::string pair{first.base, second.base};
      if (pair != "oa" && pair != "oe" && pair != "uy") continue;
      if (i >= 2 && letterAt(i - 2) && (letters[i - 2].base == 'q' || letters[i - 2].base == 'g')) continue;
      Letter& from = firstVowel ? second : first;
      Letter& to = firstVowel ? first : second;
      for (std::size_t m = 0; m < from.marks.size(); ++m) {
        if (!IsToneMark(from.marks[m])) continue;
        if (std::any_of(to.marks.begin(), to.marks.end(), IsToneMark)) break;
        to.marks += from.marks[m];
        from.marks.erase(m, 1);
        break;
      }
    }
    return Spell(letters);
  };
}

Retyping DStroke(std::string_view typedAs) {
  return [typedAs](const std::string& prompt) {
    std::string text;
    for (const Letter& letter : Split(prompt)) {
      if (letter.isLetter && letter.base == 'd' && letter.marks == "-") {
        text += letter.capital
                    ? std::string(1, static_cast<char>(typedAs[0] - 'a' + 'A')) + std::string(typedAs.substr(1))
                    : std::string(typedAs);
      } else {
        AppendUtf8(text, letter.codePoint);
      }
    }
    return text;
  };
}

Retyping Replace(std::string from, std::string to) {
  return [from, to](const std::string& prompt) {
    std::string text = prompt;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
}

Retyping Around(std::string before, std::string after) {
  return [before, after](const std::string& prompt) { return before + prompt + after; };
}

// A respelling only changes how the prompt's own letters are written; AI Read echoes a corrected
// word as typed, so two reads are held the same once both are respelled alike.
// Where a respelling makes another word of a word ("dập" is a word of its own, flat "tieng" is
// read only as tiếng when typed with its marks), the read may change but must name that word.
struct Variation {
  std::string name;
  Retyping retype;
  bool respells = false;
  bool mayNameOtherWords = false;
};

std::vector<Variation> Variations() {
  std::vector<Variation> table = {
      {"ALL CAPS", EachLetter([](Letter& l, std::size_t) { l.capital = true; }), true},
      {"Title Case", TitleCase(), true},
      {"rAnDoM case", EachLetter([](Letter& l, std::size_t i) { l.capital = (i * 7 + i / 3) % 3 == 1; }), true},
      {"no diacritics", EachLetter([](Letter& l, std::size_t) { l.marks.clear(); }), true, true},
      {"decomposed marks", [](const std::string& p) { return Decomposed(Split(p)); }, true},
      {"tone on the first vowel", ToneOn(true), true},
      {"tone on the second vowel", ToneOn(false), true},
      {"đ typed d", DStroke("d"), true, true},
      {"đ typed dd", DStroke("dd"), true},
      {"double spaces", Replace(" ", "  ")},
      {"tabs", Replace(" ", "\t")},
      {"newlines around", Around("\n", "\n")},
      {"spaces around", Around("   ", "  ")},
      {"!!!", Around("", "!!!")},
      {"...", Around("", "...")},
      {"?", Around("", "?")},
      {"full stop", Around("", ".")},
      {"commas without spaces", Replace(", ", ",")},
      {"smart quotes", Around("\u201C", "\u201D")},
      {"full-width punctuation", [](const std::string& p) { return Replace(", ", "\uFF0C")(p) + "\uFF01"; }},
      {"dash before", Around("- ", "")},
      {"dash after", Around("", " \u2014")},
  };
  for (const char* symbol :
       {"\U0001F525", "\U0001F4A5\U0001F4A5", "\u26A1", "\U0001F3B6", "\u2764\uFE0F", ":)", "<3", "^^", "=))", "#vj"}) {
    table.push_back({std::string("ends with ") + symbol, Around("", std::string(" ") + symbol)});
  }
  table.push_back({"starts with \U0001F525", Around("\U0001F525 ", "")});
  for (const char* word : {"ok", "ờ", "cho mình", "làm cho", "please", "pls", "can you"}) {
    table.push_back({std::string("starts with ") + word, Around(std::string(word) + " ", "")});
  }
  for (const char* word : {"nha", "nhé", "đi", "giùm", "pls", "plz", "thanks", "nhe", "nè", "á", "luôn"}) {
    table.push_back({std::string("ends with ") + word, Around("", std::string(" ") + word)});
  }
  return table;
}

// Pairs where the variation truly changes what the prompt says.
struct Exception {
  std::string_view variation;
  std::string_view prompt;
  std::string_view why;
};

constexpr std::string_view kFlatIsAnotherWord = "typed flat it is another word the prompt may mean";
constexpr std::string_view kMoreThanFiller = "the added word carries a meaning of its own";

constexpr Exception kExceptions[] = {
    // "nhe" without marks is nhẹ (subtle) as often as the particle nhé.
    {"ends with nhe", "", kMoreThanFiller},
    // "á" also stands for the English article "a", whose row cannot share its reading.
    {"ends with á", "", "not read as a filler; AI Read names it as not understood"},
    // "mạnh lên đi" is "stronger!" where "mạnh lên" builds.
    {"ends with đi", "mạnh lên", kMoreThanFiller},
    {"ends with đi", "rung mạnh lên", kMoreThanFiller},
    {"ends with đi", "manh len", kMoreThanFiller},
    {"ends with đi", "shake mạnh lên", kMoreThanFiller},
    // nhé typed flat is "nhe", which is nhẹ as well.
    {"no diacritics", "cho tuyết rơi nhé", kFlatIsAnotherWord},
    {"no diacritics", "zoom in nhé", kFlatIsAnotherWord},
    {"no diacritics", "split screen 4 nhé", kFlatIsAnotherWord},
    {"no diacritics", "zoom on beat nhé", kFlatIsAnotherWord},
    {"no diacritics", "zoom forever nhé", kFlatIsAnotherWord},
    {"no diacritics", "hơi tối", kFlatIsAnotherWord},                     // hơi tới
    {"no diacritics", "xoáy", kFlatIsAnotherWord},                        // xoay
    {"no diacritics", "glitch mỗi tám nhịp", kFlatIsAnotherWord},         // tâm
    {"no diacritics", "zoom mỗi tám nhịp", kFlatIsAnotherWord},           // tâm
    {"no diacritics", "xoay trong mười sáu nhịp", kFlatIsAnotherWord},    // sau
    {"no diacritics", "flash every other beat nhé", kFlatIsAnotherWord},  // nhẹ
    {"no diacritics", "zoom mạnh lắm", kFlatIsAnotherWord},               // làm
    // đừng typed with a plain d is dừng, "stop".
    {"đ typed d", "đừng có xoay nữa, lắc lư thôi", kFlatIsAnotherWord},
    {"đ typed d", "rung nhưng đừng mạnh quá", kFlatIsAnotherWord},
};

bool Excepted(const std::string& variation, const std::string& prompt) {
  return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
    return e.variation == variation && (e.prompt.empty() || e.prompt == prompt);
  });
}

std::string ReadEnglish(const std::string& prompt) {
  return DescribeProgram(ParsePrompt(prompt), Language::English, kReadBackByteLimit);
}

std::vector<corpus::CorpusEntry> AllCorpora() {
  std::vector<corpus::CorpusEntry> all;
  const std::filesystem::path folder = std::filesystem::path(QUELVO_SOURCE_DIR) / "tests" / "corpus";
  for (const char* name :
       {"corpus.tsv", "corpus_round2.tsv", "corpus_round3.tsv", "corpus_round4.tsv", "corpus_round7b.tsv"}) {
    std::ifstream file(folder / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> errors;
    for (corpus::CorpusEntry& entry : corpus::ReadCorpus(text, errors)) all.push_back(std::move(entry));
  }
  return all;
}

#ifdef QUELVO_SHORT_TABLES
constexpr std::size_t kEveryNthPrompt = 5;
#else
constexpr std::size_t kEveryNthPrompt = 1;
#endif

TEST(TypedDifferently, EveryCorpusPromptKeepsItsReading) {
  const std::vector<corpus::CorpusEntry> corpora = AllCorpora();
  ASSERT_GT(corpora.size(), 1000u);
  const std::vector<Variation> variations = Variations();
  std::map<std::string, std::vector<std::string>> broken;
  for (std::size_t i = 0; i < corpora.size(); i += kEveryNthPrompt) {
    const std::string& prompt = corpora[i].prompt;
    const std::string read = ReadEnglish(prompt);
    const bool understood = read == corpora[i].expectedRead && !corpus::NamesWhatWasNotTaken(read);
    const bool namesMiss = corpus::NamesWhatWasNotTaken(read);
    if (!understood && !namesMiss) continue;
    for (const Variation& variation : variations) {
      const std::string retyped = variation.retype(prompt);
      if (retyped == prompt || Excepted(variation.name, prompt)) continue;
      const std::string retypedRead = ReadEnglish(retyped);
      const bool named = corpus::NamesWhatWasNotTaken(retypedRead);
      const bool respelledAlike = variation.retype(retypedRead) == variation.retype(read);
      const bool kept = !understood          ? named
                        : variation.respells ? respelledAlike || (variation.mayNameOtherWords && named)
                                             : retypedRead == read;
      if (!kept) broken[variation.name].push_back("\"" + retyped + "\": " + read + "  =>  " + retypedRead);
    }
  }
  std::ostringstream report;
  for (const auto& [name, cases] : broken) {
    report << name << ": " << cases.size() << " prompts read differently\n";
    for (std::size_t k = 0; k < cases.size() && k < 40; ++k) report << "    " << cases[k] << "\n";
  }
  EXPECT_TRUE(broken.empty()) << report.str();
}

}  // namespace
}  // namespace quelvo
