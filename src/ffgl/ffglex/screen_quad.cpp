/*
 * Builds, draws and frees the full-screen quad. Initialise fills one buffer and records the
 * attribute layout in a vertex array, and Draw binds that array for a single six-vertex draw.
 * Release deletes both objects and zeroes the names, so Ready turns false and Initialise may run
 * again.
 */
#include "ffgl/ffglex/screen_quad.h"

#include "ffgl/ffglex/scoped_bindings.h"

namespace ffglex {

using namespace quelvo;

namespace {

// u, v, x, y, z per vertex.
constexpr GLfloat kVertices[6][5] = {
    {0, 1, -1, 1, 0}, {1, 1, 1, 1, 0}, {0, 0, -1, -1, 0}, {1, 1, 1, 1, 0}, {1, 0, 1, -1, 0}, {0, 0, -1, -1, 0},
};
constexpr GLsizei kStride = sizeof(kVertices[0]);

}  // namespace

bool FFGLScreenQuad::Initialise() {
  if (Ready()) return true;
  gl.GenVertexArrays(1, &vertexArray);
  gl.GenBuffers(1, &buffer);
  if (vertexArray == 0 || buffer == 0) {
    Release();
    return false;
  }
  ScopedVAOBinding vaoBinding(vertexArray);
  ScopedBufferBinding bufferBinding(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices, GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  // Position is the three floats 8 bytes into each 20-byte vertex, after u and v; the texture
  // coordinate reads from offset 0.
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  return true;
}

void FFGLScreenQuad::Draw() const {
  if (!Ready()) return;
  ScopedVAOBinding vaoBinding(vertexArray);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
}

void FFGLScreenQuad::Release() {
  if (vertexArray != 0) gl.DeleteVertexArrays(1, &vertexArray);
  if (buffer != 0) gl.DeleteBuffers(1, &buffer);
  vertexArray = 0;
  buffer = 0;
}

}  // namespace ffglex
