#pragma once

#include <array>
#include <cstdint>

#include "engine/pack_uniforms.h"
#include "ffgl/gl/gl_api.h"

namespace quelvo {

// Where the effect program takes its inputs (-1 until fetched).
struct EffectLocations {
  GLint u = -1;  // the 29 vec4 slots
  GLint flags = -1;
  GLint edgeMode = -1;
  GLint inputTexture = -1;
  GLint lowTexture = -1;
};

// A smaller build of the effect program that contains only the stages in `stages`. A
// software rasteriser pays for every stage compiled into the shader, switched on or not, so
// frames that need few stages draw with one of these.
struct LeanEffect {
  std::uint32_t stages = 0;
  GLuint program = 0;  // 0 when it did not build; the full program then draws instead
  EffectLocations at;
};

inline constexpr int kLeanEffectCount = 10;

// The shader programs of one GL context, shared by every instance made on it.
struct SharedShaderSet {
  void* context = nullptr;  // the context current when the set was made (may be none)
  int users = 0;
  GLuint passProgram = 0;  // vertex shader + pass-through fragment
  GLint passInputTexture = -1;
  GLint passMaxUv = -1;
  // The effect and the 3 x 3 downsample; both 0 when they did not build, and then every
  // instance on the context draws pass-through.
  GLuint effectProgram = 0;
  GLuint downsampleProgram = 0;
  bool effectAvailable = false;
  EffectLocations effect;
  std::array<LeanEffect, kLeanEffectCount> lean;  // smallest first (the order they are tried in)
  // The effect program of the latest draw (the full one or a lean build).
  mutable GLuint drawnEffectProgram = 0;
  GLint downsampleInputTexture = -1;
  GLint downsampleMaxUv = -1;
  GLint downsampleStep = -1;
};

// The set of the current context: an existing one that is still usable (users + 1), or a new
// one compiled now. Null when the pass-through program cannot be built; the host log then has
// "Quelvo: GL init failed (pass shader)". When the effect or downsample program cannot be
// built the set serves pass-through only, after "Quelvo: main shader failed to compile -
// running as pass-through". Takes the shared-resource lock.
SharedShaderSet* AcquireSharedShaderSet();

// The program and locations that draw `block`: the smallest lean build holding every stage
// the block switches on, else the full program.
struct EffectChoice {
  GLuint program;
  const EffectLocations* at;
};
EffectChoice ChooseEffectProgram(const SharedShaderSet& set, const UniformBlock& block);

// One user fewer; the last user removes the set and, on its own context (or when it was made
// without one), deletes its programs. Takes the shared-resource lock.
void ReleaseSharedShaderSet(SharedShaderSet* set);

}  // namespace quelvo
