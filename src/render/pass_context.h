#pragma once

#include "ffgl/ffglex/screen_quad.h"
#include "ffgl/gl/gl_api.h"
#include "render/frame_input.h"
#include "render/shared_shader_set.h"

namespace quelvo {

// What every pass of one frame draws with: the context's programs, the screen quad, the input
// texture's sampler and the input itself.
struct PassContext {
  const SharedShaderSet& shaders;
  const ffglex::FFGLScreenQuad& quad;
  GLuint inputSampler;
  FrameInput input;
};

}  // namespace quelvo
