#include "prompt/normalize_prompt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../repeated.h"

namespace quelvo {
namespace {

using testing::Repeated;

const char* UnitName(UnitKind unit) {
  static const char* const kNames[] = {"", " Factor", " Percent", " Degrees", " Turns", " Count", " Beats", " Seconds"};
  return kNames[static_cast<int>(unit)];
}

// Words as text[markedText] (marked only when it differs), numbers as N<value><unit>, and
// separators as their character, joined with " | ".
std::string Describe(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& token : tokens) {
    if (!out.empty()) out += " | ";
    switch (token.kind) {
      case TokenKind::Word:
        out += token.text;
        if (token.HasDiacritics()) out += "[" + token.markedText + "]";
        break;
      case TokenKind::Number: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "N%.10g%s%s", token.value, UnitName(token.unit),
                      token.isFraction ? " frac" : "");
        out += buffer;
        break;
      }
      case TokenKind::Separator:
        out += token.separator;
        break;
    }
  }
  return out;
}

struct Case {
  const char* input;
  const char* expected;
};

const Case kCases[] = {
    // Vietnamese with and without diacritics
    {"Zoom nhẹ theo nhịp, trôi nhẹ", "zoom | nhe[nhe.] | theo | nhip[nhi.p] | , | troi[tro^i] | nhe[nhe.]"},
    {"zoom nhe theo nhip, troi nhe", "zoom | nhe | theo | nhip | , | troi | nhe"},
    {"Zoom nhe theo nhịp", "zoom | nhe | theo | nhip[nhi.p]"},
    {"ĐI chậm", "di[d-i] | cham[cha.^m]"},
    {"rơi", "roi[ro+i]"},
    {"rồi", "roi[ro^`i]"},
    {"a\xcc\x82\xcc\x80", "a[a^`]"},  // a + combining circumflex + combining grave
    {"\xe1\xba\xa7", "a[a^`]"},       // precomposed ầ
    {"nhe\xcc\xa3", "nhe[nhe.]"},     // combining dot below
    {"\xc7\xba", "a[a'o]"},           // Ǻ
    {"zóom", "zoom[zo'om]"},
    {"ā", "a"},
    {"a\xcc\x84"
     "b",
     "a | b"},  // a combining macron is no diacritic: a word break
    {"straße", "stra | e"},
    // numbers and units
    {"3x3", "N3 Count"},
    {"3×3", "N3 Count"},
    {"1/4", "N0.25 frac"},
    {"3 / 4", "N3 | N4"},
    {"1,5", "N1.5"},
    {"1.5.", "N1.5"},
    {"2.a", "N2 | , | a"},
    {"50%", "N50 Percent"},
    {"50‰", "N50 Percent"},
    {"50 %", "N50 | %"},
    {"90°", "N90 Degrees"},
    {"90º", "N90 Degrees"},
    {"°", "deg"},
    {"x2", "N2 Factor"},
    {"2x", "N2 Factor"},
    {"×2", "N2 Factor"},
    {"x1.5", "N1.5 Factor"},
    {"1.5x", "N1.5 Factor"},
    {"x", "x"},
    {"xx2", "xx | N2"},
    {"5s", "N5 Seconds"},
    {"5sec", "N5 Seconds"},
    {"5secs", "N5 Seconds"},
    {"5giây", "N5 Seconds"},
    {"80s", "N80 Seconds"},
    {"5 s", "N5 | s"},
    {"4k 1080p 8bit 2.5d 3d 4th 1st", "4k | 1080p | 8bit | 2.5d | 3d | 4th | 1st"},
    {"120bpm", "N120 | bpm"},
    {"16ths", "N16 | ths"},
    {"2x2x2", "N2 | x2x2"},
    {"3/0", "N3 | /0"},
    {"1.2.3", "123[1.2.3]"},
    {"lan2", "lan | N2"},
    {"a1b", "a1b"},
    {"-5", "N5"},
    {"9999999", "N1000000"},
    {"0.000001", "N1e-06"},
    {"#4 on the floor", "N4 | on | the | floor"},
    // separators
    {"zoom->spin", "zoom | > | spin"},
    {"zoom => spin", "zoom | > | spin"},
    {"zoom —> spin", "zoom | > | spin"},
    {"zoom → spin", "zoom | > | spin"},
    {"zoom ⇒ spin", "zoom | > | spin"},
    {"zoom ➔ spin", "zoom | > | spin"},
    {"zoom ➡ spin", "zoom | > | spin"},
    {"zoom\nspin", "zoom | > | spin"},
    {"zoom\r\nspin", "zoom | > | spin"},
    {"zoom | spin", "zoom | > | spin"},
    {"zoom > spin", "zoom | > | spin"},
    {"zoom: spin", "zoom | spin"},
    {"zoom, -> spin", "zoom | > | spin"},
    {"zoom ->, spin", "zoom | > | spin"},
    {"zoom &, spin", "zoom | and | , | spin"},
    {"zoom in & out", "zoom | in | and | out"},
    {"drum&bass", "drum | and | bass"},
    {"zoom; spin! drift? tilt + wave", "zoom | , | spin | , | drift | , | tilt | , | wave"},
    {"zoom。spin，drift", "zoom | , | spin | , | drift"},
    {"hi-hat", "hi | hat"},
    {"a=b", "a | b"},
    {", . ! zoom ! . ,", "zoom"},
    {"", ""},
    {"  , . ! ->  ", ""},
    // bad UTF-8: every bad byte is one U+FFFD, a word break
    {"\x80zoom", "zoom"},
    {"zo\x80om", "zo | om"},
    {"zoom\xc3", "zoom"},
    {"ab\xe1\x80"
     "cd",
     "ab | cd"},
    {"ab\xf0\x9f\x98"
     "cd",
     "ab | cd"},
    {"\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff", ""},
    {"a\xc1\x81"
     "b",
     "aab"},  // overlong forms decode as they stand
    {"zoom 😀 spin", "zoom | spin"},
    // a tone over an open oa, oe or uy sits on the first vowel however it was typed
    {"hoà hòa thuý thúy khoẻ khỏe", "hoa[ho`a] | hoa[ho`a] | thuy[thu'y] | thuy[thu'y] | khoe[kho?e] | khoe[kho?e]"},
    {"quý hoàn", "quy[quy'] | hoan[hoa`n]"},
    // đ typed as two d's opens a word only
    {"dden ddi add DDen", "den[d-en] | di[d-i] | add | den[d-en]"},
    // a heart is no number; a less-than sign before a longer number is just a break
    {"zoom <3", "zoom"},
    {"<30 zoom", "N30 | zoom"},
};

