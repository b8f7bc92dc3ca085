#pragma once

// The OpenGL declarations the host and its tests use. Linux links the GL library, which
// exports every entry point; on Windows opengl32 exports only OpenGL 1.1, so each function the
// host calls is a pointer fetched once a context is current (LoadHostGl).

#if defined(_WIN32)

#include <GL/glcorearb.h>

// Every GL function the host and the integration tests call.
// clang-format off
#define QUELVO_HOST_GL_FUNCTIONS(X)                                                            \
  X(ACTIVETEXTURE, ActiveTexture) X(BINDFRAMEBUFFER, BindFramebuffer) X(BINDTEXTURE, BindTexture) \
  X(CLEAR, Clear) X(CLEARCOLOR, ClearColor) X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
  X(DELETETEXTURES, DeleteTextures) X(FINISH, Finish)                                            \
  X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D) X(GENFRAMEBUFFERS, GenFramebuffers)             \
  X(GENTEXTURES, GenTextures) X(GETERROR, GetError) X(GETINTEGERV, GetIntegerv)                 \
  X(GETSTRING, GetString) X(GETTEXIMAGE, GetTexImage)                                            \
  X(GETTEXLEVELPARAMETERIV, GetTexLevelParameteriv) X(GETUNIFORMLOCATION, GetUniformLocation)   \
  X(GETUNIFORMIV, GetUniformiv) X(ISPROGRAM, IsProgram) X(ISSHADER, IsShader)                   \
  X(PIXELSTOREI, PixelStorei) X(READPIXELS, ReadPixels) X(TEXIMAGE2D, TexImage2D)               \
  X(TEXPARAMETERI, TexParameteri) X(TEXSUBIMAGE2D, TexSubImage2D) X(VIEWPORT, Viewport)
// clang-format on

namespace quelvo::testhost {
#define QUELVO_HOST_GL_DECLARE(UPPER, Name) extern PFNGL##UPPER##PROC host_gl##Name;
QUELVO_HOST_GL_FUNCTIONS(QUELVO_HOST_GL_DECLARE)
#undef QUELVO_HOST_GL_DECLARE
}  // namespace quelvo::testhost

#define glActiveTexture ::quelvo::testhost::host_glActiveTexture
#define glBindFramebuffer ::quelvo::testhost::host_glBindFramebuffer
#define glBindTexture ::quelvo::testhost::host_glBindTexture
#define glClear ::quelvo::testhost::host_glClear
#define glClearColor ::quelvo::testhost::host_glClearColor
#define glDeleteFramebuffers ::quelvo::testhost::host_glDeleteFramebuffers
#define glDeleteTextures ::quelvo::testhost::host_glDeleteTextures
#define glFinish ::quelvo::testhost::host_glFinish
#define glFramebufferTexture2D ::quelvo::testhost::host_glFramebufferTexture2D
#define glGenFramebuffers ::quelvo::testhost::host_glGenFramebuffers
#define glGenTextures ::quelvo::testhost::host_glGenTextures
#define glGetError ::quelvo::testhost::host_glGetError
#define glGetIntegerv ::quelvo::testhost::host_glGetIntegerv
#define glGetString ::quelvo::testhost::host_glGetString
#define glGetTexImage ::quelvo::testhost::host_glGetTexImage
#define glGetTexLevelParameteriv ::quelvo::testhost::host_glGetTexLevelParameteriv
#define glGetUniformLocation ::quelvo::testhost::host_glGetUniformLocation
#define glGetUniformiv ::quelvo::testhost::host_glGetUniformiv
#define glIsProgram ::quelvo::testhost::host_glIsProgram
#define glIsShader ::quelvo::testhost::host_glIsShader
#define glPixelStorei ::quelvo::testhost::host_glPixelStorei
#define glReadPixels ::quelvo::testhost::host_glReadPixels
#define glTexImage2D ::quelvo::testhost::host_glTexImage2D
#define glTexParameteri ::quelvo::testhost::host_glTexParameteri
#define glTexSubImage2D ::quelvo::testhost::host_glTexSubImage2D
#define glViewport ::quelvo::testhost::host_glViewport

#else

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#endif
