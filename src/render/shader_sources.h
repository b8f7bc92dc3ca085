#pragma once

#include <span>
#include <string_view>

namespace quelvo {

// A shader file of src/render/shaders, embedded into the module when it is built.
struct EmbeddedShader {
  std::string_view fileName;  // "vertex.glsl", "pass.glsl", "effect.glsl", "downsample.glsl"
  std::string_view text;
};

// Every embedded shader (generated at build time).
std::span<const EmbeddedShader> EmbeddedShaders();

// The text of one embedded shader file; empty when the build has no such file.
std::string_view ShaderSource(std::string_view fileName);

}  // namespace quelvo
