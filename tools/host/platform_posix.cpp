#include "host/platform.h"

#include <EGL/egl.h>
#include <dlfcn.h>

namespace quelvo::testhost {

void* OpenModuleLibrary(const std::string& path, std::string& error) {
  // Kept mapped after close so that leak reports of the module can still be symbolised.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why ? why : "?";
  }
  return library;
}

void* ModuleSymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseModuleLibrary(void* library) { dlclose(library); }

bool GlContextCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

}  // namespace quelvo::testhost
