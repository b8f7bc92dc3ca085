#pragma once

#include <string>

namespace quelvo::testhost {

// A headless OpenGL 4.1+ core context, current on the constructing thread from construction
// on: on Linux through Mesa's surfaceless EGL platform (egl_context.cpp), on Windows through
// WGL on a hidden window (wgl_context.cpp). Drawing goes into the framebuffers the host makes.
class GlContext {
 public:
  GlContext();
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool Ok() const { return context_ != nullptr; }
  const std::string& Error() const { return error_; }
  // GL_RENDERER and GL_VERSION of the context, for test logs.
  std::string Description() const;

  void MakeCurrent() const;
  static void ReleaseCurrent();

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* window_ = nullptr;  // the hidden window of a WGL context
  std::string error_;
};

}  // namespace quelvo::testhost
