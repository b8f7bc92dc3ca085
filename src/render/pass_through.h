#pragma once

#include "ffgl/gl/gl_api.h"
#include "render/pass_context.h"

namespace quelvo {

// Copies the picture region of the input into the framebuffer the host has bound, with the
// host's viewport. Leaves no program, texture or sampler bound.
void DrawPassThrough(const PassContext& pass);

// The sampler of the input texture (linear, clamp-to-edge); 0 when it cannot be made.
GLuint CreateInputSampler();

}  // namespace quelvo
