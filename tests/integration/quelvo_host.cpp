#include "quelvo_host.h"

#include "host/host_gl.h"

namespace quelvo::testhost {

std::set<unsigned> LiveShaderObjects() {
  std::set<unsigned> live;
  for (GLuint name = 1; name < 1024; ++name) {
    if (glIsProgram(name) || glIsShader(name)) live.insert(name);
  }
  return live;
}

}  // namespace quelvo::testhost
