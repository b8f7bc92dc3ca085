#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ffgl/abi.h"
#include "host/gl_state_contract.h"
#include "host/picture.h"

namespace quelvo::testhost {

// One parameter as a host sees it when it enumerates the plug-in.
struct ParameterInfo {
  uint32_t index = 0;
  std::string name;
  uint32_t type = 0;
  float defaultValue = 0.0f;  // non-text parameters
  std::string defaultText;    // text parameters
  bool hasRange = false;
  float rangeMin = 0.0f;
  float rangeMax = 0.0f;
  std::vector<std::pair<std::string, float>> elements;  // option and buffer parameters
  uint32_t usage = 0;                                   // FF_GET_PARAMETER_USAGE
};

// The input value of a call: a number, or a pointer.
FFMixed HostValue(uint32_t value);
FFMixed HostValue(const void* pointer);

// Every host-log line the loaded modules have sent, in order (the log callback carries no
// context, so the lines are collected process-wide).
std::vector<std::string> HostLogLines();
void ClearHostLog();

// An FFGL plug-in module loaded with dlopen and driven only through its two exported functions,
// plugMain and SetLogCallback. After every call made with a GL context current, the GL state
// contract is checked against the state the host set up for the call; every broken rule goes to
// the contract handler (by default collected in ContractViolations()).
class Module {
 public:
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool Ok() const { return plugMain_ != nullptr; }
  const std::string& Error() const { return error_; }

  FFMixed Call(uint32_t code, FFMixed input, void* instance = nullptr);
  FFMixed Call(uint32_t code, uint32_t value, void* instance = nullptr);
  FFMixed CallPtr(uint32_t code, const void* pointer, void* instance = nullptr);
  uint32_t CallCode(uint32_t code, uint32_t value = 0, void* instance = nullptr) {
    return Call(code, value, instance).UIntValue;
  }

  // The global calls a host makes after loading, in its order.
  bool Initialise();
  const PluginInfoStruct* Info();
  const PluginExtendedInfoStruct* ExtendedInfo();
  uint32_t Capability(uint32_t capability);
  std::vector<ParameterInfo> Parameters();
  // The thumbnail as GET_THUMBNAIL delivers it (rows as the plug-in wrote them, 4 bytes a pixel).
  bool Thumbnail(uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba);

  // The state the next calls must leave behind (set by Instance before each of its calls).
  void ExpectHostState(const HostGlState& state) { expected_ = state; }
  const HostGlState& ExpectedHostState() const { return expected_; }
  using ContractHandler = std::function<void(const std::string& call, const std::string& brokenRule)>;
  void SetContractHandler(ContractHandler handler) { handler_ = std::move(handler); }
  const std::vector<std::string>& ContractViolations() const { return violations_; }

 private:
  void CheckContract(uint32_t code);

  void* library_ = nullptr;
  FFGLPlugMainFunc plugMain_ = nullptr;
  bool initialised_ = false;
  std::string error_;
  HostGlState expected_;
  ContractHandler handler_;
  std::vector<std::string> violations_;
};

struct FrameOptions {
  // The texture's allocated size when it is larger than the picture (0 = the picture's size).
  int hardwareWidth = 0;
  int hardwareHeight = 0;
  // The output framebuffer is cleared to this colour before the call.
  uint8_t clear[4] = {0, 0, 0, 0};
};

// One effect instance on the current GL context, with its own output framebuffer (the host
// framebuffer of every call) and input texture.
class Instance {
 public:
  Instance(Module& module, int width, int height);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool Ok() const { return id_ != nullptr; }
  void* Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t OutputFramebuffer() const { return framebuffer_; }
  uint32_t InputTexture() const { return inputTexture_; }
  uint32_t OutputTexture() const { return colourTexture_; }

  uint32_t SetFloat(uint32_t index, float value);
  uint32_t SetText(uint32_t index, const char* text);
  float GetFloat(uint32_t index);
  std::string GetText(uint32_t index);
  std::string Display(uint32_t index);
  uint32_t SetBeatInfo(float bpm, float barPhase);
  uint32_t SetTime(double seconds);
  // One element of a buffer parameter (a bin of the audio spectrum), as SET_PARAMETER_ELEMENT_VALUE.
  uint32_t SetElement(uint32_t index, uint32_t element, float value);
  uint32_t SetSampleRate(uint32_t hz);
  // Collects and clears the pending parameter events.
  std::vector<ParamEventStruct> TakeEvents();

  // Uploads the picture as the input texture, binds and clears the output framebuffer and calls
  // PROCESS_OPENGL with one input.
  uint32_t ProcessFrame(const Picture& input, const FrameOptions& options = {});
  // PROCESS_OPENGL with a record of the caller's own (which may be malformed); the output
  // framebuffer is bound and cleared first.
  uint32_t ProcessFrameRaw(ProcessOpenGLStruct* frame, const FrameOptions& options = {});
  Picture ReadOutput();

  // DEINSTANTIATE_GL now (the destructor does it otherwise); returns the plug-in's answer.
  uint32_t Deinstantiate();

 private:
  void BindHostState();

  Module& module_;
  int width_;
  int height_;
  void* id_ = nullptr;
  uint32_t framebuffer_ = 0;
  uint32_t colourTexture_ = 0;
  uint32_t inputTexture_ = 0;
};

}  // namespace quelvo::testhost
