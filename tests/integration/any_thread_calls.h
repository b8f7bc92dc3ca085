#pragma once
// Instance calls straight through plugMain, for threads with no GL context: unlike Instance's
// own calls they bind nothing and leave the module's expected host state alone.
#include <cstring>
#include <string>

#include "host/ffgl_host.h"

namespace quelvo::testhost {

inline uint32_t SetFromAnyThread(Module& module, void* instance, uint32_t index, const std::string& text) {
  SetParameterStruct set{};
  set.ParameterNumber = index;
  set.NewParameterValue.PointerValue = const_cast<char*>(text.c_str());
  return module.CallPtr(FF_SET_PARAMETER, &set, instance).UIntValue;
}

inline uint32_t SetFromAnyThread(Module& module, void* instance, uint32_t index, float value) {
  SetParameterStruct set{};
  set.ParameterNumber = index;
  set.NewParameterValue.PointerValue = nullptr;
  std::memcpy(&set.NewParameterValue.UIntValue, &value, sizeof value);
  return module.CallPtr(FF_SET_PARAMETER, &set, instance).UIntValue;
}

// One element of a buffer parameter (a spectrum bin of "Audio").
inline uint32_t SetElementFromAnyThread(Module& module, void* instance, uint32_t index, uint32_t element, float value) {
  SetParameterElementValueStruct set{};
  set.ParameterNumber = index;
  set.ElementNumber = element;
  std::memcpy(&set.NewParameterValue.UIntValue, &value, sizeof value);
  return module.CallPtr(FF_SET_PARAMETER_ELEMENT_VALUE, &set, instance).UIntValue;
}

// The characters GET_PARAMETER (or GET_PARAMETER_DISPLAY) hands out, copied; "<fail>" when the
// call failed.
inline std::string TextFromAnyThread(Module& module, void* instance, uint32_t index, uint32_t code = FF_GET_PARAMETER) {
  const void* p = module.Call(code, index, instance).PointerValue;
  if (p == nullptr || reinterpret_cast<uintptr_t>(p) == FF_FAIL) return "<fail>";
  return std::string(static_cast<const char*>(p));
}

inline float FloatFromAnyThread(Module& module, void* instance, uint32_t index) {
  const uint32_t bits = module.CallCode(FF_GET_PARAMETER, index, instance);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline uint32_t BeatInfoFromAnyThread(Module& module, void* instance, float bpm, float barPhase) {
  SetBeatinfoStruct beat{bpm, barPhase};
  return module.CallPtr(FF_SET_BEATINFO, &beat, instance).UIntValue;
}

}  // namespace quelvo::testhost
