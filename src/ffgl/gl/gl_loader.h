#pragma once

#include <string>

#include "ffgl/gl/gl_api.h"

namespace quelvo {

// Finds one GL entry point by its full name ("glUseProgram"); null when there is none.
using GlProcResolver = void* (*)(const char* name);

// How the platform hands out entry points: the lookup of whichever window-system layer owns
// the host's context.
enum class GlLookup { Wgl, Apple, Egl, Glx };

// Fills `out` through `resolve`; true when every entry point was found. The first missing
// name goes to `missing` when given.
bool ResolveGlFunctions(GlProcResolver resolve, GlFunctions& out, std::string* missing = nullptr);

// The resolver of one lookup on this platform (null when the platform has no such lookup or
// its library is not present in the process).
GlProcResolver ResolverFor(GlLookup lookup);

// The lookup that fits the context current on this thread (on Linux EGL or GLX, whichever
// owns it; EGL when none is current but EGL is loaded).
GlLookup CurrentGlLookup();

// Loads `gl` once per process, safely against concurrent first use. Failed attempts are tried
// again on the next call; success is final.
bool LoadGlFunctions();

// The identity of the GL context current on this thread, or null.
void* CurrentGlContext();

}  // namespace quelvo
