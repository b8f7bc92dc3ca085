/*
 * Gives the host one way to call OpenGL on both platforms: code includes this header and writes
 * glName(...) as usual. On Windows the function list expands here into extern pointer
 * declarations, and each gl name is then redefined as a macro naming its pointer, so the same call
 * compiles into a call through that pointer. The pointers are defined and filled in
 * wgl_context.cpp and hold null until a context has loaded them, so no GL call may run before
 * that. Elsewhere the core-profile header alone is used, with its prototypes turned on.
 */
#pragma once

// The OpenGL declarations the host and its tests use. Linux links the GL library, which
// exports every entry point; on Windows opengl32 exports only OpenGL 1.1, so each function the
// host calls is a pointer fetched once a context is current (LoadHostGl).

#if defined(_WIN32)

#include <GL/glcorearb.h>

// Every GL function the host and the integration tests call.
// clang-format off
#define QUELVO_HOST_GL_FUNCTIONS(X)                                                              \
  X(ACTIVETEXTURE, ActiveTexture) X(BINDFRAMEBUFFER, BindFramebuffer)                            \
  X(BINDRENDERBUFFER, BindRenderbuffer) X(BINDTEXTURE, BindTexture)                              \
  X(BINDVERTEXARRAY, BindVertexArray) X(BLENDFUNC, BlendFunc) X(CLEAR, Clear)                    \
  X(CLEARCOLOR, ClearColor) X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                            \
  X(DELETERENDERBUFFERS, DeleteRenderbuffers) X(DELETETEXTURES, DeleteTextures)                  \
  X(DELETEVERTEXARRAYS, DeleteVertexArrays) X(DISABLE, Disable) X(ENABLE, Enable)                \
  X(FINISH, Finish) X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                \
  X(GENFRAMEBUFFERS, GenFramebuffers) X(GENRENDERBUFFERS, GenRenderbuffers)                      \
  X(GENTEXTURES, GenTextures) X(GENVERTEXARRAYS, GenVertexArrays) X(GETERROR, GetError)          \
  X(GETINTEGERV, GetIntegerv) X(GETSTRING, GetString) X(GETTEXIMAGE, GetTexImage)                \
  X(GETTEXLEVELPARAMETERIV, GetTexLevelParameteriv) X(GETUNIFORMLOCATION, GetUniformLocation)    \
  X(GETUNIFORMIV, GetUniformiv) X(ISBUFFER, IsBuffer) X(ISFRAMEBUFFER, IsFramebuffer)            \
  X(ISPROGRAM, IsProgram) X(ISSAMPLER, IsSampler) X(ISSHADER, IsShader) X(ISTEXTURE, IsTexture)  \
  X(ISVERTEXARRAY, IsVertexArray) X(PIXELSTOREI, PixelStorei) X(READPIXELS, ReadPixels)          \
  X(RENDERBUFFERSTORAGE, RenderbufferStorage) X(SCISSOR, Scissor) X(TEXIMAGE2D, TexImage2D)      \
  X(TEXIMAGE3D, TexImage3D) X(TEXPARAMETERI, TexParameteri) X(TEXSUBIMAGE2D, TexSubImage2D)      \
  X(VIEWPORT, Viewport)
// clang-format on

namespace quelvo::testhost {
// Each entry X(UPPER, Name) becomes an extern PFNGL<UPPER>PROC named host_gl<Name>. The type comes
// from glcorearb.h, so UPPER must spell the pointer type exactly as that header does, or the
// declaration does not compile.
#define QUELVO_HOST_GL_DECLARE(UPPER, Name) extern PFNGL##UPPER##PROC host_gl##Name;
// One expansion declares every pointer in this namespace; wgl_context.cpp expands the same list
// with a defining macro, so declarations and definitions stay in step.
QUELVO_HOST_GL_FUNCTIONS(QUELVO_HOST_GL_DECLARE)
#undef QUELVO_HOST_GL_DECLARE
}  // namespace quelvo::testhost

// On this path glcorearb.h is included without GL_GLEXT_PROTOTYPES, so it gives the pointer types
// but no gl prototypes, and these macros supply the names. A function added to the list also needs
// a matching line here, or calls to it by its gl name do not compile.
#define glActiveTexture ::quelvo::testhost::host_glActiveTexture
#define glBindFramebuffer ::quelvo::testhost::host_glBindFramebuffer
#define glBindRenderbuffer ::quelvo::testhost::host_glBindRenderbuffer
#define glBindTexture ::quelvo::testhost::host_glBindTexture
#define glBindVertexArray ::quelvo::testhost::host_glBindVertexArray
#define glBlendFunc ::quelvo::testhost::host_glBlendFunc
#define glClear ::quelvo::testhost::host_glClear
#define glClearColor ::quelvo::testhost::host_glClearColor
#define glDeleteFramebuffers ::quelvo::testhost::host_glDeleteFramebuffers
#define glDeleteRenderbuffers ::quelvo::testhost::host_glDeleteRenderbuffers
#define glDeleteTextures ::quelvo::testhost::host_glDeleteTextures
#define glDeleteVertexArrays ::quelvo::testhost::host_glDeleteVertexArrays
#define glDisable ::quelvo::testhost::host_glDisable
#define glEnable ::quelvo::testhost::host_glEnable
#define glFinish ::quelvo::testhost::host_glFinish
#define glFramebufferTexture2D ::quelvo::testhost::host_glFramebufferTexture2D
#define glGenFramebuffers ::quelvo::testhost::host_glGenFramebuffers
#define glGenRenderbuffers ::quelvo::testhost::host_glGenRenderbuffers
#define glGenTextures ::quelvo::testhost::host_glGenTextures
#define glGenVertexArrays ::quelvo::testhost::host_glGenVertexArrays
#define glGetError ::quelvo::testhost::host_glGetError
#define glGetIntegerv ::quelvo::testhost::host_glGetIntegerv
#define glGetString ::quelvo::testhost::host_glGetString
#define glGetTexImage ::quelvo::testhost::host_glGetTexImage
#define glGetTexLevelParameteriv ::quelvo::testhost::host_glGetTexLevelParameteriv
#define glGetUniformLocation ::quelvo::testhost::host_glGetUniformLocation
#define glGetUniformiv ::quelvo::testhost::host_glGetUniformiv
#define glIsBuffer ::quelvo::testhost::host_glIsBuffer
#define glIsFramebuffer ::quelvo::testhost::host_glIsFramebuffer
#define glIsProgram ::quelvo::testhost::host_glIsProgram
#define glIsSampler ::quelvo::testhost::host_glIsSampler
#define glIsShader ::quelvo::testhost::host_glIsShader
#define glIsTexture ::quelvo::testhost::host_glIsTexture
#define glIsVertexArray ::quelvo::testhost::host_glIsVertexArray
#define glPixelStorei ::quelvo::testhost::host_glPixelStorei
#define glReadPixels ::quelvo::testhost::host_glReadPixels
#define glRenderbufferStorage ::quelvo::testhost::host_glRenderbufferStorage
#define glScissor ::quelvo::testhost::host_glScissor
#define glTexImage2D ::quelvo::testhost::host_glTexImage2D
#define glTexImage3D ::quelvo::testhost::host_glTexImage3D
#define glTexParameteri ::quelvo::testhost::host_glTexParameteri
#define glTexSubImage2D ::quelvo::testhost::host_glTexSubImage2D
#define glViewport ::quelvo::testhost::host_glViewport

#else

// Set before the include so that glcorearb.h declares each gl function as an ordinary prototype,
// resolved when the program is linked against the GL library.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#endif
