#include "render/host_objects_check.h"

#include "ffgl/ffglex/scoped_bindings.h"

namespace quelvo {

namespace {

// Mip levels every OpenGL 4.1 context can answer for (its textures reach 16384 pixels).
constexpr GLint kHighestLevelAsked = 14;
// Colour attachments every OpenGL 4.1 framebuffer has.
constexpr GLenum kColourAttachmentsChecked = 8;

struct BaseLevelSize {
  bool is2D = false;
  GLint width = 0;
  GLint height = 0;
};

BaseLevelSize ReadBaseLevelSize(GLuint texture) {
  BaseLevelSize size;
  // An OpenGL 4.1 context tells a texture's kind only by binding it: a bind to the 2D target
  // that does not take raised an error of our own, cleared here.
  ffglex::ScopedTextureBinding binding(0, GL_TEXTURE_2D, texture);
  GLint bound = 0;
  gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if (static_cast<GLuint>(bound) != texture) {
    gl.GetError();
    return size;
  }
  size.is2D = true;
  GLint base = 0;
  gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &base);
  if (base < 0 || base > kHighestLevelAsked) return size;
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, base, GL_TEXTURE_WIDTH, &size.width);
  gl.GetTexLevelParameteriv(GL_TEXTURE_2D, base, GL_TEXTURE_HEIGHT, &size.height);
  return size;
}

bool AttachedToDrawFramebuffer(GLuint texture) {
  GLint framebuffer = 0;
  gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  if (framebuffer == 0) return false;  // the window's own framebuffer holds no textures
  for (GLenum i = 0; i < kColourAttachmentsChecked; ++i) {
    GLint type = GL_NONE;
    gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (static_cast<GLenum>(type) != GL_TEXTURE) continue;
    GLint name = 0;
    gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                           GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    if (static_cast<GLuint>(name) == texture) return true;
  }
  return false;
}

}  // namespace

const char* HostObjectsFault(GLuint inputTexture) {
  if (gl.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return "Quelvo: the output framebuffer is incomplete - frames are not drawn";
  }
  if (!gl.IsTexture(inputTexture)) return "Quelvo: the input is not a texture - frames are not drawn";
  const BaseLevelSize size = ReadBaseLevelSize(inputTexture);
  if (!size.is2D) return "Quelvo: the input is not a 2D texture - frames are not drawn";
  if (size.width <= 0 || size.height <= 0) return "Quelvo: the input texture is empty - frames are not drawn";
  if (AttachedToDrawFramebuffer(inputTexture)) {
    return "Quelvo: the input texture is also the output - frames are not drawn";
  }
  return nullptr;
}

}  // namespace quelvo
