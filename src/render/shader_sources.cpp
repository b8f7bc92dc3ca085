/*
 * Looks up an embedded shader's text by exact file name, with a linear scan.
 */
#include "render/shader_sources.h"

namespace quelvo {

std::string_view ShaderSource(std::string_view fileName) {
  for (const EmbeddedShader& shader : EmbeddedShaders()) {
    if (shader.fileName == fileName) return shader.text;
  }
  return {};
}

}  // namespace quelvo
