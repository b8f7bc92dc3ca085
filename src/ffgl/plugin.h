#pragma once

#include <cstdint>
#include <mutex>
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
  // Hosts may read from several threads at once: the returned characters must stay valid and
  // unchanged until the parameter's value changes (the default answers an empty text).
  virtual char* GetTextParameter(uint32_t index);
  virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* frame);
  // Called after the kit has stored its own copy (bpm, barPhase).
  virtual FFResult SetBeatInfo(float bpm, float barPhase);

  // Host information the kit stores. Hosts send it from any thread, so each store and read
  // holds a lock of its own.
  void StoreTime(double seconds);
  void StoreViewport(const FFGLViewportStruct& viewport);
  void StoreBeatInfo(float bpm, float barPhase);
  void StoreHostInfo(const char* name, const char* version);
  void StoreSampleRate(uint32_t rate);
  FFGLViewportStruct StoredViewport() const;

  // The display text of a parameter: the text itself, or the value printed with "%f" into a
  // buffer of the calling thread, valid until that thread asks again.
  const char* GetParameterDisplay(uint32_t index);

 private:
  mutable std::mutex hostStoreLock;
  FFGLViewportStruct currentViewport{0, 0, 0, 0};  // guarded by hostStoreLock, like the rest
  double hostTime = 0.0;
  float hostBpm = 0.0f;
  float hostBarPhase = 0.0f;
  std::string hostName;
  std::string hostVersion;
  uint32_t sampleRate = 0;
};
