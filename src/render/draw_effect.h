#pragma once

#include "engine/pack_uniforms.h"
#include "ffgl/gl/gl_api.h"
#include "render/pass_context.h"

namespace quelvo {

// Draws the input through the effect shader into the framebuffer the host has bound, with the
// host's viewport: the 29 slots in one upload, the flags and the edge mode; `lowTexture` is the
// reduced copy when a stage the flags switch on reads it, else 0. Leaves no
// program, texture or sampler bound and unit 0 active.
void DrawEffect(const PassContext& pass, GLuint lowTexture, const UniformBlock& block);

}  // namespace quelvo
