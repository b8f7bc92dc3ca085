// A host that gets everything wrong, through plugMain: null and nonsense pointers, unknown codes,
// indices and elements out of range, values that are not numbers, huge texts, odd viewports,
// removed instances, and GL state left behind by its own drawing. No call may crash, leak or
// leave the GL state changed (every call is checked), and each answers as documented.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "../unit/strict_utf8.h"
#include "host/host_gl.h"
#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

// Indices of the parameters the calls below aim at: kPrompt and kAiRead are read as text, the
// others are set as floats.
constexpr uint32_t kPrompt = 0, kAiRead = 1, kPreset = 2, kIntensity = 3, kEdges = 9, kMix = 10, kLanguage = 14;
// Non-finite and largest finite floats, fed in as parameter, beat and time values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kHuge = std::numeric_limits<float>::max();

// A number where a pointer belongs.
void* const kNonsense = reinterpret_cast<void*>(uintptr_t{0x10});

// In wraps HostValue so a table row can carry either a number or a pointer; the argument's type
// picks the overload, so In(0u) and In(nullptr) are different calls.
FFMixed In(uint32_t value) { return HostValue(value); }
FFMixed In(const void* pointer) { return HostValue(pointer); }

// Places a float's bits in UIntValue, the way FFGL carries float parameter values.
FFMixed FloatIn(float value) {
  FFMixed m = In(0u);
  std::memcpy(&m.UIntValue, &value, sizeof value);
  return m;
}

// One row of a call table: a label for failure messages, the plugMain code, its input, and the
// exact UIntValue the module must answer.
struct HostCall {
  const char* what;
  uint32_t code;
  FFMixed input;
  uint32_t answer;
};

