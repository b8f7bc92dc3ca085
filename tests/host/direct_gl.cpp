/*
 * Implements the direct-GL test helpers on a single context that lasts for the whole process.
 * DirectGlReady has to succeed before any other call here, because each function issues GL
 * commands on the current context. The texture helpers bind GL_TEXTURE_2D on the active unit and
 * bind 0 again afterwards, and the pixel reads set the pack alignment to 1 and then back to 4.
 * HostTarget owns one colour texture attached to its own framebuffer and deletes both in its
 * destructor.
 */
#include "host/direct_gl.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "host/egl_context.h"

namespace quelvo {
// This is the shell's loader for GL entry points; it is called only after the context has been
// made current.
bool LoadGlFunctions();
}

namespace quelvo::testhost {

bool DirectGlReady(std::string* error) {
  // A function-local static: it is built on the first call, and every later call checks and reuses
  // the same object.
  static GlContext context;
  if (!context.Ok()) {
    if (error != nullptr) *error = context.Error();
    return false;
  }
  context.MakeCurrent();
  if (!LoadGlFunctions()) {
    if (error != nullptr) *error = "the shell could not load its GL entry points";
    return false;
  }
  return true;
}

uint32_t MakeInputTexture(const Picture& picture, int hardwareWidth, int hardwareHeight) {
  // A size of 0 or less falls back to the picture's own size; for example, a 100x50 picture with
  // hardware size 128x64 gets a 128x64 texture with the picture in columns 0 to 99 and rows 0 to
  // 49.
  const int hw = hardwareWidth > 0 ? hardwareWidth : picture.width;
  const int hh = hardwareHeight > 0 ? hardwareHeight : picture.height;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Storage is allocated with no data, so texels outside the uploaded corner have undefined
  // contents.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hw, hh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void DeleteTexture(uint32_t texture) {
  const GLuint name = texture;
  if (name != 0) glDeleteTextures(1, &name);
}

Picture CutOutClip(int width, int height) {
  Picture picture(width, height);
  // Integer division sets the opaque region; for width 10 the columns are 10/4 = 2 up to 30/4 = 7,
  // exclusive, so x runs from 2 to 6.
  for (int y = height / 4; y < height * 3 / 4; ++y) {
    for (int x = width / 4; x < width * 3 / 4; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  }
  return picture;
}

namespace {

int LevelParameter(uint32_t texture, int level, GLenum what) {
  GLint value = 0;
  // The texture is bound only for the query; the unit's 2D binding is left at 0, not restored to
  // what it was before.
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &value);
  glBindTexture(GL_TEXTURE_2D, 0);
  return value;
}

}  // namespace

int TextureLevelWidth(uint32_t texture, int level) { return LevelParameter(texture, level, GL_TEXTURE_WIDTH); }
int TextureLevelHeight(uint32_t texture, int level) { return LevelParameter(texture, level, GL_TEXTURE_HEIGHT); }

Picture ReadTextureLevel(uint32_t texture, int level) {
  // The picture is sized from the level's own dimensions, so that with alignment 1 glGetTexImage
  // writes exactly width*height*4 bytes.
  Picture picture(TextureLevelWidth(texture, level), TextureLevelHeight(texture, level));
  glBindTexture(GL_TEXTURE_2D, texture);
  // Alignment 1 packs rows with no padding to fill the buffer; 4 is GL's default and is put back
  // afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  return picture;
}

int UniformInt(uint32_t program, const char* name) {
  GLint value = -1;
  const GLint location = glGetUniformLocation(program, name);
  // A name that is not an active uniform of the program returns -1, which cannot be told apart
  // from a uniform whose value is -1.
  if (location >= 0) glGetUniformiv(program, location, &value);
  return value;
}

void FinishGpu() { glFinish(); }

HostTarget::HostTarget(int width, int height) : width_(width), height_(height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // The constructor leaves the default framebuffer and no texture bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  texture_ = texture;
  framebuffer_ = framebuffer;
}

HostTarget::~HostTarget() {
  const GLuint framebuffer = framebuffer_;
  const GLuint texture = texture_;
  // The default framebuffer is bound before deleting, so the deleted name is not left as the
  // current binding.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

void HostTarget::BindAndClear() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

HostGlState HostTarget::State() const {
  HostGlState state;
  state.framebuffer = framebuffer_;
  // This matches what BindAndClear sets: the target's framebuffer and a viewport covering all of
  // it.
  state.viewport = {0, 0, width_, height_};
  return state;
}

Picture HostTarget::Read() {
  Picture picture(width_, height_);
  // The read framebuffer stays bound to the target after Read returns.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return picture;
}

}  // namespace quelvo::testhost
