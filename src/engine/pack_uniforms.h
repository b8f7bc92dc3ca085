#pragma once
#include <array>
#include <cstdint>

#include "engine/frame_state.h"
#include "engine/uniform_layout.h"

namespace quelvo {

// What the effect shader reads: the slots U[0..28] as 116 consecutive floats, the stage flags
// and the edge mode. The effect instance keeps one and uploads it every frame.
struct UniformBlock {
  std::array<float, kUniformFloatCount> u{};
  std::uint32_t flags = 0;
  EdgeMode edgeMode = EdgeMode::kClamp;

  float& operator[](const UniformField& f) { return u[f.FloatIndex()]; }
  float operator[](const UniformField& f) const { return u[f.FloatIndex()]; }
  float& At(const UniformField& f, int component) { return u[f.FloatIndex(component)]; }
  float At(const UniformField& f, int component) const { return u[f.FloatIndex(component)]; }
};

// Values of the Quality parameter (its setter keeps it to these); any other value reads as Auto.
inline constexpr float kQualityAuto = 0.0f;
inline constexpr float kQualityBest = 1.0f;
inline constexpr float kQualityFast = 2.0f;

// The frame's geometry and the parameters that reach the shader unchanged.
struct PackInputs {
  float aspect = 1.0f;  // width / height of the output
  int width = 1;
  int height = 1;
  float maxU = 1.0f;  // texture coordinates of the input's far corner
  float maxV = 1.0f;
  EdgeMode edgeMode = EdgeMode::kClamp;
  bool lowResReady = false;  // the reduced input copy was refreshed this frame
  bool backing = false;      // a turned card leaves part of the frame, and the copy's level the
                             // backing reads was refreshed this frame (alone, or with the rest)
  float lowLod = 0.0f;
  float lowMax = 0.0f;
  float quality = kQualityAuto;  // the Quality parameter
  float mix = 1.0f;              // the Mix parameter, 0..1
};

// True when blur, glow, pseudo-depth, the tunnel or tiles are on, whose stages sample the reduced
// copy of the input (the tunnel and tiles its mip levels, where they squeeze the picture).
bool NeedsLowRes(const FrameState& state);

// The stages that read the reduced copy: a frame whose flags hold none of them draws without it.
inline constexpr std::uint32_t kLowCopyStages = kFlagBlur | kFlagGlow | kFlagParallax | kFlagMinify | kFlagBacking;

// Converts a finalized frame state into the shader's block, overwriting all of it; returns the
// flags. No slot is left non-finite.
std::uint32_t PackUniforms(const FrameState& state, const PackInputs& in, UniformBlock& out);

}  // namespace quelvo
