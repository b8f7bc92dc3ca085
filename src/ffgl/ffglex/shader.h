#pragma once

#include <string_view>

#include "ffgl/gl/gl_api.h"

namespace ffglex {

// Compiles a vertex and a fragment source and links them. Compile and link logs go to the host
// log, prefixed by `what`. Returns the program, or 0 (with nothing left behind) on failure.
quelvo::GLuint CompileAndLink(std::string_view vertexSource, std::string_view fragmentSource, std::string_view what);

// True when `program` is still a program object of the current context and linked.
bool IsLinkedProgram(quelvo::GLuint program);

}  // namespace ffglex