// Global calls, made with no instance ID in the first table.
TEST_F(QuelvoTest, GlobalCallsWithNonsenseFailOrAnswerNothing) {
  // The parameter count is itself the first index past the last: if it answered 19, index 19 is
  // the one that must be refused.
  const uint32_t pastTheLast = module->Call(FF_GET_NUM_PARAMETERS, In(0u)).UIntValue;
  // A slider has no elements, element 31 of kPreset lies past its option list (presets run 0 to 30
  // below), and 99 is no parameter at all.
  GetParameterElementStruct elementOfStandard{kIntensity, 0}, elementPastEnd{kPreset, 31}, elementOfNothing{99, 0};
  // rangeOfText asks for the range of the prompt, a text parameter, which must fail.
  GetRangeStruct rangeOfNothing{99, {0, 0}}, rangeOfText{kPrompt, {0, 0}};
  char buffer[8];
  // An 8-byte buffer for the string calls, paired with a missing, a nonsense and a zero-length
  // destination; nameOfNothing has a real buffer but asks for index 99.
  GetStringStruct nameOfNothing{99, {buffer, 8}}, nowhereToWrite{kMix, {nullptr, 8}},
      nonsenseToWrite{kMix, {static_cast<char*>(kNonsense), 8}}, noRoom{kMix, {buffer, 0}};
  // A thumbnail request whose pixel destination is kNonsense.
  GetThumbnailStruct thumbnailToNonsense{0, 0, kNonsense};
  const HostCall calls[] = {
      {"retired FFGL 1 call 1", 1, In(0u), FF_FAIL},
      {"retired FFGL 1 call 3", 3, In(0u), FF_FAIL},
      {"retired FFGL 1 call 11", 11, In(0u), FF_FAIL},
      {"retired FFGL 1 call 14", 14, In(0u), FF_FAIL},
      {"unknown code", 999, In(0u), FF_FAIL},
      {"the highest code", 0xFFFFFFFFu, In(kNonsense), FF_FAIL},
      {"name of parameter past the last", FF_GET_PARAMETER_NAME, In(pastTheLast), FF_FAIL},
      {"name of the highest index", FF_GET_PARAMETER_NAME, In(0xFFFFFFFFu), FF_FAIL},
      {"default of parameter past the last", FF_GET_PARAMETER_DEFAULT, In(pastTheLast), FF_FAIL},
      {"type of parameter past the last", FF_GET_PARAMETER_TYPE, In(pastTheLast), FF_FAIL},
      {"usage of parameter past the last", FF_GET_PARAMETER_USAGE, In(pastTheLast), FF_FAIL},
      {"visibility of parameter past the last", FF_GET_PARAMETER_VISIBILITY, In(pastTheLast), FF_FAIL},
      {"elements of parameter past the last", FF_GET_NUM_PARAMETER_ELEMENTS, In(pastTheLast), FF_FAIL},
      {"element name, no query", FF_GET_PARAMETER_ELEMENT_NAME, In(nullptr), FF_FAIL},
      {"element name, nonsense query", FF_GET_PARAMETER_ELEMENT_NAME, In(kNonsense), FF_FAIL},
      {"element name of a slider", FF_GET_PARAMETER_ELEMENT_NAME, In(&elementOfStandard), FF_FAIL},
      {"element name past the last", FF_GET_PARAMETER_ELEMENT_NAME, In(&elementPastEnd), FF_FAIL},
      {"element name of parameter 99", FF_GET_PARAMETER_ELEMENT_NAME, In(&elementOfNothing), FF_FAIL},
      {"element value, no query", FF_GET_PARAMETER_ELEMENT_VALUE, In(nullptr), FF_FAIL},
      {"element value, nonsense query", FF_GET_PARAMETER_ELEMENT_VALUE, In(kNonsense), FF_FAIL},
      {"element value past the last", FF_GET_PARAMETER_ELEMENT_VALUE, In(&elementPastEnd), FF_FAIL},
      {"range, no query", FF_GET_RANGE, In(nullptr), FF_FAIL},
      {"range, nonsense query", FF_GET_RANGE, In(kNonsense), FF_FAIL},
      {"range of parameter 99", FF_GET_RANGE, In(&rangeOfNothing), FF_FAIL},
      {"range of a text", FF_GET_RANGE, In(&rangeOfText), FF_FAIL},
      {"display name, no query", FF_GET_PARAM_DISPLAY_NAME, In(nullptr), FF_FAIL},
      {"display name, nonsense query", FF_GET_PARAM_DISPLAY_NAME, In(kNonsense), FF_FAIL},
      {"display name of parameter 99", FF_GET_PARAM_DISPLAY_NAME, In(&nameOfNothing), FF_FAIL},
      {"display name into no buffer", FF_GET_PARAM_DISPLAY_NAME, In(&nowhereToWrite), FF_FAIL},
      {"display name into a nonsense buffer", FF_GET_PARAM_DISPLAY_NAME, In(&nonsenseToWrite), FF_FAIL},
      {"display name into no room", FF_GET_PARAM_DISPLAY_NAME, In(&noRoom), FF_FAIL},
      {"group into a nonsense buffer", FF_GET_PARAM_GROUP, In(&nonsenseToWrite), FF_FAIL},
      {"thumbnail, no query", FF_GET_THUMBNAIL, In(nullptr), FF_FAIL},
      {"thumbnail, nonsense query", FF_GET_THUMBNAIL, In(kNonsense), FF_FAIL},
      {"thumbnail into nonsense pixels", FF_GET_THUMBNAIL, In(&thumbnailToNonsense), FF_FAIL},
      {"an unknown capability", FF_GET_PLUGIN_CAPS, In(9999u), FF_UNSUPPORTED},
      {"instantiate with no viewport", FF_INSTANTIATE_GL, In(nullptr), FF_FAIL},
      {"instantiate with a nonsense viewport", FF_INSTANTIATE_GL, In(kNonsense), FF_FAIL},
  };
  // Each row goes to plugMain without an instance, and the answer must match exactly, so an
  // unknown capability has to report FF_UNSUPPORTED, not FF_FAIL.
  for (const HostCall& c : calls) {
    EXPECT_EQ(module->Call(c.code, c.input).UIntValue, c.answer) << c.what;
  }
  // Every instance call without an instance.
  for (uint32_t code :
       {FF_PROCESS_OPENGL, FF_DEINSTANTIATE_GL, FF_SET_PARAMETER, FF_GET_PARAMETER, FF_GET_PARAMETER_DISPLAY,
        FF_GET_INPUT_STATUS, FF_GET_PARAMETER_EVENTS, FF_SET_BEATINFO, FF_SET_TIME, FF_RESIZE, FF_SET_HOSTINFO,
        FF_SET_SAMPLERATE, FF_CONNECT, FF_DISCONNECT, FF_ENABLE_PLUGIN_CAP, FF_SET_PARAMETER_ELEMENT_VALUE}) {
    // Each instance code is tried three ways: with no instance, with the nonsense address, and
    // with `buffer`, a real stack address that no instantiation returned; every one must fail.
    EXPECT_EQ(module->Call(code, In(0u)).UIntValue, FF_FAIL) << "code " << code << " with no instance";
    EXPECT_EQ(module->Call(code, In(0u), kNonsense).UIntValue, FF_FAIL) << "code " << code << " on a nonsense ID";
    EXPECT_EQ(module->Call(code, In(0u), buffer).UIntValue, FF_FAIL) << "code " << code << " on a foreign ID";
  }
  // None of these refusals may write to the host log.
  EXPECT_TRUE(HostLogLines().empty());
}

