#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "describe/describe_program.h"
#include "engine/pack_uniforms.h"
#include "ffgl/ffglex/screen_quad.h"
#include "ffgl/gl/gl_api.h"
#include "ffgl/plugin.h"
#include "plugin/frame_clock.h"
#include "plugin/frame_evaluation.h"
#include "plugin/parameter_table.h"
#include "render/alpha_probe.h"
#include "render/low_res_chain.h"
#include "render/shared_shader_set.h"

namespace quelvo {

// The effect instance the host creates for each use of Quelvo.
class Quelvo final : public CFFGLPlugin {
 public:
  static constexpr size_t kPromptByteLimit = 4000;

  Quelvo();
  ~Quelvo() override;

  FFResult InitGL(const FFGLViewportStruct* viewport) override;
  FFResult DeInitGL() override;
  FFResult SetFloatParameter(uint32_t index, float value) override;
  FFResult SetTextParameter(uint32_t index, const char* value) override;
  float GetFloatParameter(uint32_t index) override;
  char* GetTextParameter(uint32_t index) override;
  FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override;
  FFResult SetBeatInfo(float bpm, float barPhase) override;

 private:
  void RegisterParameters();
  void SetPreset(float value);
  std::string CopyUnderLock(const std::string& text);
  ClockSettings CurrentClockSettings() const;
  FrameRequest CurrentFrameRequest(const ClockFrame& clock, float aspect, EdgeChoice edges);

  // Prompt application (prompt_application.cpp).
  // Reads the first 4000 bytes of `text` into the current program (with a crossfade once the
  // effect has drawn) and refreshes the read-back text. Setting "Prompt" skips a text equal to
  // the latest one requested; presets and construction apply it in every case.
  void ApplyPrompt(std::string_view text, bool evenIfUnchanged);
  bool CrossfadeAllowed() const;
  void RefreshReadBack();

  // Values of the non-text parameters after the setters' rules; written by the host's
  // parameter thread, read by the frame.
  std::array<std::atomic<float>, kParameterCount> values{};

  std::mutex programLock;
  std::string prompt;     // guarded by programLock
  std::string readBack;   // guarded by programLock
  ProgramSlots programs;  // guarded by programLock
  // The text of the latest prompt application begun, and the number of applications begun;
  // a parsed program is installed only if no later application has begun meanwhile.
  std::string requestedPrompt;  // guarded by programLock
  uint64_t applyTicket = 0;     // guarded by programLock
  std::string textReturn;

  FrameClock frameClock;

  std::atomic<bool> glReady{false};
  std::atomic<uint64_t> framesRendered{0};

  // GPU state, on the host's render thread.
  SharedShaderSet* shaders = nullptr;
  ffglex::FFGLScreenQuad quad;
  GLuint inputSampler = 0;
  LowResChain lowRes;
  AlphaProbe probe;

  UniformBlock uniforms;  // uploaded every frame, on the render thread

  friend struct QuelvoTestAccess;  // tests look at the program slots
};

}  // namespace quelvo
