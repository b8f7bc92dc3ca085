#include "prompt/parse_prompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "program_text.h"
#include "prompt/phrase_tables.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

using testing::BrokenInvariant;
using testing::ProgramText;

struct Case {
  const char* prompt;
  const char* expected;  // ProgramText of the program
};

// The worked examples, then the cases that catch real faults.
const Case kCases[] = {
    {"zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp", "[beats=8 | zoom sign=1 durB=8][beats=8 | zoom sign=-1 durB=8]"},
    {"lắc lư mỗi 2 ô nhịp", "[sway syncB=8 sync]"},
    {"zoom đập theo nhịp", "[zoom shape=punch sync]"},
    {"chớp trắng nhẹ nhịp 1", "[flash str=0.55 mask=1 color=1,1,1 sync]"},
    {"zoom vào 4 ô nhịp tăng dần, rung tăng dần rồi zoom đập rất mạnh theo nhịp 4 ô nhịp",
     "[beats=16 | zoom sign=1 durB=16 build=1 | shake build=1][beats=16 | zoom shape=punch str=2.4 durB=16 sync]"},
    {"hello world", " unknown=hello unknown=world"},
    {"không zoom", " removed=zoom"},
    {"nhẹ", "[drift str=0.6]"},
    {"theo nhịp", "[zoom sync]"},
    // instruments and the music: their beat-grid slots, and the part of the music they follow
    {"zoom theo kick, rung theo snare", "[zoom mask=4369 band=kick sync | shake mask=4112 band=snare sync]"},
    {"lắc theo bass", "[shake mask=4369 band=bass sync]"},
    {"zoom theo trống đá, glitch theo hi-hat", "[zoom mask=4369 band=kick sync | glitch mask=17476 band=hat sync]"},
    {"nháy theo nhạc", "[flash band=music sync]"},
    {"zoom audio reactive", "[zoom band=music sync]"},
    {"zoom theo trống bass", "[zoom mask=4369 band=kick sync]"},
    {"zoom trong 4 nhip", "[beats=4 | zoom durB=4]"},  // "trong" before a number is "within", not a drum
    // sequence words at the start, the end and twice make no empty step
    {"rồi rồi zoom", "[zoom]"},
    {"zoom rồi", "[zoom]"},
    {"zoom rồi rồi rung", "[zoom][shake]"},
    // a cut marks its own step (unless it is the first) and the next one
    {"zoom, cắt rồi xoay tròn", "[zoom][cut | spin]"},
    {"zoom rồi cắt xoay tròn rồi rung", "[zoom][cut | spin][cut | shake]"},
    // halves
    {"zoom 2 rưỡi ô nhịp", "[beats=10 | zoom durB=10]"},
    {"zoom 2 ô nhịp rưỡi", "[beats=8 | zoom amount=0.5/1 durB=8]"},
    // numbers and the words that govern them
    {"zoom tốc độ 2", "[zoom speed=2]"},
    {"zoom x 2", "[zoom amount=2/1]"},
    {"rung x 2", "[shake str=2]"},
    {"rung nhanh hơn 2 lần", "[shake speed=2]"},
    {"zoom mạnh nhịp 5", "[zoom str=1.7 amount=5/1]"},
    {"zoom on beat 2, 4", "[zoom mask=4112 sync]"},
    {"zoom 150%", "[zoom amount=150/2]"},
    {"xoay 90 độ", "[rotate amount=90/3]"},
    // negation
    {"không zoom, rung", "[shake] removed=zoom"},
    {"không zoom, rung rồi zoom", "[shake] removed=zoom"},
    {"no strong fast smooth zoom", " removed=zoom"},
    {"no strong fast smooth slow zoom", "[zoom shape=smooth str=1.7 speed=0.5]"},
    // levels go to the nearest action; intensifiers beside them boost
    {"zoom rung rất mạnh", "[zoom | shake str=2.4]"},
    {"shake really strong", "[shake str=2.21653]"},
    {"shake strong really", "[shake str=2.21653]"},
    // colour and direction words
    {"rung đỏ", "[shake | tint color=1,0.12,0.1]"},
    {"sang trái, zoom", "[pan dir=-1,0 | zoom centre=-0.3,0]"},
    // two sync words in one clause each claim the actions since the previous one
    {"zoom theo nhịp rung mỗi 2 ô nhịp", "[zoom sync | shake syncB=8 sync]"},
    // "all" clauses reach every action of every step
    {"zoom rồi rung, tất cả nhẹ", "[zoom str=0.55][shake str=0.55]"},
    // single-instance kinds merge within a step, others stay
    {"trôi nhẹ, trôi mạnh", "[drift str=1.7]"},
    {"zoom nhẹ, zoom mạnh", "[zoom str=0.55 | zoom str=1.7]"},
    // durations, delays, periods and counts
    {"zoom sau 2 nhịp", "[zoom delay=2]"},
    {"zoom trong 3 giây", "[seconds=3 | zoom durS=3]"},
    {"strobe 1/8", "[strobe syncB=0.5 sync]"},
    {"zoom mỗi 5 giây", "[zoom syncS=5 sync]"},
    {"zoom, mỗi 2 ô nhịp", "[zoom syncB=8 sync]"},
    {"kính vạn hoa 8 cánh xoay chậm", "[kaleido count=8 | rotate speed=0.5]"},
    {"xoay tròn 1 vòng mỗi 4 ô nhịp", "[spin amount=1/4 syncB=16 sync]"},
    {"rung 50%", "[shake str=0.5]"},
    {"rung tốc độ 150%", "[shake speed=1.5]"},
    {"zoom on beat 1 3", "[zoom mask=257 sync]"},
    // loop and edge words
    {"loop 8 nhịp zoom", "[zoom] loop=8"},  // the loop's length, not the zoom's
    {"zoom, loop 8", "[zoom] loop=8"},
    {"viền gương, zoom", "[zoom] edge=2"},
    // placement
    {"zoom vào góc trên trái", "[zoom sign=1 centre=-0.38,0.38]"},
    {"xoay sang phải", "[rotate sign=-1]"},
    {"đỏ", "[tint color=1,0.12,0.1]"},
    {"zoom rung, mạnh hơn", "[zoom str=1.35 | shake str=1.35]"},
    // the same kind twice with no other action word between is one action
    {"zoom nhẹ zoom", "[zoom str=0.55]"},
    {"zoom rung zoom", "[zoom | shake | zoom]"},
    {"tất cả nhẹ", "[drift str=0.6]"},
    // a timed pause alone gets the default action
    {"4 ô nhịp", "[drift]"},
    {"", ""},
    {", . -> ! the", ""},
};

