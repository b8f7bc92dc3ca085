#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ffgl/abi.h"

// The parameter registry of one plug-in instance (what the host enumerates) and the
// value-changed events the instance raises for the host to collect.
class CFFGLPluginManager {
 public:
  static constexpr uint32_t kMaxNameLength = 16;

  CFFGLPluginManager() = default;
  virtual ~CFFGLPluginManager() = default;
  CFFGLPluginManager(const CFFGLPluginManager&) = delete;
  CFFGLPluginManager& operator=(const CFFGLPluginManager&) = delete;

  // Registration, during construction. Names longer than 16 bytes are cut.
  void SetParamInfo(uint32_t index, const char* name, uint32_t type, float defaultValue);
  void SetTextParamInfo(uint32_t index, const char* name, const char* defaultText);
  void SetOptionParamInfo(uint32_t index, const char* name, uint32_t elementCount, float defaultValue);
  void SetParamElementInfo(uint32_t index, uint32_t element, const char* name, float value);
  // A buffer parameter: `elementCount` values the host writes one by one, each starting at 0;
  // `usage` tells the host what to fill it with (FF_USAGE_FFT: the audio spectrum).
  void SetBufferParamInfo(uint32_t index, const char* name, uint32_t elementCount, uint32_t usage);
  void SetParamRange(uint32_t index, float min, float max);
  void SetMinInputs(uint32_t count) { minInputs = count; }
  void SetMaxInputs(uint32_t count) { maxInputs = count; }

  // What the host reads.
  uint32_t GetNumParams() const { return static_cast<uint32_t>(params.size()); }
  bool HasParam(uint32_t index) const { return index < params.size(); }
  const char* GetParamName(uint32_t index) const;
  uint32_t GetParamType(uint32_t index) const;
  bool IsTextParam(uint32_t index) const { return HasParam(index) && params[index].type == FF_TYPE_TEXT; }
  float GetParamDefault(uint32_t index) const;
  const char* GetTextParamDefault(uint32_t index) const;
  bool GetParamRange(uint32_t index, float& min, float& max) const;
  uint32_t GetNumParamElements(uint32_t index) const;
  const char* GetParamElementName(uint32_t index, uint32_t element) const;
  bool GetParamElementValue(uint32_t index, uint32_t element, float& value) const;
  uint32_t GetParamUsage(uint32_t index) const { return HasParam(index) ? params[index].usage : FF_FAIL; }
  uint32_t GetMinInputs() const { return minInputs; }
  uint32_t GetMaxInputs() const { return maxInputs; }

  // Value-changed and other events; raised from any thread, collected by the host on another.
  void RaiseParamEvent(uint32_t index, uint64_t flags = FF_EVENT_FLAG_VALUE);
  uint32_t PendingParamEventCount() const;
  // Writes up to `capacity` pending events, oldest parameter first, and clears the flags written.
  uint32_t TakeParamEvents(ParamEventStruct* out, uint32_t capacity);

 private:
  struct ParamElement {
    std::string name;
    float value = 0.0f;
  };
  struct ParamInfo {
    std::string name;
    uint32_t type = FF_TYPE_STANDARD;
    float defaultValue = 0.0f;
    std::string defaultText;
    bool hasRange = false;
    float min = 0.0f;
    float max = 1.0f;
    std::vector<ParamElement> elements;
    uint32_t usage = FF_USAGE_STANDARD;
  };

  ParamInfo& Slot(uint32_t index);

  std::vector<ParamInfo> params;
  uint32_t minInputs = 0;
  uint32_t maxInputs = 0;

  mutable std::mutex eventLock;
  std::vector<uint64_t> pendingEvents;  // flags per parameter, guarded by eventLock
};
