/*
 * Checks ParseOptions on argument lists: render values and defaults, and sizes and frame rates
 * that depend on the kind of --out. It also covers how read joins its words, that each mistake
 * throws a UserError with a one-line message, and that help is found anywhere. Split builds the
 * argument list a shell would give for unquoted words.
 */
#include <gtest/gtest.h>

#include "options.h"
#include "user_error.h"

namespace quelvo::cli {
namespace {

// Splits on single spaces and skips empty pieces, so runs of spaces give no empty arguments. The
// empty line yields no words at all, which the "no command" case relies on.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < line.size()) {
    // find gives npos when no space is left; min caps it at the line's end so substr takes the
    // last word.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

TEST(CliOptions, RenderValuesAndDefaults) {
  // --size=320x180 uses the name=value form. Beats 8, fps 30 and intensity 100 come from the
  // defaults.
  const Options o =
      ParseOptions(Split("render --preset 3 --size=320x180 --bpm 140 --edges mirror --mix 0.5 --out a.png"));
  EXPECT_EQ(o.command, Command::Render);
  EXPECT_EQ(o.preset, "3");
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 180);
  EXPECT_DOUBLE_EQ(o.bpm, 140.0);
  EXPECT_EQ(o.edges, EdgeChoice::Mirror);
  EXPECT_FLOAT_EQ(o.mix, 0.5f);
  EXPECT_DOUBLE_EQ(o.beats, 8.0);
  EXPECT_DOUBLE_EQ(o.fps, 30.0);
  EXPECT_FLOAT_EQ(o.intensity, 100.0f);
  EXPECT_EQ(o.out, "a.png");
}

// A .gif or .apng output, in any letter case, defaults to 320 × 180 at 15 fps. An .mp4 or a folder
// defaults to 640 × 360 at 30 fps. A given --size or --fps overrides either default.
TEST(CliOptions, AnimationsAreSmallUnlessToldOtherwise) {
  const struct {
    const char* line;
    int width, height;
    double fps;
  } cases[] = {
      {"render --preset 1 --out a.gif", 320, 180, 15},
      {"render --preset 1 --out a.APNG", 320, 180, 15},
      {"render --preset 1 --size 640x360 --out a.gif", 640, 360, 15},
      {"render --preset 1 --fps 30 --out a.apng", 320, 180, 30},
      {"render --preset 1 --out a.mp4", 640, 360, 30},
      {"render --preset 1 --out frames/", 640, 360, 30},
  };
  for (const auto& c : cases) {
    const Options o = ParseOptions(Split(c.line));
    EXPECT_EQ(o.width, c.width) << c.line;
    EXPECT_EQ(o.height, c.height) << c.line;
    EXPECT_DOUBLE_EQ(o.fps, c.fps) << c.line;
  }
  EXPECT_TRUE(ParseOptions(Split("render --preset 1 --beat-counter --out a.gif")).beatCounter);
  EXPECT_FALSE(ParseOptions(Split("render --preset 1 --out a.gif")).beatCounter);
}

TEST(CliOptions, ReadJoinsTheWordsOfThePrompt) {
  const Options o = ParseOptions({"read", "--lang", "plain", "zoom", "on", "beat"});
  EXPECT_EQ(o.command, Command::Read);
  // --lang plain is stored as language 2.
  EXPECT_EQ(o.language, 2);
  EXPECT_EQ(o.text, "zoom on beat");
  // After "--" a word may start with a dash.
  EXPECT_EQ(ParseOptions({"read", "--", "-zoom"}).text, "-zoom");
  // --words is read in both the spaced and the = form, for read as well as render.
  EXPECT_EQ(ParseOptions({"read", "--words", "mine.txt", "boom"}).wordsFile, "mine.txt");
  EXPECT_EQ(ParseOptions({"render", "--words=mine.txt", "--preset", "1", "--out", "a.png"}).wordsFile, "mine.txt");
}

// Every line must throw UserError; a line that parses is a failure. Ranges are checked as well as
// formats: --size 0x360 and 9000x100, --bpm 0 outside 20 to 400, and --mix 2 are all refused.
TEST(CliOptions, MistakesAreOneLineUserErrors) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"", "no command"},
      {"draw --out x", "unknown command 'draw'"},
      {"render --preset 1 --size 640 --out x.png", "bad --size '640'"},
      {"render --preset 1 --size 0x360 --out x.png", "bad --size '0x360'"},
      {"render --preset 1 --size 640x360x2 --out x.png", "bad --size"},
      {"render --preset 1 --size 9000x100 --out x.png", "bad --size"},
      {"render --preset 1 --bpm fast --out x.png", "bad --bpm 'fast'"},
      {"render --preset 1 --bpm 0 --out x.png", "from 20 to 400"},
      {"render --preset 1 --mix 2 --out x.png", "bad --mix '2'"},
      {"render --preset 1 --fps nan --out x.png", "bad --fps"},
      {"render --preset 1 --edges wrap --out x.png", "auto|fill|mirror|repeat|transparent"},
      {"render --preset 1", "needs --out"},
      {"render --out x.png", "exactly one of --prompt"},
      {"render --prompt zoom --preset 1 --out x.png", "exactly one of --prompt"},
      {"render --preset 1 --out", "--out needs a value"},
      {"render --preset 1 --lang en --out x.png", "unknown option '--lang'"},
      {"read", "read needs a prompt"},
      {"read --lang fr zoom", "vi|en|plain"},
      {"read --json=yes zoom", "--json takes no value"},
      {"render --preset 1 --beat-counter=on --out x.gif", "--beat-counter takes no value"},
      {"presets extra", "presets takes no words"},
      {"info --lang en", "unknown option '--lang'"},
      {"presets --words mine.txt", "unknown option '--words'"},
      {"read --words= boom", "--words needs a text file"},
  };
  for (const auto& c : cases) {
    try {
      ParseOptions(Split(c.line));
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const UserError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.says), std::string::npos) << c.line << " -> " << message;
      // No newline inside a message, so the tool can print each one as a single line.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

// -h after a command still gives Command::Help, not a render that would demand --out.
TEST(CliOptions, HelpAnywhere) {
  EXPECT_EQ(ParseOptions({"--help"}).command, Command::Help);
  EXPECT_EQ(ParseOptions({"render", "-h"}).command, Command::Help);
}

}  // namespace
}  // namespace quelvo::cli
