#include "render/shared_shader_set.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/uniform_layout.h"
#include "ffgl/ffglex/shader.h"
#include "ffgl/gl/gl_loader.h"
#include "ffgl/host_log.h"
#include "render/shader_sources.h"

namespace quelvo {

namespace {

std::mutex sharedResourceLock;
// The sets of every context, guarded by sharedResourceLock.
std::vector<std::unique_ptr<SharedShaderSet>>& SharedSets() {
  static std::vector<std::unique_ptr<SharedShaderSet>> sets;
  return sets;
}

// A set is reused only while its programs are still alive on the context (a host may have
// destroyed and recreated a context that got the same handle).
bool StillUsable(const SharedShaderSet& set) {
  if (!set.effectAvailable) return ffglex::IsLinkedProgram(set.passProgram);
  return ffglex::IsLinkedProgram(set.effectProgram) && gl.GetUniformLocation(set.effectProgram, "U") == set.effect.u;
}

// Compiles a program from the shared vertex shader and one fragment file, with the uniform
// block's names in place.
GLuint BuildProgram(std::string_view fragmentFile, std::string_view what) {
  return ffglex::CompileAndLink(WithUniformMacros(ShaderSource("vertex.glsl")),
                                WithUniformMacros(ShaderSource(fragmentFile)), what);
}

void DeleteEffectPrograms(SharedShaderSet& set) {
  if (set.effectProgram != 0) gl.DeleteProgram(set.effectProgram);
  if (set.downsampleProgram != 0) gl.DeleteProgram(set.downsampleProgram);
  set.effectProgram = 0;
  set.downsampleProgram = 0;
  set.effectAvailable = false;
}

void DeletePrograms(SharedShaderSet& set) {
  DeleteEffectPrograms(set);
  if (set.passProgram != 0) gl.DeleteProgram(set.passProgram);
  set.passProgram = 0;
}

bool BuildPassProgram(SharedShaderSet& set) {
  set.passProgram = BuildProgram("pass.glsl", "pass shader");
  if (set.passProgram == 0) return false;
  set.passInputTexture = gl.GetUniformLocation(set.passProgram, "InputTexture");
  set.passMaxUv = gl.GetUniformLocation(set.passProgram, "MaxUV");
  return true;
}

// The effect and downsample programs; without them the set still draws pass-through.
void BuildEffectPrograms(SharedShaderSet& set) {
  set.effectProgram = BuildProgram("effect.glsl", "main shader");
  set.downsampleProgram = set.effectProgram != 0 ? BuildProgram("downsample.glsl", "downsample shader") : 0;
  if (set.effectProgram != 0 && set.downsampleProgram != 0) {
    EffectLocations& at = set.effect;
    at.u = gl.GetUniformLocation(set.effectProgram, "U");
    at.flags = gl.GetUniformLocation(set.effectProgram, "Flags");
    at.edgeMode = gl.GetUniformLocation(set.effectProgram, "EdgeMode");
    at.inputTexture = gl.GetUniformLocation(set.effectProgram, "InputTexture");
    at.lowTexture = gl.GetUniformLocation(set.effectProgram, "LowTexture");
    set.downsampleInputTexture = gl.GetUniformLocation(set.downsampleProgram, "InputTexture");
    set.downsampleMaxUv = gl.GetUniformLocation(set.downsampleProgram, "MaxUV");
    set.downsampleStep = gl.GetUniformLocation(set.downsampleProgram, "Step");
    set.effectAvailable = at.u >= 0;
  }
  if (!set.effectAvailable) {
    LogToHost("Quelvo: main shader failed to compile - running as pass-through");
    DeleteEffectPrograms(set);
  }
}

}  // namespace

SharedShaderSet* AcquireSharedShaderSet() {
  void* context = CurrentGlContext();
  std::lock_guard<std::mutex> lock(sharedResourceLock);
  auto& sets = SharedSets();
  if (context != nullptr) {
    for (auto& set : sets) {
      if (set->context == context && StillUsable(*set)) {
        ++set->users;
        return set.get();
      }
    }
  }
  auto set = std::make_unique<SharedShaderSet>();
  set->context = context;
  if (!BuildPassProgram(*set)) {
    LogToHost("Quelvo: GL init failed (pass shader)");
    DeletePrograms(*set);
    return nullptr;
  }
  BuildEffectPrograms(*set);
  set->users = 1;
  // A set made without a current context cannot be matched again: it serves its instance only.
  SharedShaderSet* made = set.get();
  if (context != nullptr) {
    sets.push_back(std::move(set));
  } else {
    set.release();
  }
  return made;
}

void ReleaseSharedShaderSet(SharedShaderSet* set) {
  if (set == nullptr) return;
  std::lock_guard<std::mutex> lock(sharedResourceLock);
  if (--set->users > 0) return;
  const bool ownContext = set->context == nullptr || set->context == CurrentGlContext();
  if (ownContext) DeletePrograms(*set);
  auto& sets = SharedSets();
  auto listed = std::find_if(sets.begin(), sets.end(), [set](const auto& s) { return s.get() == set; });
  if (listed != sets.end()) {
    sets.erase(listed);
  } else {
    delete set;
  }
}

}  // namespace quelvo
