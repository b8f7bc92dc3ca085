/*
 * Implements the platform calls with Win32: modules load through LoadLibraryA after forward
 * slashes become backslashes, and a context counts as current when WGL reports one on this thread.
 */
#include "host/platform.h"

#include <windows.h>

#include "host/host_gl.h"

namespace quelvo::testhost {

void* OpenModuleLibrary(const std::string& path, std::string& error) {
  std::string windowsPath = path;
  for (char& c : windowsPath) {
    if (c == '/') c = '\\';
  }
  HMODULE library = LoadLibraryA(windowsPath.c_str());
  if (library == nullptr) error = "LoadLibrary error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(library);
}

void* ModuleSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseModuleLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool GlContextCurrent() { return wglGetCurrentContext() != nullptr; }

}  // namespace quelvo::testhost
