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

// The stages of each lean build of the effect, smallest first: nothing beyond the camera; the
// colour grading; the tilt, pixelate and colour split; the image effects without the
// distortions, parallax, zoom blur and overlays. Then the endless zoom's builds, the camera
// without and with the colour grading: its second fetch is paid by no other frame. Then a turned
// card with the backing behind it, without and with its squeezed parts read from the reduced
// copy; every stage but the squeezed reading, the backing and the endless zoom; and the build of
// the tunnel and tiles, with the squeezed reading but none of the other stages that read the
// copy. A software rasteriser fetches from a bound texture wherever the build holds a read of
// it, so each reader of the copy stays in the few builds of the frames that use it.
// Glitch and VHS shift the colour split, so no build holds them without the split.
constexpr std::uint32_t kEveryStage = 0x7fffffffu;
constexpr std::array<std::uint32_t, kLeanEffectCount> kLeanStages = {
    kFlagScroll | kFlagAlpha | kFlagMix,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor | kFlagTilt | kFlagPixelate | kFlagRgb,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor | kFlagTilt | kFlagPixelate | kFlagRgb | kFlagGlitch | kFlagVhs |
        kFlagBlur | kFlagGlow | kFlagPost,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagEndless,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor | kFlagEndless,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor | kFlagTilt | kFlagPixelate | kFlagRgb | kFlagBacking,
    kFlagScroll | kFlagAlpha | kFlagMix | kFlagColor | kFlagTilt | kFlagPixelate | kFlagRgb | kFlagBacking |
        kFlagMinify,
    kEveryStage & ~(kFlagMinify | kFlagBacking | kFlagEndless),
    kEveryStage & ~(kFlagParallax | kFlagBlur | kFlagGlow | kFlagBacking | kFlagEndless),
};

// Compiles a program from the shared vertex shader and one fragment file, with the uniform
// block's names in place and, when given, the list of stages the fragment shader contains.
GLuint BuildProgram(std::string_view fragmentFile, std::string_view what, const std::string& stages = {}) {
  std::string fragment = WithUniformMacros(ShaderSource(fragmentFile));
  if (!stages.empty()) {
    // Right after the #version line, which must stay first.
    const std::size_t lineEnd = fragment.find('\n');
    fragment.insert(lineEnd == std::string::npos ? fragment.size() : lineEnd + 1, "#define STAGES " + stages + "\n");
  }
  return ffglex::CompileAndLink(WithUniformMacros(ShaderSource("vertex.glsl")), fragment, what);
}

EffectLocations LocateEffectInputs(GLuint program) {
  EffectLocations at;
  at.u = gl.GetUniformLocation(program, "U");
  at.flags = gl.GetUniformLocation(program, "Flags");
  at.edgeMode = gl.GetUniformLocation(program, "EdgeMode");
  at.inputTexture = gl.GetUniformLocation(program, "InputTexture");
  at.lowTexture = gl.GetUniformLocation(program, "LowTexture");
  return at;
}

void DeleteEffectPrograms(SharedShaderSet& set) {
  if (set.effectProgram != 0) gl.DeleteProgram(set.effectProgram);
  if (set.downsampleProgram != 0) gl.DeleteProgram(set.downsampleProgram);
  set.effectProgram = 0;
  set.downsampleProgram = 0;
  set.effectAvailable = false;
  for (LeanEffect& lean : set.lean) {
    if (lean.program != 0) gl.DeleteProgram(lean.program);
    lean = LeanEffect{};
  }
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
    set.effect = LocateEffectInputs(set.effectProgram);
    set.downsampleInputTexture = gl.GetUniformLocation(set.downsampleProgram, "InputTexture");
    set.downsampleMaxUv = gl.GetUniformLocation(set.downsampleProgram, "MaxUV");
    set.downsampleStep = gl.GetUniformLocation(set.downsampleProgram, "Step");
    set.effectAvailable = set.effect.u >= 0;
  }
  if (set.effectAvailable) {
    // A lean build that fails is left out quietly: the full program covers its frames.
    for (std::size_t i = 0; i < set.lean.size(); ++i) {
      LeanEffect& lean = set.lean[i];
      lean.stages = kLeanStages[i];
      lean.program = BuildProgram("effect.glsl", "main shader", std::to_string(kLeanStages[i]));
      if (lean.program != 0) lean.at = LocateEffectInputs(lean.program);
      if (lean.program != 0 && lean.at.u < 0) {
        gl.DeleteProgram(lean.program);
        lean.program = 0;
      }
    }
  }
  if (!set.effectAvailable) {
    LogToHost("Quelvo: main shader failed to compile - running as pass-through");
    DeleteEffectPrograms(set);
  }
}

}  // namespace

EffectChoice ChooseEffectProgram(const SharedShaderSet& set, const UniformBlock& block) {
  std::uint32_t needed = block.flags;
  // The colour split also runs without its switch once its amount or a glitch/VHS shift is set.
  if (block.At(field::kRgbAmt, 0) > 1e-5f || (needed & (kFlagGlitch | kFlagVhs)) != 0) {
    needed |= kFlagRgb;
  }
  for (const LeanEffect& lean : set.lean) {
    if (lean.program != 0 && (needed & ~lean.stages) == 0) return {lean.program, &lean.at};
  }
  return {set.effectProgram, &set.effect};
}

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
