/*
 * Fills the process-wide table `gl` with the entry points listed by QUELVO_GL_FUNCTIONS, using
 * whichever lookup the platform offers. On Windows that is wglGetProcAddress with opengl32.dll as
 * fallback, on Apple dlsym on the OpenGL framework, and elsewhere eglGetProcAddress or
 * glXGetProcAddressARB with the GL library as fallback. LoadGlFunctions ties the steps together in
 * order: CurrentGlLookup picks the lookup that fits the current context, ResolverFor turns it into
 * a resolver, and ResolveGlFunctions fills `gl` through it under a mutex. Window-system functions
 * are taken only from libraries already present in the process.
 */
#include "ffgl/gl/gl_loader.h"

#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quelvo {

// Written only by ResolveGlFunctions when every entry point resolved, so it is either complete or
// still in its initial state.
GlFunctions gl;

namespace {

#if defined(_WIN32)

void* WglResolve(const char* name) {
  PROC p = wglGetProcAddress(name);
  // The integer form lets the returned PROC be compared against the sentinel values below.
  const auto bits = reinterpret_cast<intptr_t>(p);
  // wglGetProcAddress answers 0, 1, 2, 3 or -1 for names it does not serve (OpenGL 1.1).
  if (bits == 0 || bits == 1 || bits == 2 || bits == 3 || bits == -1) {
    // Static: opengl32.dll is loaded on the first fallback and kept; a failed load stays null for
    // every later call.
    static HMODULE opengl32 = LoadLibraryA("opengl32.dll");
    return opengl32 ? reinterpret_cast<void*>(GetProcAddress(opengl32, name)) : nullptr;
  }
  return reinterpret_cast<void*>(p);
}

#elif defined(__APPLE__)

void* AppleResolve(const char* name) {
  // Opened once on first use; if dlopen fails, every lookup answers null.
  static void* framework = dlopen("/System/Library/Frameworks/OpenGL.framework/OpenGL", RTLD_LAZY | RTLD_LOCAL);
  return framework ? dlsym(framework, name) : nullptr;
}

#else

// A symbol of a window-system library the host has already loaded (we never load one that the
// host does not use, apart from the GL library itself as a last resort).
void* LoadedSymbol(const char* const* libraries, const char* symbol) {
  // Each list ends with nullptr and is tried in order.
  for (const char* const* lib = libraries; *lib != nullptr; ++lib) {
    // RTLD_NOLOAD returns a handle only for a library already loaded, adding one reference that
    // the dlclose below drops again.
    void* handle = dlopen(*lib, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) continue;
    void* found = dlsym(handle, symbol);
    dlclose(handle);
    if (found != nullptr) return found;
  }
  // None of the listed libraries had the symbol, so the process's global symbol scope is searched.
  return dlsym(RTLD_DEFAULT, symbol);
}

// Names tried in order, so the versioned soname is preferred over the development link.
constexpr const char* kEglLibraries[] = {"libEGL.so.1", "libEGL.so", nullptr};
constexpr const char* kGlxLibraries[] = {"libGLX.so.0", "libGL.so.1", "libGL.so", nullptr};
constexpr const char* kGlLibraries[] = {"libOpenGL.so.0", "libGL.so.1", "libGL.so", nullptr};

using GetProc = void* (*)(const char*);
using GetCurrent = void* (*)();

// OpenGL 1.1 entry points may be missing from a lookup; the GL library exports them.
void* FromGlLibrary(const char* name) {
  // A GL library the host already has loaded is preferred over loading one.
  void* found = LoadedSymbol(kGlLibraries, name);
  if (found != nullptr) return found;
  // Last resort: load each GL library in turn.
  for (const char* const* lib = kGlLibraries; *lib != nullptr; ++lib) {
    if (void* handle = dlopen(*lib, RTLD_LAZY | RTLD_LOCAL)) {
      if ((found = dlsym(handle, name)) != nullptr) return found;  // stays loaded for the process
      // A library without the name is unloaded again.
      dlclose(handle);
    }
  }
  return nullptr;
}

void* EglResolve(const char* name) {
  // Looked up on the first call only; if EGL was not loaded then, this stays null and every name
  // comes from FromGlLibrary.
  static auto getProc = reinterpret_cast<GetProc>(LoadedSymbol(kEglLibraries, "eglGetProcAddress"));
  void* found = getProc ? getProc(name) : nullptr;
  // A null from the lookup falls back to the GL library.
  return found ? found : FromGlLibrary(name);
}

void* GlxResolve(const char* name) {
  static auto getProc = reinterpret_cast<GetProc>(LoadedSymbol(kGlxLibraries, "glXGetProcAddressARB"));
  void* found = getProc ? getProc(name) : nullptr;
  return found ? found : FromGlLibrary(name);
}

// Cached like the resolvers; null when EGL is not loaded, so "no current context" is answered.
void* CurrentEglContext() {
  static auto current = reinterpret_cast<GetCurrent>(LoadedSymbol(kEglLibraries, "eglGetCurrentContext"));
  return current ? current() : nullptr;
}

void* CurrentGlxContext() {
  static auto current = reinterpret_cast<GetCurrent>(LoadedSymbol(kGlxLibraries, "glXGetCurrentContext"));
  return current ? current() : nullptr;
}

#endif

}  // namespace

