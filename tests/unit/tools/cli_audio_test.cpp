// quelvo render --audio: the tool plays a track into the plug-in as a host does.
#include "../../fixtures/synth_track.h"
#include "cli_fixture.h"
#include "host/picture.h"
#include "output_target.h"

namespace quelvo::cli {
namespace {

// How far a frame has moved from another: the mean difference of their channels.
double Movement(const testhost::Picture& a, const testhost::Picture& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
  return sum / static_cast<double>(a.rgba.size());
}

TEST_F(CliTest, ARenderWithAudioPunchesOnTheTracksKicks) {
  // 120 BPM at 30 frames a second: beat k is frame 15k. Kicks on beats 1, 2 and 4, none on 0
  // and 3, over hats from the start (the music plays from frame 0; before any sound the grid
  // would play).
  test::SynthTrack track(44100.0, 3.0);
  for (double beat : {1.0, 2.0, 4.0}) track.AddKick(beat * 0.5);
  for (double t = 0.0; t < 3.0; t += 0.125) track.AddHat(t, 0.1f);
  ASSERT_TRUE(track.WriteWav((dir / "kicks.wav").string()));
  const RunResult r = Run({"render", "--prompt", "zoom theo kick", "--audio", "kicks.wav", "--size", "64x36", "--beats",
                           "5", "--bpm", "120", "--fps", "30", "--out", "frames"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Zoom vào · theo kick"), std::string::npos) << r.out;

  std::vector<testhost::Picture> frames;
  for (int i = 0; i < 75; ++i) {
    testhost::Picture picture;
    std::string why;
    ASSERT_TRUE(testhost::ReadPng((dir / "frames" / Staging::FrameName(i)).string(), picture, why)) << why;
    frames.push_back(std::move(picture));
  }
  // Frame 0 is the still picture: no kick yet.
  std::vector<double> movement;
  for (const testhost::Picture& frame : frames) movement.push_back(Movement(frame, frames[0]));
  const double strongest = *std::max_element(movement.begin(), movement.end());
  std::vector<int> punches;
  for (size_t f = 1; f < movement.size(); ++f) {
    if (movement[f] > 0.4 * strongest && movement[f - 1] <= 0.4 * strongest) punches.push_back(static_cast<int>(f));
  }
  ASSERT_EQ(punches.size(), 3u) << ::testing::PrintToString(punches);
  const int kickFrames[] = {15, 30, 60};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(punches[i], kickFrames[i]) << i;
    EXPECT_LE(punches[i], kickFrames[i] + 2) << i;  // the first frame that hears the kick, or the next
  }
}

TEST_F(CliTest, AVideoCarriesTheTrackAsItsSound) {
  test::SynthTrack track(44100.0, 1.0);
  track.AddKick(0.1);
  ASSERT_TRUE(track.WriteWav((dir / "kicks.wav").string()));
  const std::string ffmpeg = FakeFfmpeg(dir / "bin", true);
  const RunResult r = Run({"render", "--prompt", "zoom theo kick", "--audio", "kicks.wav", "--size", "32x18", "--beats",
                           "1", "--fps", "4", "--out", "clip.mp4"},
                          ffmpeg.c_str());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The frames are the picture, the track its sound from its start, cut where the frames end.
  const std::string args = Slurp(dir / "clip.mp4");
  EXPECT_NE(args.find("-i kicks.wav -map 0:v:0 -map 1:a:0 "), std::string::npos) << args;
  EXPECT_NE(args.find("-shortest"), std::string::npos) << args;
}

TEST_F(CliTest, AnUnreadableTrackIsAMistake) {
  {
    std::ofstream notSound(dir / "notes.wav");
    notSound << "just text";
  }
  for (const char* file : {"missing.wav", "notes.wav"}) {
    const RunResult r = Run({"render", "--preset", "1", "--audio", file, "--out", "frames"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("cannot read audio '" + std::string(file) + "'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "frames"));
  }
}

}  // namespace
}  // namespace quelvo::cli
