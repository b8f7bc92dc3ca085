// "My Words" as a host drives it through plugMain: found by its name, stored as set, read into
// the prompt and shown in "AI Read".
#include <string_view>
#include <vector>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr uint32_t kPrompt = 0, kAiRead = 1, kLanguage = 14;

// Hosts save parameters by name: the index is whatever the module says it is.
uint32_t IndexNamed(Module& module, std::string_view name) {
  for (const ParameterInfo& p : module.Parameters())
    if (p.name == name) return p.index;
  ADD_FAILURE() << "no parameter named " << name;
  return 0;
}

std::vector<uint32_t> EventParameters(Instance& instance) {
  std::vector<uint32_t> params;
  for (const auto& e : instance.TakeEvents()) params.push_back(e.ParameterNumber);
  return params;
}

TEST_F(QuelvoTest, MyWordsComeAfterEveryOtherParameterAsText) {
  const std::vector<ParameterInfo> parameters = module->Parameters();
  ASSERT_FALSE(parameters.empty());
  EXPECT_EQ(parameters.back().name, "My Words");
  EXPECT_EQ(parameters.back().type, FF_TYPE_TEXT);
  EXPECT_EQ(parameters.back().defaultText, "");
  auto instance = NewInstance();
  EXPECT_EQ(instance->GetText(IndexNamed(*module, "My Words")), "");
  // A number where the text pointer belongs fails.
  EXPECT_EQ(instance->SetFloat(IndexNamed(*module, "My Words"), 1e-42f), FF_FAIL);
}

TEST_F(QuelvoTest, APersonalWordIsReadAndShownInAiRead) {
  const uint32_t myWords = IndexNamed(*module, "My Words");
  const char* words = "boom = zoom đập mạnh theo kick, chớp trắng\nbão = rung rất mạnh, glitch, tách màu";
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetFloat(kLanguage, 1), FF_SUCCESS);
  ASSERT_EQ(instance->SetText(kPrompt, "boom rồi bão"), FF_SUCCESS);
  // Without the words, "boom" is read as a typo of a built-in word.
  EXPECT_EQ(instance->GetText(kAiRead), "Glow | corrected: “boom” → “bloom” | not understood: “bão”");
  instance->TakeEvents();

  ASSERT_EQ(instance->SetText(myWords, words), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(myWords), words);
  EXPECT_EQ(instance->GetText(kAiRead),
            "[1] 1 bar: Zoom in · on the kick (strong) + Flash white · on every beat → [2] 1 bar: Shake (extreme) + "
            "Glitch + RGB split | boom → Zoom in · on the kick (strong) + Flash white · on every beat | bão → Shake "
            "(extreme) + Glitch + RGB split");
  EXPECT_EQ(EventParameters(*instance), std::vector<uint32_t>{kAiRead});
  // A host sending the same words again every frame changes nothing.
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(instance->SetText(myWords, words), FF_SUCCESS);
  EXPECT_TRUE(instance->TakeEvents().empty());
}

TEST_F(QuelvoTest, BadBytesInMyWordsAreNotedAndTheGoodLinesRead) {
  const uint32_t myWords = IndexNamed(*module, "My Words");
  std::string words = "\xFF\xFE = rung\n=\nboom = xoay chậm\n";
  for (int i = 0; i < 10000; ++i) words += "x";
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetFloat(kLanguage, 1), FF_SUCCESS);
  ASSERT_EQ(instance->SetText(myWords, words.c_str()), FF_SUCCESS);
  ASSERT_EQ(instance->SetText(kPrompt, "boom"), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(kAiRead),
            "Rotate (slow) | boom → Rotate (slow) | My Words: line 1 not used (not UTF-8 text), line 2 not used "
            "(nothing before “=”) and 1 more line not used");
  ASSERT_EQ(instance->SetText(myWords, nullptr), FF_SUCCESS);
  EXPECT_EQ(instance->GetText(myWords), "");
  EXPECT_EQ(instance->GetText(kAiRead), "Glow | corrected: “boom” → “bloom”");
}

}  // namespace
}  // namespace quelvo::testhost
