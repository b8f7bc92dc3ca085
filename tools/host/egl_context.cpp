/*
 * Creates a headless desktop OpenGL 4.1 core context through Mesa's surfaceless EGL platform and
 * makes it current with no surface, so every draw goes into framebuffer objects. The constructor
 * stops at the first failing step and leaves a message in error_. Ok() is true only once the final
 * step has set context_. The destructor releases and destroys the context but keeps the display.
 */
#include "host/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace quelvo::testhost {

namespace {

EGLDisplay SurfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // Without this extension entry point there is no way to ask for the surfaceless platform, so the
  // constructor reports that no display exists.
  if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

GlContext::GlContext() {
  EGLDisplay display = SurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    error_ = "no surfaceless EGL display (is Mesa's EGL installed?)";
    return;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error_ = "eglInitialize failed";
    return;
  }
  // display_ is set from here on, even if a later step fails, so that the destructor can tell the
  // display was initialised.
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error_ = "EGL cannot bind the desktop OpenGL API";
    return;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // When no config matches, creation is still attempted with a null config rather than failing at
  // this step.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint contextAttribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 1, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    error_ = "no OpenGL 4.1 core context (eglCreateContext failed)";
    return;
  }
  // On failure the new context is destroyed at once, so context_ stays null and Ok() stays false.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    error_ = "eglMakeCurrent without a surface failed";
    return;
  }
  context_ = context;
}

GlContext::~GlContext() {
  if (display_ == nullptr) return;
  if (context_ != nullptr) {
    // The context is unbound first when it is the one current on this thread.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display is left initialised: Mesa's surfaceless display is shared by the whole process
  // and terminating it under another live context breaks that context.
}

void GlContext::MakeCurrent() const {
  if (Ok()) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

// Unbinds whatever context is current on this thread, from whichever display it belongs to; it
// does nothing when none is current.
void GlContext::ReleaseCurrent() {
  EGLDisplay display = eglGetCurrentDisplay();
  if (display != EGL_NO_DISPLAY) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace quelvo::testhost
