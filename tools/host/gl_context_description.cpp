#include "host/egl_context.h"
#include "host/host_gl.h"

namespace quelvo::testhost {

// The same on every platform: GL_RENDERER and GL_VERSION of the current context.
std::string GlContext::Description() const {
  if (!Ok()) return error_;
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace quelvo::testhost
