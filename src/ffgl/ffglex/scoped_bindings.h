#pragma once

// Bindings that undo themselves. The host hands us its context in the default state (nothing
// bound, unit 0 active) and wants it back that way, so most scopes return their binding to
// none; framebuffer and viewport go back to exactly what the host had.

#include "ffgl/gl/gl_api.h"

namespace ffglex {

class ScopedShaderBinding {
 public:
  explicit ScopedShaderBinding(quelvo::GLuint program) { quelvo::gl.UseProgram(program); }
  ~ScopedShaderBinding() { quelvo::gl.UseProgram(0); }
  ScopedShaderBinding(const ScopedShaderBinding&) = delete;
  ScopedShaderBinding& operator=(const ScopedShaderBinding&) = delete;
};

// Binds a texture on a unit; on exit unbinds it and makes unit 0 active again.
class ScopedTextureBinding {
 public:
  ScopedTextureBinding(quelvo::GLuint unit, quelvo::GLenum target, quelvo::GLuint texture)
      : unit(unit), target(target) {
    quelvo::gl.ActiveTexture(quelvo::GL_TEXTURE0 + unit);
    quelvo::gl.BindTexture(target, texture);
  }
  ~ScopedTextureBinding() {
    quelvo::gl.ActiveTexture(quelvo::GL_TEXTURE0 + unit);
    quelvo::gl.BindTexture(target, 0);
    quelvo::gl.ActiveTexture(quelvo::GL_TEXTURE0);
  }
  ScopedTextureBinding(const ScopedTextureBinding&) = delete;
  ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

 private:
  quelvo::GLuint unit;
  quelvo::GLenum target;
};

class ScopedSamplerBinding {
 public:
  ScopedSamplerBinding(quelvo::GLuint unit, quelvo::GLuint sampler) : unit(unit) {
    quelvo::gl.BindSampler(unit, sampler);
  }
  ~ScopedSamplerBinding() { quelvo::gl.BindSampler(unit, 0); }
  ScopedSamplerBinding(const ScopedSamplerBinding&) = delete;
  ScopedSamplerBinding& operator=(const ScopedSamplerBinding&) = delete;

 private:
  quelvo::GLuint unit;
};

class ScopedVAOBinding {
 public:
  explicit ScopedVAOBinding(quelvo::GLuint vertexArray) { quelvo::gl.BindVertexArray(vertexArray); }
  ~ScopedVAOBinding() { quelvo::gl.BindVertexArray(0); }
  ScopedVAOBinding(const ScopedVAOBinding&) = delete;
  ScopedVAOBinding& operator=(const ScopedVAOBinding&) = delete;
};

class ScopedBufferBinding {
 public:
  ScopedBufferBinding(quelvo::GLenum target, quelvo::GLuint buffer) : target(target) {
    quelvo::gl.BindBuffer(target, buffer);
  }
  ~ScopedBufferBinding() { quelvo::gl.BindBuffer(target, 0); }
  ScopedBufferBinding(const ScopedBufferBinding&) = delete;
  ScopedBufferBinding& operator=(const ScopedBufferBinding&) = delete;

 private:
  quelvo::GLenum target;
};

// Binds a framebuffer for drawing and reading; on exit both bindings return to what they were.
class ScopedFramebufferBinding {
 public:
  explicit ScopedFramebufferBinding(quelvo::GLuint framebuffer) {
    quelvo::gl.GetIntegerv(quelvo::GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    quelvo::gl.GetIntegerv(quelvo::GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    quelvo::gl.BindFramebuffer(quelvo::GL_FRAMEBUFFER, framebuffer);
  }
  ~ScopedFramebufferBinding() {
    quelvo::gl.BindFramebuffer(quelvo::GL_DRAW_FRAMEBUFFER, static_cast<quelvo::GLuint>(previousDraw));
    quelvo::gl.BindFramebuffer(quelvo::GL_READ_FRAMEBUFFER, static_cast<quelvo::GLuint>(previousRead));
  }
  ScopedFramebufferBinding(const ScopedFramebufferBinding&) = delete;
  ScopedFramebufferBinding& operator=(const ScopedFramebufferBinding&) = delete;

 private:
  quelvo::GLint previousDraw = 0;
  quelvo::GLint previousRead = 0;
};

// Sets a viewport; on exit the previous one returns.
class ScopedViewport {
 public:
  ScopedViewport(quelvo::GLint x, quelvo::GLint y, quelvo::GLsizei width, quelvo::GLsizei height) {
    quelvo::gl.GetIntegerv(quelvo::GL_VIEWPORT, previous);
    quelvo::gl.Viewport(x, y, width, height);
  }
  ~ScopedViewport() { quelvo::gl.Viewport(previous[0], previous[1], previous[2], previous[3]); }
  ScopedViewport(const ScopedViewport&) = delete;
  ScopedViewport& operator=(const ScopedViewport&) = delete;

 private:
  quelvo::GLint previous[4] = {0, 0, 0, 0};
};

}  // namespace ffglex
