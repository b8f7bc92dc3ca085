/*
 * Puts the context into one fixed state by turning capabilities off and setting blending's
 * equation and factors to their pass-through values.
 */
#include "render/draw_state.h"

#include "ffgl/gl/gl_api.h"

namespace quelvo {

namespace {

constexpr GLenum kTestsAndBlendingOff[] = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE};

}  // namespace

void UseDrawState() {
  gl.ActiveTexture(GL_TEXTURE0);
  for (GLenum capability : kTestsAndBlendingOff) gl.Disable(capability);
  gl.BlendEquation(GL_FUNC_ADD);
  gl.BlendFunc(GL_ONE, GL_ZERO);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace quelvo
