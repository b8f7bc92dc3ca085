// Fuzz target: bytes into a sequence of host calls through plugMain on a real headless GL context,
// as a careless or hostile host makes them: parameters of any index and value, texts of any
// bytes and length, beat information and times of any value, frames of odd sizes and malformed
// records, odd host viewports, GL state left on by the host, instances created and removed, calls
// on removed instances. After every call the GL state contract holds; valid frames draw; texts
// read back within their limits as valid UTF-8; removed instances answer nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../unit/strict_utf8.h"
#include "byte_reader.h"
#include "fuzz_check.h"
#include "host/egl_context.h"
#include "host/ffgl_host.h"
#include "host/host_gl.h"

using namespace quelvo::testhost;
using quelvo::fuzz::ByteReader;
using quelvo::fuzz::Require;
using quelvo::testing::IsStrictUtf8;

namespace {

constexpr uint32_t kPrompt = 0, kAiRead = 1;
constexpr std::size_t kPromptLimit = 4000, kReadBackLimit = 480;
constexpr std::uint32_t kMostCalls = 48;
constexpr std::uint32_t kMostInstances = 3;
constexpr std::uint32_t kLargestSide = 48;

// The host: one context, the module and an instance that lives for the whole run (so the shared
// programs stay compiled), made on the first input.
struct Host {
  GlContext context;
  std::unique_ptr<Module> module;
  std::unique_ptr<Instance> anchor;
  GLuint vertexArray = 0;
  uint32_t parameterCount = 0;
  uint32_t myWords = 0;                  // "My Words", found by name as hosts do
  std::vector<uint32_t> textParameters;  // those that take a text pointer, not a float

  Host() {
    Require(context.Ok(), "a headless GL context");
    module = std::make_unique<Module>(QUELVO_MODULE_PATH);
    Require(module->Ok(), "the module loads");
    module->SetContractHandler([](const std::string& call, const std::string& rule) {
      Require(false, call + " left the GL state changed: " + rule);
    });
    Require(module->Initialise(), "the module initialises");
    parameterCount = module->CallCode(FF_GET_NUM_PARAMETERS);
    for (const ParameterInfo& p : module->Parameters()) {
      if (p.type == FF_TYPE_TEXT) textParameters.push_back(p.index);
      if (p.name == "My Words") myWords = p.index;
    }
    Require(myWords != 0, "the module declares My Words");
    anchor = std::make_unique<Instance>(*module, 16, 16);
    Require(anchor->Ok(), "an instance");
    glGenVertexArrays(1, &vertexArray);
  }
};

Host& TheHost() {
  static Host host;
  return host;
}

// One run's instances, and the IDs of those it removed.
struct Session {
  std::vector<std::unique_ptr<Instance>> live;
  std::vector<void*> removed;

  Instance& Pick(ByteReader& in) {
    if (live.empty()) return *TheHost().anchor;
    const std::uint32_t which = in.Below(static_cast<std::uint32_t>(live.size()) + 1);
    return which == live.size() ? *TheHost().anchor : *live[which];
  }
};

bool IsText(uint32_t index) {
  const auto& texts = TheHost().textParameters;
  return std::find(texts.begin(), texts.end(), index) != texts.end();
}

void RequireTextWithinLimits(Instance& instance, uint32_t index) {
  const std::string text = instance.GetText(index);
  if (index == kPrompt) Require(text.size() <= kPromptLimit, "the prompt reads back within 4000 bytes");
  if (index != kAiRead) return;
  Require(text.size() <= kReadBackLimit, "the read-back stays within its byte limit");
  Require(IsStrictUtf8(text), "the read-back is valid shortest-form UTF-8");
}

std::string PromptText(ByteReader& in) {
  std::string text(in.Text(200));
  if (in.Below(8) == 0) {  // now and then a long one, past the 4000 bytes that count
    const std::string piece = text.empty() ? std::string("zoom ") : text;
    while (text.size() < 5000) text += piece;
  }
  return text;
}

Picture RandomPicture(ByteReader& in) {
  Picture picture(1 + static_cast<int>(in.Below(kLargestSide)), 1 + static_cast<int>(in.Below(kLargestSide)));
  const std::uint8_t seed = in.Byte();
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * seed + (i >> 5));
  return picture;
}

