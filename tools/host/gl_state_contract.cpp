/*
 * Checks, after a plug-in call, that the GL state is back to what a host expects. Pending errors
 * are drained, a fixed table of global state is compared with GL's initial values, and polygon
 * mode is checked. Texture and sampler bindings on the first eight units must be empty. The
 * framebuffer bindings and the viewport must equal the host state passed in. One sentence is
 * returned per broken rule, or an empty list when all hold. The active texture unit is changed
 * during the check and set back before it returns.
 */
#include "host/gl_state_contract.h"

#include "host/host_gl.h"

#include <cstdio>

namespace quelvo::testhost {

namespace {

struct Expectation {
  GLenum name;
  GLint value;
  const char* what;
};

GLint GetInt(GLenum name) {
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

// Produces sentences such as "blending is 1, expected 0".
std::string Describe(const char* what, GLint found, GLint wanted) {
  return std::string(what) + " is " + std::to_string(found) + ", expected " + std::to_string(wanted);
}

// Every texture target a plug-in could leave something bound on.
constexpr Expectation kTextureBindings[] = {
    {GL_TEXTURE_BINDING_1D, 0, "1D texture"},
    {GL_TEXTURE_BINDING_2D, 0, "2D texture"},
    {GL_TEXTURE_BINDING_3D, 0, "3D texture"},
    {GL_TEXTURE_BINDING_1D_ARRAY, 0, "1D array texture"},
    {GL_TEXTURE_BINDING_2D_ARRAY, 0, "2D array texture"},
    {GL_TEXTURE_BINDING_RECTANGLE, 0, "rectangle texture"},
    {GL_TEXTURE_BINDING_CUBE_MAP, 0, "cube map texture"},
    {GL_TEXTURE_BINDING_CUBE_MAP_ARRAY, 0, "cube map array texture"},
    {GL_TEXTURE_BINDING_BUFFER, 0, "buffer texture"},
    {GL_TEXTURE_BINDING_2D_MULTISAMPLE, 0, "multisample texture"},
    {GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY, 0, "multisample array texture"},
    {GL_SAMPLER_BINDING, 0, "sampler"},
};

// Each expected value is the initial value of a new GL context, so a plug-in must restore each
// item it changes.
constexpr Expectation kGlobalState[] = {
    {GL_CURRENT_PROGRAM, 0, "current program"},
    {GL_ACTIVE_TEXTURE, GL_TEXTURE0, "active texture unit"},
    {GL_VERTEX_ARRAY_BINDING, 0, "vertex array"},
    {GL_ARRAY_BUFFER_BINDING, 0, "array buffer"},
    {GL_ELEMENT_ARRAY_BUFFER_BINDING, 0, "element array buffer"},
    {GL_PIXEL_PACK_BUFFER_BINDING, 0, "pixel pack buffer"},
    {GL_PIXEL_UNPACK_BUFFER_BINDING, 0, "pixel unpack buffer"},
    {GL_UNIFORM_BUFFER_BINDING, 0, "uniform buffer"},
    {GL_DRAW_INDIRECT_BUFFER_BINDING, 0, "draw indirect buffer"},
    {GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, 0, "transform feedback buffer"},
    {GL_COPY_READ_BUFFER_BINDING, 0, "copy read buffer"},
    {GL_COPY_WRITE_BUFFER_BINDING, 0, "copy write buffer"},
    {GL_RENDERBUFFER_BINDING, 0, "renderbuffer"},
    {GL_BLEND, GL_FALSE, "blending"},
    {GL_BLEND_EQUATION_RGB, GL_FUNC_ADD, "blend equation (colour)"},
    {GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD, "blend equation (alpha)"},
    {GL_BLEND_SRC_RGB, GL_ONE, "blend source factor (colour)"},
    {GL_BLEND_SRC_ALPHA, GL_ONE, "blend source factor (alpha)"},
    {GL_BLEND_DST_RGB, GL_ZERO, "blend destination factor (colour)"},
    {GL_BLEND_DST_ALPHA, GL_ZERO, "blend destination factor (alpha)"},
    {GL_CULL_FACE, GL_FALSE, "face culling"},
    {GL_FRONT_FACE, GL_CCW, "front face"},
    {GL_DEPTH_TEST, GL_FALSE, "depth test"},
    {GL_DEPTH_WRITEMASK, GL_TRUE, "depth write mask"},
    {GL_DEPTH_FUNC, GL_LESS, "depth function"},
    {GL_SCISSOR_TEST, GL_FALSE, "scissor test"},
    {GL_STENCIL_TEST, GL_FALSE, "stencil test"},
    {GL_PACK_ALIGNMENT, 4, "pack alignment"},
    {GL_UNPACK_ALIGNMENT, 4, "unpack alignment"},
};

// Only units 0 to 7 are checked; bindings on higher units are not examined.
constexpr int kTextureUnitsChecked = 8;

}  // namespace

std::vector<std::string> CheckGlStateContract(const HostGlState& expected) {
  std::vector<std::string> broken;
  // Reading the errors clears them. The loop stops once nine have been recorded, and any beyond
  // that stay pending.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    char line[48];
    std::snprintf(line, sizeof line, "GL error 0x%04X left pending", error);
    broken.push_back(line);
    if (broken.size() > 8) break;
  }
  for (const Expectation& e : kGlobalState) {
    GLint v = GetInt(e.name);
    if (v != e.value) broken.push_back(Describe(e.what, v, e.value));
  }
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  // The query fills two values, but only the first is compared.
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  if (polygonMode[0] != GL_FILL) broken.push_back(Describe("polygon mode", polygonMode[0], GL_FILL));

