/*
 * Hosts an FFGL plug-in without a real host application. Module loads the library and sends every
 * plugMain call through Call, which then checks the GL state contract against expected_. Instance
 * owns an output framebuffer and an input texture. Before each of its calls, BindHostState binds
 * that framebuffer and viewport and stores them in the module as the state to expect. Global calls
 * are checked against the state captured when the module loaded, or against framebuffer 0 once an
 * instance has been destroyed. Log lines from every module go into one process-wide list guarded
 * by a mutex.
 */
#include "host/ffgl_host.h"

#include <cstring>
#include <mutex>

#include "host/host_gl.h"
#include "host/platform.h"

namespace quelvo::testhost {

namespace {

std::mutex logMutex;
// The vector is a function-local static, so it is built on first use whichever module logs first.
std::vector<std::string>& LogSink() {
  static std::vector<std::string> lines;
  return lines;
}

void FFGL_CALL CollectLogLine(char* message) {
  std::lock_guard<std::mutex> lock(logMutex);
  // A null message is stored as an empty line, so the line count still matches the number of
  // callbacks.
  LogSink().emplace_back(message != nullptr ? message : "");
}

// FFGL passes float values as their 32-bit pattern in UIntValue; memcpy reinterprets the bits
// without converting, so 1.0f travels as 0x3F800000.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

uint32_t BitsFromFloat(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// A pointer answer; a failure code in its place reads as no text.
std::string TextAt(const void* p) {
  // Plug-ins may answer a pointer query with FF_FAIL in the pointer's place, so that value is
  // treated like null.
  if (p == nullptr || reinterpret_cast<uintptr_t>(p) == FF_FAIL) return std::string();
  return std::string(static_cast<const char*>(p));
}

}  // namespace

std::vector<std::string> HostLogLines() {
  std::lock_guard<std::mutex> lock(logMutex);
  // The lines are returned as a copy, so the caller reads them without holding the lock while
  // callbacks keep arriving.
  return LogSink();
}

void ClearHostLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  LogSink().clear();
}

Module::Module(const std::string& path) {
  std::string why;
  library_ = OpenModuleLibrary(path, why);
  if (library_ == nullptr) {
    error_ = "cannot load " + path + ": " + why;
    return;
  }
  auto plugMain = reinterpret_cast<FFGLPlugMainFunc>(ModuleSymbol(library_, "plugMain"));
  auto setLog = reinterpret_cast<FFGLSetLogCallbackFunc>(ModuleSymbol(library_, "SetLogCallback"));
  // Both exports are required; if either is missing, plugMain_ stays null and Ok() is false.
  if (plugMain == nullptr || setLog == nullptr) {
    error_ = path + " does not export plugMain and SetLogCallback";
    return;
  }
  // The log callback is installed before any plugMain call, so lines written during initialisation
  // are collected.
  setLog(&CollectLogLine);
  plugMain_ = plugMain;
  // When a context is current at load time, its draw framebuffer and viewport become the state
  // global calls must leave; otherwise expected_ keeps its defaults.
  if (GlContextCurrent()) {
    GLint fbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    expected_.framebuffer = static_cast<uint32_t>(fbo);
    glGetIntegerv(GL_VIEWPORT, expected_.viewport.data());
  }
}

Module::~Module() {
  // DEINITIALISE is sent only after a successful Initialise. Every Instance holds a reference to
  // its Module, so instances must be destroyed before the module.
  if (initialised_) CallCode(FF_DEINITIALISE);
  if (library_ != nullptr) CloseModuleLibrary(library_);
}

// With no plugMain the call returns FF_FAIL without running anything. Otherwise the contract is
// checked after every call, whatever the result.
FFMixed Module::Call(uint32_t code, FFMixed input, void* instance) {
  if (plugMain_ == nullptr) {
    FFMixed fail;
    fail.UIntValue = FF_FAIL;
    return fail;
  }
  FFMixed result = plugMain_(code, input, instance);
  CheckContract(code);
  return result;
}

// Clearing the pointer member first zeroes the whole union, so a plug-in that reads the pointer
// member sees only the number in its low bits.
FFMixed HostValue(uint32_t value) {
  FFMixed input;
  input.PointerValue = nullptr;
  input.UIntValue = value;
  return input;
}

FFMixed HostValue(const void* pointer) {
  FFMixed input;
  input.PointerValue = const_cast<void*>(pointer);
  return input;
}

FFMixed Module::Call(uint32_t code, uint32_t value, void* instance) { return Call(code, HostValue(value), instance); }

FFMixed Module::CallPtr(uint32_t code, const void* pointer, void* instance) {
  return Call(code, HostValue(pointer), instance);
}

// Each broken rule is recorded as, for example, plugMain(N): blending is 1, expected 0. It is also
// passed to the handler when one is set.
void Module::CheckContract(uint32_t code) {
  if (!GlContextCurrent()) return;
  for (const std::string& rule : CheckGlStateContract(expected_)) {
    const std::string call = "plugMain(" + std::to_string(code) + ")";
    violations_.push_back(call + ": " + rule);
    if (handler_) handler_(call, rule);
  }
}

bool Module::Initialise() {
  // initialised_ records success only, which is what gates DEINITIALISE in the destructor.
  initialised_ = CallCode(FF_INITIALISE_V2) == FF_SUCCESS;
  return initialised_;
}

const PluginInfoStruct* Module::Info() {
  return static_cast<const PluginInfoStruct*>(Call(FF_GET_INFO, 0u).PointerValue);
}

const PluginExtendedInfoStruct* Module::ExtendedInfo() {
  return static_cast<const PluginExtendedInfoStruct*>(Call(FF_GET_EXTENDED_INFO, 0u).PointerValue);
}

uint32_t Module::Capability(uint32_t capability) { return CallCode(FF_GET_PLUGIN_CAPS, capability); }

std::vector<ParameterInfo> Module::Parameters() {
  std::vector<ParameterInfo> parameters;
  const uint32_t count = CallCode(FF_GET_NUM_PARAMETERS);
  // An FF_FAIL count yields an empty list instead of looping over that huge number.
  if (count == FF_FAIL) return parameters;
  for (uint32_t i = 0; i < count; ++i) {
    ParameterInfo p;
    p.index = i;
    p.name = TextAt(Call(FF_GET_PARAMETER_NAME, i).PointerValue);
    p.type = CallCode(FF_GET_PARAMETER_TYPE, i);
    // How the default is read depends on the type: a text default is a string pointer, while any
    // other default is a float's bit pattern.
    FFMixed def = Call(FF_GET_PARAMETER_DEFAULT, i);
    if (p.type == FF_TYPE_TEXT) {
      p.defaultText = TextAt(def.PointerValue);
    } else {
      p.defaultValue = FloatFromBits(def.UIntValue);
    }
    GetRangeStruct range{};
    range.parameterNumber = i;
    // A range is optional, so a refused GET_RANGE leaves hasRange false and the range at zero.
    if (CallPtr(FF_GET_RANGE, &range).UIntValue == FF_SUCCESS) {
      p.hasRange = true;
      p.rangeMin = range.range.min;
      p.rangeMax = range.range.max;
    }
    p.usage = CallCode(FF_GET_PARAMETER_USAGE, i);
    if (p.type == FF_TYPE_OPTION || p.type == FF_TYPE_BUFFER) {
      const uint32_t elements = CallCode(FF_GET_NUM_PARAMETER_ELEMENTS, i);
      // An FF_FAIL element count ends the loop before its first pass.
      for (uint32_t e = 0; e < elements && elements != FF_FAIL; ++e) {
        GetParameterElementStruct which{i, e};
        std::string name = TextAt(CallPtr(FF_GET_PARAMETER_ELEMENT_NAME, &which).PointerValue);
        float value = FloatFromBits(CallPtr(FF_GET_PARAMETER_ELEMENT_VALUE, &which).UIntValue);
        p.elements.emplace_back(std::move(name), value);
      }
    }
    parameters.push_back(std::move(p));
  }
  return parameters;
}

// The thumbnail is fetched in two calls. The first, with a null pixel pointer, only reports the
// size. The second fills the buffer allocated at 4 bytes a pixel, so 64x64 needs 16384 bytes.
bool Module::Thumbnail(uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba) {
  GetThumbnailStruct query{0, 0, nullptr};
  if (CallPtr(FF_GET_THUMBNAIL, &query).UIntValue != FF_SUCCESS) return false;
  width = query.width;
  height = query.height;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  query.rgbaPixels = rgba.data();
  return CallPtr(FF_GET_THUMBNAIL, &query).UIntValue == FF_SUCCESS;
}

Instance::Instance(Module& module, int width, int height) : module_(module), width_(width), height_(height) {
  glGenTextures(1, &colourTexture_);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  glGenTextures(1, &inputTexture_);
  // Texture unit 0 is left unbound, so that any binding found after a plug-in call was made by the
  // plug-in.
  glBindTexture(GL_TEXTURE_2D, 0);
  BindHostState();
  FFGLViewportStruct viewport{0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  FFMixed result = module_.CallPtr(FF_INSTANTIATE_GL, &viewport);
  // An id is kept only when the answer is neither FF_FAIL nor null; otherwise Ok() is false.
  if (result.UIntValue != FF_FAIL && result.PointerValue != nullptr) id_ = result.PointerValue;
}

Instance::~Instance() {
  // The plug-in is deinstantiated while the framebuffer still exists, and only then are the GL
  // objects deleted.
  Deinstantiate();
  glDeleteTextures(1, &inputTexture_);
  glDeleteTextures(1, &colourTexture_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  // The host draws to its default framebuffer again; later global calls must leave it so.
  module_.ExpectHostState({0, module_.ExpectedHostState().viewport});
}

uint32_t Instance::Deinstantiate() {
  // With no live id the plug-in is not called and FF_FAIL is returned; clearing id_ makes a second
  // call, including the destructor's, do the same.
  if (id_ == nullptr) return FF_FAIL;
  BindHostState();
  const uint32_t result = module_.CallCode(FF_DEINSTANTIATE_GL, 0, id_);
  id_ = nullptr;
  return result;
}

// Called before every instance call, so the contract check afterwards compares against this
// instance's framebuffer and full-size viewport.
void Instance::BindHostState() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  module_.ExpectHostState({framebuffer_, {0, 0, width_, height_}});
}

uint32_t Instance::SetFloat(uint32_t index, float value) {
  BindHostState();
  SetParameterStruct set{};
  set.ParameterNumber = index;
  set.NewParameterValue.PointerValue = nullptr;
  set.NewParameterValue.UIntValue = BitsFromFloat(value);
  return module_.CallPtr(FF_SET_PARAMETER, &set, id_).UIntValue;
}

uint32_t Instance::SetText(uint32_t index, const char* text) {
  BindHostState();
  SetParameterStruct set{};
  set.ParameterNumber = index;
  set.NewParameterValue.PointerValue = const_cast<char*>(text);
  return module_.CallPtr(FF_SET_PARAMETER, &set, id_).UIntValue;
}

float Instance::GetFloat(uint32_t index) {
  BindHostState();
  return FloatFromBits(module_.CallCode(FF_GET_PARAMETER, index, id_));
}

std::string Instance::GetText(uint32_t index) {
  BindHostState();
  return TextAt(module_.Call(FF_GET_PARAMETER, index, id_).PointerValue);
}

std::string Instance::Display(uint32_t index) {
  BindHostState();
  return TextAt(module_.Call(FF_GET_PARAMETER_DISPLAY, index, id_).PointerValue);
}

uint32_t Instance::SetElement(uint32_t index, uint32_t element, float value) {
  BindHostState();
  SetParameterElementValueStruct set{};
  set.ParameterNumber = index;
  set.ElementNumber = element;
  std::memcpy(&set.NewParameterValue.UIntValue, &value, sizeof value);
  return module_.CallPtr(FF_SET_PARAMETER_ELEMENT_VALUE, &set, id_).UIntValue;
}

uint32_t Instance::SetSampleRate(uint32_t hz) {
  BindHostState();
  return module_.CallCode(FF_SET_SAMPLERATE, hz, id_);
}

uint32_t Instance::SetBeatInfo(float bpm, float barPhase) {
  BindHostState();
  SetBeatinfoStruct beat{bpm, barPhase};
  return module_.CallPtr(FF_SET_BEATINFO, &beat, id_).UIntValue;
}

uint32_t Instance::SetTime(double seconds) {
  BindHostState();
  return module_.CallPtr(FF_SET_TIME, &seconds, id_).UIntValue;
}

// Events are taken in two calls: the first reports the count, and the second fills a buffer of
// that size. The vector is then resized to the count the second call reports, and a failed second
// call yields no events.
std::vector<ParamEventStruct> Instance::TakeEvents() {
  BindHostState();
  GetParamEventsStruct query{0, nullptr};
  std::vector<ParamEventStruct> events;
  if (module_.CallPtr(FF_GET_PARAMETER_EVENTS, &query, id_).UIntValue != FF_SUCCESS) return events;
  events.resize(query.numEvents);
  query.events = events.data();
  if (module_.CallPtr(FF_GET_PARAMETER_EVENTS, &query, id_).UIntValue != FF_SUCCESS) return {};
  events.resize(query.numEvents);
  return events;
}

uint32_t Instance::ProcessFrame(const Picture& input, const FrameOptions& options) {
  // The texture is allocated at the hardware size and the picture is uploaded into its corner at
  // 0,0. A 600x300 picture with a hardware size of 1024x512 fills only that part of a 1024x512
  // texture.
  const int hwWidth = options.hardwareWidth > 0 ? options.hardwareWidth : input.width;
  const int hwHeight = options.hardwareHeight > 0 ? options.hardwareHeight : input.height;
  glBindTexture(GL_TEXTURE_2D, inputTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hwWidth, hwHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, input.width, input.height, GL_RGBA, GL_UNSIGNED_BYTE, input.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The binding is reset to 0 so the contract check after the call does not count the host's own
  // upload as a plug-in leftover.
  glBindTexture(GL_TEXTURE_2D, 0);
  FFGLTextureStruct texture{static_cast<uint32_t>(input.width), static_cast<uint32_t>(input.height),
                            static_cast<uint32_t>(hwWidth), static_cast<uint32_t>(hwHeight), inputTexture_};
  FFGLTextureStruct* inputs[1] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, framebuffer_};
  return ProcessFrameRaw(&frame, options);
}

uint32_t Instance::ProcessFrameRaw(ProcessOpenGLStruct* frame, const FrameOptions& options) {
  BindHostState();
  // Clear bytes are scaled to the 0 to 1 range, so 255 becomes 1.0 and 128 becomes about 0.5.
  glClearColor(options.clear[0] / 255.0f, options.clear[1] / 255.0f, options.clear[2] / 255.0f,
               options.clear[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return module_.CallPtr(FF_PROCESS_OPENGL, frame, id_).UIntValue;
}

Picture Instance::ReadOutput() {
  Picture out(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Rows come back in GL order, bottom row first, and framebuffer_ is left bound after the read.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  return out;
}

}  // namespace quelvo::testhost
