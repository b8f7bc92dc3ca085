/*
 * Checks CheckGlStateContract in both directions on a real context. The fixture creates a 16x8
 * framebuffer as the host's state. One test expects no complaints on that state. Another dirties
 * one piece of state at a time, expects at least one complaint, cleans it up and then expects none
 * again. A last test covers comparing pictures and writing a PNG.
 */
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <functional>

#include "host/egl_context.h"
#include "host/gl_state_contract.h"
#include "host/picture.h"

namespace quelvo::testhost {
namespace {

class ContractCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // If there is no context, the ASSERT stops the test here, before any GL call.
    ASSERT_TRUE(context.Ok()) << context.Error();
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, 16, 8);
  }
  void TearDown() override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
  }
  // This describes exactly the state SetUp leaves behind: the fixture's framebuffer bound and a
  // 16x8 viewport.
  HostGlState Host() const { return {fbo, {0, 0, 16, 8}}; }

  // The context is a member, so gtest makes a new one for every test's fixture.
  GlContext context;
  GLuint fbo = 0;
  GLuint texture = 0;
};

TEST_F(ContractCheck, AcceptsTheHostsOwnState) {
  RecordProperty("renderer", context.Description());
  EXPECT_EQ(CheckGlStateContract(Host()), std::vector<std::string>{});
}

TEST_F(ContractCheck, ReportsEveryLeftoverAndTheStateIsRestorableAfterwards) {
  struct Case {
    const char* what;
    std::function<void()> dirty;
    std::function<void()> clean;
  };
  // The cases share this name; each case that creates an object deletes it in its clean step
  // before the next case reuses the variable.
  GLuint object = 0;
  // The cases run in order, and each one starts from whatever state the one before it left, so
  // every clean step has to undo its dirty step completely.
  const Case cases[] = {
      {"active unit", [] { glActiveTexture(GL_TEXTURE2); }, [] { glActiveTexture(GL_TEXTURE0); }},
      {"texture on unit 5",
       [&] {
         glActiveTexture(GL_TEXTURE5);
         glBindTexture(GL_TEXTURE_2D, texture);
         // The active unit is switched back to 0, so the only thing left dirty is the binding on
         // unit 5.
         glActiveTexture(GL_TEXTURE0);
       },
       [] {
         glActiveTexture(GL_TEXTURE5);
         glBindTexture(GL_TEXTURE_2D, 0);
         glActiveTexture(GL_TEXTURE0);
       }},
      {"sampler on unit 1",
       [&] {
         glGenSamplers(1, &object);
         glBindSampler(1, object);
       },
       [&] {
         glBindSampler(1, 0);
         glDeleteSamplers(1, &object);
       }},
      {"vertex array",
       [&] {
         glGenVertexArrays(1, &object);
         glBindVertexArray(object);
       },
       [&] {
         glBindVertexArray(0);
         glDeleteVertexArrays(1, &object);
       }},
      {"pixel pack buffer",
       [&] {
         glGenBuffers(1, &object);
         glBindBuffer(GL_PIXEL_PACK_BUFFER, object);
       },
       [&] {
         glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
         glDeleteBuffers(1, &object);
       }},
      {"blending", [] { glEnable(GL_BLEND); }, [] { glDisable(GL_BLEND); }},
      {"blend factors", [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
       [] { glBlendFunc(GL_ONE, GL_ZERO); }},
      {"culling", [] { glEnable(GL_CULL_FACE); }, [] { glDisable(GL_CULL_FACE); }},
      {"front face", [] { glFrontFace(GL_CW); }, [] { glFrontFace(GL_CCW); }},
      {"framebuffer", [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); }, [&] { glBindFramebuffer(GL_FRAMEBUFFER, fbo); }},
      {"viewport", [] { glViewport(0, 0, 8, 8); }, [] { glViewport(0, 0, 16, 8); }},
      {"GL error", [] { glBindTexture(GL_TEXTURE_2D, 0xFFFFFF); }, [] {}},
  };
  // The GL error case has an empty clean step, so the test relies on the first check having read,
  // and therefore cleared, the error flag.
  for (const Case& c : cases) {
    // Any failure message names the case that produced it.
    SCOPED_TRACE(c.what);
    c.dirty();
    EXPECT_FALSE(CheckGlStateContract(Host()).empty());
    c.clean();
    EXPECT_EQ(CheckGlStateContract(Host()), std::vector<std::string>{});
  }
}

TEST(Picture, WritesAPngAndComparesPictures) {
  Picture card = Picture::TestCard(64, 36);
  EXPECT_EQ(MaxChannelDifference(card, card), 0);
  // A picture one row shorter differs in size, which MaxChannelDifference reports as 255.
  EXPECT_EQ(MaxChannelDifference(card, Picture::TestCard(64, 35)), 255);
  Picture changed = card;
  // Flipping bit 0x10 of one green byte changes it by exactly 16.
  changed.Pixel(3, 4)[1] ^= 0x10;
  EXPECT_EQ(MaxChannelDifference(card, changed), 16);
  const std::string path = ::testing::TempDir() + "test_card.png";
  EXPECT_TRUE(WritePng(card, path));
  // The folder does not exist, so fopen fails and WritePng returns false.
  EXPECT_FALSE(WritePng(card, "/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace quelvo::testhost
