#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "prompt/lexicon.h"
#include "prompt/normalize_prompt.h"
#include "prompt/phrase_tables.h"

// Properties every row of the vocabulary keeps, whatever words it holds: they hold after any
// reviewed one-line addition, and a row that breaks one is named.
namespace quelvo {
namespace {

TEST(Vocabulary, RepeatsNoRow) {
  std::set<std::pair<std::string_view, std::string_view>> readings;
  for (const LexiconRow& row : LexiconTable())
    EXPECT_TRUE(readings.emplace(row.plain, row.tags).second) << row.plain << " [" << row.tags << "]";
  std::set<std::string_view> idioms;
  for (const IdiomRow& row : IdiomTable()) EXPECT_TRUE(idioms.insert(row.plain).second) << row.plain;
}

// The rows of a phrase of several readings are tried in rank order 1, 2, ...; a phrase of one
// reading has no rank.
TEST(Vocabulary, TriesTheReadingsOfEveryPhraseByRank) {
  std::map<std::string_view, std::vector<int>> ranks;
  for (const LexiconRow& row : LexiconTable()) ranks[row.plain].push_back(row.rank);
  for (const auto& [plain, tried] : ranks) {
    std::vector<int> expected(tried.size(), 0);
    if (tried.size() > 1)
      for (std::size_t i = 0; i < tried.size(); ++i) expected[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(tried, expected) << plain;
  }
}

// The typed text of a plain phrase: a number word is typed without its number sign.
std::string Typed(std::string_view plain) {
  std::string typed(plain);
  std::erase(typed, '#');
  return typed;
}

// The plain phrase a text folds to: its words, numbers written #N.
std::string Folded(std::string_view text) {
  std::string folded;
  for (const Token& token : NormalizePrompt(text)) {
    if (!folded.empty()) folded += ' ';
    folded += token.IsNumber() ? "#" + std::to_string(std::lround(token.value)) : token.text;
  }
  return folded;
}

TEST(Vocabulary, PlainPhrasesAreTheFoldedPhrases) {
  for (const LexiconRow& row : LexiconTable()) {
    EXPECT_EQ(Folded(row.accented.empty() ? Typed(row.plain) : row.accented), row.plain);
    EXPECT_EQ(Folded(Typed(row.plain)), row.plain);
  }
  for (const IdiomRow& row : IdiomTable()) {
    EXPECT_EQ(Folded(row.accented.empty() ? Typed(row.plain) : row.accented), row.plain);
    EXPECT_EQ(Folded(Typed(row.plain)), row.plain);
    EXPECT_EQ(Folded(row.expansion), row.expansion);
  }
}

bool HasKey(std::string_view tags, std::string_view key) {
  for (std::size_t start = 0; start < tags.size();) {
    std::size_t end = tags.find(' ', start);
    if (end == std::string_view::npos) end = tags.size();
    const std::string_view item = tags.substr(start, end - start);
    if (item.substr(0, item.find(':')) == key) return true;
    start = end + 1;
  }
  return false;
}

// Whether a row matches only next to some words or numbers.
bool NeedsCompany(const LexiconRow& row) {
  return HasKey(row.tags, "prevnum") || HasKey(row.tags, "nextnum") || HasKey(row.tags, "flatprev") ||
         HasKey(row.tags, "flatnext") || HasKey(row.tags, "nextword") || HasKey(row.tags, "viprompt");
}

std::string Texts(const std::vector<Token>& tokens) {
  std::string joined;
  for (const Token& token : tokens) joined += (joined.empty() ? "" : " ") + token.text;
  return joined;
}

// The tags a phrase typed alone is read with, or "" when it is not one whole phrase.
std::string ReadAlone(std::string_view text) {
  const std::vector<Token> tokens = NormalizePrompt(text);
  const std::optional<LexiconMatch> match = Lexicon::Instance().Match(tokens, 0);
  if (!match || match->wordCount != tokens.size()) return "";
  return std::string(LexiconTable()[match->entry].tags);
}

TEST(Vocabulary, EveryPhraseTypedAloneReadsWithItsOwnTags) {
  // Typed without diacritics, a phrase reads as its first reading that asks for nothing: no
  // company and no diacritics.
  std::map<std::string_view, std::string_view> plainReading;
  for (const LexiconRow& row : LexiconTable())
    if (!NeedsCompany(row) && !HasKey(row.tags, "acconly")) plainReading.emplace(row.plain, row.tags);

  std::set<std::string_view> rewrittenByIdiom;
  for (const LexiconRow& row : LexiconTable()) {
    if (NeedsCompany(row)) continue;
    const std::string typed = Typed(WrittenPhrase(row));
    const std::vector<Token> tokens = NormalizePrompt(typed);
    // A marker word is the idioms' own: typed, it reads as nothing.
    if (IsMarkerWord(row.plain)) {
      EXPECT_EQ(ReadAlone(typed), "") << typed;
      continue;
    }
    if (Texts(ExpandIdioms(tokens)) != Texts(tokens)) {
      rewrittenByIdiom.insert(WrittenPhrase(row));
      continue;
    }
    EXPECT_EQ(ReadAlone(typed), row.tags) << typed;
    if (row.accented.empty() || HasKey(row.tags, "acconly")) continue;
    EXPECT_EQ(ReadAlone(Typed(row.plain)), plainReading[row.plain]) << row.plain;
  }
  // Phrases an idiom takes first: the idiom's meaning wins.
  EXPECT_EQ(rewrittenByIdiom, (std::set<std::string_view>{"retro game", "khung điện ảnh"}));
}

TEST(Vocabulary, IdiomsExpandIntoKnownPhrases) {
  const Lexicon& lexicon = Lexicon::Instance();
  for (const IdiomRow& row : IdiomTable()) {
    std::vector<Token> tokens = NormalizePrompt(row.expansion);
    for (Token& token : tokens) token.fromIdiom = true;
    for (std::size_t a = 0; a < tokens.size();) {
      const std::optional<LexiconMatch> match = lexicon.Match(tokens, a);
      EXPECT_TRUE(match) << row.plain << ": '" << tokens[a].text << "' of '" << row.expansion << "'";
      a += match ? match->wordCount : 1;
    }
  }
}

}  // namespace
}  // namespace quelvo
