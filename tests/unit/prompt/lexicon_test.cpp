#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "prompt/lexicon.h"
#include "prompt/normalize_prompt.h"
#include "prompt/phrase_tables.h"

namespace quelvo {
namespace {

// What the reader sees in a prompt: the tag string of every phrase matched in turn, "#" for a
// number and "?" for a word that no phrase takes, the separator character for a separator.
std::vector<std::string> Read(std::string_view prompt) {
  const std::vector<Token> tokens = ExpandIdioms(NormalizePrompt(prompt));
  const Lexicon& lexicon = Lexicon::Instance();
  std::vector<std::string> read;
  for (std::size_t a = 0; a < tokens.size();) {
    const std::optional<LexiconMatch> match = lexicon.Match(tokens, a);
    if (match) {
      read.emplace_back(LexiconTable()[match->entry].tags);
      a += match->wordCount;
      continue;
    }
    const Token& token = tokens[a++];
    read.push_back(token.IsSeparator() ? std::string(1, token.separator) : token.IsNumber() ? "#" : "?");
  }
  return read;
}

std::string Texts(const std::vector<Token>& tokens) {
  std::string joined;
  for (const Token& token : tokens) joined += (joined.empty() ? "" : " ") + token.text;
  return joined;
}

constexpr const char* kFallFiller = "stop flatprev:tuyet,mua,la,hoa,sao,bui,giot,giay,tuyen,kim,nuoc,tien,xuong";
constexpr const char* kBounce = "act:bounce flatnext:theo,len,nhip,tung,beat,nhe,manh,nhanh,cham,lien,phach";
constexpr const char* kBrighten = "act:bright flatnext:theo,len,hon,dan,nhip,nhe,manh,choi,ruc,moi";
constexpr const char* kOpenHat = "sync mask:4444 band:hat flatprev:hi,open";

struct ReadCase {
  const char* prompt;
  std::vector<std::string> read;
};

TEST(Lexicon, ReadsEachPhraseByDiacriticsAndContext) {
  const ReadCase cases[] = {
      // rơi (fall) only after snow and rain words when typed plain; rồi (then) elsewhere.
      {"tuyết roi", {"act:snow", kFallFiller}},
      {"tuyet roi", {"act:snow", kFallFiller}},
      {"mưa roi", {"act:rain", kFallFiller}},
      {"zoom roi xoay", {"act:zoom", "sep", "act:rotate"}},
      {"roi", {"sep"}},
      {"rơi", {kFallFiller}},
      {"tuyết rồi", {"act:snow", "sep"}},
      // nay bounces only before a motion word; nảy always does.
      {"nay theo nhip", {kBounce, "sync"}},
      {"nay", {"stop"}},
      {"nay xoay", {"stop", "act:rotate"}},
      {"nảy", {kBounce}},
      {"nảy xoay", {kBounce, "act:rotate"}},
      // sang brightens before a strength or manner word, unless a longer phrase takes it.
      {"sang nhe", {kBrighten, "str:0.55"}},
      {"sang", {"stop"}},
      {"sáng", {kBrighten}},
      {"sang len", {"act:bright"}},
      {"sang hon", {"act:bright"}},
      {"sang dan", {"act:fadein"}},
      {"sang phai", {"dir:r"}},
      // hat: the off-beat hat after open and alone; a grain of sparkle in a Vietnamese prompt
      // (the corpora read those whole).
      {"open hat", {"?", kOpenHat}},
      {"hi hat", {"sync mask:4444 band:hat"}},
      {"hat", {"sync mask:4444 band:hat"}},
      // Number words and negations that only count with their diacritics.
      {"tư", {"num:4 acconly"}},
      {"tu", {"stop"}},
      {"năm", {"num:5 acconly"}},
      {"nam", {"stop"}},
      {"sáu", {"num:6 acconly"}},
      {"đừng", {"neg acconly"}},
      {"dừng", {"act:hold acconly"}},
      {"dung", {"stop"}},
      // Beat words: a unit after a number, a beat index before one, the beat otherwise.
      {"4 nhịp", {"#", "unit:beats prevnum"}},
      {"nhịp 3", {"beatidx nextnum", "#"}},
      {"nhịp", {"sync"}},
      {"2 phach", {"#", "unit:beats prevnum"}},
      {"beat 2", {"beatidx nextnum", "#"}},
      {"beat", {"sync"}},
      {"sau 2", {"prep:after nextnum", "#"}},
      {"sau", {"stop"}},
      {"sâu", {"str:1.6 acconly"}},
      {"2 bars", {"#", "unit:bars prevnum"}},
      {"bars", {"?"}},
      {"ô nhịp", {"unit:bars"}},
      // độ (degrees) after a number; plain do is red; đó is a filler only as typed.
      {"90 độ", {"#", "unit:deg prevnum"}},
      {"90 do", {"#", "unit:deg prevnum"}},
      {"do", {"col:1,0.12,0.1"}},
      {"đỏ", {"col:1,0.12,0.1"}},
      {"đó", {"stop acconly"}},
      // A number word of a phrase matches only a number without unit.
      {"4 chiều", {"axis:q"}},
      {"4 góc", {"axis:q"}},
      {"4 way", {"axis:q"}},
      {"4 on the floor", {"sync mask:1111"}},
      {"4x chiều", {"#", "stop"}},
      {"8 bit", {"act:pixel"}},
      {"8bit", {"act:pixel"}},
      {"gấp đôi", {"unit:factor num:2"}},
      {"x", {"unit:factor"}},
      // Longest phrase first.
      {"zoom in and out", {"act:zoom pp"}},
      {"zoom in", {"act:zoom", "sign:+"}},
      {"xoay 3d", {"act:tilt"}},
      {"3d", {"act:parallax"}},
      // A phrase without an accented form needs its words typed plain.
      {"zóom", {"?"}},
      {"zoom, xoay > spin", {"act:zoom", ",", "act:rotate", ">", "act:spin"}},
      // Idioms are rewritten first; their words then read like typed ones.
      {"camera cầm tay", {"act:shake", "str:0.55", "act:drift", "str:0.55"}},
      {"nhún nhảy theo nhạc", {kBounce, "sync", "act:squash", "str:0.55", "sync"}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.prompt), c.read) << c.prompt;
}

Token Word(std::string text, std::string marked = {}) {
  Token token;
  token.kind = TokenKind::Word;
  token.markedText = marked.empty() ? text : marked;
  token.text = std::move(text);
  return token;
}

Token Number(double value, UnitKind unit = UnitKind::None) {
  Token token;
  token.kind = TokenKind::Number;
  token.text = token.markedText = "#";
  token.value = value;
  token.unit = unit;
  return token;
}

Token Separator() {
  Token token;
  token.kind = TokenKind::Separator;
  token.text = token.markedText = ",";
  token.separator = ',';
  return token;
}

struct WordCase {
  Token token;
  const char* word;
  std::optional<std::string_view> marked;
  bool accentOnly;
  bool plainOnly;
  bool matches;
};

TEST(Lexicon, TokenMatchesWordByNumberAndDiacritics) {
  const WordCase cases[] = {
      {Number(4), "#4", std::nullopt, false, false, true},
      {Number(4.0000001), "#4", std::nullopt, false, false, true},
      {Number(5), "#4", std::nullopt, false, false, false},
      {Number(4, UnitKind::Factor), "#4", std::nullopt, false, false, false},
      {Number(4, UnitKind::Percent), "#4", std::nullopt, false, false, false},
      {Number(4, UnitKind::Seconds), "#4", std::nullopt, false, false, false},
      {Number(4, UnitKind::Factor), "#", std::nullopt, false, false, true},
      {Word("4"), "#4", std::nullopt, false, false, false},
      {Separator(), "#", std::nullopt, false, false, false},
      {Separator(), ",", std::nullopt, false, false, false},
      {Word("roi"), "roi", "ro^`i", false, false, true},
      {Word("roi"), "roi", "ro^`i", true, false, false},
      {Word("roi", "ro+i"), "roi", "ro^`i", false, false, false},
      {Word("roi", "ro^`i"), "roi", "ro^`i", false, false, true},
      {Word("roi", "ro^`i"), "roi", std::nullopt, false, false, true},
      {Word("roi", "ro^`i"), "roi", std::nullopt, false, true, false},
      {Word("roi"), "roi", std::nullopt, false, true, true},
      {Word("rui"), "roi", std::nullopt, false, false, false},
      // An accent-only phrase whose word has no diacritics still matches it typed plain.
      {Word("tam"), "tam", "tam", true, false, true},
  };
  for (const WordCase& c : cases)
    EXPECT_EQ(TokenMatchesWord(c.token, c.word, c.marked, c.accentOnly, c.plainOnly), c.matches)
        << c.token.markedText << " against " << c.word << " [" << c.marked.value_or("-") << "]";
}

TEST(Lexicon, NeverLooksPastTheList) {
  const Lexicon& lexicon = Lexicon::Instance();
  const std::vector<Token> tokens = {Word("nhip"), Separator(), Word("sau")};
  EXPECT_FALSE(lexicon.Match(tokens, 3));
  EXPECT_FALSE(lexicon.Match(tokens, 1));
  EXPECT_FALSE(lexicon.Match({}, 0));
  EXPECT_TRUE(ExpandIdioms({}).empty());
  const std::vector<Token> alone = {Word("nhip")};
  ASSERT_TRUE(lexicon.Match(alone, 0));
  EXPECT_EQ(LexiconTable()[lexicon.Match(alone, 0)->entry].tags, "sync");
}

TEST(Lexicon, IndexesTryLongerPhrasesFirstThenTableOrder) {
  const Lexicon& lexicon = Lexicon::Instance();
  ASSERT_EQ(lexicon.entries.size(), LexiconTable().size());
  ASSERT_EQ(lexicon.idioms.size(), IdiomTable().size());
  auto check = [](const PhraseIndex& index, const auto& entries) {
    std::size_t indexed = 0;
    for (const auto& [key, positions] : index) {
      indexed += positions.size();
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& words = entries[positions[i]].words;
        EXPECT_EQ(key, words.front().front() == '#' ? "#" : words.front());
        if (i == 0) continue;
        const std::size_t before = entries[positions[i - 1]].words.size();
        EXPECT_TRUE(before > words.size() || (before == words.size() && positions[i - 1] < positions[i])) << key;
      }
    }
    EXPECT_EQ(indexed, entries.size());
  };
  check(lexicon.entryIndex, lexicon.entries);
  check(lexicon.idiomIndex, lexicon.idioms);
}

struct ExpandCase {
  const char* prompt;
  const char* expanded;
};

TEST(Lexicon, ExpandsIdiomsOnceWithTheLongestFirst) {
  const ExpandCase cases[] = {
      {"camera cầm tay", "rung nhe troi nhe"},
      {"cầm tay xoay", "rung nhe troi nhe xoay"},
      {"zoom phim cu", "zoom hat phim vien toi nhat mau rung rat nhe"},
      {"retro game", "vhs nhe game"},
      {"drop drop",
       "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat "
       "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat"},
      {"nhip tim", "zoom dap xxheart"},
      {"nhịp tim", "zoom dap xxheart"},
      {"nhịp tím", "nhip tim"},
      {"dróp", "drop"},
      {"ken, burns", "ken , burns"},
      {"ken", "ken"},
  };
  for (const ExpandCase& c : cases) EXPECT_EQ(Texts(ExpandIdioms(NormalizePrompt(c.prompt))), c.expanded) << c.prompt;
}

TEST(Lexicon, ExpandedWordsCarryTheFirstTypedWord) {
  const std::vector<Token> tokens = ExpandIdioms(NormalizePrompt("Camera Cầm Tay zoom"));
  ASSERT_EQ(tokens.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(tokens[i].rawText, "Camera");
  EXPECT_EQ(tokens[4].rawText, "zoom");
}

TEST(Lexicon, ExpansionStopsPastSixThousandTokens) {
  // Every "drop" gives 13 tokens: 461 of them stay below the limit, the 462nd crosses it.
  const struct {
    int drops;
    std::size_t tokens;
  } cases[] = {{461, 5993}, {462, 6006}, {1000, 6006}};
  for (const auto& c : cases) {
    std::string prompt;
    for (int i = 0; i < c.drops; ++i) prompt += "drop ";
    const std::vector<Token> expanded = ExpandIdioms(NormalizePrompt(prompt));
    EXPECT_EQ(expanded.size(), c.tokens) << c.drops;
    EXPECT_EQ(expanded.back().text, "xxdownbeat") << c.drops;
  }
}

TEST(Lexicon, ConcurrentFirstUseBuildsOneLexicon) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<const Lexicon*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = &Lexicon::Instance();
    });
  for (std::thread& thread : threads) thread.join();
  for (const Lexicon* lexicon : seen) EXPECT_EQ(lexicon, seen.front());
  EXPECT_EQ(seen.front()->entries.size(), LexiconTable().size());
}

}  // namespace
}  // namespace quelvo