TEST(NormalizePrompt, CaseTable) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Describe(NormalizePrompt(c.input)), c.expected) << "input: " << c.input;
  }
}

TEST(NormalizePrompt, RawTextKeepsTheWordAsTyped) {
  struct RawCase {
    const char* input;
    std::vector<std::string> raw;
  };
  const RawCase cases[] = {
      {"Zoom nhẹ", {"Zoom", "nhẹ"}},
      {"120bpm 1,5 50% 90°", {"120bpm", "120bpm", "1,5", "50%", "90°"}},
      {"\xcc\x81"
       "abc",
       {"\xcc\x81"
        "abc"}},  // a leading combining mark survives only here
      {"zoom, spin", {"zoom", "", "spin"}},
  };
  for (const RawCase& c : cases) {
    const std::vector<Token> tokens = NormalizePrompt(c.input);
    ASSERT_EQ(tokens.size(), c.raw.size()) << c.input;
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].rawText, c.raw[i]) << c.input;
  }
}

TEST(NormalizePrompt, SeparatorKeepsTheCharacterThatOpenedIt) {
  const std::vector<Token> tokens = NormalizePrompt("zoom, -> spin");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, ",");
  EXPECT_EQ(tokens[1].markedText, ",");
  EXPECT_EQ(tokens[1].separator, kSequenceBreak);
}

TEST(NormalizePrompt, StopsAtTheTokenCap) {
  const struct {
    std::string text;
    std::size_t tokens;
  } cases[] = {
      {Repeated("a ", 5000), kMaxNormalizedTokens},
      {Repeated("a,", 3000), kMaxNormalizedTokens - 1},  // the trailing separator is trimmed
      // "1a" is a number and a word: the pair that crosses the cap is cut in half, whether the
      // scan stops on it or the text ends with it.
      {"b " + Repeated("1a ", 2100), kMaxNormalizedTokens},
      {"b " + Repeated("1a ", 1999) + "1a", kMaxNormalizedTokens},
      // A number, its word and the comma after them come at once.
      {"b c d " + Repeated("1a,", 1400), kMaxNormalizedTokens},
  };
  for (const auto& c : cases) {
    const std::vector<Token> tokens = NormalizePrompt(c.text);
    EXPECT_EQ(tokens.size(), c.tokens) << c.text.substr(0, 12);
    ASSERT_FALSE(tokens.empty());
    EXPECT_FALSE(tokens.back().IsSeparator());
  }
}

// Any bytes give a list that never begins or ends with a separator nor holds two in a row.
TEST(NormalizePrompt, AnyBytesGiveAWellFormedList) {
  std::mt19937 random(7);
  std::string emoji;
  while (emoji.size() < 4000) emoji += "😀";
  EXPECT_TRUE(NormalizePrompt(emoji).empty());

  const std::string alphabet = "aZ09.,/%->=| \n\xc3\xa0\xcc\x81\x80\xff";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const bool noise = round % 2 == 0;
    for (int i = 0; i < 4000; ++i) {
      text += noise ? static_cast<char>(random() % 255 + 1) : alphabet[random() % alphabet.size()];
    }
    const std::vector<Token> tokens = NormalizePrompt(text);
    ASSERT_LE(tokens.size(), kMaxNormalizedTokens);
    if (tokens.empty()) continue;
    EXPECT_FALSE(tokens.front().IsSeparator());
    EXPECT_FALSE(tokens.back().IsSeparator());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (i > 0) {
        EXPECT_FALSE(tokens[i].IsSeparator() && tokens[i - 1].IsSeparator());
      }
      if (tokens[i].IsWord()) {
        EXPECT_FALSE(tokens[i].text.empty());
      }
      if (tokens[i].IsNumber()) {
        EXPECT_GE(tokens[i].value, 0.0);
        EXPECT_LE(tokens[i].value, 1000000.0);
      }
    }
  }
}

TEST(MarkedPhrase, JoinsMarkedWordsAndNumbers) {
  EXPECT_EQ(MarkedPhrase("nhịp tim"), "nhi.p tim");
  EXPECT_EQ(MarkedPhrase("4 góc"), "# go'c");
  EXPECT_EQ(MarkedPhrase("zoom, -> spin"), "zoom spin");
  EXPECT_EQ(MarkedPhrase(""), "");
}

}  // namespace
}  // namespace quelvo
