/*
 * Draws the input straight through with the pass-through program, and makes the sampler object
 * that passes bind next to the input texture.
 */
#include "render/pass_through.h"

#include "ffgl/ffglex/scoped_bindings.h"

namespace quelvo {

void DrawPassThrough(const PassContext& pass) {
  ffglex::ScopedShaderBinding program(pass.shaders.passProgram);
  ffglex::ScopedTextureBinding texture(0, GL_TEXTURE_2D, pass.input.texture);
  ffglex::ScopedSamplerBinding sampler(0, pass.inputSampler);
  // Unit 0 is the unit the texture is bound to above; the sampler bound there replaces the
  // texture's own filter and wrap settings.
  gl.Uniform1i(pass.shaders.passInputTexture, 0);
  gl.Uniform2f(pass.shaders.passMaxUv, pass.input.maxU, pass.input.maxV);
  pass.quad.Draw();
}

GLuint CreateInputSampler() {
  GLuint sampler = 0;
  gl.GenSamplers(1, &sampler);
  if (sampler == 0) return 0;
  gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return sampler;
}

}  // namespace quelvo
