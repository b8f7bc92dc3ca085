#pragma once

#include "ffgl/ffglex/screen_quad.h"
#include "render/frame_input.h"
#include "render/shared_shader_set.h"

namespace quelvo {

// Copies the picture region of the input into the framebuffer the host has bound, with the
// host's viewport. Leaves no program, texture or sampler bound.
void DrawPassThrough(const SharedShaderSet& shaders, const ffglex::FFGLScreenQuad& quad, GLuint inputSampler,
                     const FrameInput& input);

// The sampler of the input texture (linear, clamp-to-edge); 0 when it cannot be made.
GLuint CreateInputSampler();

}  // namespace quelvo
