// The two exported entry points: every host call arrives through plugMain.

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "ffgl/abi.h"
#include "ffgl/gl/gl_loader.h"
#include "ffgl/host_log.h"
#include "ffgl/host_pointer.h"
#include "ffgl/plugin.h"
#include "ffgl/plugin_info.h"

namespace {

// PointerValue is cleared first so the bytes of the union that UIntValue does not cover are zero,
// not leftover.
FFMixed Result(uint32_t value) {
  FFMixed r;
  r.PointerValue = nullptr;
  r.UIntValue = value;
  return r;
}

// A null pointer becomes FF_FAIL, so the host never receives a null as a successful pointer
// answer; const_cast only fits the union's non-const member.
FFMixed Pointer(const void* p) {
  if (p == nullptr) return Result(FF_FAIL);
  FFMixed r;
  r.PointerValue = const_cast<void*>(p);
  return r;
}

// The host exchanges floats as their bit pattern in UIntValue: 1.0f is answered as 0x3F800000.
// memcpy copies the bits without breaking aliasing rules.
FFMixed FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Result(bits);
}

// Inverse of FloatBits, for float values the host sends in UIntValue.
float FloatFrom(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// One instance made without GL answers the host's questions about parameters, which it asks
// before it creates any instance. It lives from the first such question until DEINITIALISE
// (and until the end of any call still using it on another thread).
std::mutex registryMutex;
// Guarded by registryMutex; null until the first query or INITIALISE_V2, and again after
// DEINITIALISE.
std::shared_ptr<const CFFGLPluginManager> registryInstance;

// Creates the instance on first use when a plug-in is registered; if create() returns null it
// stays unset and the next call tries again. Callers get their own reference, so a concurrent
// DEINITIALISE cannot free it under them.
std::shared_ptr<const CFFGLPluginManager> Registry() {
  std::lock_guard<std::mutex> lock(registryMutex);
  if (!registryInstance && RegisteredPlugin() != nullptr) registryInstance.reset(RegisteredPlugin()->create());
  return registryInstance;
}

// The instances the host holds; an instance call with any other ID fails instead of touching
// freed or foreign memory. Each call holds its own reference, so an instance deleted by one
// host thread while another is still inside a call on it lives until that call returns.
std::mutex liveMutex;
// Guarded by liveMutex; holds one owning reference per instance the host has been given.
std::vector<std::shared_ptr<CFFGLPlugin>> liveInstances;

// Compares addresses only, so a stale or foreign ID is never dereferenced; the returned copy keeps
// the instance alive for the caller's call.
std::shared_ptr<CFFGLPlugin> FindLive(void* id) {
  std::lock_guard<std::mutex> lock(liveMutex);
  for (const auto& live : liveInstances) {
    if (live.get() == id) return live;
  }
  return nullptr;
}

// Takes `plugin` off the list; null when another call has taken it first.
std::shared_ptr<CFFGLPlugin> TakeLive(CFFGLPlugin* plugin) {
  // Of two concurrent deinstantiations of one instance, only the first finds it here, so DeInitGL
  // runs once.
  std::lock_guard<std::mutex> lock(liveMutex);
  const auto found = std::find_if(liveInstances.begin(), liveInstances.end(),
                                  [plugin](const auto& live) { return live.get() == plugin; });
  if (found == liveInstances.end()) return nullptr;
  // Moved out before the erase so the reference survives removal from the list.
  std::shared_ptr<CFFGLPlugin> taken = std::move(*found);
  liveInstances.erase(found);
  return taken;
}

// Runs the declared defaults through the effect's own setters before InitGL, so a fresh instance
// starts in the state GET_PARAMETER_DEFAULT reports; setter results are ignored.
void SetDefaults(CFFGLPlugin& plugin) {
  for (uint32_t i = 0; i < plugin.GetNumParams(); ++i) {
    if (plugin.IsTextParam(i)) {
      plugin.SetTextParameter(i, plugin.GetTextParamDefault(i));
    } else {
      plugin.SetFloatParameter(i, plugin.GetParamDefault(i));
    }
  }
}

// Order matters: the instance is created, given defaults, GL is loaded and InitGL run, and only
// then is it added to liveInstances, so no host call can reach a half-initialised instance.
FFMixed Instantiate(const FFGLViewportStruct* viewport) {
  const PluginRegistration* registration = RegisteredPlugin();
  if (viewport == nullptr || registration == nullptr) return Result(FF_FAIL);
  std::shared_ptr<CFFGLPlugin> plugin(registration->create());
  if (!plugin) return Result(FF_FAIL);
  SetDefaults(*plugin);
  // GL is loaded on the first instantiation, when the host's context is current; a failure here
  // drops the instance before InitGL.
  if (!quelvo::LoadGlFunctions()) return Result(FF_FAIL);
  if (plugin->InitGL(viewport) != FF_SUCCESS) {
    // After a failed InitGL, DeInitGL runs and the instance is destroyed when `plugin` goes out of
    // scope.
    plugin->DeInitGL();
    return Result(FF_FAIL);
  }
  std::lock_guard<std::mutex> lock(liveMutex);
  liveInstances.push_back(plugin);
  // The instance's address is the ID the host passes back and FindLive matches.
  return Pointer(plugin.get());
}

// DeInitGL runs after removal; the object itself is destroyed when the last reference goes, which
// may be the one plugMain holds until this call returns.
FFMixed Deinstantiate(CFFGLPlugin* plugin) {
  const std::shared_ptr<CFFGLPlugin> taken = TakeLive(plugin);
  if (!taken) return Result(FF_FAIL);
  taken->DeInitGL();
  return Result(FF_SUCCESS);
}

// SET_TIME is reported supported; the input-count capabilities answer the counts themselves.
uint32_t Capability(uint32_t capability, const CFFGLPluginManager& registry) {
  switch (capability) {
    case FF_CAP_SET_TIME:
      return FF_SUPPORTED;
    case FF_CAP_MINIMUM_INPUT_FRAMES:
      return registry.GetMinInputs();
    case FF_CAP_MAXIMUM_INPUT_FRAMES:
      return registry.GetMaxInputs();
    default:
      return FF_UNSUPPORTED;  // includes top-left texture orientation: ours is bottom-left
  }
}

// Copies at most maxToWrite bytes of text, without a terminator.
FFMixed CopyString(GetStringStruct* query, const char* text) {
  // Fails on no query, a missing or numeric buffer address, a zero capacity or no text.
  if (query == nullptr || quelvo::HostPointer(query->stringBuffer.address) == nullptr ||
      query->stringBuffer.maxToWrite == 0 || text == nullptr)
    return Result(FF_FAIL);
  // The host's capacity bounds the copy: text "Color" with maxToWrite 3 writes "Col" and no
  // terminator.
  const size_t n = std::min<size_t>(std::strlen(text), query->stringBuffer.maxToWrite);
  std::memcpy(query->stringBuffer.address, text, n);
  return Result(FF_SUCCESS);
}

// Two-step query: with rgbaPixels null the host learns the size, then calls again with a buffer,
// which must hold width × height × 4 bytes; its size is not checked here.
FFMixed Thumbnail(GetThumbnailStruct* query) {
  const PluginRegistration* registration = RegisteredPlugin();
  if (query == nullptr || registration == nullptr || registration->drawThumbnail == nullptr) return Result(FF_FAIL);
  query->width = registration->thumbnailWidth;
  query->height = registration->thumbnailHeight;
  if (query->rgbaPixels == nullptr) return Result(FF_SUCCESS);
  auto* pixels = quelvo::HostPointerAs<uint8_t>(query->rgbaPixels);
  // A non-null number where the buffer belongs fails instead of being written through.
  if (pixels == nullptr) return Result(FF_FAIL);
  registration->drawThumbnail(pixels);
  return Result(FF_SUCCESS);
}

// Calls that need no instance.
FFMixed GlobalCall(uint32_t code, FFMixed input) {
  // Meaningful only for codes whose input is a number; for pointer inputs it is read but unused.
  const uint32_t index = input.UIntValue;
  switch (code) {
    case FF_GET_INFO:
      // Null when nothing is registered, which Pointer turns into FF_FAIL.
      return Pointer(GetPluginInfoStruct());
    case FF_INITIALISE_V2:
      // Creates the registry instance, so INITIALISE_V2 fails when no plug-in is registered or it
      // cannot be created.
      return Result(Registry() != nullptr ? FF_SUCCESS : FF_FAIL);
    case FF_DEINITIALISE: {
      std::lock_guard<std::mutex> lock(registryMutex);
      // Drops only this module's reference; calls in flight keep theirs until they return.
      registryInstance.reset();
      return Result(FF_SUCCESS);
    }
    case FF_GET_EXTENDED_INFO:
      return Pointer(GetPluginExtendedInfoStruct());
    case FF_GET_PLUGIN_SHORT_NAME:
      return Pointer(RegisteredPlugin() ? RegisteredPlugin()->name : nullptr);
    case FF_GET_THUMBNAIL:
      return Thumbnail(quelvo::HostPointerAs<GetThumbnailStruct>(input.PointerValue));
    // No file parameters and no separators, so all three answer zero.
    case FF_GET_NUM_FILE_PARAMETER_EXTENSIONS:
    case FF_GET_NUM_ELEMENT_SEPARATORS:
    case FF_GET_SEPARATOR_ELEMENT_INDEX:
      return Result(0);
    case FF_GET_FILE_PARAMETER_EXTENSION: {
      // Built by hand because Pointer would turn the null into FF_FAIL.
      FFMixed none;
      none.PointerValue = nullptr;
      return none;
    }
    default:
      break;
  }
  // The parameter queries need the registry; it is created here if the host skipped INITIALISE_V2.
  const std::shared_ptr<const CFFGLPluginManager> registry = Registry();
  if (!registry) return Result(FF_FAIL);
  switch (code) {
    case FF_GET_NUM_PARAMETERS:
      return Result(registry->GetNumParams());
    case FF_GET_PARAMETER_NAME:
      // An unknown index gives a null name, answered as FF_FAIL.
      return Pointer(registry->GetParamName(index));
    case FF_GET_PARAMETER_TYPE:
      return Result(registry->GetParamType(index));
    case FF_GET_PARAMETER_DEFAULT:
      // Checked first so an unknown index fails rather than answering the 0.0f that
      // GetParamDefault returns for it.
      if (!registry->HasParam(index)) return Result(FF_FAIL);
      if (registry->IsTextParam(index)) return Pointer(registry->GetTextParamDefault(index));
      return FloatBits(registry->GetParamDefault(index));
    case FF_GET_PARAMETER_USAGE:
      return Result(registry->GetParamUsage(index));
    case FF_GET_PARAMETER_VISIBILITY:
      // Every declared parameter is visible; an unknown index fails.
      return Result(registry->HasParam(index) ? FF_TRUE : FF_FAIL);
    case FF_GET_PLUGIN_CAPS:
      return Result(Capability(index, *registry));
    case FF_GET_NUM_PARAMETER_ELEMENTS:
      // FF_FAIL for an unknown index, since zero would be a valid element count.
      return Result(registry->HasParam(index) ? registry->GetNumParamElements(index) : FF_FAIL);
    case FF_GET_PARAMETER_ELEMENT_NAME:
    case FF_GET_PARAMETER_ELEMENT_VALUE: {
      // These two codes take a pointer to the parameter and element numbers rather than an index.
      auto* which = quelvo::HostPointerAs<GetParameterElementStruct>(input.PointerValue);
      if (which == nullptr) return Result(FF_FAIL);
      if (code == FF_GET_PARAMETER_ELEMENT_NAME)
        return Pointer(registry->GetParamElementName(which->ParameterNumber, which->ElementNumber));
      float value = 0.0f;
      // Fails for an element past the end or an unknown parameter, leaving `value` unused.
      if (!registry->GetParamElementValue(which->ParameterNumber, which->ElementNumber, value)) return Result(FF_FAIL);
      return FloatBits(value);
    }
    case FF_GET_RANGE: {
      auto* range = quelvo::HostPointerAs<GetRangeStruct>(input.PointerValue);
      if (range == nullptr) return Result(FF_FAIL);
      float min = 0.0f, max = 0.0f;
      // Text parameters and unknown indices fail and the host's struct is left unwritten.
      if (!registry->GetParamRange(range->parameterNumber, min, max)) return Result(FF_FAIL);
      range->range.min = min;
      range->range.max = max;
      return Result(FF_SUCCESS);
    }
    case FF_GET_PARAM_GROUP:
    case FF_GET_PARAM_DISPLAY_NAME: {
      auto* query = quelvo::HostPointerAs<GetStringStruct>(input.PointerValue);
      if (query == nullptr || !registry->HasParam(query->parameterNumber)) return Result(FF_FAIL);
      // Every group is empty, and the display name is the parameter's own name.
      return CopyString(query, code == FF_GET_PARAM_GROUP ? "" : registry->GetParamName(query->parameterNumber));
    }
    default:
      return Result(FF_FAIL);  // unknown codes and the retired FFGL 1 calls
  }
}

// `plugin` stays valid for the whole call because plugMain holds a reference to it.
FFMixed InstanceCall(uint32_t code, FFMixed input, CFFGLPlugin& plugin) {
  const uint32_t index = input.UIntValue;
  switch (code) {
    case FF_DEINSTANTIATE_GL:
      return Deinstantiate(&plugin);
    case FF_PROCESS_OPENGL:
      // A missing or numeric frame pointer reaches ProcessOpenGL as null, which the effect must
      // handle.
      return Result(plugin.ProcessOpenGL(quelvo::HostPointerAs<ProcessOpenGLStruct>(input.PointerValue)));
    case FF_SET_PARAMETER: {
      auto* set = quelvo::HostPointerAs<SetParameterStruct>(input.PointerValue);
      if (set == nullptr || !plugin.HasParam(set->ParameterNumber)) return Result(FF_FAIL);
      if (plugin.IsTextParam(set->ParameterNumber)) {
        // A null text counts as empty; a number passed as the text fails.
        const auto* text = static_cast<const char*>(set->NewParameterValue.PointerValue);
        if (text != nullptr && quelvo::HostPointer(text) == nullptr) return Result(FF_FAIL);
        return Result(plugin.SetTextParameter(set->ParameterNumber, text));
      }
      // Float values arrive as bits in the union, as in FloatFrom.
      return Result(plugin.SetFloatParameter(set->ParameterNumber, FloatFrom(set->NewParameterValue.UIntValue)));
    }
    case FF_GET_PARAMETER:
      if (!plugin.HasParam(index)) return Result(FF_FAIL);
      // A null text pointer from the effect is answered as FF_FAIL.
      if (plugin.IsTextParam(index)) return Pointer(plugin.GetTextParameter(index));
      return FloatBits(plugin.GetFloatParameter(index));
    case FF_GET_PARAMETER_DISPLAY:
      // Null for an unknown index, answered as FF_FAIL.
      return Pointer(plugin.GetParameterDisplay(index));
    case FF_GET_INPUT_STATUS:
      // Answers 1 for any input slot below the maximum input count.
      return Result(index < plugin.GetMaxInputs() ? 1 : FF_FAIL);
    case FF_GET_PARAMETER_EVENTS: {
      // Two-step query: with events null the host gets the pending count; with a buffer it gets at
      // most numEvents entries, and numEvents is overwritten with the number written.
      auto* query = quelvo::HostPointerAs<GetParamEventsStruct>(input.PointerValue);
      if (query == nullptr) return Result(FF_FAIL);
      // A numeric events pointer fails before anything is written.
      if (query->events != nullptr && quelvo::HostPointer(query->events) == nullptr) return Result(FF_FAIL);
      if (query->events == nullptr) {
        query->numEvents = plugin.PendingParamEventCount();
      } else {
        query->numEvents = plugin.TakeParamEvents(query->events, query->numEvents);
      }
      return Result(FF_SUCCESS);
    }
    case FF_SET_BEATINFO: {
      auto* beat = quelvo::HostPointerAs<SetBeatinfoStruct>(input.PointerValue);
      if (beat == nullptr) return Result(FF_FAIL);
      return Result(plugin.SetBeatInfo(beat->bpm, beat->barPhase));
    }
    case FF_RESIZE: {
      auto* viewport = quelvo::HostPointerAs<FFGLViewportStruct>(input.PointerValue);
      if (viewport == nullptr) return Result(FF_FAIL);
      // Stored under the instance's lock, since a resize may arrive while a frame runs on another
      // thread.
      plugin.StoreViewport(*viewport);
      return Result(FF_SUCCESS);
    }
    case FF_SET_TIME: {
      // SET_TIME passes a pointer to the time in seconds, not the value itself.
      auto* seconds = quelvo::HostPointerAs<double>(input.PointerValue);
      if (seconds == nullptr) return Result(FF_FAIL);
      return Result(plugin.SetTime(*seconds));
    }
    // Taken and not kept: nothing depends on the host's name.
    case FF_SET_HOSTINFO:
      // Succeeds only when the input is a real pointer.
      return Result(quelvo::HostPointer(input.PointerValue) != nullptr ? FF_SUCCESS : FF_FAIL);
    case FF_SET_SAMPLERATE:
      // The rate in Hz arrives as an integer in UIntValue.
      return Result(plugin.SetSampleRate(index));
    case FF_SET_PARAMETER_ELEMENT_VALUE: {
      auto* set = quelvo::HostPointerAs<SetParameterElementValueStruct>(input.PointerValue);
      if (set == nullptr) return Result(FF_FAIL);
      return Result(plugin.SetParameterElementValue(set->ParameterNumber, set->ElementNumber,
                                                    FloatFrom(set->NewParameterValue.UIntValue)));
    }
    case FF_CONNECT:
    case FF_DISCONNECT:
      return Result(FF_SUCCESS);
    case FF_ENABLE_PLUGIN_CAP:
      // Only SET_TIME can be enabled, the one capability Capability reports as supported.
      return Result(index == FF_CAP_SET_TIME ? FF_SUCCESS : FF_FAIL);
    default:
      return Result(FF_FAIL);
  }
}

// The codes that act on one instance.
bool IsInstanceCall(uint32_t code) {
  // Every code InstanceCall handles must be listed here; a code left out is routed to GlobalCall
  // and fails there, and a code listed here needs a live instance ID.
  switch (code) {
    case FF_DEINSTANTIATE_GL:
    case FF_PROCESS_OPENGL:
    case FF_SET_PARAMETER:
    case FF_GET_PARAMETER:
    case FF_GET_PARAMETER_DISPLAY:
    case FF_GET_INPUT_STATUS:
    case FF_GET_PARAMETER_EVENTS:
    case FF_SET_BEATINFO:
    case FF_SET_TIME:
    case FF_RESIZE:
    case FF_SET_HOSTINFO:
    case FF_SET_SAMPLERATE:
    case FF_CONNECT:
    case FF_DISCONNECT:
    case FF_ENABLE_PLUGIN_CAP:
    case FF_SET_PARAMETER_ELEMENT_VALUE:
      return true;
    default:
      return false;
  }
}

}  // namespace

// INSTANTIATE_GL is handled first because it has no instance yet; instance codes need an ID found
// among the live instances, and all other codes are global.
FFGL_EXPORT FFMixed FFGL_CALL plugMain(uint32_t functionCode, FFMixed inputValue, void* instanceID) {
  try {
    if (functionCode == FF_INSTANTIATE_GL)
      return Instantiate(quelvo::HostPointerAs<const FFGLViewportStruct>(inputValue.PointerValue));
    if (IsInstanceCall(functionCode)) {
      const std::shared_ptr<CFFGLPlugin> instance = FindLive(instanceID);
      if (!instance) return Result(FF_FAIL);
      return InstanceCall(functionCode, inputValue, *instance);
    }
    return GlobalCall(functionCode, inputValue);
  } catch (...) {
    return Result(FF_FAIL);
  }
}

// Stores the callback that LogToHost uses; null clears it.
FFGL_EXPORT void FFGL_CALL SetLogCallback(FFGLLogCallback log) { quelvo::SetHostLog(log); }
