#pragma once

#include "ffgl/gl/gl_api.h"

namespace quelvo {

// The shader programs of one GL context, shared by every instance made on it.
struct SharedShaderSet {
  void* context = nullptr;  // the context current when the set was made (may be none)
  int users = 0;
  GLuint passProgram = 0;  // vertex shader + pass-through fragment
  GLint passInputTexture = -1;
  GLint passMaxUv = -1;
};

// The set of the current context: an existing one that is still usable (users + 1), or a new
// one compiled now. Null when the pass-through program cannot be built; the host log then has
// "Quelvo: GL init failed (pass shader)". Takes the shared-resource lock.
SharedShaderSet* AcquireSharedShaderSet();

// One user fewer; the last user removes the set and, on its own context (or when it was made
// without one), deletes its programs. Takes the shared-resource lock.
void ReleaseSharedShaderSet(SharedShaderSet* set);

}  // namespace quelvo
