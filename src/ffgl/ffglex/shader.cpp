/*
 * Turns a vertex and a fragment source into a linked program, reporting compile and link logs to
 * the host, and checks whether a name is still a linked program; on any failure CompileAndLink
 * deletes whatever it created.
 */
#include "ffgl/ffglex/shader.h"

#include <string>

#include "ffgl/host_log.h"

namespace ffglex {

using namespace quelvo;

namespace {

template <typename GetLength, typename GetLog>
void SendLog(std::string_view what, std::string_view stage, GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating NUL. The buffer is at least one char and is cut
  // at the first NUL, so a length of 0 or 1 yields an empty log.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (length > 1) getLog(object, length, nullptr, log.data());
  log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
  LogToHost(std::string("Quelvo: ") + std::string(what) + " " + std::string(stage) + " failed: " + log);
}

GLuint Compile(GLenum type, std::string_view source, std::string_view what) {
  if (source.empty()) {
    LogToHost(std::string("Quelvo: ") + std::string(what) + " has no source");
    return 0;
  }
  GLuint shader = gl.CreateShader(type);
  if (shader == 0) return 0;
  const GLchar* text = source.data();
  // An explicit length lets the driver read a string_view that is not NUL-terminated.
  const GLint length = static_cast<GLint>(source.size());
  gl.ShaderSource(shader, 1, &text, &length);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    SendLog(what, type == GL_VERTEX_SHADER ? "vertex shader compile" : "fragment shader compile", shader,
            gl.GetShaderiv, gl.GetShaderInfoLog);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint CompileAndLink(std::string_view vertexSource, std::string_view fragmentSource, std::string_view what) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, what);
  // Each object is made only if the one before it exists, so a failed vertex compile leaves all
  // three at 0 with nothing to delete.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, what) : 0;
  GLuint program = fragment ? gl.CreateProgram() : 0;
  if (program != 0) {
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Detaching after linking lets the DeleteShader calls below free the shaders at once, instead
    // of only flagging them for deletion while they stay attached.
    gl.DetachShader(program, vertex);
    gl.DetachShader(program, fragment);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      SendLog(what, "link", program, gl.GetProgramiv, gl.GetProgramInfoLog);
      gl.DeleteProgram(program);
      program = 0;
    }
  }
  if (vertex) gl.DeleteShader(vertex);
  if (fragment) gl.DeleteShader(fragment);
  return program;
}

bool IsLinkedProgram(GLuint program) {
  if (program == 0 || !gl.IsProgram(program)) return false;
  GLint ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

}  // namespace ffglex