  // Per-unit bindings need the unit active; the check itself leaves unit 0 active again.
  const GLint activeUnit = GetInt(GL_ACTIVE_TEXTURE);
  for (int unit = 0; unit < kTextureUnitsChecked; ++unit) {
    // Bindings are per unit, so each unit has to be made active before its bindings can be
    // queried.
    glActiveTexture(GL_TEXTURE0 + unit);
    for (const Expectation& e : kTextureBindings) {
      GLint v = GetInt(e.name);
      if (v != e.value) broken.push_back("unit " + std::to_string(unit) + ": " + Describe(e.what, v, e.value));
    }
  }
  // The unit found on entry is restored, so checking does not itself leave a different active
  // unit.
  glActiveTexture(static_cast<GLenum>(activeUnit));

  const GLint drawFbo = GetInt(GL_DRAW_FRAMEBUFFER_BINDING);
  const GLint readFbo = GetInt(GL_READ_FRAMEBUFFER_BINDING);
  const GLint hostFbo = static_cast<GLint>(expected.framebuffer);
  // Draw and read bindings are both compared with the host's single framebuffer, so binding only
  // one of them back still counts as broken.
  if (drawFbo != hostFbo) broken.push_back(Describe("draw framebuffer", drawFbo, hostFbo));
  if (readFbo != hostFbo) broken.push_back(Describe("read framebuffer", readFbo, hostFbo));
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A viewport mismatch is reported once as a whole sentence, such as "viewport is 0,0 320x180,
  // expected the host's 0,0 640x360", however many of its four components differ.
  for (int i = 0; i < 4; ++i) {
    if (viewport[i] != expected.viewport[static_cast<size_t>(i)]) {
      broken.push_back("viewport is " + std::to_string(viewport[0]) + "," + std::to_string(viewport[1]) + " " +
                       std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]) + ", expected the host's " +
                       std::to_string(expected.viewport[0]) + "," + std::to_string(expected.viewport[1]) + " " +
                       std::to_string(expected.viewport[2]) + "x" + std::to_string(expected.viewport[3]));
      break;
    }
  }
  return broken;
}

}  // namespace quelvo::testhost
