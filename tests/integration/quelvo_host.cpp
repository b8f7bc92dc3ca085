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

std::map<std::string, std::set<unsigned>> LiveGlObjects() {
  const std::pair<const char*, GLboolean (*)(GLuint)> kinds[] = {
      {"texture", [](GLuint n) { return glIsTexture(n); }},
      {"framebuffer", [](GLuint n) { return glIsFramebuffer(n); }},
      {"buffer", [](GLuint n) { return glIsBuffer(n); }},
      {"vertex array", [](GLuint n) { return glIsVertexArray(n); }},
      {"sampler", [](GLuint n) { return glIsSampler(n); }},
      {"program or shader", [](GLuint n) { return static_cast<GLboolean>(glIsProgram(n) || glIsShader(n)); }},
  };
  std::map<std::string, std::set<unsigned>> live;
  for (const auto& [kind, alive] : kinds) {
    for (GLuint name = 1; name < 1024; ++name) {
      if (alive(name)) live[kind].insert(name);
    }
  }
  return live;
}

}  // namespace quelvo::testhost
