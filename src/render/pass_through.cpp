#include "render/pass_through.h"

#include "ffgl/ffglex/scoped_bindings.h"

namespace quelvo {

void DrawPassThrough(const SharedShaderSet& shaders, const ffglex::FFGLScreenQuad& quad, GLuint inputSampler,
                     const FrameInput& input) {
  ffglex::ScopedShaderBinding program(shaders.passProgram);
  ffglex::ScopedTextureBinding texture(0, GL_TEXTURE_2D, input.texture);
  ffglex::ScopedSamplerBinding sampler(0, inputSampler);
  gl.Uniform1i(shaders.passInputTexture, 0);
  gl.Uniform2f(shaders.passMaxUv, input.maxU, input.maxV);
  quad.Draw();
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
