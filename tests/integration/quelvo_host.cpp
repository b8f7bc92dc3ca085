#include "quelvo_host.h"

#include "host/host_gl.h"

namespace quelvo::testhost {

namespace {

// Mesa hands out object names in rising order and seldom reuses one, so a whole test program's
// objects (every instance, program and picture it makes) stay below this.
constexpr GLuint kNamesScanned = 1u << 16;

using IsAlive = GLboolean (*)(GLuint);

std::set<unsigned> LiveNames(IsAlive alive) {
  std::set<unsigned> live;
  for (GLuint name = 1; name < kNamesScanned; ++name) {
    if (alive(name)) live.insert(name);
  }
  return live;
}

GLboolean IsProgramOrShader(GLuint name) { return static_cast<GLboolean>(glIsProgram(name) || glIsShader(name)); }

}  // namespace

std::set<unsigned> LiveShaderObjects() { return LiveNames(IsProgramOrShader); }

std::map<std::string, std::set<unsigned>> LiveGlObjects() {
  const std::pair<const char*, IsAlive> kinds[] = {
      {"texture", [](GLuint n) { return glIsTexture(n); }},
      {"framebuffer", [](GLuint n) { return glIsFramebuffer(n); }},
      {"buffer", [](GLuint n) { return glIsBuffer(n); }},
      {"vertex array", [](GLuint n) { return glIsVertexArray(n); }},
      {"sampler", [](GLuint n) { return glIsSampler(n); }},
      {"program or shader", IsProgramOrShader},
  };
  std::map<std::string, std::set<unsigned>> live;
  for (const auto& [kind, alive] : kinds) live[kind] = LiveNames(alive);
  return live;
}

}  // namespace quelvo::testhost
