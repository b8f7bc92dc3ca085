/*
 * Creates the Windows GL context behind GlContext and loads the host's GL pointers on it. The
 * constructor runs in a fixed order: a hidden window gives a device context, a pixel format is
 * set, a temporary legacy context supplies the ARB creation call, the 4.1 core context replaces
 * it, and the pointer list is filled while that context is current. Each failure stops the steps,
 * records a reason in error_ and leaves context_ null, which the destructor checks before
 * deleting.
 */
#include <windows.h>

#include "host/egl_context.h"
#include "host/host_gl.h"

namespace quelvo::testhost {

// The single definition of each pointer the header declares, null until LoadHostGl fills it.
#define QUELVO_HOST_GL_DEFINE(UPPER, Name) PFNGL##UPPER##PROC host_gl##Name = nullptr;
QUELVO_HOST_GL_FUNCTIONS(QUELVO_HOST_GL_DEFINE)
#undef QUELVO_HOST_GL_DEFINE

namespace {

constexpr int kContextMajorVersion = 0x2091;  // WGL_CONTEXT_MAJOR_VERSION_ARB
constexpr int kContextMinorVersion = 0x2092;  // WGL_CONTEXT_MINOR_VERSION_ARB
constexpr int kContextProfileMask = 0x9126;   // WGL_CONTEXT_PROFILE_MASK_ARB
constexpr int kContextCoreProfile = 0x0001;   // WGL_CONTEXT_CORE_PROFILE_BIT_ARB
using CreateContextAttribs = HGLRC(WINAPI*)(HDC, HGLRC, const int*);

// A GL entry point: wglGetProcAddress serves everything past OpenGL 1.1 and answers 0, 1, 2,
// 3 or -1 for the rest, which opengl32 exports.
void* GlEntry(const char* name) {
  PROC p = wglGetProcAddress(name);
  const auto bits = reinterpret_cast<intptr_t>(p);
  // Any of these small values means no usable pointer came back, and only then is opengl32 asked;
  // GetProcAddress gives null for a name it lacks.
  if (bits >= -1 && bits <= 3) {
    // Loaded on the first fallback and kept for the life of the process.
    static HMODULE opengl32 = LoadLibraryA("opengl32.dll");
    return opengl32 ? reinterpret_cast<void*>(GetProcAddress(opengl32, name)) : nullptr;
  }
  return reinterpret_cast<void*>(p);
}

// Fetches the host's GL functions on the current context; the name of the first missing one,
// or empty.
std::string LoadHostGl() {
  std::string missing;
#define QUELVO_HOST_GL_LOAD(UPPER, Name)                                     \
  host_gl##Name = reinterpret_cast<PFNGL##UPPER##PROC>(GlEntry("gl" #Name)); \
  if (host_gl##Name == nullptr && missing.empty()) missing = "gl" #Name;
  QUELVO_HOST_GL_FUNCTIONS(QUELVO_HOST_GL_LOAD)
#undef QUELVO_HOST_GL_LOAD
  return missing;
}

const char* WindowClass() {
  // The lambda runs on the first call only, so the class is registered once however many contexts
  // are made.
  static const char* name = [] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuelvoTestHost";
    RegisterClassA(&windowClass);
    return "QuelvoTestHost";
  }();
  return name;
}

}  // namespace

// A hidden window gives the device context; a legacy context on it fetches
// wglCreateContextAttribsARB, which makes the OpenGL 4.1 core context a host hands plug-ins.
GlContext::GlContext() {
  HWND window = CreateWindowA(WindowClass(), "Quelvo test host", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) {
    error_ = "cannot create the hidden window";
    return;
  }
  window_ = window;
  HDC dc = GetDC(window);
  display_ = dc;
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cDepthBits = 24;
  const int formatIndex = ChoosePixelFormat(dc, &format);
  if (formatIndex == 0 || !SetPixelFormat(dc, formatIndex, &format)) {
    error_ = "no OpenGL pixel format";
    return;
  }
  // wglCreateContextAttribsARB is an extension entry point and can only be fetched while some
  // context is current, so a plain context is made current first.
  HGLRC legacy = wglCreateContext(dc);
  if (legacy == nullptr || !wglMakeCurrent(dc, legacy)) {
    if (legacy != nullptr) wglDeleteContext(legacy);
    error_ = "wglCreateContext failed";
    return;
  }
  auto create = reinterpret_cast<CreateContextAttribs>(GlEntry("wglCreateContextAttribsARB"));
  const int attribs[] = {kContextMajorVersion, 4, kContextMinorVersion, 1, kContextProfileMask, kContextCoreProfile, 0};
  HGLRC context = create ? create(dc, nullptr, attribs) : nullptr;
  // The legacy context is released and deleted before the new one is made current; it served only
  // to fetch the creation function.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(legacy);
  if (context == nullptr || !wglMakeCurrent(dc, context)) {
    if (context != nullptr) wglDeleteContext(context);
    error_ = "no OpenGL 4.1 core context (wglCreateContextAttribsARB failed)";
    return;
  }
  // Pointers are fetched while the core context is current, as wglGetProcAddress answers for the
  // context current when asked.
  const std::string missing = LoadHostGl();
  if (!missing.empty()) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    error_ = "the context has no " + missing;
    return;
  }
  context_ = context;
}

GlContext::~GlContext() {
  if (context_ != nullptr) {
    if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(static_cast<HGLRC>(context_));
  }
  if (window_ != nullptr) {
    if (display_ != nullptr) ReleaseDC(static_cast<HWND>(window_), static_cast<HDC>(display_));
    DestroyWindow(static_cast<HWND>(window_));
  }
}

void GlContext::MakeCurrent() const {
  if (Ok()) wglMakeCurrent(static_cast<HDC>(display_), static_cast<HGLRC>(context_));
}

void GlContext::ReleaseCurrent() { wglMakeCurrent(nullptr, nullptr); }

}  // namespace quelvo::testhost
