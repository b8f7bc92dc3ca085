/*
 * Stores parameter descriptions in a vector indexed by parameter number, growing it whenever a
 * Set…Info call names a new index, and answers the host's queries from it with null, zero, false
 * or FF_FAIL for unknown indices. pendingEvents keeps one flag word per parameter: RaiseParamEvent
 * ORs flags in, PendingParamEventCount counts the parameters with flags, and TakeParamEvents
 * drains them. Only pendingEvents is guarded by eventLock; the descriptions are read and written
 * without a lock.
 */
#include "ffgl/plugin_manager.h"

// Growing fills any gap with default entries: declaring index 3 first also creates entries 0 to 2.
// pendingEvents is resized under eventLock to match, so events for the new index are kept.
CFFGLPluginManager::ParamInfo& CFFGLPluginManager::Slot(uint32_t index) {
  if (index >= params.size()) {
    params.resize(index + 1);
    std::lock_guard<std::mutex> lock(eventLock);
    pendingEvents.resize(params.size(), 0);
  }
  return params[index];
}

void CFFGLPluginManager::SetParamInfo(uint32_t index, const char* name, uint32_t type, float defaultValue) {
  ParamInfo& p = Slot(index);
  // A null name becomes empty, and names are cut to kMaxNameLength characters.
  p.name = std::string(name ? name : "").substr(0, kMaxNameLength);
  p.type = type;
  p.defaultValue = defaultValue;
}

void CFFGLPluginManager::SetTextParamInfo(uint32_t index, const char* name, const char* defaultText) {
  // A text parameter's numeric default is 0.
  SetParamInfo(index, name, FF_TYPE_TEXT, 0.0f);
  Slot(index).defaultText = defaultText ? defaultText : "";
}

void CFFGLPluginManager::SetOptionParamInfo(uint32_t index, const char* name, uint32_t elementCount,
                                            float defaultValue) {
  SetParamInfo(index, name, FF_TYPE_OPTION, defaultValue);
  // Elements start default and are named and valued through SetParamElementInfo; resize keeps
  // existing ones.
  Slot(index).elements.resize(elementCount);
}

void CFFGLPluginManager::SetParamElementInfo(uint32_t index, uint32_t element, const char* name, float value) {
  ParamInfo& p = Slot(index);
  // An element past the end grows the list, leaving default elements in any gap.
  if (element >= p.elements.size()) p.elements.resize(element + 1);
  p.elements[element] = {name ? name : "", value};
}

void CFFGLPluginManager::SetBufferParamInfo(uint32_t index, const char* name, uint32_t elementCount, uint32_t usage) {
  SetParamInfo(index, name, FF_TYPE_BUFFER, 0.0f);
  ParamInfo& p = Slot(index);
  p.usage = usage;
  // assign replaces any earlier elements; names are the element numbers, so three elements are
  // named "0", "1" and "2".
  p.elements.assign(elementCount, ParamElement{});
  for (uint32_t e = 0; e < elementCount; ++e) p.elements[e].name = std::to_string(e);
}

void CFFGLPluginManager::SetParamRange(uint32_t index, float min, float max) {
  ParamInfo& p = Slot(index);
  p.hasRange = true;
  p.min = min;
  p.max = max;
}

const char* CFFGLPluginManager::GetParamName(uint32_t index) const {
  return HasParam(index) ? params[index].name.c_str() : nullptr;
}

uint32_t CFFGLPluginManager::GetParamType(uint32_t index) const {
  return HasParam(index) ? params[index].type : FF_FAIL;
}

float CFFGLPluginManager::GetParamDefault(uint32_t index) const {
  return HasParam(index) ? params[index].defaultValue : 0.0f;
}

const char* CFFGLPluginManager::GetTextParamDefault(uint32_t index) const {
  // Null for an unknown index or a parameter that is not text.
  return IsTextParam(index) ? params[index].defaultText.c_str() : nullptr;
}

bool CFFGLPluginManager::GetParamRange(uint32_t index, float& min, float& max) const {
  if (!HasParam(index)) return false;
  const ParamInfo& p = params[index];
  // Parameters without an announced range use the standard 0 … 1.
  min = p.hasRange ? p.min : 0.0f;
  max = p.hasRange ? p.max : 1.0f;
  // For a text parameter min and max are still written as 0 and 1, but the answer is false.
  return p.type != FF_TYPE_TEXT;
}

uint32_t CFFGLPluginManager::GetNumParamElements(uint32_t index) const {
  return HasParam(index) ? static_cast<uint32_t>(params[index].elements.size()) : 0;
}

const char* CFFGLPluginManager::GetParamElementName(uint32_t index, uint32_t element) const {
  // GetNumParamElements answers 0 for an unknown index, so this check also rejects invalid
  // parameters.
  if (element >= GetNumParamElements(index)) return nullptr;
  return params[index].elements[element].name.c_str();
}

bool CFFGLPluginManager::GetParamElementValue(uint32_t index, uint32_t element, float& value) const {
  if (element >= GetNumParamElements(index)) return false;
  value = params[index].elements[element].value;
  return true;
}

void CFFGLPluginManager::RaiseParamEvent(uint32_t index, uint64_t flags) {
  std::lock_guard<std::mutex> lock(eventLock);
  // Flags accumulate until taken; an index beyond the declared parameters is dropped.
  if (index < pendingEvents.size()) pendingEvents[index] |= flags;
}

uint32_t CFFGLPluginManager::PendingParamEventCount() const {
  std::lock_guard<std::mutex> lock(eventLock);
  uint32_t count = 0;
  // Counts parameters with any flag set, not flag bits.
  for (uint64_t flags : pendingEvents) count += flags != 0 ? 1 : 0;
  return count;
}

uint32_t CFFGLPluginManager::TakeParamEvents(ParamEventStruct* out, uint32_t capacity) {
  std::lock_guard<std::mutex> lock(eventLock);
  uint32_t written = 0;
  // `out` must hold `capacity` entries; events beyond capacity stay pending for the next call, and
  // each written parameter's flags are cleared.
  for (uint32_t i = 0; i < pendingEvents.size() && written < capacity; ++i) {
    if (pendingEvents[i] == 0) continue;
    out[written].ParameterNumber = i;
    out[written].eventFlags = pendingEvents[i];
    pendingEvents[i] = 0;
    ++written;
  }
  return written;
}