TEST(ParsePrompt, CaseTable) {
  for (const Case& c : kCases) {
    const MotionProgram program = ParsePrompt(c.prompt);
    EXPECT_EQ(ProgramText(program), c.expected) << "prompt: " << c.prompt;
    EXPECT_EQ(BrokenInvariant(program), "") << "prompt: " << c.prompt;
  }
}

TEST(ParsePrompt, UnknownWordsAreLimitedCutAndKeptOnce) {
  EXPECT_EQ(ParsePrompt("foo bar foo baz qux quux corge grault").unknownWords,
            (std::vector<std::string>{"foo", "bar", "baz", "qux", "quux", "corge"}));
  const std::string longWord = "abcdefghijklmnopqrstuvwxyzabcd";  // 30 bytes
  EXPECT_EQ(ParsePrompt(longWord).unknownWords, (std::vector<std::string>{"abcdefghijklmnopqrstuvwx"}));
  // A long word typed twice, or two long words that share their first 24 bytes, are kept once.
  EXPECT_EQ(ParsePrompt(longWord + " " + longWord + " " + longWord + "zz").unknownWords.size(), 1u);
  // The cut never splits a character.
  const std::vector<std::string> words = ParsePrompt("aaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9z").unknownWords;
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], "aaaaaaaaaaaaaaaaaaaaaaa");
}

TEST(ParsePrompt, LimitsOnStepsAndActions) {
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += i % 2 ? "zoom rồi " : "rung rồi ";
  EXPECT_EQ(ParsePrompt(seventeen).steps.size(), 16u);

  // The 41st action word gets no action; a lone direction still pans an empty step.
  std::string many;
  for (int i = 0; i < 21; ++i) many += "zoom rung ";
  MotionProgram program = ParsePrompt(many);
  ASSERT_EQ(program.steps.size(), 1u);
  EXPECT_EQ(program.steps[0].actions.size(), 40u);
  program = ParsePrompt(many + "rồi sang trái");
  ASSERT_EQ(program.steps.size(), 2u);
  MotionProgram second;
  second.steps = {program.steps[1]};
  EXPECT_EQ(ProgramText(second), "[pan dir=-1,0]");
  EXPECT_EQ(BrokenInvariant(program), "");
}

