/*
 * Extends the program read-back with the VJ's personal definitions. For each personal phrase the
 * program used, DescribeReading appends the phrase and a short description of its meaning, then a
 * note listing the definition lines that were left out and why. The notes are built separately and
 * get their bytes first. The body is cut to whatever remains, so the notes survive every cut
 * unless they alone exceed the limit.
 */
#include "describe/describe_reading.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "describe/cut_with_ellipsis.h"
#include "describe/describe_program.h"
#include "describe/strip_diacritics.h"

namespace quelvo {
namespace {

// What a personal phrase became is cut to this many bytes, its phrase to this many.
constexpr std::size_t kMeaningBytes = 120;
constexpr std::size_t kPhraseBytes = 40;
// The lines left out named one by one; the others are counted.
constexpr std::size_t kNamedUnusedLines = 2;
constexpr std::string_view kPartBreak = " | ";

// Why a line was left out: the words before a number, the number, the words after it.
struct ReasonWords {
  TextPair before;
  std::size_t number;  // 0: no number (SameWords takes the repeated line's)
  TextPair after;
};

// Indexed by UnusedReason, so row order must match the enum; the static_assert checks that there
// is one row per reason.
constexpr ReasonWords kReasons[] = {
    {{"thiếu “=”", "no “=”"}, 0, {}},
    {{"không có gì trước “=”", "nothing before “=”"}, 0, {}},
    {{"không có gì sau “=”", "nothing after “=”"}, 0, {}},
    {{"quá ", "more than "}, kMaxMyWordsPhraseWords, {" từ trước “=”", " words before “=”"}},
    {{"có dấu câu trước “=”", "punctuation before “=”"}, 0, {}},
    {{"không phải chữ UTF-8", "not UTF-8 text"}, 0, {}},
    {{"trùng từ với dòng ", "same words as line "}, 0, {}},
    {{"quá ", "past "}, kMaxMyWordsDefinitions, {" định nghĩa", " definitions"}},
    {{"quá ", "past "}, kMaxMyWordsBytes, {" byte", " bytes"}},
};
static_assert(std::size(kReasons) == kUnusedReasonCount);

std::string ReasonText(const UnusedLine& line, bool vi) {
  const ReasonWords& words = kReasons[static_cast<int>(line.reason)];
  std::string text(words.before.Pick(vi));
  if (line.reason == UnusedReason::SameWords) text += std::to_string(line.sameAsLine);
  if (words.number != 0) text += std::to_string(words.number);
  return text + std::string(words.after.Pick(vi));
}

// "My Words: line 3 not used (no “=”), line 5 not used (…) and 4 more lines not used".
std::string UnusedText(const MyWordsView& words, bool vi) {
  std::string text = "My Words: ";
  // Names at most two lines, and never more than are stored or counted: with 5 stored out of 7
  // left out, it names 2 and counts 5 more.
  const std::size_t named = std::min({words.unused.size(), words.unusedCount, kNamedUnusedLines});
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += ", ";
    text += (vi ? "dòng " : "line ") + std::to_string(words.unused[i].line) + (vi ? " không dùng (" : " not used (") +
            ReasonText(words.unused[i], vi) + ")";
  }
  const std::size_t others = words.unusedCount - named;
  if (others > 0)
    text += (vi ? " và " : " and ") + std::to_string(others) +
            (vi            ? " dòng khác không dùng"
             : others == 1 ? " more line not used"
                           : " more lines not used");
  return text;
}

// Returns the first definition whose phrase matches exactly, or null.
const WordMeaning* MeaningOf(const MyWordsView& words, const std::string& phrase) {
  const auto found = std::find_if(words.meanings.begin(), words.meanings.end(),
                                  [&](const WordMeaning& meaning) { return meaning.phrase == phrase; });
  return found == words.meanings.end() ? nullptr : &*found;
}

// " | boom → …" for every personal phrase the program used.
std::string UsedWordsText(const MotionProgram& program, const MyWordsView& words, Language language) {
  std::string text;
  for (const std::string& phrase : program.myWordsUsed) {
    const WordMeaning* meaning = MeaningOf(words, phrase);
    // A used phrase with no stored meaning is skipped.
    if (meaning == nullptr) continue;
    // Each phrase is cut to 40 bytes and its meaning described within 120, so no single definition
    // can swallow the body before the final cut.
    text += std::string(kPartBreak) + CutWithEllipsis(phrase, kPhraseBytes) + " → " +
            DescribeProgram(meaning->meaning, language, kMeaningBytes);
  }
  return text;
}

}  // namespace

std::string DescribeReading(const MotionProgram& program, const MyWordsView& words, Language language,
                            std::size_t limitBytes) {
  // With nothing extra to add, the text is the plain program read-back.
  if (program.myWordsUsed.empty() && words.unusedCount == 0) return DescribeProgram(program, language, limitBytes);
  const bool vi = language != Language::English;
  std::string body = DescribeProgram(program, language, limitBytes) + UsedWordsText(program, words, language);
  std::string notes = words.unusedCount == 0 ? std::string() : std::string(kPartBreak) + UnusedText(words, vi);
  if (language == Language::VietnamesePlain) {
    body = StripDiacritics(body);
    notes = StripDiacritics(notes);
  }
  // Example with a limit of 480: notes of 100 bytes leave 380 for the body; notes of 500 bytes are
  // cut on their own and the body is dropped.
  if (notes.size() >= limitBytes) return CutWithEllipsis(std::move(notes), limitBytes);
  return CutWithEllipsis(std::move(body), limitBytes - notes.size()) + notes;
}

}  // namespace quelvo
