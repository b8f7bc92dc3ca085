/*
 * Turns the field, flag and edge-mode tables into GLSL `#define` lines and splices them into
 * shader source. The lines replace the first `// @SLOTS` line, or follow a leading `#version`
 * line, or else open the source.
 */
#include "engine/uniform_layout.h"

namespace quelvo {
namespace {

constexpr std::string_view kSlotMarker = "// @SLOTS";

void AppendDefine(std::string& out, std::string_view name, std::string_view value) {
  out += "#define ";
  out += name;
  out += ' ';
  out += value;
  out += '\n';
}

}  // namespace

std::string UniformMacroText() {
  std::string out;
  out.reserve(4096);
  AppendDefine(out, "U_COUNT", std::to_string(kUniformSlotCount));
  constexpr std::string_view kSwizzle = "xyzw";
  for (const UniformField& f : kUniformFields) {
    std::string value = "U[" + std::to_string(f.slot) + "].";
    // Takes `count` letters of "xyzw" from `first`: TC (slot 1, first 2, count 2) becomes
    // `U[1].zw`.
    value += kSwizzle.substr(static_cast<std::size_t>(f.first), static_cast<std::size_t>(f.count));
    AppendDefine(out, f.name, value);
  }
  for (const FlagName& f : kFlagNames) AppendDefine(out, f.name, std::to_string(f.bit));
  for (const EdgeModeName& e : kEdgeModeNames) {
    AppendDefine(out, e.name, std::to_string(static_cast<int>(e.mode)));
  }
  return out;
}

std::string WithUniformMacros(std::string_view source) {
  const std::string macros = UniformMacroText();
  std::string out;
  out.reserve(source.size() + macros.size());
  std::size_t marker = source.find(kSlotMarker);
  if (marker != std::string_view::npos) {
    std::size_t lineEnd = source.find('\n', marker);
    // A marker on a last line with no '\n' swallows the rest of the source.
    std::size_t rest = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    out.append(source.substr(0, marker));
    out += macros;
    out.append(source.substr(rest));
    return out;
  }
  // No marker: the macros go right after the #version line, which must stay first.
  std::size_t insertAt = 0;
  // Only a `#version` at offset 0 counts; anything before it puts the macros first.
  if (source.starts_with("#version")) {
    std::size_t lineEnd = source.find('\n');
    insertAt = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
  }
  out.append(source.substr(0, insertAt));
  // A `#version` line with no trailing '\n' gets one, so the first `#define` starts its own line.
  if (insertAt > 0 && out.back() != '\n') out += '\n';
  out += macros;
  out.append(source.substr(insertAt));
  return out;
}

}  // namespace quelvo