// GL state a host leaves on after its own drawing; the frame that follows must clear it away.
void LeaveSloppyState(ByteReader& in) {
  const std::uint8_t which = in.Byte();
  if (which & 1) glEnable(GL_BLEND);
  if (which & 2) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (which & 4) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
  }
  if (which & 8) glActiveTexture(GL_TEXTURE0 + in.Below(8));
  if (which & 16) glBindVertexArray(TheHost().vertexArray);
}

void ValidFrame(Instance& instance, ByteReader& in) {
  const Picture picture = RandomPicture(in);
  FrameOptions options;
  options.hardwareWidth = picture.width + static_cast<int>(in.Below(4));
  options.hardwareHeight = picture.height + static_cast<int>(in.Below(4));
  if (in.Flag()) LeaveSloppyState(in);
  Require(instance.ProcessFrame(picture, options) == FF_SUCCESS, "a valid frame draws");
}

// A frame record with any numbers in it (the texture is the instance's own input, some other
// name, or none).
void MalformedFrame(Instance& instance, ByteReader& in) {
  const GLuint names[] = {instance.InputTexture(), 0, instance.OutputTexture(), 0x7FFF0000u, in.Word()};
  FFGLTextureStruct texture{in.Below(70000), in.Below(70000), in.Below(70000), in.Below(70000),
                            names[in.Below(static_cast<std::uint32_t>(std::size(names)))]};
  FFGLTextureStruct* list[2] = {&texture, nullptr};
  ProcessOpenGLStruct frame{in.Below(3), in.Flag() ? list : nullptr, instance.OutputFramebuffer()};
  const uint32_t answer = instance.ProcessFrameRaw(&frame);
  Require(answer == FF_SUCCESS || answer == FF_FAIL, "a frame answers success or failure");
}

// A frame drawn into a host viewport of any size (none, huge, off the edge).
void OddViewportFrame(Module& module, Instance& instance, ByteReader& in) {
  instance.ProcessFrame(Picture::Solid(8, 8, 10, 200, 30));  // uploads an input
  FFGLTextureStruct texture{8, 8, 8, 8, instance.InputTexture()};
  FFGLTextureStruct* list[1] = {&texture};
  ProcessOpenGLStruct frame{1, list, instance.OutputFramebuffer()};
  const std::array<int, 4> viewport = {static_cast<int>(in.Below(64)) - 32, static_cast<int>(in.Below(64)) - 32,
                                       static_cast<int>(in.Below(16385)), static_cast<int>(in.Below(16385))};
  glBindFramebuffer(GL_FRAMEBUFFER, instance.OutputFramebuffer());
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  module.ExpectHostState({instance.OutputFramebuffer(), viewport});
  Require(module.CallPtr(FF_PROCESS_OPENGL, &frame, instance.Id()).UIntValue == FF_SUCCESS,
          "a frame draws into any host viewport");
}

void GlobalQuery(Module& module, ByteReader& in) {
  const uint32_t index = in.Flag() ? in.Below(20) : in.Word();
  switch (in.Below(5)) {
    case 0: {
      const void* name = module.Call(FF_GET_PARAMETER_NAME, index).PointerValue;
      if (index >= TheHost().parameterCount) {
        Require(reinterpret_cast<uintptr_t>(name) == FF_FAIL, "no name past the last parameter");
      }
      break;
    }
    case 1: {
      GetRangeStruct range{index, {0, 0}};
      module.CallPtr(FF_GET_RANGE, &range);
      break;
    }
    case 2: {
      GetParameterElementStruct which{index, in.Flag() ? in.Below(40) : in.Word()};
      const void* name = module.CallPtr(FF_GET_PARAMETER_ELEMENT_NAME, &which).PointerValue;
      if (name != nullptr && reinterpret_cast<uintptr_t>(name) != FF_FAIL) {
        Require(std::strlen(static_cast<const char*>(name)) < 64, "an element name is short text");
      }
      module.CallPtr(FF_GET_PARAMETER_ELEMENT_VALUE, &which);
      break;
    }
    case 3:
      module.Call(FF_GET_PLUGIN_CAPS, index);
      break;
    default: {
      char buffer[8] = {};
      GetStringStruct query{index, {buffer, in.Below(9)}};
      module.CallPtr(in.Flag() ? FF_GET_PARAM_DISPLAY_NAME : FF_GET_PARAM_GROUP, &query);
      break;
    }
  }
}

