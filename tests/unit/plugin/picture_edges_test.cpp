// Every preset and a table of strong motion, drawn headless through the effect's frame on a
// picture with a coloured rim: with filled edges (and in Auto, for motion Auto's zoom covers) no
// glimpse of the clip's own border shows and an opaque clip stays opaque; a cut-out keeps its
// size in transparent edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effect_frames.h"
#include "engine/cover_zoom.h"
#include "host/direct_gl.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

using testhost::Picture;

constexpr int kRim = 2;

// A grey ramp inside a pure green rim: the rim is the only strongly coloured thing in it, and a
// hue or saturation change leaves grey grey.
Picture RimPicture(int width, int height) {
  return Painted(width, height, [&](int x, int y, uint8_t* px) {
    const bool rim = x < kRim || y < kRim || x >= width - kRim || y >= height - kRim;
    const auto grey = static_cast<uint8_t>(60 + (100 * x) / width + (40 * y) / height);
    px[0] = rim ? 0 : grey;
    px[1] = rim ? 255 : grey;
    px[2] = rim ? 0 : grey;
    px[3] = 255;
  });
}

// At rest the clip shows as it is, its rim along the frame's border; anywhere further in, the
// rim is a glimpse of the clip's border that the motion brought into view.
bool InsideFrame(const Picture& frame, int x, int y) {
  constexpr int kBand = kRim + 1;
  return x >= kBand && y >= kBand && x < frame.width - kBand && y < frame.height - kBand;
}

bool IsRimColour(const uint8_t* px) { return px[1] > 150 && px[1] > px[0] + 110 && px[1] > px[2] + 110; }

using Size = FrameSize;

class PictureEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testhost::DirectGlReady(&error)) << error;
  }
  void Start(const std::string& prompt, const Size& size, EdgeChoice edges) { frames.Start(prompt, size, edges); }
  Picture FrameAt(const Picture& picture, double beat) { return frames.FrameAt(picture, beat); }

  EffectFrames frames;
};

// The sanitizer build draws one size.
#ifdef QUELVO_SHORT_TABLES
constexpr Size kSizes[] = {{"16:9", 160, 90}};
#else
constexpr Size kSizes[] = {{"16:9", 160, 90}, {"4:3", 120, 90}, {"9:16", 90, 160}, {"1:1", 90, 90}};
#endif

struct Motion {
  std::string name, prompt;
  // A flipping card shows its own edge while it turns, with the backing around it; tiles show
  // the whole picture in every tile, border and all.
  bool edgeShownByDesign = false;
};

std::vector<Motion> Motions() {
  std::vector<Motion> motions;
  for (const PresetEntry& preset : Presets()) {
    const bool edgeShown = preset.name == "Flip Every Bar" || preset.name == "Grid 3x3";
    motions.push_back({std::string(preset.name), std::string(preset.prompt), edgeShown});
  }
  const Motion strong[] = {
      {"whole turns", "spin 1 turn every bar"},
      {"a wide swing", "xoay qua lại 40 độ theo nhịp"},
      {"a strong pan", "lia sang trái mạnh"},
      {"a zoom out", "zoom ra theo nhịp"},
      {"a strong swirl", "xoáy mạnh theo nhịp"},
      {"strong ripples", "gợn nước mạnh"},
      {"a strong wave", "sóng mạnh"},
      {"a pinch", "co lõm theo nhịp"},
      {"a strong wobble", "lắc lư mạnh, méo"},
      {"a strong glitch", "glitch mạnh theo nhịp"},
      {"a glitch beyond any zoom", "glitch rất mạnh theo nhịp, tách màu rất mạnh"},
      {"an orbit", "quay quanh 3D mạnh"},
      {"a shake", "rung rất mạnh"},
  };
  motions.insert(motions.end(), std::begin(strong), std::end(strong));
  return motions;
}

