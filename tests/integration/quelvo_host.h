#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/egl_context.h"
#include "host/ffgl_host.h"

namespace quelvo::testhost {

// One GL context for the whole test program, current on the main thread.
inline GlContext& SharedContext() {
  static GlContext context;
  return context;
}

// Loads a module the way a host does (log callback, INITIALISE_V2) on the shared context;
// every broken GL state rule after any call fails the running test.
inline std::unique_ptr<Module> LoadModule(const std::string& path) {
  auto module = std::make_unique<Module>(path);
  module->SetContractHandler([](const std::string& call, const std::string& rule) {
    ADD_FAILURE() << call << " left the GL context changed: " << rule;
  });
  return module;
}

// The program and shader names alive on the current context (names are small integers).
std::set<unsigned> LiveShaderObjects();

// Every kind of GL object an instance makes, by kind, alive on the current context.
std::map<std::string, std::set<unsigned>> LiveGlObjects();

class QuelvoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SharedContext().Ok()) << SharedContext().Error();
    module = LoadModule(QUELVO_MODULE_PATH);
    ASSERT_TRUE(module->Ok()) << module->Error();
    ASSERT_TRUE(module->Initialise());
    ClearHostLog();
  }

  // An instance with its construction-time events already collected.
  std::unique_ptr<Instance> NewInstance(int width = 64, int height = 36) {
    auto instance = std::make_unique<Instance>(*module, width, height);
    EXPECT_TRUE(instance->Ok());
    instance->TakeEvents();
    return instance;
  }

  std::unique_ptr<Module> module;
};

}  // namespace quelvo::testhost
