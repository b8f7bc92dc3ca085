#include "prompt/my_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_text.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

using testing::BrokenInvariant;
using testing::ProgramText;

constexpr const char* kShowWords =
    "boom = zoom đập mạnh theo kick, chớp trắng\n"
    "bão = rung rất mạnh, glitch, tách màu\n"
    "lắc kiểu Sài Gòn = lắc lư theo nhịp, phim cũ\n"
    "lắc = xoay chậm\n"
    "zoom = xoay tròn\n"
    "phim cũ = tuyết rơi\n"
    "the usual = zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp\n"
    "cũ kỹ = phim cũ\n"
    "đẩy = boom; nhay = lắc lư";

struct ReadingCase {
  const char* prompt;
  const char* readsAs;  // the same prompt spelled out, read without personal words
  const char* used;     // the phrases used, as ProgramText lists them
};

// A personal phrase reads as its definition would, typed in its place.
const ReadingCase kReadings[] = {
    {"boom", "zoom đập mạnh theo kick, chớp trắng", " mine=boom"},
    {"BOOM", "zoom đập mạnh theo kick, chớp trắng", " mine=boom"},
    // two definitions make a two-step sequence; a word beside one reaches all of it
    {"boom rồi bão", "zoom đập mạnh theo kick, chớp trắng rồi rung rất mạnh, glitch, tách màu", " mine=boom mine=bão"},
    {"boom nhẹ", "zoom đập mạnh theo kick, chớp trắng, nhẹ", " mine=boom"},
    {"rung nhẹ boom", "rung nhẹ, zoom đập mạnh theo kick, chớp trắng", " mine=boom"},
    // flat and marked spellings: the marks the VJ wrote are needed only when some are typed
    {"bao", "rung rất mạnh, glitch, tách màu", " mine=bão"},
    {"báo", "báo", ""},
    {"lac kieu sai gon", "lắc lư theo nhịp, phim cũ", " mine=lắc kiểu Sài Gòn"},
    {"nháy", "lắc lư", " mine=nhay"},
    // the longest phrase first, and the VJ's words win over built-in phrases and idioms
    {"lắc kiểu Sài Gòn", "lắc lư theo nhịp, phim cũ", " mine=lắc kiểu Sài Gòn"},
    {"lắc theo nhịp", "xoay chậm, theo nhịp", " mine=lắc"},
    {"zoom vào", "xoay tròn, vào", " mine=zoom"},
    {"phim cũ", "tuyết rơi", " mine=phim cũ"},
    // a definition may use an idiom and a sequence; definitions do not expand inside definitions
    {"cũ kỹ", "phim cũ", " mine=cũ kỹ"},
    {"the usual", "zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp", " mine=the usual"},
    {"đẩy", "boom", " mine=đẩy"},
    // a phrase used twice is listed once
    {"boom, boom", "zoom đập mạnh theo kick, chớp trắng, zoom đập mạnh theo kick, chớp trắng", " mine=boom"},
    {"xoay chậm", "xoay chậm", ""},
};

TEST(MyWords, APersonalPhraseReadsAsItsDefinition) {
  const MyWords words = CompileMyWords(kShowWords);
  ASSERT_EQ(words.unusedCount, 0u);
  for (const ReadingCase& c : kReadings) {
    SCOPED_TRACE(c.prompt);
    const MotionProgram program = ParsePrompt(c.prompt, words);
    EXPECT_EQ(ProgramText(program), ProgramText(ParsePrompt(c.readsAs)) + c.used);
    EXPECT_EQ(BrokenInvariant(program), "");
  }
}