// Builds a SET_PARAMETER record from any FFMixed, so rows can pass raw bits or pointers, bypassing
// Instance's typed setters.
SetParameterStruct Set(uint32_t index, FFMixed value) {
  SetParameterStruct set{};
  set.ParameterNumber = index;
  set.NewParameterValue = value;
  return set;
}

TEST_F(QuelvoTest, InstanceCallsWithNonsenseFailAndTheInstanceDrawsOn) {
  const uint32_t pastTheLast = module->Call(FF_GET_NUM_PARAMETERS, In(0u)).UIntValue;
  auto instance = NewInstance();
  ASSERT_EQ(instance->SetText(kPrompt, ""), FF_SUCCESS);  // nothing moves: the output is the input
  instance->TakeEvents();
  // Each record is wrong in one way: an index out of range, a non-finite float for a slider, or a
  // nonsense address where a text parameter expects characters.
  SetParameterStruct pastTheEnd = Set(pastTheLast, FloatIn(0.5f)), highestIndex = Set(0xFFFFFFFFu, FloatIn(0.5f)),
                     notANumber = Set(kMix, FloatIn(kNaN)), infinite = Set(kMix, FloatIn(kInf)),
                     minusInfinite = Set(kIntensity, FloatIn(-kInf)), nonsensePrompt = Set(kPrompt, In(kNonsense)),
                     nonsenseReadBack = Set(kAiRead, In(kNonsense));
  // A request for 4 events to be written into a nonsense array.
  GetParamEventsStruct eventsToNonsense{4, static_cast<ParamEventStruct*>(kNonsense)};
  // None of these is a sane tempo, yet the table expects each to be accepted with FF_SUCCESS; only
  // missing or nonsense beat records fail.
  SetBeatinfoStruct nanBeat{kNaN, kNaN}, infiniteBeat{kInf, -kInf}, hugeBeat{kHuge, kHuge}, backwardsBeat{-120, 0.5f};
  // The table refuses a NaN time but accepts -1e300.
  const double nanTime = std::nan(""), hugeTime = -1e300;
  // A zero viewport and one with every field at its maximum are both accepted by RESIZE.
  FFGLViewportStruct none{0, 0, 0, 0}, enormous{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  SetHostinfoStruct noNames{nullptr, nullptr}, nonsenseNames{static_cast<const char*>(kNonsense), nullptr};
  // Writing element 1 of the option parameter kPreset must fail.
  SetParameterElementValueStruct element{kPreset, 1, FloatIn(3)};
  const HostCall calls[] = {
      {"set, no record", FF_SET_PARAMETER, In(nullptr), FF_FAIL},
      {"set, nonsense record", FF_SET_PARAMETER, In(kNonsense), FF_FAIL},
      {"set parameter past the last", FF_SET_PARAMETER, In(&pastTheEnd), FF_FAIL},
      {"set the highest index", FF_SET_PARAMETER, In(&highestIndex), FF_FAIL},
      {"set NaN", FF_SET_PARAMETER, In(&notANumber), FF_FAIL},
      {"set infinity", FF_SET_PARAMETER, In(&infinite), FF_FAIL},
      {"set minus infinity", FF_SET_PARAMETER, In(&minusInfinite), FF_FAIL},
      {"set a prompt at a nonsense address", FF_SET_PARAMETER, In(&nonsensePrompt), FF_FAIL},
      {"write the read-back at a nonsense address", FF_SET_PARAMETER, In(&nonsenseReadBack), FF_FAIL},
      {"get parameter past the last", FF_GET_PARAMETER, In(pastTheLast), FF_FAIL},
      {"get the highest index", FF_GET_PARAMETER, In(0xFFFFFFFFu), FF_FAIL},
      {"display parameter past the last", FF_GET_PARAMETER_DISPLAY, In(pastTheLast), FF_FAIL},
      {"status of input 1", FF_GET_INPUT_STATUS, In(1u), FF_FAIL},
      {"status of the highest input", FF_GET_INPUT_STATUS, In(0xFFFFFFFFu), FF_FAIL},
      {"events, no query", FF_GET_PARAMETER_EVENTS, In(nullptr), FF_FAIL},
      {"events, nonsense query", FF_GET_PARAMETER_EVENTS, In(kNonsense), FF_FAIL},
      {"events into nonsense", FF_GET_PARAMETER_EVENTS, In(&eventsToNonsense), FF_FAIL},
      {"beat info, no record", FF_SET_BEATINFO, In(nullptr), FF_FAIL},
      {"beat info, nonsense record", FF_SET_BEATINFO, In(kNonsense), FF_FAIL},
      {"beat info NaN", FF_SET_BEATINFO, In(&nanBeat), FF_SUCCESS},
      {"beat info infinite", FF_SET_BEATINFO, In(&infiniteBeat), FF_SUCCESS},
      {"beat info huge", FF_SET_BEATINFO, In(&hugeBeat), FF_SUCCESS},
      {"beat info backwards", FF_SET_BEATINFO, In(&backwardsBeat), FF_SUCCESS},
      {"time, no value", FF_SET_TIME, In(nullptr), FF_FAIL},
      {"time, nonsense address", FF_SET_TIME, In(kNonsense), FF_FAIL},
      {"time NaN", FF_SET_TIME, In(&nanTime), FF_FAIL},
      {"time far in the past", FF_SET_TIME, In(&hugeTime), FF_SUCCESS},
      {"resize, no viewport", FF_RESIZE, In(nullptr), FF_FAIL},
      {"resize, nonsense viewport", FF_RESIZE, In(kNonsense), FF_FAIL},
      {"resize to nothing", FF_RESIZE, In(&none), FF_SUCCESS},
      {"resize to the largest numbers", FF_RESIZE, In(&enormous), FF_SUCCESS},
      {"host info, no record", FF_SET_HOSTINFO, In(nullptr), FF_FAIL},
      {"host info, nonsense record", FF_SET_HOSTINFO, In(kNonsense), FF_FAIL},
      {"host info without names", FF_SET_HOSTINFO, In(&noNames), FF_SUCCESS},
      {"host info with a nonsense name", FF_SET_HOSTINFO, In(&nonsenseNames), FF_SUCCESS},
      {"the highest sample rate", FF_SET_SAMPLERATE, In(0xFFFFFFFFu), FF_SUCCESS},
      {"enable top-left textures", FF_ENABLE_PLUGIN_CAP, In(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_FAIL},
      {"enable an unknown capability", FF_ENABLE_PLUGIN_CAP, In(9999u), FF_FAIL},
      {"set an option element's value", FF_SET_PARAMETER_ELEMENT_VALUE, In(&element), FF_FAIL},
      {"an unknown code", 999, In(0u), FF_FAIL},
      {"process, no record", FF_PROCESS_OPENGL, In(nullptr), FF_FAIL},
      {"process, nonsense record", FF_PROCESS_OPENGL, In(kNonsense), FF_FAIL},
  };
  void* id = instance->Id();
  // The prompt is read before the table so it can be compared after: no row, accepted or refused,
  // may change it.
  const std::string prompt = instance->GetText(kPrompt);
  for (const HostCall& c : calls) {
    EXPECT_EQ(module->Call(c.code, c.input, id).UIntValue, c.answer) << c.what;
  }
  EXPECT_EQ(instance->GetText(kPrompt), prompt);
  // The accepted rows did not queue a parameter event either.
  EXPECT_TRUE(instance->TakeEvents().empty()) << "nothing changed";

  // Nonsense inside a frame record.
  const Picture card = Picture::TestCard(instance->Width(), instance->Height());
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);  // uploads the input
  // nonsenseList puts the bad address where the texture list belongs; nonsenseFirst gives a real
  // list whose only entry is bad; both name framebuffer 0.
  FFGLTextureStruct* nonsenseEntry[1] = {static_cast<FFGLTextureStruct*>(kNonsense)};
  ProcessOpenGLStruct nonsenseList{1, static_cast<FFGLTextureStruct**>(kNonsense), 0};
  ProcessOpenGLStruct nonsenseFirst{1, nonsenseEntry, 0};
  EXPECT_EQ(instance->ProcessFrameRaw(&nonsenseList), FF_FAIL);
  EXPECT_EQ(instance->ProcessFrameRaw(&nonsenseFirst), FF_FAIL);

  // Through all of it the instance kept playing.
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
  // The still instance still gives the card back exactly, so no refused call left it half-changed.
  EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0);
}