// However many "faster" words drive the speed, the stutter rate comes from the clamped speed.
TEST(ParsePrompt, StutterRateStaysFinite) {
  const auto faster = [](int count) {
    std::string prompt = "stutter";
    for (int i = 0; i < count; ++i) prompt += " faster";
    return ParsePrompt(prompt);
  };
  EXPECT_EQ(ParsePrompt("stutter").stutterRate, 4.0f);
  EXPECT_EQ(faster(200).stutterRate, 128.0f);  // the speed is held at 32
  const MotionProgram endless = faster(400);   // the speed overflows and reads as 1
  EXPECT_EQ(endless.stutterRate, 4.0f);
  EXPECT_EQ(BrokenInvariant(endless), "");
}

TEST(ParsePrompt, BadInputGivesAValidProgram) {
  std::string drops, commas, arrows, noise;
  while (drops.size() < 4000) drops += "drop ";
  while (commas.size() < 4000) commas += ",";
  while (arrows.size() < 4000) arrows += "-> → ";
  std::mt19937 random(11);
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>(random() % 255 + 1);
  const std::string prompts[] = {drops,
                                 commas,
                                 arrows,
                                 noise,
                                 "zoom 1e300",
                                 "zoom 999999 ô nhịp",
                                 "zoom 0/0",
                                 "rung 999999 lần",
                                 "zoom mỗi 0.0001 ô nhịp",
                                 "xoay 1000000 vòng",
                                 "kính vạn hoa 999 cánh",
                                 "loop 999999 ô nhịp zoom",
                                 "\xff\xfe zoom \xc3",
                                 "zoom sau 999999 ô nhịp",
                                 "zoom trong 999999 giây"};
  for (const std::string& prompt : prompts) {
    const MotionProgram program = ParsePrompt(prompt);
    EXPECT_EQ(BrokenInvariant(program), "") << prompt.substr(0, 40) << " -> " << ProgramText(program);
  }
  EXPECT_FALSE(ParsePrompt(drops).steps.empty());
}

// Every preset and a few thousand generated prompts (phrases of the lexicon, numbers with units,
// separators and junk) give programs that keep every promise and understand something.
TEST(ParsePrompt, EveryProgramKeepsItsInvariants) {
  for (const PresetEntry& preset : Presets()) {
    const std::string_view prompt = preset.prompt;
    const MotionProgram program = ParsePrompt(prompt);
    EXPECT_EQ(BrokenInvariant(program), "") << prompt;
    EXPECT_FALSE(IsStill(program)) << prompt << " -> " << ProgramText(program);
    EXPECT_TRUE(program.unknownWords.empty()) << prompt << " -> " << ProgramText(program);
  }

  const auto rows = LexiconTable();
  const char* const extras[] = {"2", "0.5", "1/4", "3x3", "150%", "90°",  "x2",  "5s", "1e300", "999999",
                                ",", "->",  "|",   "rồi", "!!",   "\xff", "zzz", "😀",  "0",     "-"};
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string prompt;
    const int words = 1 + static_cast<int>(random() % 24);
    for (int w = 0; w < words; ++w) {
      if (random() % 3 == 0) {
        prompt += extras[random() % std::size(extras)];
      } else {
        const LexiconRow& row = rows[random() % rows.size()];
        prompt += random() % 2 ? WrittenPhrase(row) : row.plain;
      }
      prompt += ' ';
    }
    const MotionProgram program = ParsePrompt(prompt);
    ASSERT_EQ(BrokenInvariant(program), "") << prompt << " -> " << ProgramText(program);
  }
}

// Several effect instances may read prompts at once; each reading depends only on its text.
TEST(ParsePrompt, ConcurrentReadingsAgree) {
  std::vector<std::string> expected;
  for (const PresetEntry& preset : Presets()) expected.push_back(ProgramText(ParsePrompt(preset.prompt)));
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
          if (ProgramText(ParsePrompt(Presets()[i].prompt)) != expected[i]) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace quelvo
