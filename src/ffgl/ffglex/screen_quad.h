#pragma once

#include "ffgl/gl/gl_api.h"

namespace ffglex {

// Two triangles covering the output: a vertex array over one static buffer of 6 vertices,
// each (u, v, x, y, z). Attribute 0 is the position, attribute 1 the texture coordinate; v
// grows upwards, matching the bottom-left texture origin.
class FFGLScreenQuad {
 public:
  FFGLScreenQuad() = default;
  ~FFGLScreenQuad() = default;  // GL objects are freed by Release, on the owning context
  FFGLScreenQuad(const FFGLScreenQuad&) = delete;
  FFGLScreenQuad& operator=(const FFGLScreenQuad&) = delete;

  bool Initialise();
  // Draws the 6 vertices with the current program; leaves no vertex array bound.
  void Draw() const;
  void Release();
  bool Ready() const { return vertexArray != 0 && buffer != 0; }

 private:
  quelvo::GLuint vertexArray = 0;
  quelvo::GLuint buffer = 0;
};

}  // namespace ffglex
