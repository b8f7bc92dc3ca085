// Animations written by `quelvo render`, read back by a decoder that shares nothing with ours:
// Pillow, from Debian's python3-pil (scripts/install-deps.sh installs it).
#include "cli_fixture.h"
#include "host/picture.h"
#include "output_target.h"

namespace quelvo::cli {
namespace {

// Prints "FORMAT WIDTH HEIGHT FRAMES LOOP MILLISECONDS" and saves the listed frames as
// decoded_<k>.png, in full RGBA.
constexpr char kDecode[] = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
keep = [int(k) for k in sys.argv[2].split(',')]
total = 0
for i in range(image.n_frames):
    image.seek(i)
    total += image.info.get('duration', 0)
    if i in keep:
        image.convert('RGBA').save('decoded_%d.png' % i)
print(image.format, image.size[0], image.size[1], image.n_frames, image.info.get('loop'), round(total))
)";

testhost::Picture Read(const fs::path& path) {
  testhost::Picture picture;
  std::string why;
  EXPECT_TRUE(testhost::ReadPng(path.string(), picture, why)) << path << ": " << why;
  return picture;
}

// How far the decoded frame is from the rendered one: the largest and the mean channel difference.
std::pair<int, double> Distance(const testhost::Picture& a, const testhost::Picture& b) {
  if (a.rgba.size() != b.rgba.size()) return {255, 255.0};
  int most = 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    most = std::max(most, d);
    sum += d;
  }
  return {most, sum / (a.rgba.size() / 4 * 3)};
}

TEST_F(CliTest, AnimationsDecodeWithTheirFramesSizeAndTiming) {
  // One second of a zoom that punches on the beat: every frame after the first stores only what
  // changed, and frames with nothing changed come up too.
  const std::vector<std::string> play = {"render", "--preset", "beat zoom", "--beats", "2", "--bpm", "120"};
  const struct {
    const char* file;
    std::vector<std::string> sizeAndRate;  // the frames' size and rate
    bool defaults;                         // ... left for the tool to choose
    const char* header;                    // what the decoder reports
    int worstDifference;
    double meanDifference;
  } cases[] = {
      // 320x180 at 15 frames a second unless told: 15 frames; one palette of 255 colours, where a
      // rare blend of colours may land on a far entry, but the picture as a whole is close.
      {"loop.gif", {"--size", "320x180", "--fps", "15"}, true, "GIF 320 180 15 0 1000", 96, 2.0},
      // Full colour: every pixel as rendered.
      {"loop.apng", {"--size", "64x36", "--fps", "8"}, false, "PNG 64 36 8 0 1000", 0, 0.0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> animation = play;
    if (!c.defaults) animation.insert(animation.end(), c.sizeAndRate.begin(), c.sizeAndRate.end());
    animation.insert(animation.end(), {"--out", c.file});
    const RunResult made = Run(animation);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("as a looping animation"), std::string::npos) << made.out;

    const RunResult decoded = RunProgram({QUELVO_TEST_PYTHON, "-c", kDecode, c.file, "0,4,7"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, std::string(c.header) + "\n") << c.file;

    // The same frames as PNG files.
    std::vector<std::string> folder = play;
    folder.insert(folder.end(), c.sizeAndRate.begin(), c.sizeAndRate.end());
    folder.insert(folder.end(), {"--out", "frames/"});
    ASSERT_EQ(Run(folder).exitCode, 0);
    for (const int k : {0, 4, 7}) {
      const auto [worst, mean] =
          Distance(Read(dir / ("decoded_" + std::to_string(k) + ".png")), Read(dir / "frames" / Staging::FrameName(k)));
      EXPECT_LE(worst, c.worstDifference) << c.file << " frame " << k;
      EXPECT_LE(mean, c.meanDifference) << c.file << " frame " << k;
    }
    fs::remove_all(dir / "frames");
  }
}

}  // namespace
}  // namespace quelvo::cli