// Whether the motion needs more zoom than Auto gives to keep the picture's border out of view on
// this frame, as the effect's own cover measure counts it: only then may Auto show the border.
bool NeedsMoreThanAuto(const Motion& motion, const Size& size) {
  const MotionProgram program = ParsePrompt(motion.prompt);
  const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
  const float needed = MeasureCoverLevel(program, 1.0f, aspect, EdgeChoice::Fill, EffectFrames::kBpm);
  return needed > std::log2(kAutoCoverMaxFactor) + 1e-4;
}

TEST_F(PictureEdges, NoRimShowsAndAnOpaqueClipStaysOpaque) {
  const std::vector<Motion> motions = Motions();
  for (std::size_t m = 0; m < motions.size(); m += kPresetStride) {
    const Motion& motion = motions[m];
    for (const Size& size : kSizes) {
      const Picture picture = RimPicture(size.width, size.height);
      const bool beyondAuto = NeedsMoreThanAuto(motion, size);
      for (const EdgeChoice edges : {EdgeChoice::Fill, EdgeChoice::Auto}) {
        const bool fill = edges == EdgeChoice::Fill;
        ASSERT_NO_FATAL_FAILURE(Start(motion.prompt, size, edges));
        int rimFrames = 0, seeThroughFrames = 0;
        std::string firstBeat;
        // Frames over 16 beats at shifting places within the beat, so hits are seen near their peak.
        for (double beat = 0.06; beat < 16.0; beat += 0.71) {
          const Picture frame = FrameAt(picture, beat);
          bool rim = false, seeThrough = false;
          for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
              const uint8_t* px = frame.Pixel(x, y);
              rim = rim || (IsRimColour(px) && InsideFrame(frame, x, y));
              seeThrough = seeThrough || px[3] < 255;
            }
          }
          const bool covered = !motion.edgeShownByDesign && (fill || !beyondAuto);
          if ((rim && covered) || seeThrough) {
            if (firstBeat.empty()) firstBeat = std::to_string(beat);
          }
          rimFrames += rim && covered;
          seeThroughFrames += seeThrough;
        }
        const char* edgeName = fill ? "Fill" : "Auto";
        EXPECT_EQ(rimFrames, 0) << motion.name << " (" << motion.prompt << ") " << size.name << " " << edgeName
                                << ": the rim shows, first at beat " << firstBeat;
        EXPECT_EQ(seeThroughFrames, 0) << motion.name << " " << size.name << " " << edgeName
                                       << ": an opaque clip shows through, first at beat " << firstBeat;
      }
    }
  }
}

// The share of the frame the cut-out covers (alpha above half).
double Coverage(const Picture& frame) {
  int opaque = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) opaque += frame.Pixel(x, y)[3] > 127;
  }
  return static_cast<double>(opaque) / (frame.width * frame.height);
}

TEST_F(PictureEdges, ACutOutKeepsItsSizeAtRestInTransparentEdges) {
  const Size size{"16:9", 160, 90};
  const Picture clip = testhost::CutOutClip(size.width, size.height);
  // Motion that rests between its hits or ends where it began; at rest the shape has its own size.
  const struct {
    const char* prompt;
    double restBeat;
  } cases[] = {
      {"xoay tròn 1 vòng mỗi 4 ô nhịp", 0.0},
      {"rung mạnh nghịch phách", 0.02},
      {"lật mỗi ô nhịp", 3.9},
      {"xoáy theo nhịp", 0.9},
  };
  for (const auto& c : cases) {
    for (const EdgeChoice edges : {EdgeChoice::Auto, EdgeChoice::Transparent}) {
      ASSERT_NO_FATAL_FAILURE(Start(c.prompt, size, edges));
      FrameAt(clip, 0.0);  // the first frames read the clip's border
      FrameAt(clip, 0.01);
      const double shown = Coverage(FrameAt(clip, c.restBeat + 4.0));
      EXPECT_NEAR(shown, 0.25, 0.03) << c.prompt << (edges == EdgeChoice::Auto ? " in Auto" : " in Transparent");
    }
  }
}

}  // namespace
}  // namespace quelvo