TEST_F(QuelvoTest, AMegabytePromptAndBrokenUtf8ReadBackCutAndValid) {
  std::string megabyte;
  while (megabyte.size() < (std::size_t{1} << 20)) megabyte += "zoom đập theo nhịp, rung \xC0\xAF\xED\xA0\x80 ";
  const std::string prompts[] = {
      megabyte,
      std::string(std::size_t{1} << 20, '\xFF'),
      "\xC0\xAF\xC1\xBF zoom \xE0\x80\xAF",     // overlong forms
      "\xED\xA0\x80\xED\xBF\xBF xoay",          // surrogates
      "\xF4\x90\x80\x80 \xF8\x88\x80\x80\x80",  // past U+10FFFF, and a five-byte form
      "lắc lư nh\xE1\xBB",                      // cut inside a character
  };
  const Picture card = Picture::TestCard(64, 36);
  auto instance = NewInstance();
  for (const std::string& prompt : prompts) {
    SCOPED_TRACE(prompt.substr(0, 24));
    ASSERT_EQ(instance->SetText(kPrompt, prompt.c_str()), FF_SUCCESS);
    // The prompt reads back as its first 4000 bytes, invalid bytes included: the 1 MiB strings
    // come back cut to 4000 bytes, the short ones whole.
    EXPECT_EQ(instance->GetText(kPrompt), prompt.substr(0, 4000));
    for (float language : {0.0f, 1.0f, 2.0f}) {
      ASSERT_EQ(instance->SetFloat(kLanguage, language), FF_SUCCESS);
      // For each language value 0, 1 and 2 the read-back must fit in 480 bytes and be strict
      // UTF-8, whatever bytes the prompt held.
      const std::string readBack = instance->GetText(kAiRead);
      EXPECT_LE(readBack.size(), 480u) << "language " << language;
      EXPECT_TRUE(quelvo::testing::IsStrictUtf8(readBack)) << "language " << language << ": " << readBack;
    }
    // A frame drawn after each prompt must still succeed.
    EXPECT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
  }
}

