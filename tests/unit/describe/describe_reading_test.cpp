/*
 * Checks DescribeReading, which adds notes about the user's personal phrases to a program's
 * read-back: what each used phrase turned into, and which definition lines were left out and why.
 * Programs come from ParsePrompt using words compiled by CompileMyWords, and ViewOf hands
 * DescribeReading a view of those compiled words.
 */
#include "describe/describe_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "../strict_utf8.h"
#include "describe/describe_program.h"
#include "prompt/my_words.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

using testing::IsStrictUtf8;

// The three read-back languages, looped over where each one is expected to match the plain program
// text.
constexpr Language kLanguages[] = {Language::Vietnamese, Language::English, Language::VietnamesePlain};

// Passes the meanings, the unused-line notes and the count of unused lines, in that order.
MyWordsView ViewOf(const MyWords& words) { return {words.meanings, words.unused, words.unusedCount}; }

// Without personal phrases used or lines left out, the read-back is the program's own.
TEST(DescribeReading, WithoutMyWordsReadsAsTheProgram) {
  const MyWords none;
  // A valid definition that none of the prompts below uses, so it must add nothing to the
  // read-back.
  const MyWords unusedHere = CompileMyWords("boom = zoom đập mạnh");
  // The empty prompt and an unknown word are included so the hint texts must also come through
  // unchanged.
  for (const char* prompt : {"zoom đập theo nhịp", "hello", "", "zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp"}) {
    for (const Language language : kLanguages) {
      const MotionProgram program = ParsePrompt(prompt, unusedHere);
      EXPECT_EQ(DescribeReading(program, ViewOf(none), language, kReadBackByteLimit),
                DescribeProgram(program, language, kReadBackByteLimit));
      EXPECT_EQ(DescribeReading(program, ViewOf(unusedHere), language, kReadBackByteLimit),
                DescribeProgram(program, language, kReadBackByteLimit));
    }
  }
}

TEST(DescribeReading, ShowsWhatAPersonalPhraseBecameAndTheLinesLeftOut) {
  const MyWords words = CompileMyWords("bão = rung rất mạnh, glitch; boom zoom; = xoay; a b c d e = rung; x");
  // "rồi" splits the prompt into two steps, and bão expands in the second step into Shake
  // (extreme) + Glitch.
  const MotionProgram program = ParsePrompt("xoay chậm rồi bão", words);
  const struct {
    Language language;
    const char* text;
  } cases[] = {
      {Language::English,
       "[1] 1 bar: Rotate (slow) → [2] 1 bar: Shake (extreme) + Glitch | bão → Shake (extreme) + Glitch | My Words: "
       "line 2 not used (no “=”), line 3 not used (nothing before “=”) and 2 more lines not used"},
      {Language::Vietnamese,
       "[1] 1 ô nhịp: Xoay (chậm) → [2] 1 ô nhịp: Rung (cực mạnh) + Glitch | bão → Rung (cực mạnh) + Glitch | My "
       "Words: dòng 2 không dùng (thiếu “=”), dòng 3 không dùng (không có gì trước “=”) và 2 dòng khác không dùng"},
      {Language::VietnamesePlain,
       "[1] 1 o nhip: Xoay (cham) -> [2] 1 o nhip: Rung (cuc manh) + Glitch | bao -> Rung (cuc manh) + Glitch | My "
       "Words: dong 2 khong dung (thieu \"=\"), dong 3 khong dung (khong co gi truoc \"=\") va 2 dong khac khong dung"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DescribeReading(program, ViewOf(words), c.language, kReadBackByteLimit), c.text);
}

TEST(DescribeReading, EveryReasonHasItsWords) {
  const struct {
    UnusedLine line;
    const char* en;
    const char* vi;
  } cases[] = {
      {{4, UnusedReason::TooManyWords},
       "line 4 not used (more than 4 words before “=”)",
       "dòng 4 không dùng (quá 4 từ trước “=”)"},
      {{5, UnusedReason::Punctuation},
       "line 5 not used (punctuation before “=”)",
       "dòng 5 không dùng (có dấu câu trước “=”)"},
      {{6, UnusedReason::NotUtf8}, "line 6 not used (not UTF-8 text)", "dòng 6 không dùng (không phải chữ UTF-8)"},
      {{9, UnusedReason::SameWords, 2},
       "line 9 not used (same words as line 2)",
       "dòng 9 không dùng (trùng từ với dòng 2)"},
      {{65, UnusedReason::PastCount},
       "line 65 not used (past 64 definitions)",
       "dòng 65 không dùng (quá 64 định nghĩa)"},
      {{70, UnusedReason::PastBytes}, "line 70 not used (past 4000 bytes)", "dòng 70 không dùng (quá 4000 byte)"},
      {{3, UnusedReason::NothingAfter},
       "line 3 not used (nothing after “=”)",
       "dòng 3 không dùng (không có gì sau “=”)"},
  };
  const MotionProgram program = ParsePrompt("xoay");
  for (const auto& c : cases) {
    // No meanings, and one unused line given as a one-element span with a count of 1.
    const MyWordsView view{{}, {&c.line, 1}, 1};
    EXPECT_EQ(DescribeReading(program, view, Language::English, kReadBackByteLimit),
              "Rotate | My Words: " + std::string(c.en));
    EXPECT_EQ(DescribeReading(program, view, Language::Vietnamese, kReadBackByteLimit),
              "Xoay | My Words: " + std::string(c.vi));
  }
}

// However long the rest, the lines left out stay in view, within the byte limit.
TEST(DescribeReading, NotesOfLinesLeftOutAreNeverCutAway) {
  std::string text = "no equals here\n=\n";
  for (int i = 0; i < 64; ++i) text += "w" + std::to_string(i) + " = rung rất mạnh, glitch, tách màu;";
  const MyWords words = CompileMyWords(text + "\xFF");
  ASSERT_EQ(words.unusedCount, 3u);
  std::string prompt;
  // Sixty-four steps, one per phrase, make the program text far longer than the limit.
  for (int i = 0; i < 64; ++i) prompt += "w" + std::to_string(i) + " rồi ";
  const MotionProgram program = ParsePrompt(prompt, words);
  ASSERT_EQ(program.myWordsUsed.size(), 64u);
  const struct {
    Language language;
    std::string ending;
  } cases[] = {
      {Language::English,
       "... | My Words: line 1 not used (no “=”), line 2 not used (nothing before “=”) and 1 more line not used"},
      {Language::Vietnamese,
       "... | My Words: dòng 1 không dùng (thiếu “=”), dòng 2 không dùng (không có gì trước “=”) và 1 dòng khác không "
       "dùng"},
      {Language::VietnamesePlain,
       "... | My Words: dong 1 khong dung (thieu \"=\"), dong 2 khong dung (khong co gi truoc \"=\") va 1 dong khac "
       "khong dung"},
  };
  for (const auto& c : cases) {
    const std::string readBack = DescribeReading(program, ViewOf(words), c.language, kReadBackByteLimit);
    // The program part is cut and ends in "...", the full note on unused lines still follows it,
    // and together they fill the limit exactly.
    EXPECT_EQ(readBack.size(), kReadBackByteLimit);
    EXPECT_TRUE(IsStrictUtf8(readBack));
    ASSERT_GE(readBack.size(), c.ending.size());
    EXPECT_EQ(readBack.substr(readBack.size() - c.ending.size()), c.ending) << readBack;
  }
}

}  // namespace
}  // namespace quelvo
