/*
 * Keeps the reduced copy of the input in one RGBA8 texture that has every mip level, plus one
 * framebuffer with level 0 attached. EnsureLowRes must succeed before either pass runs.
 * DownsamplePass draws the whole input into level 0 and then rebuilds the other levels.
 * BackingPass attaches one level, draws only into it and puts level 0 back, so both passes find
 * the framebuffer as EnsureLowRes left it.
 */
#include "render/low_res_chain.h"

#include <algorithm>

#include "ffgl/ffglex/scoped_bindings.h"

namespace quelvo {

bool EnsureLowRes(LowResChain& chain, int inputWidth, int inputHeight) {
  const LowResSize size = LowResSizeFor(inputWidth, inputHeight);
  // A matching size keeps the objects and their contents; a released or failed chain has texture
  // 0, so it is always rebuilt.
  if (chain.texture != 0 && chain.size == size) return true;
  ReleaseLowRes(chain);

  gl.GenTextures(1, &chain.texture);
  if (chain.texture == 0) return false;
  {
    ffglex::ScopedTextureBinding binding(0, GL_TEXTURE_2D, chain.texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Every mip level is allocated now; the frames only refill them.
    int w = size.width;
    int h = size.height;
    // For 512 x 288 the loop allocates ten levels, ending with 2 x 1 and then 1 x 1; each side
    // halves and stops at 1.
    for (GLint level = 0;; ++level) {
      gl.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(GL_RGBA8), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      if (w == 1 && h == 1) break;
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
  }
  gl.GenFramebuffers(1, &chain.framebuffer);
  bool complete = false;
  if (chain.framebuffer != 0) {
    ffglex::ScopedFramebufferBinding binding(chain.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, chain.texture, 0);
    complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // A failure deletes both objects and zeroes the size, so the next call starts again from
  // nothing.
  if (!complete) {
    ReleaseLowRes(chain);
    return false;
  }
  chain.size = size;
  return true;
}

void DrawDownsampled(const PassContext& pass, float stepX, float stepY) {
  ffglex::ScopedShaderBinding program(pass.shaders.downsampleProgram);
  ffglex::ScopedTextureBinding texture(0, GL_TEXTURE_2D, pass.input.texture);
  ffglex::ScopedSamplerBinding sampler(0, pass.inputSampler);
  gl.Uniform1i(pass.shaders.downsampleInputTexture, 0);
  gl.Uniform2f(pass.shaders.downsampleMaxUv, pass.input.maxU, pass.input.maxV);
  gl.Uniform2f(pass.shaders.downsampleStep, stepX, stepY);
  pass.quad.Draw();
}

LowResLevels DownsamplePass(const LowResChain& chain, const PassContext& pass) {
  {
    ffglex::ScopedFramebufferBinding framebuffer(chain.framebuffer);
    ffglex::ScopedViewport viewport(0, 0, chain.size.width, chain.size.height);
    DrawDownsampled(pass, 1.0f / (3.0f * static_cast<float>(chain.size.width)),
                    1.0f / (3.0f * static_cast<float>(chain.size.height)));
  }
  {
    ffglex::ScopedTextureBinding texture(0, GL_TEXTURE_2D, chain.texture);
    gl.GenerateMipmap(GL_TEXTURE_2D);
  }
  return LowResLevelsFor(pass.input.height, chain.size);
}

LowResLevels BackingPass(const LowResChain& chain, const PassContext& pass) {
  const LowResLevels levels = LowResLevelsFor(pass.input.height, chain.size);
  const int level = BackingLevel(levels);
  // With a 512 x 288 chain, lowMax is 9 and the backing level is 3, which is drawn at 64 x 36.
  const int width = std::max(1, chain.size.width >> level);
  const int height = std::max(1, chain.size.height >> level);
  ffglex::ScopedFramebufferBinding framebuffer(chain.framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, chain.texture, level);
  {
    ffglex::ScopedViewport viewport(0, 0, width, height);
    DrawDownsampled(pass, 1.0f / (3.0f * static_cast<float>(width)), 1.0f / (3.0f * static_cast<float>(height)));
  }
  // Level 0 goes back on before the binding is undone, because DownsamplePass draws through this
  // framebuffer without attaching anything.
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, chain.texture, 0);
  return levels;
}

void ReleaseLowRes(LowResChain& chain) {
  if (chain.framebuffer != 0) gl.DeleteFramebuffers(1, &chain.framebuffer);
  if (chain.texture != 0) gl.DeleteTextures(1, &chain.texture);
  chain = LowResChain{};
}

}  // namespace quelvo
