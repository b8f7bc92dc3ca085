// scripts/gallery.sh on two presets, as CI runs it, so that the gallery can always be made again.
#include <regex>

#include "cli_fixture.h"

namespace quelvo::cli {
namespace {

TEST_F(CliTest, GalleryScriptRendersTheChosenPresetsWithTheirTexts) {
  const std::string script = std::string(QUELVO_SOURCE_DIR) + "/scripts/gallery.sh";
  const fs::path site = dir / "site";
  const RunResult made = RunProgram(
      {"/bin/bash", script, "--presets", "Beat Zoom,tunnel", "--out", site.string(), "--tool", QUELVO_CLI_PATH});
  ASSERT_EQ(made.exitCode, 0) << made.err;

  const std::string page = Slurp(site / "presets.md");
  // Beat Zoom's row: its prompt and what the plug-in reads from it in English and Vietnamese.
  auto reading = [&](const char* language) {
    std::string text = Run({"read", "--lang", language, "zoom đập theo nhịp"}).out;
    if (!text.empty()) text.pop_back();
    return text;
  };
  const std::string row =
      "| ![Beat Zoom](gallery/beat_zoom.gif) | **1. Beat Zoom**<br>`zoom đập theo nhịp`<br>AI Read: " + reading("en") +
      "<br>Tiếng Việt: " + reading("vi") + " |";
  EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
  EXPECT_TRUE(
      std::regex_search(page, std::regex(R"(\| !\[Tunnel\]\(gallery/tunnel\.gif\) \| \*\*[0-9]+\. Tunnel\*\*)")))
      << page;
  // Only the two chosen, each with a preview of 4 beats at 128 BPM, six frames a beat, about
  // 400 KB at most, small enough for a page of thirty (the tunnel, turning and zooming through
  // every pixel, is among the heaviest at about 415 KB).
  const std::regex image(R"(!\[[^\]]*\]\(([^)]*)\))");
  int previews = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), image); it != std::sregex_iterator(); ++it) {
    ++previews;
    const RunResult decoded = RunProgram(
        {QUELVO_TEST_PYTHON, "-c", "import sys; from PIL import Image; i = Image.open(sys.argv[1]); print(i.n_frames)",
         (site / (*it)[1].str()).string()});
    EXPECT_EQ(decoded.out, "24\n") << (*it)[1] << decoded.err;
    EXPECT_LT(fs::file_size(site / (*it)[1].str()), 440u * 1024u) << (*it)[1];
  }
  EXPECT_EQ(previews, 2) << page;

  const RunResult unknown =
      RunProgram({"/bin/bash", script, "--presets", "Disco Ball", "--out", site.string(), "--tool", QUELVO_CLI_PATH});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("no preset called 'Disco Ball'"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace quelvo::cli
