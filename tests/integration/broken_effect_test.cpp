// A context where the effect shader does not compile: the host log says so once, and every
// instance on the context draws the input unchanged.
#include <algorithm>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

constexpr const char* kFallbackMessage = "Quelvo: main shader failed to compile - running as pass-through";

TEST(BrokenEffectShader, EveryInstanceDrawsExactPassThroughAfterOneMessage) {
  ASSERT_TRUE(SharedContext().Ok());
  auto module = LoadModule(QUELVO_BROKEN_EFFECT_MODULE_PATH);
  ASSERT_TRUE(module->Ok()) << module->Error();
  ASSERT_TRUE(module->Initialise());
  ClearHostLog();
  const auto before = LiveShaderObjects();

  auto first = std::make_unique<Instance>(*module, 40, 24);
  auto second = std::make_unique<Instance>(*module, 40, 24);
  ASSERT_TRUE(first->Ok());
  ASSERT_TRUE(second->Ok());
  const std::vector<std::string> log = HostLogLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), kFallbackMessage), 1) << "one message per context";

  // Whatever the effect would do, the picture region of the input comes out as it went in.
  const Picture card = Picture::TestCard(40, 24);
  FrameOptions padded;
  padded.hardwareWidth = 64;
  padded.hardwareHeight = 32;
  for (Instance* instance : {first.get(), second.get()}) {
    ASSERT_EQ(instance->SetFloat(3, 200.0f), FF_SUCCESS);  // Intensity
    ASSERT_EQ(instance->SetText(0, "zoom đập mạnh theo nhịp, phát sáng, tách màu"), FF_SUCCESS);
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_EQ(instance->ProcessFrame(card, padded), FF_SUCCESS);
      EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0);
    }
  }
  first.reset();
  ASSERT_EQ(second->ProcessFrame(card, padded), FF_SUCCESS);
  EXPECT_EQ(MaxChannelDifference(second->ReadOutput(), card), 0);
  second.reset();
  EXPECT_EQ(LiveShaderObjects(), before) << "the pass-through program goes with the last instance";
  const std::vector<std::string> after = HostLogLines();
  EXPECT_EQ(std::count(after.begin(), after.end(), kFallbackMessage), 1);
}

}  // namespace
}  // namespace quelvo::testhost
