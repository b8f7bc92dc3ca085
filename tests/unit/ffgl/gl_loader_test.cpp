// The GL entry points are found through whichever window-system layer owns the host's context.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ffgl/gl/gl_loader.h"
#include "host/egl_context.h"

namespace quelvo {
namespace {

constexpr GLenum GL_ARRAY_BUFFER_BINDING = 0x8894;

class GlLoader : public ::testing::Test {
 protected:
  // Every test here needs a current context; a context that failed to come up stops the test with
  // its own error text.
  void SetUp() override { ASSERT_TRUE(context.Ok()) << context.Error(); }
  testhost::GlContext context;
};

TEST_F(GlLoader, PicksTheEglLookupForAnEglContext) {
  // The test host creates its context through EGL, so the loader must report the EGL lookup and a
  // non-null current context.
  EXPECT_EQ(CurrentGlLookup(), GlLookup::Egl);
  EXPECT_NE(CurrentGlContext(), nullptr);
  GlFunctions functions;
  std::string missing;
  EXPECT_TRUE(ResolveGlFunctions(ResolverFor(GlLookup::Egl), functions, &missing)) << missing;
}

// A host on GLX has libGLX loaded; its glXGetProcAddressARB hands out entry points that work on
// whatever context is current (GLVND dispatches by context), so they can be driven here.
TEST_F(GlLoader, FindsEveryEntryPointThroughGlxToo) {
  // The GLVND GLX library is tried first, then the older combined one; RTLD_GLOBAL makes its
  // symbols visible process-wide.
  void* glx = dlopen("libGLX.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (glx == nullptr) glx = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(glx, nullptr) << "no GLX library installed";
  GlFunctions functions;
  std::string missing;
  ASSERT_TRUE(ResolveGlFunctions(ResolverFor(GlLookup::Glx), functions, &missing)) << missing;
  // Generating, binding and reading back a buffer proves the resolved pointers really drive the
  // current context, not just that they are non-null.
  GLuint buffer = 0;
  functions.GenBuffers(1, &buffer);
  ASSERT_NE(buffer, 0u);
  functions.BindBuffer(GL_ARRAY_BUFFER, buffer);
  GLint bound = 0;
  functions.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), buffer);
  functions.BindBuffer(GL_ARRAY_BUFFER, 0);
  functions.DeleteBuffers(1, &buffer);
  // Any failing call in the round trip would leave an error pending here.
  EXPECT_EQ(functions.GetError(), GL_NO_ERROR);
}

// Resolves through EGL but hides `glFenceSync`; the EGL resolver is built once, on the first call.
void* MissingFence(const char* name) {
  static GlProcResolver egl = ResolverFor(GlLookup::Egl);
  return std::string(name) == "glFenceSync" ? nullptr : egl(name);
}

TEST_F(GlLoader, NamesTheFirstMissingEntryPointAndKeepsTheTableUntouched) {
  GlFunctions functions;
  std::string missing;
  EXPECT_FALSE(ResolveGlFunctions(&MissingFence, functions, &missing));
  EXPECT_EQ(missing, "glFenceSync");
  // `UseProgram` resolves fine, yet stays null: a failed resolve writes nothing into the table.
  EXPECT_EQ(functions.UseProgram, nullptr);
  // A null resolver is a failure too, not a crash.
  EXPECT_FALSE(ResolveGlFunctions(nullptr, functions, &missing));
}

// Eight threads race on the first load; each must see success, and a later call must leave the
// global table's pointers as they were.
TEST_F(GlLoader, LoadsOnceUnderConcurrentFirstUse) {
  std::atomic<int> loaded{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { loaded += LoadGlFunctions() ? 1 : 0; });
  for (auto& t : threads) t.join();
  EXPECT_EQ(loaded.load(), 8);
  ASSERT_NE(gl.GetIntegerv, nullptr);
  const auto before = gl.UseProgram;
  EXPECT_TRUE(LoadGlFunctions());
  EXPECT_EQ(gl.UseProgram, before);
}

}  // namespace
}  // namespace quelvo
