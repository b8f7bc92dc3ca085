// Prints an embedded shader as the effect compiles it: the uniform block's names (slots, flags,
// edge modes) inserted after its #version line. Used to check the shaders offline:
//   quelvo_shader_source effect.glsl | glslangValidator --stdin -S frag
// Without an argument it lists the embedded shader files.
#include <iostream>

#include "engine/uniform_layout.h"
#include "render/shader_sources.h"

int main(int argc, char** argv) {
  if (argc == 1) {
    for (const quelvo::EmbeddedShader& shader : quelvo::EmbeddedShaders()) std::cout << shader.fileName << '\n';
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: quelvo_shader_source [FILE.glsl]\n";
    return 2;
  }
  for (const quelvo::EmbeddedShader& shader : quelvo::EmbeddedShaders()) {
    if (shader.fileName != argv[1]) continue;
    std::cout << quelvo::WithUniformMacros(shader.text);
    return std::cout.good() ? 0 : 1;
  }
  std::cerr << "quelvo_shader_source: no embedded shader " << argv[1] << '\n';
  return 1;
}