// Texture names that are not a usable 2D input, made on the shared context.
struct BadInput {
  // Label for SCOPED_TRACE.
  const char* what;
  // Makes the name to pass as the input texture; it gets the instance so it can hand back that
  // instance's own objects.
  std::function<uint32_t(Instance&)> make;
};

// Used as a name that no call here has generated.
uint32_t NeverGenerated(Instance&) { return 0x7FFF0000u; }

uint32_t DeletedTexture(Instance&) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The name was generated, given 8x8 storage and deleted, so it no longer names a texture.
  glDeleteTextures(1, &name);
  return name;
}

uint32_t Texture3D(Instance&) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_3D, name);
  // A real texture with storage, but its target is 3D, so it cannot be bound as a 2D texture.
  glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_3D, 0);
  return name;
}

uint32_t EmptyTexture(Instance&) {
  GLuint name = 0;
  glGenTextures(1, &name);
  // The single bind to GL_TEXTURE_2D fixes the target but allocates no storage.
  glBindTexture(GL_TEXTURE_2D, name);  // a 2D texture from now on, with no picture in it
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

uint32_t Renderbuffer(Instance&) {
  // A renderbuffer whose name no texture also has (the two kinds of name are counted apart).
  for (;;) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!glIsTexture(name)) return name;
  }
}

