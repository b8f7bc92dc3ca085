// Prints a shader source as the effect compiles it: the uniform block's names (slots, flags,
// edge modes) inserted after its #version line. Used to check the shaders offline:
//   quelvo_shader_source src/render/shaders/effect.glsl | glslangValidator --stdin -S frag
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/uniform_layout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quelvo_shader_source FILE.glsl\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "quelvo_shader_source: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::cout << quelvo::WithUniformMacros(text.str());
  return std::cout.good() ? 0 : 1;
}
