#pragma once

#include <cstdint>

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
  virtual FFResult SetBeatInfo(float bpm, float barPhase);

  // The viewport the host gave InitGL or its latest resize; effects read it.
  void StoreViewport(const FFGLViewportStruct& viewport) { currentViewport = viewport; }

  // The display text of a parameter: the text itself, or the value printed with "%f".
  const char* GetParameterDisplay(uint32_t index);

 protected:
  FFGLViewportStruct currentViewport{0, 0, 0, 0};

 private:
  char displayText[17] = {};
};