// The instance's own output texture handed back as its input.
uint32_t TheOutput(Instance& instance) { return instance.OutputTexture(); }

TEST_F(QuelvoTest, AnInputThatIsNotA2DTextureFailsTheFrameAndLeavesNoError) {
  const BadInput inputs[] = {
      {"a name never generated", NeverGenerated},
      {"a deleted texture", DeletedTexture},
      {"a 3D texture", Texture3D},
      {"a 2D texture with no picture", EmptyTexture},
      {"a renderbuffer", Renderbuffer},
      {"the output's own texture", TheOutput},
  };
  FrameOptions options;
  options.clear[0] = 10;
  options.clear[1] = 20;
  options.clear[2] = 30;
  options.clear[3] = 255;
  for (const BadInput& input : inputs) {
    SCOPED_TRACE(input.what);
    auto instance = NewInstance(16, 16);
    const Picture untouched = Picture::Solid(16, 16, 10, 20, 30, 255);
    // The log is cleared for each input, so the single expected line belongs to this input alone.
    ClearHostLog();
    // make runs after NewInstance, so TheOutput can return this instance's texture and the others
    // make their objects on the current context.
    FFGLTextureStruct texture{16, 16, 16, 16, input.make(*instance)};
    FFGLTextureStruct* list[1] = {&texture};
    ProcessOpenGLStruct frame{1, list, instance->OutputFramebuffer()};
    // Three failing attempts: each draws nothing, and together they add only one log line.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(instance->ProcessFrameRaw(&frame, options), FF_FAIL);
      EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), untouched), 0) << "drew nothing";
    }
    EXPECT_EQ(HostLogLines().size(), 1u) << "told the host once";
    // A good input afterwards draws again.
    const Picture card = Picture::TestCard(16, 16);
    // The empty prompt makes a good frame give the card back, which proves the instance recovered.
    ASSERT_EQ(instance->SetText(kPrompt, ""), FF_SUCCESS);
    EXPECT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
    EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0);
  }
}

TEST_F(QuelvoTest, AnIncompleteOutputFramebufferFailsTheFrameAndLeavesNoError) {
  auto instance = NewInstance(16, 16);
  const Picture card = Picture::TestCard(16, 16);
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);  // uploads the input
  ClearHostLog();
  // A framebuffer with no attachment is incomplete; it is bound with a 16x16 viewport and declared
  // as the host state the call must leave in place.
  GLuint nothingAttached = 0;
  glGenFramebuffers(1, &nothingAttached);
  glBindFramebuffer(GL_FRAMEBUFFER, nothingAttached);
  glViewport(0, 0, 16, 16);
  module->ExpectHostState({nothingAttached, {0, 0, 16, 16}});
  FFGLTextureStruct texture{16, 16, 16, 16, instance->InputTexture()};
  FFGLTextureStruct* list[1] = {&texture};
  ProcessOpenGLStruct frame{1, list, nothingAttached};
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, &frame, instance->Id()).UIntValue, FF_FAIL);
  }
  // Three failed frames are reported to the host once.
  EXPECT_EQ(HostLogLines().size(), 1u) << "told the host once";
  // The test's framebuffer is unbound and deleted before the good frame that follows.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &nothingAttached);
  EXPECT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
}

