// The built quelvo tool run as a user runs it, against the built module.
#include "cli_fixture.h"
#include "host/picture.h"
#include "output_target.h"

namespace quelvo::cli {
namespace {

// Each case is a user mistake. The tool must exit 2 with one stderr line that starts "quelvo: "
// and holds the given text, and it must print nothing to stdout. The test folder must still hold
// only notes.png, so no partial output file or folder may be left behind.
TEST_F(CliTest, MistakesExitTwoWithOneLineAndWriteNothing) {
  {
    // A .png that is only text. As --input it is "not a PNG file", as --module it "cannot load",
    // and as "notes.png/" it makes --out name a file where a folder is meant.
    std::ofstream notPng(dir / "notes.png");
    notPng << "just text";
  }
  const struct {
    std::vector<std::string> args;
    const char* says;
    // When path is set it replaces $PATH; "/nonexistent" leaves the tool no ffmpeg to find for the
    // .mp4 case.
    const char* path;
  } cases[] = {
      {{"render", "--preset", "31", "--out", "sheet.png"}, "unknown preset '31'", nullptr},
      {{"render", "--preset", "Disco Ball", "--out", "sheet.png"}, "unknown preset 'Disco Ball'", nullptr},
      {{"render", "--preset", "1", "--size", "640", "--out", "sheet.png"}, "bad --size '640'", nullptr},
      {{"render", "--preset", "1", "--input", "missing.png", "--out", "sheet.png"},
       "cannot read picture 'missing.png'",
       nullptr},
      {{"render", "--preset", "1", "--input", "notes.png", "--out", "frames"}, "not a PNG file", nullptr},
      {{"render", "--preset", "1", "--module", "nowhere/Quelvo.so", "--out", "sheet.png"},
       "'nowhere/Quelvo.so' does not exist",
       nullptr},
      {{"render", "--preset", "1", "--module", "notes.png", "--out", "sheet.png"}, "cannot load", nullptr},
      {{"read", "--module", "nowhere/Quelvo.so", "zoom"}, "does not exist", nullptr},
      {{"read", "--words", "missing.txt", "boom"}, "cannot read the --words file 'missing.txt'", nullptr},
      {{"render", "--preset", "1", "--out", "clip.mp4"}, "needs ffmpeg", "/nonexistent"},
      {{"render", "--preset", "1", "--out", "no/such/folder/sheet.png"},
       "folder 'no/such/folder' does not exist",
       nullptr},
      {{"render", "--preset", "1", "--out", "notes.png/"}, "is a file", nullptr},
      {{"render", "--preset", "1", "--out", "clip.jpg"}, "give a folder, a .png contact sheet", nullptr},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args, c.path);
    // The last argument names the case in failure output.
    const std::string line = c.args.back();
    EXPECT_EQ(r.exitCode, 2) << line << ": " << r.err;
    EXPECT_EQ(r.err.find("quelvo: "), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Exactly one newline on stderr, so the message is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    // Entries lists the whole test folder sorted. RunProgram removes its .stdout and .stderr
    // captures before returning, so only the prepared file may remain.
    EXPECT_EQ(Entries(), std::vector<std::string>{"notes.png"}) << line;
  }
}

TEST_F(CliTest, RendersFramesToAFolder) {
  // 1 beat at 120 BPM and 8 frames a second: 4 frames.
  const RunResult r = Run({"render", "--preset", "beat zoom", "--size", "64x36", "--beats", "1", "--bpm", "120",
                           "--fps", "8", "--out", "frames"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Beat Zoom"), std::string::npos) << r.out;
  // Only the frames folder is made; inside it the frames are numbered from zero with five digits.
  EXPECT_EQ(Entries(), std::vector<std::string>{"frames"});
  std::vector<std::string> frames;
  for (const auto& entry : fs::directory_iterator(dir / "frames")) frames.push_back(entry.path().filename().string());
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames,
            (std::vector<std::string>{"frame_00000.png", "frame_00001.png", "frame_00002.png", "frame_00003.png"}));
  // A middle frame is read back to check that it has the --size dimensions.
  testhost::Picture frame;
  std::string why;
  ASSERT_TRUE(testhost::ReadPng((dir / "frames" / "frame_00002.png").string(), frame, why)) << why;
  EXPECT_EQ(frame.width, 64);
  EXPECT_EQ(frame.height, 36);
}

TEST_F(CliTest, FramesLandOnTheBeatsTheHostFeeds) {
  // 120 BPM at 8 frames a second: frame 4k is beat k. The pulse punches in just after each beat
  // and has died away by the next: every beat looks alike, bars apart too, and a quarter beat
  // after one differs.
  const RunResult r = Run({"render", "--prompt", "zoom đập rất mạnh theo nhịp", "--size", "64x36", "--beats", "6",
                           "--bpm", "120", "--fps", "8", "--out", "frames"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Reads frame i under the name Staging::FrameName gives it. A failed read is recorded by
  // EXPECT_TRUE, which does not stop the test, and an empty picture is returned.
  auto frame = [&](int i) {
    testhost::Picture picture;
    std::string why;
    EXPECT_TRUE(testhost::ReadPng((dir / "frames" / Staging::FrameName(i)).string(), picture, why)) << why;
    return picture;
  };
  // Frame 4 is beat 1. Frames 8, 16 and 20 are beats 2, 4 and 5, and each must match it within 8
  // on every channel.
  const testhost::Picture onBeat = frame(4);
  for (const int beat : {2, 4, 5}) EXPECT_LE(testhost::MaxChannelDifference(frame(4 * beat), onBeat), 8) << beat;
  // Frame 21 is a quarter beat after beat 5: 1/8 s at 8 fps, where a beat lasts 0.5 s at 120 BPM.
  // That is inside the pulse, so it must differ by more than 40.
  EXPECT_GT(testhost::MaxChannelDifference(frame(4 * 5 + 1), onBeat), 40);
}

TEST_F(CliTest, RendersAContactSheetOfAPromptOnAPicture) {
  // A picture of its own: left half red, right half blue.
  testhost::Picture picture = testhost::Picture::Solid(50, 30, 255, 0, 0);
  for (int y = 0; y < 30; ++y) {
    // Channels 0 and 2 are red and blue, so columns 25 to 49 become pure blue.
    for (int x = 25; x < 50; ++x) picture.Pixel(x, y)[0] = 0, picture.Pixel(x, y)[2] = 255;
  }
  ASSERT_TRUE(testhost::WritePng(picture, (dir / "input.png").string()));
  const RunResult r = Run({"render", "--prompt", "zoom đập theo nhịp", "--input", "input.png", "--size", "80x48",
                           "--beats", "2", "--out", "sheet.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"input.png", "sheet.png"}));
  testhost::Picture sheet;
  std::string why;
  ASSERT_TRUE(testhost::ReadPng((dir / "sheet.png").string(), sheet, why)) << why;
  // Two beats in quarter beats: 8 tiles of 80 × 48 in two rows of four.
  EXPECT_EQ(sheet.width, 6 + 4 * (80 + 6));
  EXPECT_EQ(sheet.height, 6 + 2 * (48 + 7 + 12));
  // The first tile shows the picture: red on its left, blue on its right.
  const uint8_t* left = sheet.Pixel(6 + 10, sheet.height - 1 - (6 + 24));
  const uint8_t* right = sheet.Pixel(6 + 70, sheet.height - 1 - (6 + 24));
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 60);
  EXPECT_GT(right[2], 200);
  EXPECT_LT(right[0], 60);
}

TEST_F(CliTest, VideosGoThroughFfmpegAndAFailureLeavesNothing) {
  // The fake ffmpeg writes its arguments into the file named last, so clip.mp4 ends up holding the
  // command line, not a video.
  const std::string works = FakeFfmpeg(dir / "bin-ok", true);
  const std::vector<std::string> render = {"render",  "--preset", "2",     "--size", "32x18",
                                           "--beats", "1",        "--fps", "4",      "--out"};
  std::vector<std::string> video = render;
  video.push_back("clip.mp4");
  const RunResult made = Run(video, works.c_str());
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string args = Slurp(dir / "clip.mp4");
  EXPECT_NE(args.find("-framerate 4 "), std::string::npos) << args;
  EXPECT_NE(args.find("format=yuv420p"), std::string::npos) << args;
  EXPECT_NE(args.find("-f mp4 "), std::string::npos) << args;
  // No -map at all without --audio, unlike the audio test, which maps the track as a second input.
  EXPECT_EQ(args.find("-map"), std::string::npos) << "no sound without --audio: " << args;

  // A failing ffmpeg gives exit 1, not the mistake code 2. It must leave no broken.mp4: only the
  // two fake-ffmpeg folders and the earlier clip remain.
  const std::string fails = FakeFfmpeg(dir / "bin-bad", false);
  std::vector<std::string> broken = render;
  broken.push_back("broken.mp4");
  const RunResult failed = Run(broken, fails.c_str());
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("ffmpeg could not make the video"), std::string::npos) << failed.err;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"bin-bad", "bin-ok", "clip.mp4"}));
}

// read --json names the effect's kind. Plain read in English prints exactly one line.
TEST_F(CliTest, ShowsThePluginReadsPromptsAndListsPresets) {
  const RunResult json = Run({"read", "--json", "lắc lư mỗi 2 ô nhịp"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"kind\": \"sway\""), std::string::npos) << json.out;

  const RunResult read = Run({"read", "--lang", "en", "zoom", "on", "beat"});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\n'), 1) << read.out;

  const RunResult info = Run({"info"});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("Quelvo"), std::string::npos) << info.out;
  // info lists each parameter with its number, name and type.
  EXPECT_NE(info.out.find(" 14  AI Read Language  menu"), std::string::npos) << info.out;

