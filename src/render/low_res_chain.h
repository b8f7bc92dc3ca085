#pragma once

#include "ffgl/gl/gl_api.h"
#include "render/low_res_size.h"
#include "render/pass_context.h"

namespace quelvo {

// The reduced, mip-mapped copy of the input that blur, glow and pseudo-depth sample. Made on
// the first frame that needs it and remade when the input's size asks for another size.
struct LowResChain {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  LowResSize size;  // 0 x 0 while there is none
};

// Makes sure the chain has the size an input of `inputWidth` x `inputHeight` needs. False when
// the texture or its framebuffer cannot be made; the frame then draws without the copy.
bool EnsureLowRes(LowResChain& chain, int inputWidth, int inputHeight);

// Draws the input into the chain through the 3 x 3 box filter and regenerates its mip levels;
// the host's framebuffer and viewport are bound again afterwards. Call after EnsureLowRes said
// yes. Returns the levels the effect shader reads the copy with.
LowResLevels DownsamplePass(const LowResChain& chain, const PassContext& pass);

// Fills only the level the backing behind a turned card reads, straight from the input through
// the 3 x 3 box filter: a frame that needs nothing else of the copy makes no full-size copy and
// no mip levels. The other levels keep what they had. Call after EnsureLowRes said yes.
LowResLevels BackingPass(const LowResChain& chain, const PassContext& pass);

// Deletes the chain's GL objects; the size goes back to 0.
void ReleaseLowRes(LowResChain& chain);

// Draws the input's picture region through the downsample program into the bound framebuffer,
// reading 3 x 3 taps `stepX` x `stepY` apart (in output texture coordinates).
void DrawDownsampled(const PassContext& pass, float stepX, float stepY);

}  // namespace quelvo
