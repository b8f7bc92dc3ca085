// Prompt application on an effect instance called directly: what is read again, when a new
// program crossfades, and which of two racing prompts ends up playing.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "describe/describe_program.h"
#include "plugin/parameter_table.h"
#include "plugin/quelvo.h"
#include "prompt/parse_prompt.h"
#include "quelvo_test_access.h"

namespace quelvo {
namespace {

// Repeats one phrase until the text is at least 4100 bytes, so every case can cut it at 4000 bytes
// and still have bytes left after the cut.
std::string LongPrompt() {
  std::string text;
  while (text.size() < 4100) text += "zoom đập theo nhịp, rung nhẹ, xoay chậm, ";
  return text;
}

// The generation rises by one each time a prompt is parsed and installed, so comparing it before
// and after a set tells whether the text was read again.
std::uint64_t Generation(Quelvo& effect) { return QuelvoTestAccess::Programs(effect).programGeneration; }

// Each case starts from the base prompt and then sends the case text three times. The generation
// may rise at most once, and only when the first 4000 bytes differ from the kept text. The
// read-back is always the first 4000 bytes of the last text sent.
TEST(PromptApplication, OnlyTheFirst4000BytesDecideWhetherAPromptIsReadAgain) {
  const std::string base = LongPrompt();
  std::string changedBeforeCut = base;
  // Position 3990 lies inside the kept 4000 bytes, so this one changed byte must count as a new
  // prompt.
  changedBeforeCut[3990] = 'X';
  const struct {
    const char* what;
    std::string text;
    bool readAgain;
  } cases[] = {
      {"the same text", base, false},
      {"another tail after the cut", base.substr(0, 4000) + " lắc lư", false},
      {"exactly the kept bytes", base.substr(0, 4000), false},
      {"a byte changed before the cut", changedBeforeCut, true},
      {"one byte shorter", base.substr(0, 3999), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quelvo effect;
    ASSERT_EQ(effect.SetTextParameter(kParamPrompt, base.c_str()), FF_SUCCESS);
    const std::uint64_t before = Generation(effect);
    for (int frame = 0; frame < 3; ++frame) {  // a host re-sending the prompt every frame
      ASSERT_EQ(effect.SetTextParameter(kParamPrompt, c.text.c_str()), FF_SUCCESS);
    }
    // After the first of the three sends the kept bytes already match, so the later sends add
    // nothing.
    EXPECT_EQ(Generation(effect), before + (c.readAgain ? 1 : 0));
    EXPECT_EQ(effect.GetTextParameter(kParamPrompt), c.text.substr(0, 4000));
  }
}

// A crossfade needs both a ready GL state and at least one drawn frame. If either is missing, the
// new program replaces the old one at full progress and the previous slot stays empty. The
// generation rises by one in every case.
TEST(PromptApplication, ANewPromptCrossfadesOnlyOnceTheEffectHasDrawn) {
  const struct {
    bool glReady;
    std::uint64_t framesRendered;
    bool crossfades;
  } cases[] = {{false, 0, false}, {true, 0, false}, {false, 5, false}, {true, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "glReady " << c.glReady << ", frames " << c.framesRendered);
    Quelvo effect;
    QuelvoTestAccess::SetDrawn(effect, c.glReady, c.framesRendered);
    const ProgramSlots before = QuelvoTestAccess::Programs(effect);
    ASSERT_EQ(effect.SetTextParameter(kParamPrompt, "xoay chậm"), FF_SUCCESS);
    const ProgramSlots after = QuelvoTestAccess::Programs(effect);
    EXPECT_EQ(after.currentProgram, ParsePrompt("xoay chậm"));
    EXPECT_EQ(after.programGeneration, before.programGeneration + 1);
    if (c.crossfades) {
      EXPECT_EQ(after.crossfadeProgress, 0.0f);
      EXPECT_EQ(after.previousProgram, before.currentProgram);
      // The previous program keeps the generation number it had before the swap, cast to the
      // signed key type.
      EXPECT_EQ(after.previousProgramKey, static_cast<std::int64_t>(before.programGeneration));
    } else {
      EXPECT_EQ(after.crossfadeProgress, 1.0f);
      EXPECT_EQ(after.previousProgram, MotionProgram{});
    }
  }
}

// Several rounds are run because the outcome depends on thread timing. Each round uses a fresh
// instance.
TEST(PromptApplication, APromptSetWhileAnotherIsReadWins) {
  const std::string slow = LongPrompt();
  const std::string expectedReadBack = DescribeProgram(ParsePrompt("xoay chậm"), Language::Vietnamese, 480);
  for (int round = 0; round < 5; ++round) {
    Quelvo effect;
    // The begun count rises when a prompt application starts. Spinning until it changes ensures
    // the long prompt is already underway before the short one is set.
    const std::uint64_t begun = QuelvoTestAccess::ApplicationsBegun(effect);
    std::thread reader([&] { effect.SetTextParameter(kParamPrompt, slow.c_str()); });
    // Once the long prompt has begun, a short one set now is the user's last word, even though
    // it is read long before the first one.
    while (QuelvoTestAccess::ApplicationsBegun(effect) == begun) std::this_thread::yield();
    ASSERT_EQ(effect.SetTextParameter(kParamPrompt, "xoay chậm"), FF_SUCCESS);
    reader.join();
    EXPECT_STREQ(effect.GetTextParameter(kParamPrompt), "xoay chậm");
    EXPECT_EQ(QuelvoTestAccess::Programs(effect).currentProgram, ParsePrompt("xoay chậm"));
    // The AI read-back must describe the winning short prompt, not the long one that was being
    // read.
    EXPECT_EQ(effect.GetTextParameter(kParamAiRead), expectedReadBack);
    // The long prompt was superseded, not remembered: setting it again reads it.
    const std::uint64_t generation = Generation(effect);
    // The kept text is now the short prompt, so the long one differs within its first 4000 bytes
    // and raises the generation by exactly one.
    ASSERT_EQ(effect.SetTextParameter(kParamPrompt, slow.c_str()), FF_SUCCESS);
    EXPECT_EQ(Generation(effect), generation + 1);
  }
}

}  // namespace
}  // namespace quelvo