TEST(MyWords, EachPhraseKeepsWhatItReadsAsAlone) {
  const MyWords words = CompileMyWords("Lắc   kiểu Sài Gòn = lắc lư theo nhịp; boom = zoom đập mạnh");
  ASSERT_EQ(words.meanings.size(), 2u);
  EXPECT_EQ(words.meanings[0].phrase, "Lắc kiểu Sài Gòn");
  EXPECT_EQ(words.meanings[0].meaning, ParsePrompt("lắc lư theo nhịp"));
  EXPECT_EQ(words.meanings[1].phrase, "boom");
  EXPECT_EQ(words.meanings[1].meaning, ParsePrompt("zoom đập mạnh"));
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// 64 usable definitions ("w0 = rung" … "w63 = rung"), numbered from line 1.
std::string FullDefinitions() {
  std::string text;
  for (int i = 0; i < 64; ++i) text += "w" + std::to_string(i) + " = rung\n";
  return text;
}

struct UnusedCase {
  std::string text;
  std::vector<UnusedLine> unused;
  std::size_t definitions;
};

TEST(MyWords, LinesThatCannotBeUsedAreNotedWithTheirReason) {
  using R = UnusedReason;
  const UnusedCase cases[] = {
      {"boom zoom đập", {{1, R::NoEquals}}, 0},
      {"=", {{1, R::NothingBefore}}, 0},
      {" ?! = xoay", {{1, R::NothingBefore}}, 0},
      {"boom =  ", {{1, R::NothingAfter}}, 0},
      {"a b c d = rung; a b c d e = rung", {{2, R::TooManyWords}}, 1},
      {"boom, bão = rung", {{1, R::Punctuation}}, 0},
      {"bo\xFFom = rung\nbão = xoay", {{1, R::NotUtf8}}, 1},
      {"bão = rung\nBÃO = xoay", {{2, R::SameWords, 1}}, 1},
      // lines and ";" pieces count alike, blank ones too, and blank ones are never noted
      {"\n\nboom = rung;;  ;x\r\n", {{6, R::NoEquals}}, 1},
      {"boom = rung\r\nx\ry\rbão = xoay", {{2, R::NoEquals}, {3, R::NoEquals}}, 2},
      {FullDefinitions() + "w64 = rung", {{65, R::PastCount}}, 64},
      {std::string(3990, ' ') + "boom = rung\nbão = rung", {{1, R::PastBytes}, {2, R::PastBytes}}, 0},
  };
  for (const UnusedCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const MyWords words = CompileMyWords(c.text);
    EXPECT_EQ(words.unused, c.unused);
    EXPECT_EQ(words.unusedCount, c.unused.size());
    EXPECT_EQ(words.definitions.size(), c.definitions);
  }
}

// Any bytes read as if the bad lines were absent, with a count of them all.
TEST(MyWords, HostileTextKeepsTheGoodLines) {
  const std::string good = "boom = zoom đập mạnh\n";
  const struct {
    std::string text;
    std::size_t unusedCount;
  } cases[] = {
      {good + Repeated("x\n", 10000), 10000},
      {good + Repeated("=\n", 1000) + Repeated("\xC3(\x80=\n", 2), 1002},
      {good + std::string(1 << 20, 'a'), 1},
      // one more definition, then the same phrase again, then past 4000 bytes
      {good + Repeated("w = rung\n", 5000), 4999},
  };
  for (const auto& c : cases) {
    const MyWords words = CompileMyWords(c.text);
    EXPECT_EQ(words.unusedCount, c.unusedCount);
    EXPECT_LE(words.unused.size(), kListedUnusedLines);
    EXPECT_EQ(ParsePrompt("boom", words), ParsePrompt("boom", CompileMyWords(good)));
  }
}

// The preset prompts read exactly as they do without personal words, among 64 of them.
TEST(MyWords, PresetsReadAsWithoutPersonalWords) {
  std::string text;
  for (int i = 0; i < 64; ++i) text += "my word " + std::to_string(i) + " = rung rất mạnh, glitch;";
  const MyWords words = CompileMyWords(text);
  ASSERT_EQ(words.definitions.size(), 64u);
  for (const PresetEntry& preset : Presets()) EXPECT_EQ(ParsePrompt(preset.prompt, words), ParsePrompt(preset.prompt));
}

// Expansions stop growing once the reader has more than it can read.
TEST(MyWords, ExpansionStopsAtItsTokenLimit) {
  const MyWords words = CompileMyWords("a = " + Repeated("rung ", 700));
  std::vector<std::string> used;
  std::vector<Token> tokens(300, Token{TokenKind::Word, "a", "a", "a"});
  ExpandMyWords(tokens, words, kMaxPromptTokens, used);
  EXPECT_GT(tokens.size(), kMaxPromptTokens);
  EXPECT_LE(tokens.size(), kMaxPromptTokens + 702);
  EXPECT_EQ(used, std::vector<std::string>{"a"});
  EXPECT_EQ(BrokenInvariant(ParsePrompt(Repeated("a ", 300), words)), "");
}

}  // namespace
}  // namespace quelvo
