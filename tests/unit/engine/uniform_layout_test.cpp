/*
 * Tests hold the uniform layout to its shader contract. Each named field claims its own float
 * components, leaving exactly three unread. The generated macro text maps names to `U[n]`
 * components and flag bits, and the flags are consecutive single bits. `WithUniformMacros` splices
 * that text into shader source after any `#version` line.
 */
#include "engine/uniform_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quelvo {
namespace {

TEST(UniformLayout, FieldsCoverEveryComponentButTheUnusedOnes) {
  std::set<int> used;
  std::set<std::string_view> names;
  for (const UniformField& f : kUniformFields) {
    EXPECT_TRUE(names.insert(f.name).second) << "duplicate name " << f.name;
    for (int c = 0; c < f.count; ++c) {
      // `FloatIndex(c)` places component c of a field in the flat float array, so one set catches
      // two fields sharing a component while the name set catches duplicate names.
      EXPECT_TRUE(used.insert(f.FloatIndex(c)).second) << f.name << " overlaps another field";
    }
  }
  // Unread: U[5].w, U[6].w and U[27].w.
  std::set<int> unused;
  for (int i = 0; i < kUniformFloatCount; ++i) {
    if (!used.count(i)) unused.insert(i);
  }
  // Each `U[n]` is four floats, so the `.w` of slot n is 4n+3: U[5].w is 23, U[6].w is 27 and
  // U[27].w is 111.
  const std::set<int> expected = {23, 27, 111};
  EXPECT_EQ(unused, expected);
}

TEST(UniformLayout, MacroTextNamesTheSlotComponents) {
  const std::string text = UniformMacroText();
  const char* expected[] = {
      "#define U_COUNT 29\n",         "#define RES U[0].xy\n",        "#define ASPECT U[0].z\n",
      "#define TAPS U[0].w\n",        "#define TC U[1].zw\n",         "#define CARDN U[7].xyz\n",
      "#define CARDFLIP U[7].w\n",    "#define PARXY U[8].yz\n",      "#define SCROLL U[15].yz\n",
      "#define FLASHCOL U[21].xyz\n", "#define FASTQ U[26].w\n",      "#define F_TILT 1\n",
      "#define F_RGB 32768\n",        "#define F_ALPHA 8388608\n",    "#define EDGE_TRANSPARENT 3\n",
      "#define ENDC U[27].yz\n",      "#define F_ENDLESS 16777216\n",
  };
  for (const char* line : expected) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(UniformLayout, FlagsAreDistinctBitsInTheShadersOrder) {
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < kFlagNames.size(); ++i) {
    // Entry i must carry exactly bit i, so the table order is the bit order the shader macros use.
    EXPECT_EQ(kFlagNames[i].bit, 1u << i) << kFlagNames[i].name;
    seen |= kFlagNames[i].bit;
  }
  // 27 flags fill bits 0 to 26, whose union is 2^27-1; `kFlagMix` is bit 22 and `kFlagColor` is
  // bit 19.
  EXPECT_EQ(seen, (1u << 27) - 1);
  EXPECT_EQ(kFlagMix, 4194304u);
  EXPECT_EQ(kFlagColor, 524288u);
}

TEST(UniformLayout, MacrosGoWhereTheSourceAsks) {
  struct Case {
    const char* source;
    const char* before;  // text that must stay in front of the macros
    const char* after;   // text that must follow them
  };
  // A `@SLOTS` marker or plain source puts the macros right after the version line; a version line
  // with no newline gets one before them, and source with no version line gets them first.
  const Case cases[] = {
      {"#version 410 core\n// @SLOTS\nvoid main() {}\n", "#version 410 core\n", "void main() {}\n"},
      {"#version 410 core\nvoid main() {}\n", "#version 410 core\n", "void main() {}\n"},
      {"#version 410 core", "#version 410 core\n", ""},
      {"void main() {}\n", "", "void main() {}\n"},
  };
  const std::string macros = UniformMacroText();
  for (const Case& c : cases) {
    EXPECT_EQ(WithUniformMacros(c.source), std::string(c.before) + macros + c.after) << c.source;
  }
}

}  // namespace
}  // namespace quelvo
