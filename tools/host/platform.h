#pragma once

// What the host needs from the operating system besides GL: loading a module and asking
// whether a GL context is current. platform_posix.cpp (dlopen, EGL) and platform_win32.cpp
// (LoadLibrary, WGL) implement it.

#include <string>

namespace quelvo::testhost {

// Loads the module at `path`; null with the reason in `error` when it cannot.
void* OpenModuleLibrary(const std::string& path, std::string& error);
void* ModuleSymbol(void* library, const char* name);
void CloseModuleLibrary(void* library);

// True when this thread has a GL context current.
bool GlContextCurrent();

}  // namespace quelvo::testhost
