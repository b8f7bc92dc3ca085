// The preset gallery (docs/presets.md) quotes each preset's AI Read as the reader prints it now:
// a change of reading that leaves the page behind fails here, long before anyone opens it. Only
// the text is held; the previews are made again by scripts/gallery.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "describe/describe_program.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

std::vector<std::string> PageLines() {
  std::ifstream page(QUELVO_SOURCE_DIR "/docs/presets.md", std::ios::binary);
  EXPECT_TRUE(page) << "docs/presets.md is missing";
  std::vector<std::string> lines;
  for (std::string line; std::getline(page, line);) lines.push_back(line);
  return lines;
}

// Text as a Markdown table cell holds it (what gallery.sh writes).
std::string Cell(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string Reading(std::string_view prompt, Language language) {
  return DescribeProgram(ParsePrompt(prompt), language, kReadBackByteLimit);
}

TEST(GalleryText, EveryPresetRowQuotesTheCurrentReading) {
  const std::vector<std::string> lines = PageLines();
  std::size_t rows = 0;
  for (const std::string& line : lines) rows += line.starts_with("| ![") ? 1 : 0;
  EXPECT_EQ(rows, kPresetCount) << "one gallery row per preset";

  int number = 0;
  for (const PresetEntry& preset : Presets()) {
    ++number;
    const std::string title = "**" + std::to_string(number) + ". " + Cell(preset.name) + "**<br>";
    const std::string texts = "`" + Cell(preset.prompt) +
                              "`<br>AI Read: " + Cell(Reading(preset.prompt, Language::English)) +
                              "<br>Tiếng Việt: " + Cell(Reading(preset.prompt, Language::Vietnamese)) + " |";
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.find(title) != std::string::npos) found.push_back(line);
    }
    ASSERT_EQ(found.size(), 1u) << title;
    EXPECT_NE(found[0].find(title + texts), std::string::npos)
        << "docs/presets.md is behind the reader; run bash scripts/gallery.sh\n  page: " << found[0]
        << "\n  now:  " << title << texts;
  }
}

}  // namespace
}  // namespace quelvo
