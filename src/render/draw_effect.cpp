/*
 * Binds the effect program, both textures and the sampler, sets the uniforms and draws one quad.
 */
#include "render/draw_effect.h"

#include "ffgl/ffglex/scoped_bindings.h"

namespace quelvo {

void DrawEffect(const PassContext& pass, GLuint lowTexture, const UniformBlock& block) {
  const EffectChoice choice = ChooseEffectProgram(pass.shaders, block);
  // Records the program chosen for this draw in the shared shader set.
  pass.shaders.drawnEffectProgram = choice.program;
  ffglex::ScopedShaderBinding program(choice.program);
  // The texture units match the Uniform1i values below: input on unit 0, reduced copy on unit 1.
  ffglex::ScopedTextureBinding low(1, GL_TEXTURE_2D, lowTexture);
  ffglex::ScopedTextureBinding texture(0, GL_TEXTURE_2D, pass.input.texture);
  ffglex::ScopedSamplerBinding sampler(0, pass.inputSampler);
  const EffectLocations& at = *choice.at;
  gl.Uniform1i(at.inputTexture, 0);
  gl.Uniform1i(at.lowTexture, 1);
  gl.Uniform1i(at.flags, static_cast<GLint>(block.flags));
  gl.Uniform1i(at.edgeMode, static_cast<GLint>(block.edgeMode));
  // Every slot goes up in one array upload from block.u.
  gl.Uniform4fv(at.u, kUniformSlotCount, block.u.data());
  pass.quad.Draw();
}

}  // namespace quelvo
