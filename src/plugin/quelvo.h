#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "audio/audio_analyzer.h"
#include "describe/describe_program.h"
#include "engine/pack_uniforms.h"
#include "ffgl/ffglex/screen_quad.h"
#include "ffgl/gl/gl_api.h"
#include "ffgl/plugin.h"
#include "plugin/frame_clock.h"
#include "plugin/frame_evaluation.h"
#include "plugin/parameter_table.h"
#include "plugin/published_text.h"
#include "plugin/spectrum_mailbox.h"
#include "prompt/my_words.h"
#include "render/alpha_probe.h"
#include "render/frame_input.h"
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
  FFResult SetParameterElementValue(uint32_t index, uint32_t element, float value) override;
  FFResult SetTime(double seconds) override;
  FFResult SetSampleRate(uint32_t hz) override;

 private:
  void RegisterParameters();
  void SetPreset(float value);
  ClockSettings CurrentClockSettings() const;
  FrameRequest CurrentFrameRequest(const ClockFrame& clock, float aspect, EdgeChoice edges);
  // The context, output and input a frame needs (frame_preconditions.cpp): false means the frame
  // fails untouched; a bad output or input is logged once per instance.
  bool FrameCanDraw(const FrameInput& input);

  // Audio (quelvo_audio.cpp).
  // Analyses the spectrum the host has written up to now; `now` is the process clock (seconds).
  const AudioSignals& HearAudio(double now);
  // The time line the analysis runs on: it moves with the host's time while that moves forward
  // (a host rendering slower or faster than real time keeps music and analysis in step), else
  // with the process clock (no host time, or one that stands still or jumps back).
  double AudioTime(double now);
  // Tells the host once per instance that it sent spectrum values Quelvo cannot use.
  void ReportAudioFault();

  // Prompt application (prompt_application.cpp).
  // Reads the first 4000 bytes of `text` into the current program (with a crossfade once the
  // effect has drawn) and refreshes the read-back text. Setting "Prompt" skips a text equal to
  // the latest one requested; presets and construction apply it in every case.
  void ApplyPrompt(std::string_view text, bool evenIfUnchanged);
  // Compiles a new "My Words" text (outside the lock) and reads the current prompt again with it,
  // crossfading when the program changes. The same text again does nothing.
  void ApplyMyWords(std::string_view text);
  bool CrossfadeAllowed() const;
  void RefreshReadBack();

  // One reading of the prompt: the text, the VJ's words it is read with, and its ticket.
  struct PromptReading {
    std::string text;
    std::shared_ptr<const MyWords> words;
    uint64_t ticket = 0;
  };
  // Starts a reading of the latest requested prompt with the latest words; under programLock.
  PromptReading BeginReading();
  // Reads outside the lock and installs the program unless a later reading began meanwhile;
  // `keepSameProgram` leaves a program that reads exactly as the current one playing undisturbed.
  void FinishReading(PromptReading reading, bool keepSameProgram);

  // Values of the non-text parameters after the setters' rules; written by the host's
  // parameter thread, read by the frame.
  std::array<std::atomic<float>, kParameterCount> values{};

  std::mutex programLock;
  PublishedText prompt;    // guarded by programLock
  PublishedText readBack;  // guarded by programLock
  ProgramSlots programs;   // guarded by programLock
  // The text of the latest prompt application begun, and the number of applications begun;
  // a parsed program is installed only if no later application has begun meanwhile.
  std::string requestedPrompt;  // guarded by programLock
  uint64_t applyTicket = 0;     // guarded by programLock
  // "My Words" as the host set it, the latest text requested and the compilations begun; the
  // newest compiled words, and those the current program was read with.
  PublishedText myWordsText;                    // guarded by programLock
  std::string requestedMyWords;                 // guarded by programLock
  uint64_t myWordsTicket = 0;                   // guarded by programLock
  std::shared_ptr<const MyWords> myWords;       // guarded by programLock; never null
  std::shared_ptr<const MyWords> programWords;  // guarded by programLock; never null

  FrameClock frameClock;
  // The clock the instance reads its time from: the process clock, unless a test set a time line
  // of its own so that frames drawn far apart in real time play exactly as the beats say.
  const std::atomic<double>* testTimeLine = nullptr;
  double Now() const;

  // The host's audio spectrum: written bin by bin on the host's thread, analysed on the render
  // thread.
  SpectrumMailbox spectrum;
  std::atomic<bool> audioFaultReported{false};
  std::atomic<uint32_t> audioSampleRate{0};  // Hz; 0 until the host tells
  std::atomic<double> hostTime{0.0};         // the host's time line in seconds
  std::atomic<bool> hostTimeKnown{false};
  std::array<float, SpectrumMailbox::kBinCount> heardSpectrum{};  // render thread
  AudioAnalyzer audio;                                            // render thread
  double audioTime = 0.0;                                         // render thread
  double audioProcessTime = -1.0;                                 // render thread; below 0 before the first frame
  double audioHostTime = 0.0;                                     // render thread

  std::atomic<bool> glReady{false};
  std::atomic<uint64_t> framesRendered{0};

  // GPU state, on the host's render thread.
  SharedShaderSet* shaders = nullptr;
  ffglex::FFGLScreenQuad quad;
  GLuint inputSampler = 0;
  LowResChain lowRes;
  AlphaProbe probe;
  bool hostObjectFaultLogged = false;

  UniformBlock uniforms;  // uploaded every frame, on the render thread

  friend struct QuelvoTestAccess;  // tests look at the program slots
};

}  // namespace quelvo
