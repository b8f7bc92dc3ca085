/*
 * Supplies CFFGLPlugin's defaults for effects that override only part of it: parameter, element
 * and frame calls fail, beat, time and sample-rate calls succeed and keep nothing, and InitGL only
 * records the viewport. The viewport is the one state kept here, copied in and out under
 * viewportLock.
 */
#include "ffgl/plugin.h"

#include <cstdio>
#include <cstring>

FFResult CFFGLPlugin::InitGL(const FFGLViewportStruct* viewport) {
  if (viewport == nullptr) return FF_FAIL;
  StoreViewport(*viewport);
  return FF_SUCCESS;
}

FFResult CFFGLPlugin::DeInitGL() { return FF_SUCCESS; }

FFResult CFFGLPlugin::SetFloatParameter(uint32_t, float) { return FF_FAIL; }

FFResult CFFGLPlugin::SetTextParameter(uint32_t, const char*) { return FF_FAIL; }

float CFFGLPlugin::GetFloatParameter(uint32_t) { return 0.0f; }

char* CFFGLPlugin::GetTextParameter(uint32_t) {
  // Static, so the returned pointer stays valid for every caller and thread.
  static char noText[1] = "";
  return noText;
}

FFResult CFFGLPlugin::ProcessOpenGL(ProcessOpenGLStruct*) { return FF_FAIL; }

FFResult CFFGLPlugin::SetBeatInfo(float, float) { return FF_SUCCESS; }

FFResult CFFGLPlugin::SetParameterElementValue(uint32_t, uint32_t, float) { return FF_FAIL; }

FFResult CFFGLPlugin::SetTime(double) { return FF_SUCCESS; }

FFResult CFFGLPlugin::SetSampleRate(uint32_t) { return FF_SUCCESS; }

void CFFGLPlugin::StoreViewport(const FFGLViewportStruct& viewport) {
  std::lock_guard<std::mutex> lock(viewportLock);
  currentViewport = viewport;
}

FFGLViewportStruct CFFGLPlugin::StoredViewport() const {
  std::lock_guard<std::mutex> lock(viewportLock);
  return currentViewport;
}

const char* CFFGLPlugin::GetParameterDisplay(uint32_t index) {
  if (!HasParam(index)) return nullptr;
  if (IsTextParam(index)) return GetTextParameter(index);
  // One buffer per thread: two host threads printing values never share one.
  thread_local char displayText[17] = {};
  // The 17-byte buffer holds sixteen characters: 123456789.0 prints as "123456789.000000" exactly,
  // and a longer value is cut off by snprintf.
  std::snprintf(displayText, sizeof displayText, "%f", static_cast<double>(GetFloatParameter(index)));
  return displayText;
}