TEST_F(QuelvoTest, AFrameWithoutTheEffectsContextCurrentFailsUntouched) {
  auto instance = NewInstance(16, 16);
  const Picture card = Picture::TestCard(16, 16);
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);  // uploads the input
  FFGLTextureStruct texture{16, 16, 16, 16, instance->InputTexture()};
  FFGLTextureStruct* list[1] = {&texture};
  ProcessOpenGLStruct frame{1, list, instance->OutputFramebuffer()};
  // The clear to 0,0,0,0 sets up `untouched`, which the output must still match after both failed
  // calls.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const Picture untouched = Picture::Solid(16, 16, 0, 0, 0, 0);

  // With no context current at all, the frame must fail.
  GlContext::ReleaseCurrent();
  EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, &frame, instance->Id()).UIntValue, FF_FAIL) << "no context";
  {
    GlContext other;  // current now, but not the one the instance was made on
    ASSERT_TRUE(other.Ok());
    // The other context's own viewport is recorded as the expected host state, so the after-call
    // check compares against that context, not the shared one.
    HostGlState untouchedOther;
    glGetIntegerv(GL_VIEWPORT, untouchedOther.viewport.data());
    module->ExpectHostState(untouchedOther);
    EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, &frame, instance->Id()).UIntValue, FF_FAIL) << "another context";
    // The refused call leaves no GL error on the other context.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // The shared context is made current again before the output is read.
  SharedContext().MakeCurrent();
  EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), untouched), 0);
  EXPECT_EQ(instance->ProcessFrame(card), FF_SUCCESS);
}

// GL state a careless host leaves on after its own drawing, and the matching clean-up.
struct SloppyState {
  const char* what;
  // Sets the piece of GL state that is left on just before a frame.
  std::function<void()> leave;
};

TEST_F(QuelvoTest, StateLeftOnByTheHostNeitherSpoilsTheFrameNorOutlivesIt) {
  // A vertex array the host owns, deleted at the end of the test.
  GLuint hostVertexArray = 0;
  glGenVertexArrays(1, &hostVertexArray);
  const auto blending = [] {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);  // would keep the cleared output
  };
  const auto scissor = [] {
    glEnable(GL_SCISSOR_TEST);
    // A one-pixel scissor that would clip everything but one corner pixel if the frame obeyed it.
    glScissor(0, 0, 1, 1);
  };
  // Leaves a texture unit other than the first one active.
  const auto otherUnit = [] { glActiveTexture(GL_TEXTURE3); };
  const auto vertexArray = [hostVertexArray] { glBindVertexArray(hostVertexArray); };
  const SloppyState states[] = {
      {"blending on", blending},
      {"scissor on", scissor},
      {"texture unit 3 active", otherUnit},
      {"a vertex array bound", vertexArray},
      {"all of them",
       [&] {
         blending();
         scissor();
         otherUnit();
         vertexArray();
       }},
  };
  const Picture card = Picture::TestCard(64, 36);
  for (const SloppyState& state : states) {
    SCOPED_TRACE(state.what);
    auto instance = NewInstance(64, 36);
    ASSERT_EQ(instance->SetText(kPrompt, ""), FF_SUCCESS);  // nothing moves: the output is the input
    for (const char* edges : {"auto", "fill"}) {
      // Both edge modes are tried; the first letter picks the value, "auto" 0 and "fill" 1.
      ASSERT_EQ(instance->SetFloat(kEdges, edges[0] == 'a' ? 0.0f : 1.0f), FF_SUCCESS);
      state.leave();
      EXPECT_EQ(instance->ProcessFrame(card), FF_SUCCESS);  // the contract check sees the state after it
      // The output must equal the card despite the state left on, in both edge modes.
      EXPECT_EQ(MaxChannelDifference(instance->ReadOutput(), card), 0) << edges;
    }
  }
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &hostVertexArray);
}