void OneCall(Session& session, ByteReader& in) {
  Module& module = *TheHost().module;
  Instance& instance = session.Pick(in);
  const std::uint8_t call = in.Byte() % 16;
  const uint32_t parameters = TheHost().parameterCount;
  switch (call) {
    case 0: {
      // Text parameters take a text pointer: the bits of a float there would point anywhere,
      // which no plug-in can check, so they get 0 (a null text) or a tiny denormal (a number
      // where a pointer belongs).
      const uint32_t index = in.Flag() ? in.Below(parameters + 2) : in.Word();
      const float value = in.Float();
      instance.SetFloat(index, IsText(index) ? (in.Flag() ? 0.0f : 1e-42f) : value);
      break;
    }
    case 1: {
      // The prompt, the read-back (which ignores it) or the VJ's definitions.
      const std::string text = PromptText(in);
      const uint32_t choice = in.Below(4);
      const uint32_t index = choice == 0 ? kAiRead : choice == 1 ? TheHost().myWords : kPrompt;
      Require(instance.SetText(index, text.c_str()) == FF_SUCCESS, "setting a text succeeds");
      break;
    }
    case 2: {
      const uint32_t texts[] = {kAiRead, kPrompt, TheHost().myWords};
      RequireTextWithinLimits(instance, texts[in.Below(3)]);
      break;
    }
    case 3:
      instance.Display(in.Below(parameters + 2));
      break;
    case 4:
      Require(instance.SetBeatInfo(in.Float(), in.Float()) == FF_SUCCESS, "beat information is taken");
      break;
    case 5: {
      // A finite host time is taken; one that is not a time fails and changes nothing.
      const double seconds = in.Double();
      Require((instance.SetTime(seconds) == FF_SUCCESS) == std::isfinite(seconds), "host time is taken when finite");
    } break;
    case 6:
      ValidFrame(instance, in);
      break;
    case 7:
      MalformedFrame(instance, in);
      break;
    case 8:
      OddViewportFrame(module, instance, in);
      break;
    case 9: {
      FFGLViewportStruct viewport{in.Word(), in.Word(), in.Word(), in.Word()};
      Require(module.CallPtr(FF_RESIZE, &viewport, instance.Id()).UIntValue == FF_SUCCESS, "a resize is taken");
      break;
    }
    case 10:
      instance.TakeEvents();
      break;
    case 11:
      if (session.live.size() < kMostInstances) {
        auto made = std::make_unique<Instance>(module, 1 + static_cast<int>(in.Below(kLargestSide)),
                                               1 + static_cast<int>(in.Below(kLargestSide)));
        Require(made->Ok(), "an instance is made");
        session.live.push_back(std::move(made));
      }
      break;
    case 12:
      if (!session.live.empty()) {
        const std::size_t which = in.Below(static_cast<std::uint32_t>(session.live.size()));
        session.removed.push_back(session.live[which]->Id());
        Require(session.live[which]->Deinstantiate() == FF_SUCCESS, "an instance is removed");
        session.live.erase(session.live.begin() + static_cast<std::ptrdiff_t>(which));
      }
      break;
    case 13:
      if (!session.removed.empty()) {
        void* gone = session.removed[in.Below(static_cast<std::uint32_t>(session.removed.size()))];
        const uint32_t code = in.Flag() ? FF_GET_PARAMETER : FF_DEINSTANTIATE_GL;
        Require(module.Call(code, 0u, gone).UIntValue == FF_FAIL, "a removed instance answers nothing");
      }
      break;
    case 14: {
      // A spectrum bin (or one past the last) of the buffer parameter, or of another parameter.
      SetParameterElementValueStruct bin{};
      bin.ParameterNumber = in.Below(parameters + 1);
      bin.ElementNumber = in.Flag() ? in.Below(520) : in.Word();
      const float value = in.Float();
      std::memcpy(&bin.NewParameterValue.UIntValue, &value, sizeof value);
      const uint32_t answer = module.CallPtr(FF_SET_PARAMETER_ELEMENT_VALUE, &bin, instance.Id()).UIntValue;
      Require(answer == FF_SUCCESS || answer == FF_FAIL, "a spectrum bin answers success or failure");
      if (in.Flag()) module.Call(FF_SET_SAMPLERATE, in.Word(), instance.Id());
      break;
    }
    default:
      GlobalQuery(module, in);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Host& host = TheHost();
  ByteReader in(data, size);
  Session session;
  for (std::uint32_t call = 0; call < kMostCalls && !in.Empty(); ++call) OneCall(session, in);
  session.live.clear();
  RequireTextWithinLimits(*host.anchor, kAiRead);
  return 0;
}
