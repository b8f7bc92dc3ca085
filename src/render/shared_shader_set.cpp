#include "render/shared_shader_set.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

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

bool StillUsable(const SharedShaderSet& set) { return ffglex::IsLinkedProgram(set.passProgram); }

bool BuildPrograms(SharedShaderSet& set) {
  set.passProgram = ffglex::CompileAndLink(ShaderSource("vertex.glsl"), ShaderSource("pass.glsl"), "pass shader");
  if (set.passProgram == 0) return false;
  set.passInputTexture = gl.GetUniformLocation(set.passProgram, "InputTexture");
  set.passMaxUv = gl.GetUniformLocation(set.passProgram, "MaxUV");
  return true;
}

void DeletePrograms(SharedShaderSet& set) {
  if (set.passProgram != 0) gl.DeleteProgram(set.passProgram);
  set.passProgram = 0;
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
  if (!BuildPrograms(*set)) {
    LogToHost("Quelvo: GL init failed (pass shader)");
    DeletePrograms(*set);
    return nullptr;
  }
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
