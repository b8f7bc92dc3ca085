// "My Words" on an effect instance called directly: new words read the prompt again and
// crossfade; the same words, or words the prompt does not use, leave the program playing.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"
#include "quelvo_test_access.h"

namespace quelvo {
namespace {

// One My Words line: the word before "=" is defined by the words after it, so prompts that use
// that word read differently once it is set.
constexpr const char* kBoom = "boom = zoom đập mạnh theo kick, chớp trắng";

// The program expected from reading the prompt with these words compiled, used as the reference
// for the effect's current program.
MotionProgram Read(const char* prompt, const char* words) { return ParsePrompt(prompt, CompileMyWords(words)); }

TEST(MyWordsApplication, NewWordsReadThePromptAgainWithACrossfade) {
  Quelvo effect;
  // With the effect marked as drawn, the test expects a new program to crossfade from the old one
  // instead of replacing it outright.
  QuelvoTestAccess::SetDrawn(effect, true, 1);
  ASSERT_EQ(effect.SetTextParameter(kParamPrompt, "boom rồi xoay chậm"), FF_SUCCESS);
  const ProgramSlots before = QuelvoTestAccess::Programs(effect);
  const std::string readBefore = effect.GetTextParameter(kParamAiRead);

  ASSERT_EQ(effect.SetTextParameter(kParamMyWords, kBoom), FF_SUCCESS);
  const ProgramSlots after = QuelvoTestAccess::Programs(effect);
  EXPECT_EQ(after.currentProgram, Read("boom rồi xoay chậm", kBoom));
  // Exactly one program is installed per change: the generation rises by one, the crossfade
  // restarts at 0 and the old current program becomes the previous one.
  EXPECT_EQ(after.programGeneration, before.programGeneration + 1);
  EXPECT_EQ(after.crossfadeProgress, 0.0f);
  EXPECT_EQ(after.previousProgram, before.currentProgram);
  EXPECT_STREQ(effect.GetTextParameter(kParamMyWords), kBoom);
  EXPECT_NE(effect.GetTextParameter(kParamAiRead), readBefore);
  // The read-back lists the word and what it now means.
  EXPECT_NE(std::string(effect.GetTextParameter(kParamAiRead)).find("| boom → Zoom vào"), std::string::npos);
}

// Each case first sets kBoom, then sets words that leave the reading unchanged; an unchanged
// generation shows that no program was installed, while the stored words and the read-back still
// follow the new text.
TEST(MyWordsApplication, WordsThatChangeNothingLeaveTheProgramPlaying) {
  const struct {
    const char* what;
    std::string words;
    const char* readBackHas;
  } cases[] = {
      {"the same text again", kBoom, "| boom → "},
      {"another word the prompt does not use", std::string(kBoom) + "; bão = rung", "| boom → "},
      {"a line left out", std::string(kBoom) + "\nboom", "My Words: dòng 2 không dùng (thiếu “=”)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quelvo effect;
    QuelvoTestAccess::SetDrawn(effect, true, 1);
    ASSERT_EQ(effect.SetTextParameter(kParamPrompt, "boom"), FF_SUCCESS);
    ASSERT_EQ(effect.SetTextParameter(kParamMyWords, kBoom), FF_SUCCESS);
    const ProgramSlots before = QuelvoTestAccess::Programs(effect);
    ASSERT_EQ(effect.SetTextParameter(kParamMyWords, c.words.c_str()), FF_SUCCESS);
    const ProgramSlots after = QuelvoTestAccess::Programs(effect);
    EXPECT_EQ(after.programGeneration, before.programGeneration);
    EXPECT_EQ(after.currentProgram, before.currentProgram);
    EXPECT_EQ(effect.GetTextParameter(kParamMyWords), c.words);
    EXPECT_NE(std::string(effect.GetTextParameter(kParamAiRead)).find(c.readBackHas), std::string::npos);
  }
}

// The My Words change lands while the prompt is still being read on another thread; the result
// must be that prompt read with the new words, not with the old ones.
TEST(MyWordsApplication, WordsSetWhileAnotherReadingRunsReadThatPrompt) {
  std::string slow;
  while (slow.size() < 3900) slow += "rung nhẹ, xoay chậm, ";
  constexpr const char* kWords = "xoay chậm = zoom đập";
  for (int round = 0; round < 5; ++round) {
    Quelvo effect;
    const std::uint64_t begun = QuelvoTestAccess::ApplicationsBegun(effect);
    std::thread reader([&] { effect.SetTextParameter(kParamPrompt, slow.c_str()); });
    while (QuelvoTestAccess::ApplicationsBegun(effect) == begun) std::this_thread::yield();
    ASSERT_EQ(effect.SetTextParameter(kParamMyWords, kWords), FF_SUCCESS);
    reader.join();
    // Five rounds vary the timing of the overlap.
    EXPECT_EQ(QuelvoTestAccess::Programs(effect).currentProgram, Read(slow.c_str(), kWords));
    EXPECT_EQ(effect.GetTextParameter(kParamPrompt), slow);
  }
}

}  // namespace
}  // namespace quelvo