  const RunResult presets = Run({"presets"});
  ASSERT_EQ(presets.exitCode, 0) << presets.err;
  // presets begins with preset 1, with its prompt on an indented line below it.
  EXPECT_EQ(presets.out.find(" 1  Beat Zoom\n    prompt:  zoom đập theo nhịp\n"), 0u) << presets.out;
  EXPECT_NE(presets.out.find("30  Zoom In / Out\n    prompt:  zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp\n"),
            std::string::npos);
}

TEST_F(CliTest, ReadsAndRendersWithMyWordsFromAFile) {
  {
    std::ofstream words(dir / "words.txt", std::ios::binary);
    // Each line maps a word to a prompt with "=". The third line has no "=" and is reported as not
    // used.
    words << "boom = zoom đập mạnh theo kick, chớp trắng\nbão = rung rất mạnh\nno equals\n";
  }
  // "boom rồi bão" is read as two one-bar sections, [1] and [2]. The output then notes each word's
  // expansion and the unused line.
  const RunResult read = Run({"read", "--lang", "en", "--words", "words.txt", "boom", "rồi", "bão"});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.out,
            "[1] 1 bar: Zoom in · on the kick (strong) + Flash white · on every beat → [2] 1 bar: Shake (extreme) | "
            "boom → Zoom in · on the kick (strong) + Flash white · on every beat | bão → Shake (extreme) | My Words: "
            "line 3 not used (no “=”)\n");

  // The words file also reaches the JSON output, which gains a myWords field.
  const RunResult json = Run({"read", "--json", "--words", "words.txt", "bão"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"kind\": \"shake\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"myWords\""), std::string::npos) << json.out;

  // render takes no --lang, and its reading of boom comes out in the Vietnamese wording.
  const RunResult render =
      Run({"render", "--words", "words.txt", "--prompt", "boom", "--size", "64x36", "--beats", "1", "--out", "s.png"});
  ASSERT_EQ(render.exitCode, 0) << render.err;
  EXPECT_NE(render.out.find("| boom → Zoom vào · theo kick (mạnh)"), std::string::npos) << render.out;

  const RunResult info = Run({"info"});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  // info lists My Words as parameter 18, a text parameter with an empty default.
  EXPECT_NE(info.out.find(" 18  My Words          text    default \"\""), std::string::npos) << info.out;
}

}  // namespace
}  // namespace quelvo::cli
