/*
 * Declares, without any system GL header, the OpenGL types, enum values and entry-point signatures
 * the effect uses. The single X-macro list QUELVO_GL_FUNCTIONS names each entry point once with
 * its return type and parameters. GlFunctions expands that list into one function-pointer member
 * per entry, and the one shared table gl is what every other file calls through. Every member
 * starts as nullptr, so the table must be filled for a current context before any call through it.
 */
#pragma once

// Our own declarations of exactly the OpenGL types, enums and entry points the effect uses.
// Every entry point is fetched at run time (LoadGlFunctions) into the process-wide table `gl`;
// call them as gl.UseProgram(program).

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// Matches the calling convention of the platform's GL entry points on Windows; calling a 32-bit
// driver function through a pointer of another convention unbalances the stack.
#define QUELVO_GLAPI __stdcall
#else
#define QUELVO_GLAPI
#endif

namespace quelvo {

using GLenum = unsigned int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLchar = char;
using GLubyte = unsigned char;
using GLintptr = std::ptrdiff_t;
using GLsizeiptr = std::ptrdiff_t;
using GLuint64 = uint64_t;
using GLsync = struct __GLsync*;

// Each value is the number the OpenGL specification assigns to that name. The driver recognises
// only these exact numbers, so none may be edited.
constexpr GLenum GL_NO_ERROR = 0;
// Typed GLboolean rather than GLenum, so they pass straight to the normalized argument of
// VertexAttribPointer and compare with the result of IsProgram or IsTexture.
constexpr GLboolean GL_FALSE = 0;
constexpr GLboolean GL_TRUE = 1;
constexpr GLenum GL_TRIANGLES = 0x0004;
// GL_RGBA with GL_UNSIGNED_BYTE describes four one-byte channels per pixel for TexImage2D and
// ReadPixels, so a width-by-height read needs width * height * 4 bytes, e.g. 1920 * 1080 * 4 =
// 8294400.
constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_FLOAT = 0x1406;
constexpr GLenum GL_RGBA = 0x1908;
// GL_RGBA8 is a sized internal format for TexImage2D's internalformat, while GL_RGBA describes the
// client-side pixel layout.
constexpr GLenum GL_RGBA8 = 0x8058;
constexpr GLenum GL_VIEWPORT = 0x0BA2;
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
constexpr GLenum GL_NEAREST = 0x2600;
constexpr GLenum GL_LINEAR = 0x2601;
// The only mipmapped minification filter here; it samples levels that exist only after
// GenerateMipmap or an upload of every level.
constexpr GLenum GL_LINEAR_MIPMAP_LINEAR = 0x2703;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
constexpr GLenum GL_CLAMP_TO_EDGE = 0x812F;
// Texture unit n is GL_TEXTURE0 + n, e.g. unit 2 is 0x84C2; ScopedTextureBinding forms its unit
// this way.
constexpr GLenum GL_TEXTURE0 = 0x84C0;
constexpr GLenum GL_ARRAY_BUFFER = 0x8892;
// While a buffer is bound to this target, ReadPixels writes into that buffer, and its pixels
// argument becomes a byte offset into it.
constexpr GLenum GL_PIXEL_PACK_BUFFER = 0x88EB;
constexpr GLenum GL_STATIC_DRAW = 0x88E4;
// A usage hint for BufferData on a buffer that GL writes and the application reads back.
constexpr GLenum GL_STREAM_READ = 0x88E1;
// Typed GLenum although MapBufferRange takes a GLbitfield; both alias unsigned int, so it passes
// without conversion.
constexpr GLenum GL_MAP_READ_BIT = 0x0001;
// Passed in ClientWaitSync's flags so that the fence command is flushed, and the wait cannot stall
// on commands never sent to the GPU.
constexpr GLbitfield GL_SYNC_FLUSH_COMMANDS_BIT = 0x00000001;
constexpr GLenum GL_FRAGMENT_SHADER = 0x8B30;
constexpr GLenum GL_VERTEX_SHADER = 0x8B31;
constexpr GLenum GL_COMPILE_STATUS = 0x8B81;
constexpr GLenum GL_LINK_STATUS = 0x8B82;
constexpr GLenum GL_INFO_LOG_LENGTH = 0x8B84;
// Binds the draw and read targets together. ScopedFramebufferBinding binds with it but restores
// the two separately, because the host may have had a different framebuffer on each.
constexpr GLenum GL_FRAMEBUFFER = 0x8D40;
constexpr GLenum GL_READ_FRAMEBUFFER = 0x8CA8;
constexpr GLenum GL_DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum GL_READ_FRAMEBUFFER_BINDING = 0x8CAA;
// Has the same value as the older GL_FRAMEBUFFER_BINDING, so a query returns the draw binding.
constexpr GLenum GL_DRAW_FRAMEBUFFER_BINDING = 0x8CA6;
constexpr GLenum GL_FRAMEBUFFER_COMPLETE = 0x8CD5;
constexpr GLenum GL_COLOR_ATTACHMENT0 = 0x8CE0;
// The only condition FenceSync accepts; the fence signals once every command issued before it has
// completed.
constexpr GLenum GL_SYNC_GPU_COMMANDS_COMPLETE = 0x9117;
// ClientWaitSync returns one of these four: already signaled or condition satisfied mean the fence
// has passed, timeout expired means it has not passed yet, and wait failed means an error.
constexpr GLenum GL_ALREADY_SIGNALED = 0x911A;
constexpr GLenum GL_TIMEOUT_EXPIRED = 0x911B;
constexpr GLenum GL_CONDITION_SATISFIED = 0x911C;
constexpr GLenum GL_WAIT_FAILED = 0x911D;
// GL_NONE and GL_ZERO share 0 with GL_NO_ERROR and GL_FALSE, and GL_ONE shares 1 with GL_TRUE.
// They are distinct names for the arguments of different calls, such as BlendFunc factors.
constexpr GLenum GL_NONE = 0;
constexpr GLenum GL_ZERO = 0;
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_FUNC_ADD = 0x8006;
constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLenum GL_STENCIL_TEST = 0x0B90;
constexpr GLenum GL_BLEND = 0x0BE2;
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
// Queried per mip level with GetTexLevelParameteriv, e.g. level 0 for the full-size image.
constexpr GLenum GL_TEXTURE_WIDTH = 0x1000;
constexpr GLenum GL_TEXTURE_HEIGHT = 0x1001;
constexpr GLenum GL_TEXTURE = 0x1702;
constexpr GLenum GL_FILL = 0x1B02;
// Read with GetIntegerv, this gives the 2D texture bound on the currently active unit only.
constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum GL_TEXTURE_BASE_LEVEL = 0x813C;
// Queried with GetFramebufferAttachmentParameteriv. The type is GL_TEXTURE when a texture is
// attached and GL_NONE when nothing is, and the name query returns the attached object's name.
constexpr GLenum GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE = 0x8CD0;
constexpr GLenum GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME = 0x8CD1;

// Every entry point: return type, name without the "gl" prefix, parameter list.
#define QUELVO_GL_FUNCTIONS(X)                                                                                     \
  X(void, ActiveTexture, (GLenum texture))                                                                         \
  X(void, AttachShader, (GLuint program, GLuint shader))                                                           \
  X(void, BindBuffer, (GLenum target, GLuint buffer))                                                              \
  X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                                    \
  X(void, BindSampler, (GLuint unit, GLuint sampler))                                                              \
  X(void, BindTexture, (GLenum target, GLuint texture))                                                            \
  X(void, BindVertexArray, (GLuint array))                                                                         \
  X(void, BlendEquation, (GLenum mode))                                                                            \
  X(void, BlendFunc, (GLenum sfactor, GLenum dfactor))                                                             \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                            \
  X(GLenum, CheckFramebufferStatus, (GLenum target))                                                               \
  X(GLenum, ClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout))                                     \
  X(void, CompileShader, (GLuint shader))                                                                          \
  X(GLuint, CreateProgram, ())                                                                                     \
  X(GLuint, CreateShader, (GLenum type))                                                                           \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                                       \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                                             \
  X(void, DeleteProgram, (GLuint program))                                                                         \
  X(void, DeleteSamplers, (GLsizei n, const GLuint* samplers))                                                     \
  X(void, DeleteShader, (GLuint shader))                                                                           \
  X(void, DeleteSync, (GLsync sync))                                                                               \
  X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                                     \
  X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                                   \
  X(void, DetachShader, (GLuint program, GLuint shader))                                                           \
  X(void, Disable, (GLenum cap))                                                                                   \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                                   \
  X(void, EnableVertexAttribArray, (GLuint index))                                                                 \
  X(GLsync, FenceSync, (GLenum condition, GLbitfield flags))                                                       \
  X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)) \
  X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                                               \
  X(void, GenFramebuffers, (GLsizei n, GLuint * framebuffers))                                                     \
  X(void, GenSamplers, (GLsizei n, GLuint * samplers))                                                             \
  X(void, GenTextures, (GLsizei n, GLuint * textures))                                                             \
  X(void, GenVertexArrays, (GLsizei n, GLuint * arrays))                                                           \
  X(void, GenerateMipmap, (GLenum target))                                                                         \
  X(void, GetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname, GLint * params))   \
  X(GLenum, GetError, ())                                                                                          \
  X(void, GetIntegerv, (GLenum pname, GLint * data))                                                               \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog))                \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                                            \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog))                  \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params))                                              \
  X(void, GetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint * params))                      \
  X(void, GetTexParameteriv, (GLenum target, GLenum pname, GLint * params))                                        \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                                               \
  X(GLboolean, IsProgram, (GLuint program))                                                                        \
  X(GLboolean, IsTexture, (GLuint texture))                                                                        \
  X(void, LinkProgram, (GLuint program))                                                                           \
  X(void*, MapBufferRange, (GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access))                 \
  X(void, PolygonMode, (GLenum face, GLenum mode))                                                                 \
  X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)) \
  X(void, SamplerParameteri, (GLuint sampler, GLenum pname, GLint param))                                          \
  X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length))          \
  X(void, TexImage2D,                                                                                              \
    (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, \
     GLenum type, const void* pixels))                                                                             \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                                               \
  X(void, Uniform1i, (GLint location, GLint v0))                                                                   \
  X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1))                                                     \
  X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                                       \
  X(GLboolean, UnmapBuffer, (GLenum target))                                                                       \
  X(void, UseProgram, (GLuint program))                                                                            \
  X(void, VertexAttribPointer,                                                                                     \
    (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer))            \
  X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))

// Each X(ret, name, params) line of the list becomes one member, e.g. X(void, UseProgram, (GLuint
// program)) yields void (QUELVO_GLAPI* UseProgram)(GLuint program) = nullptr, so adding an entry
// point means adding one line to the list.
struct GlFunctions {
// params already carries its parentheses, so it follows the declarator directly and forms the
// pointer's parameter list.
#define QUELVO_GL_MEMBER(ret, name, params) ret(QUELVO_GLAPI* name) params = nullptr;
  QUELVO_GL_FUNCTIONS(QUELVO_GL_MEMBER)
#undef QUELVO_GL_MEMBER
};

// The process-wide entry points, filled once by LoadGlFunctions.
extern GlFunctions gl;

}  // namespace quelvo
