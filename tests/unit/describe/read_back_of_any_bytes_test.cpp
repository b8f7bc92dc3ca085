#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../repeated.h"
#include "../strict_utf8.h"
#include "describe/describe_program.h"
#include "describe/program_json.h"
#include "prompt/parse_prompt.h"

namespace quelvo {
namespace {

using testing::Repeated;

// Whatever bytes a prompt holds, the AI Read text in every language and the JSON program are
// valid UTF-8 in shortest form, and a word not understood is quoted as the characters it was read
// as: overlong forms read as their character in every build.
TEST(ReadBackOfAnyBytes, IsValidShortestUtf8WithTheWordsAsRead) {
  const struct {
    std::string prompt;
    std::vector<std::string> unknownWords;
    std::size_t steps;
  } cases[] = {
      // Overlong forms of letters and marks join the word they stand in.
      {"zo\xC1\xAFm", {}, 1},
      {"zo\xE0\x81\xAFm", {}, 1},
      {"zo\xF0\x80\x81\xAFm", {}, 1},
      {"p\x1D\xC1\xA1"
       "ch",
       {"p", "ach"},
       0},
      {"qu\xE0\x83\xA0x", {"quàx"}, 0},
      {"vbn\xF0\x81\xBA\xA7", {"vbnầ"}, 0},
      {"vbn\xC0\xA5", {"vbn%"}, 0},
      // The cut to 24 bytes falls on the word as written again, never inside a character.
      {Repeated("\xC1\xA1", 30), {std::string(24, 'a')}, 0},
      {Repeated("\xF0\x81\xBA\xA7", 12), {Repeated("ầ", 8)}, 0},
      // Surrogates, values past U+10FFFF, 4-byte characters and broken sequences end a word.
      {"vb\xED\xA0\x80nm", {"vb", "nm"}, 0},
      {"vb\xF4\x90\x80\x80nm", {"vb", "nm"}, 0},
      {"vb\xF0\x9F\x98\x80nm", {"vb", "nm"}, 0},
      {"vb\xC3nm", {"vb", "nm"}, 0},
      {"vb\xE1\xBAnm", {"vb", "nm"}, 0},
      {"vb\x80\xFFnm", {"vb", "nm"}, 0},
      {"vbnm\xE1\xBA", {"vbnm"}, 0},
      {"vbnm\xF0\x9F\x98", {"vbnm"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.prompt));
    const MotionProgram program = ParsePrompt(c.prompt);
    EXPECT_EQ(program.unknownWords, c.unknownWords);
    EXPECT_EQ(program.steps.size(), c.steps);
    for (Language language : {Language::Vietnamese, Language::English, Language::VietnamesePlain}) {
      const std::string text = DescribeProgram(program, language, kReadBackByteLimit);
      EXPECT_TRUE(testing::IsStrictUtf8(text)) << text;
    }
    const std::string json = ProgramJson(program);
    EXPECT_TRUE(testing::IsStrictUtf8(json)) << json;
    for (const std::string& word : c.unknownWords) {
      EXPECT_NE(DescribeProgram(program, Language::English, kReadBackByteLimit).find("“" + word + "”"),
                std::string::npos);
      EXPECT_NE(json.find("\"" + word + "\""), std::string::npos) << json;
    }
  }
}

}  // namespace
}  // namespace quelvo