// Resolves into a local copy, so `out` keeps its old contents whenever any name is missing.
bool ResolveGlFunctions(GlProcResolver resolve, GlFunctions& out, std::string* missing) {
  if (resolve == nullptr) {
    // A null resolver reports "(no lookup)" as the missing name.
    if (missing) *missing = "(no lookup)";
    return false;
  }
  GlFunctions found;
  bool all = true;
// Expands once per table entry, prefixing "gl" to the entry's name: an entry UseProgram looks up
// "glUseProgram". After a miss the remaining names are still resolved, but only the first miss
// reaches `missing`.
#define QUELVO_GL_RESOLVE(ret, name, params)                                     \
  found.name = reinterpret_cast<ret(QUELVO_GLAPI*) params>(resolve("gl" #name)); \
  if (found.name == nullptr && all) {                                            \
    all = false;                                                                 \
    if (missing) *missing = "gl" #name;                                          \
  }
  QUELVO_GL_FUNCTIONS(QUELVO_GL_RESOLVE)
#undef QUELVO_GL_RESOLVE
  if (all) out = found;
  return all;
}

// Only the lookup native to the platform gives a resolver; on other systems its getter function
// must also be found among loaded libraries or the global scope, checked afresh on each call.
GlProcResolver ResolverFor(GlLookup lookup) {
#if defined(_WIN32)
  return lookup == GlLookup::Wgl ? &WglResolve : nullptr;
#elif defined(__APPLE__)
  return lookup == GlLookup::Apple ? &AppleResolve : nullptr;
#else
  if (lookup == GlLookup::Egl) return LoadedSymbol(kEglLibraries, "eglGetProcAddress") ? &EglResolve : nullptr;
  if (lookup == GlLookup::Glx) return LoadedSymbol(kGlxLibraries, "glXGetProcAddressARB") ? &GlxResolve : nullptr;
  return nullptr;
#endif
}

// Windows and Apple have a single lookup each, returned without checking for a context.
GlLookup CurrentGlLookup() {
#if defined(_WIN32)
  return GlLookup::Wgl;
#elif defined(__APPLE__)
  return GlLookup::Apple;
#else
  // A current EGL context wins over GLX, so a process with both loaded is driven through EGL when
  // EGL owns the context.
  if (CurrentEglContext() != nullptr) return GlLookup::Egl;
  if (CurrentGlxContext() != nullptr) return GlLookup::Glx;
  // With no current context, EGL is used when its lookup is available; otherwise GLX, whose
  // resolver may itself be null, making the load fail.
  return ResolverFor(GlLookup::Egl) != nullptr ? GlLookup::Egl : GlLookup::Glx;
#endif
}

// Must run with the host's context current, since the lookup is chosen from it.
bool LoadGlFunctions() {
  static std::mutex loadMutex;
  static bool loaded = false;
  std::lock_guard<std::mutex> lock(loadMutex);
  // Resolution runs while the lock is held, so a concurrent caller waits and then sees the result;
  // a false result is retried on the next call.
  if (!loaded) loaded = ResolveGlFunctions(ResolverFor(CurrentGlLookup()), gl);
  return loaded;
}

// The returned value is an opaque handle, only compared for identity.
void* CurrentGlContext() {
#if defined(_WIN32)
  return reinterpret_cast<void*>(wglGetCurrentContext());
#elif defined(__APPLE__)
  using CglCurrent = void* (*)();
  // Resolved once on first call; the framework handle opened here is never closed.
  static auto current = reinterpret_cast<CglCurrent>(dlsym(
      dlopen("/System/Library/Frameworks/OpenGL.framework/OpenGL", RTLD_LAZY | RTLD_LOCAL), "CGLGetCurrentContext"));
  return current ? current() : nullptr;
#else
  // EGL is asked first, as in CurrentGlLookup.
  if (void* egl = CurrentEglContext()) return egl;
  return CurrentGlxContext();
#endif
}

}  // namespace quelvo
