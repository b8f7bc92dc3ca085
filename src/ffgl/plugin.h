#pragma once

#include <cstdint>
#include <mutex>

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
  // Hosts may read from several threads at once: the returned characters must stay valid and
  // unchanged until the parameter's value changes (the default answers an empty text).
  virtual char* GetTextParameter(uint32_t index);
  virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* frame);
  virtual FFResult SetBeatInfo(float bpm, float barPhase);
  // One element of a buffer parameter (one bin of the audio spectrum), from the host's thread.
  // The default has no buffers and fails.
  virtual FFResult SetParameterElementValue(uint32_t index, uint32_t element, float value);
  // The host's time line in seconds (SET_TIME) and its audio sample rate in Hz (SET_SAMPLERATE),
  // from the host's thread. The defaults take them and keep nothing.
  virtual FFResult SetTime(double seconds);
  virtual FFResult SetSampleRate(uint32_t hz);

  // The viewport the host gave InitGL or its latest resize; effects read it. A host may resize
  // from another thread while a frame runs, so both hold a lock.
  void StoreViewport(const FFGLViewportStruct& viewport);
  FFGLViewportStruct StoredViewport() const;

  // The display text of a parameter: the text itself, or the value printed with "%f" into a
  // buffer of the calling thread, valid until that thread asks again.
  const char* GetParameterDisplay(uint32_t index);

 private:
  mutable std::mutex viewportLock;
  FFGLViewportStruct currentViewport{0, 0, 0, 0};  // guarded by viewportLock
};