TEST_F(QuelvoTest, ZeroAndHugeViewportsDrawWithoutError) {
  auto instance = NewInstance(64, 36);
  const Picture card = Picture::TestCard(64, 36);
  ASSERT_EQ(instance->ProcessFrame(card), FF_SUCCESS);  // uploads the input
  FFGLTextureStruct texture{64, 36, 64, 36, instance->InputTexture()};
  FFGLTextureStruct* list[1] = {&texture};
  ProcessOpenGLStruct frame{1, list, instance->OutputFramebuffer()};
  const struct {
    const char* what;
    std::array<int, 4> viewport;
  } viewports[] = {{"zero", {0, 0, 0, 0}},
                   {"16384 pixels a side", {0, 0, 16384, 16384}},
                   {"off the edge", {-8000, -8000, 16384, 16}}};
  for (const auto& v : viewports) {
    SCOPED_TRACE(v.what);
    glBindFramebuffer(GL_FRAMEBUFFER, instance->OutputFramebuffer());
    // Each viewport is set on the output framebuffer and declared as the host state the call must
    // keep.
    glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
    module->ExpectHostState({instance->OutputFramebuffer(), v.viewport});
    EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, &frame, instance->Id()).UIntValue, FF_SUCCESS);
  }
  // Instances made with such viewports draw too.
  for (uint32_t side : {0u, 16384u}) {
    FFGLViewportStruct viewport{0, 0, side, side};
    // The viewport is reset to 64x36 and declared before each instantiation.
    glViewport(0, 0, 64, 36);
    module->ExpectHostState({instance->OutputFramebuffer(), {0, 0, 64, 36}});
    void* id = module->CallPtr(FF_INSTANTIATE_GL, &viewport).PointerValue;
    // A failed instantiation returns FF_FAIL in the pointer slot, so the ID is compared with it as
    // an integer.
    ASSERT_NE(reinterpret_cast<uintptr_t>(id), uintptr_t{FF_FAIL}) << side;
    EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, &frame, id).UIntValue, FF_SUCCESS) << side;
    EXPECT_EQ(module->CallCode(FF_DEINSTANTIATE_GL, 0, id), FF_SUCCESS);
  }
}

TEST_F(QuelvoTest, ARemovedInstanceAnswersNothing) {
  auto instance = NewInstance();
  // The ID is kept before removal so every call below can target the removed instance.
  void* id = instance->Id();
  ASSERT_EQ(instance->Deinstantiate(), FF_SUCCESS);
  SetParameterStruct set = Set(kMix, FloatIn(0.5f));
  SetBeatinfoStruct beat{120, 0};
  GetParamEventsStruct events{0, nullptr};
  const HostCall calls[] = {
      {"remove again", FF_DEINSTANTIATE_GL, In(0u), FF_FAIL},
      {"process", FF_PROCESS_OPENGL, In(nullptr), FF_FAIL},
      {"set", FF_SET_PARAMETER, In(&set), FF_FAIL},
      {"get", FF_GET_PARAMETER, In(kMix), FF_FAIL},
      {"get text", FF_GET_PARAMETER, In(kAiRead), FF_FAIL},
      {"display", FF_GET_PARAMETER_DISPLAY, In(kMix), FF_FAIL},
      {"beat info", FF_SET_BEATINFO, In(&beat), FF_FAIL},
      {"events", FF_GET_PARAMETER_EVENTS, In(&events), FF_FAIL},
      {"connect", FF_CONNECT, In(0u), FF_FAIL},
  };
  // Every call to the removed ID must answer FF_FAIL, including a second removal.
  for (const HostCall& c : calls) EXPECT_EQ(module->Call(c.code, c.input, id).UIntValue, c.answer) << c.what;
}

TEST_F(QuelvoTest, TwoHundredInstancesComeAndGoWithoutATrace) {
  auto anchor = NewInstance();  // keeps the context's programs compiled throughout
  const Picture card = Picture::TestCard(32, 18);
  // Counted after the anchor exists, so the shared programs are in both counts and only
  // per-instance objects could differ.
  const auto before = LiveGlObjects();
  for (int i = 0; i < 200; ++i) {
    Instance instance(*module, 32, 18);
    ASSERT_TRUE(instance.Ok()) << i;
    // Cycles kPreset through 0 to 30.
    ASSERT_EQ(instance.SetFloat(kPreset, static_cast<float>(i % 31)), FF_SUCCESS);
    // Every tenth instance also draws a frame (0, 10, ..., 190: 20 frames), so objects made while
    // drawing are counted too.
    if (i % 10 == 0) {
      ASSERT_EQ(instance.ProcessFrame(card), FF_SUCCESS);
    }
  }
  // Each instance is destroyed at the end of its iteration, so after 200 of them the live GL
  // objects must match the count taken before.
  EXPECT_EQ(LiveGlObjects(), before);
}

}  // namespace
}  // namespace quelvo::testhost
