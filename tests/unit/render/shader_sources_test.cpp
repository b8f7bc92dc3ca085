/*
 * Holds every .glsl file under the shader source directory against the text that ShaderSource
 * returns for its file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/shader_sources.h"

namespace quelvo {
namespace {

TEST(ShaderSources, EmbedsEveryShaderFileByteForByte) {
  // The path is found from this test file, so the result does not depend on the working directory.
  const std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path() / "../../../src/render/shaders";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".glsl") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(ShaderSource(entry.path().filename().string()), text.str()) << entry.path();
  }
  // Matching the count also catches embedded entries that have no file.
  EXPECT_EQ(EmbeddedShaders().size(), files);
  for (const char* name : {"vertex.glsl", "pass.glsl", "effect.glsl", "downsample.glsl"})
    EXPECT_EQ(ShaderSource(name).substr(0, 17), "#version 410 core") << name;
  // An unknown name gives an empty string.
  EXPECT_TRUE(ShaderSource("missing.glsl").empty());
}

}  // namespace
}  // namespace quelvo
