// A build whose pass-through shader does not compile cannot make instances, says so once in the
// host log, and leaves the context as it found it.
#include <algorithm>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

TEST(BrokenPassShader, InstantiationFailsWithTheMessageAndLeavesNothingBehind) {
  ASSERT_TRUE(SharedContext().Ok());
  auto module = LoadModule(QUELVO_BROKEN_PASS_MODULE_PATH);
  ASSERT_TRUE(module->Ok()) << module->Error();
  ASSERT_TRUE(module->Initialise());
  ClearHostLog();
  const auto before = LiveShaderObjects();
  {
    Instance instance(*module, 16, 16);
    EXPECT_FALSE(instance.Ok());
  }
  const std::vector<std::string> log = HostLogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Quelvo: GL init failed (pass shader)"), 1);
  EXPECT_NE(log.front().find("pass shader fragment shader compile failed"), std::string::npos) << log.front();
  EXPECT_EQ(LiveShaderObjects(), before);
  // The module still answers the host's questions.
  const std::vector<ParameterInfo> parameters = module->Parameters();
  ASSERT_FALSE(parameters.empty());
  EXPECT_EQ(parameters.back().name, "My Words");
}

}  // namespace
}  // namespace quelvo::testhost
