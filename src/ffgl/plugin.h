#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "ffgl/abi.h"
#include "ffgl/plugin_manager.h"

using FFResult = uint32_t;

// One effect instance as the host layer drives it. An effect derives from this class and
// overrides the virtual operations it needs; the rest answer as the host expects.
class CFFGLPlugin : public CFFGLPluginManager {
 public:
  CFFGLPlugin() = default;
  ~CFFGLPlugin() override = default;

  // Called with the host's GL context current. InitGL stores the viewport; a failed InitGL is
  // followed by DeInitGL and the instance is dropped.
  virtual FFResult InitGL(const FFGLViewportStruct* viewport);
  virtual FFResult DeInitGL();
  virtual FFResult SetFloatParameter(uint32_t index, float value);
  virtual FFResult SetTextParameter(uint32_t index, const char* value);
  virtual float GetFloatParameter(uint32_t index);
  // The returned characters stay valid until the next call on the same instance.
  virtual char* GetTextParameter(uint32_t index);
  virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* frame);
  // Called after the kit has stored its own copy (bpm, barPhase).
  virtual FFResult SetBeatInfo(float bpm, float barPhase);
  // One element of a buffer parameter (one bin of the audio spectrum), from the host's thread.
  // The default has no buffers and fails.
  virtual FFResult SetParameterElementValue(uint32_t index, uint32_t element, float value);

  // Host information the kit stores; effects may read it.
  void StoreTime(double seconds) {
    hostTime.store(seconds);
    hostTimeKnown.store(true);
  }
  void StoreViewport(const FFGLViewportStruct& viewport) { currentViewport = viewport; }
  void StoreBeatInfo(float bpm, float barPhase) {
    hostBpm = bpm;
    hostBarPhase = barPhase;
  }
  void StoreHostInfo(const char* name, const char* version);
  void StoreSampleRate(uint32_t rate) { sampleRate.store(rate); }

  // The display text of a parameter: the text itself, or the value printed with "%f".
  const char* GetParameterDisplay(uint32_t index);

 protected:
  FFGLViewportStruct currentViewport{0, 0, 0, 0};
  std::atomic<double> hostTime{0.0};  // the host's time line in seconds, from SET_TIME
  std::atomic<bool> hostTimeKnown{false};
  float hostBpm = 0.0f;
  float hostBarPhase = 0.0f;
  std::string hostName;
  std::string hostVersion;
  std::atomic<uint32_t> sampleRate{0};  // Hz of the host's audio; 0 until the host tells

 private:
  char displayText[17] = {};
};
