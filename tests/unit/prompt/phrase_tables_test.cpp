/*
 * Checks the phrase tables the prompt reader uses: how many rows and tag groups they hold, the
 * written form of every phrase, and the order in which rows sharing one plain phrase are tried.
 * Lexicon rows with equal tags must sit together as one run, and every plain phrase must be
 * lower-case ASCII words. kTryOrder names every phrase that has more than one row, with its tags
 * in the order LexiconRowsInTryOrder must give them. That ordering may only rearrange rows within
 * one phrase, and each entry of the reading-order table must match exactly one lexicon row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "prompt/phrase_tables.h"

namespace quelvo {
namespace {

// The sizes are pinned, so adding or dropping any idiom, row or tag group fails here until the
// numbers are updated.
TEST(PhraseTables, HoldEveryRowAndGroup) {
  EXPECT_EQ(IdiomTable().size(), 69u);
  const auto rows = LexiconTable();
  EXPECT_EQ(rows.size(), 1578u);
  std::vector<std::string_view> groups;
  // A group starts at the first row and wherever tags differ from the row before, so tags A,A,B,A
  // give the groups A,B,A: three groups but only two distinct, which the set check below rejects.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i == 0 || rows[i].tags != rows[i - 1].tags) groups.push_back(rows[i].tags);
  EXPECT_EQ(groups.size(), 284u);
  // One group per tag string: no tag string comes back after another group.
  EXPECT_EQ(std::set<std::string_view>(groups.begin(), groups.end()).size(), groups.size());
}

// Lower-case ASCII words separated by single spaces; a word of digits only is written #N.
bool IsPlainPhrase(std::string_view phrase) {
  // Together with the double-space check, these rejections ensure that splitting on single spaces
  // never yields an empty word.
  if (phrase.empty() || phrase.front() == ' ' || phrase.back() == ' ') return false;
  if (phrase.find("  ") != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= phrase.size()) {
    std::size_t end = phrase.find(' ', start);
    if (end == std::string_view::npos) end = phrase.size();
    const std::string_view word = phrase.substr(start, end - start);
    // For example "zoom 2" fails at "2", while "zoom #2" passes because '#' is not a digit.
    const bool digitsOnly = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitsOnly) return false;
    // Control bytes, capitals and any byte from 0x80 up fail; the unsigned cast makes high bytes
    // compare as large whether char is signed or not.
    for (char c : word)
      if (c < 0x20 || static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) return false;
    // At the last word, end equals the size, so start becomes size + 1 and the loop ends.
    start = end + 1;
  }
  return true;
}

// Any byte of 0x80 or above belongs to a multi-byte UTF-8 character, so an accented form must
// carry at least one such byte, or it would add nothing over the plain form.
bool HasNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// An idiom's expansion must itself be a plain phrase, the same as the plain form of a row.
TEST(PhraseTables, WriteEveryPhraseInBothForms) {
  for (const LexiconRow& row : LexiconTable()) {
    EXPECT_TRUE(IsPlainPhrase(row.plain)) << row.plain;
    EXPECT_TRUE(row.accented.empty() || HasNonAscii(row.accented)) << row.accented;
    EXPECT_FALSE(row.tags.empty()) << row.plain;
  }
  for (const IdiomRow& row : IdiomTable()) {
    EXPECT_TRUE(IsPlainPhrase(row.plain)) << row.plain;
    EXPECT_TRUE(row.accented.empty() || HasNonAscii(row.accented)) << row.accented;
    EXPECT_TRUE(IsPlainPhrase(row.expansion)) << row.expansion;
  }
}

// Every phrase of several readings, with the tags of its rows in the order they are tried.
const std::map<std::string_view, std::vector<std::string_view>> kTryOrder = {
    {"roi", {"stop flatprev:tuyet,mua,la,hoa,sao,bui,giot,giay,tuyen,kim,nuoc,tien,xuong", "sep"}},
    {"dung",
     {"neg acconly",
      "neg acconly "
      "nextword:zoom,rung,xoay,lac,troi,nhay,nay,chop,lia,cuon,nghieng,lat,tho,glitch,quay,spin,shake,strobe,blur,mo",
      "act:hold acconly",
      "neg "
      "flatnext:xoay,rung,lac,troi,nhay,nay,chop,lia,cuon,nghieng,lat,tho,mo,hien,tat,zoom,glitch,quay,lung,phong,thu,"
      "blur,shake,spin",
      "stop"}},
    {"tu", {"num:4 acconly", "stop"}},
    {"nam", {"num:5 acconly", "stop"}},
    {"sau", {"num:6 acconly", "prep:after nextnum", "str:1.6 acconly", "stop"}},
    {"bay", {"num:7 acconly", "act:drift"}},
    {"tam", {"num:8 acconly", "center"}},
    {"nhip", {"unit:beats prevnum", "beatidx nextnum", "sync"}},
    {"phach", {"unit:beats prevnum", "beatidx nextnum", "sync"}},
    {"beat", {"unit:beats prevnum", "beatidx nextnum", "sync"}},
    {"beats", {"unit:beats prevnum", "sync"}},
    {"s", {"unit:sec prevnum", "stop"}},
    {"do", {"unit:deg prevnum", "col:1,0.12,0.1", "stop acconly"}},
    {"lan", {"unit:factor prevnum", "stop"}},
    {"manh", {"unit:count prevnum", "str:1.7"}},
    {"khung", {"unit:count prevnum", "str:2.4 acconly", "act:stutter acconly", "stop"}},
    {"turn", {"unit:turns prevnum", "act:rotate"}},
    {"mat", {"prep:for nextnum", "center acconly"}},
    {"in", {"prep:for nextnum", "sign:+"}},
    {"on beat", {"beatidx nextnum", "sync"}},
    {"on beats", {"beatidx nextnum", "sync"}},
    {"theo nhip", {"beatidx nextnum", "sync"}},
    {"hat", {"sync mask:4444 flatprev:hi,open", "stop flatnext:tuyet,mua", "act:sparkle str:0.7"}},
    {"nhe", {"str:0.55", "stop acconly"}},
    {"it", {"str:0.55 acconly", "stop"}},
    {"nhieu", {"str:1.6", "act:glitch"}},
    {"toi", {"sign:+ acconly", "act:bright sign:- acconly", "stop"}},
    {"hong", {"act:glitch acconly", "col:1,0.35,0.7"}},
    {"den", {"col:0,0,0", "stop acconly"}},
    {"xoay", {"act:swirl acconly", "act:rotate"}},
    {"troi", {"stop acconly", "act:drift"}},
    {"nay", {"act:bounce flatnext:theo,len,nhip,tung,beat,nhe,manh,nhanh,cham,lien", "stop"}},
    {"nhay", {"act:flash acconly", "act:bounce"}},
    {"lat", {"stop acconly", "act:flip"}},
    {"loi", {"act:bulge acconly", "act:glitch"}},
    {"long", {"act:wobble acconly", "stop"}},
    {"mo", {"stop acconly", "act:blur"}},
    {"sang", {"act:bright flatnext:theo,len,hon,dan,nhip,nhe,manh,choi,ruc,moi", "stop"}},
    {"anh", {"act:tint acconly", "stop"}},
    {"no",
     {"stop acconly",
      "stop flatnext:xoay,rung,lac,troi,nhay,nay,chop,lia,cuon,nghieng,lat,tho,mo,hien,tat,quay,lung,phong,thu",
      "neg"}},
    {"nua",
     {"stop "
      "flatprev:xoay,rung,lac,troi,nhay,nay,chop,lia,cuon,nghieng,lat,tho,mo,hien,tat,zoom,glitch,quay,lung,phong,thu,"
      "blur,shake,spin flatnotnext:vong,nhip,o,phach,giay,turn,beat,bar",
      "num:0.5"}},
    {"on", {"beatidx nextnum", "stop"}},
    {"o", {"unit:count prevnum", "stop acconly"}},
    {"loop", {"loop nextnum", "loop"}},
    {"o nhip", {"beatidx nextnum", "unit:bars"}},
    {"cu", {"prep:every", "stop acconly"}},
    {"nhung", {"stop", "stop"}},
    {"tat den", {"act:blackout", "act:blackout"}},
    {"giong", {"stop", "refuse:vocals acconly"}},
    {"nhe nhe", {"str:0.45", "str:0.45"}},
};

// Tags come back in row order, so comparing them with kTryOrder checks the order in which the rows
// of one phrase are tried.
std::vector<std::string_view> TagsInTryOrder(const std::vector<LexiconRow>& rows, std::string_view plain) {
  std::vector<std::string_view> tags;
  for (const LexiconRow& row : rows)
    if (row.plain == plain) tags.push_back(row.tags);
  return tags;
}

// The set of phrases having more than one row must equal the keys of kTryOrder exactly, so a
// phrase that gains a second row must also be listed there with its order.
TEST(PhraseTables, TryEveryPhraseOfSeveralReadingsInItsOrder) {
  const std::vector<LexiconRow> rows = LexiconRowsInTryOrder();
  std::map<std::string_view, int> rowsPerPhrase;
  for (const LexiconRow& row : rows) ++rowsPerPhrase[row.plain];
  std::set<std::string_view> several;
  for (const auto& [plain, count] : rowsPerPhrase)
    if (count > 1) several.insert(plain);
  std::set<std::string_view> expected;
  for (const auto& [plain, tags] : kTryOrder) expected.insert(plain);
  EXPECT_EQ(several, expected);
  for (const auto& [plain, tags] : kTryOrder) EXPECT_EQ(TagsInTryOrder(rows, plain), tags) << plain;
}

TEST(PhraseTables, ReadingOrderNamesEachRowOnce) {
  for (const Reading& reading : ReadingOrderTable()) {
    int named = 0;
    // Each match adds one through the bool; zero means the entry names no row, and two means it
    // cannot tell two rows apart.
    for (const LexiconRow& row : LexiconTable())
      named += row.plain == reading.plain && WrittenPhrase(row) == reading.written && row.tags == reading.tags;
    EXPECT_EQ(named, 1) << reading.written << " " << reading.tags;
  }
}

// At every index the plain phrase must equal that of the table itself, so rows move only among
// those of one phrase.
TEST(PhraseTables, TryOrderOnlyRearrangesRowsOfOnePhrase) {
  const auto table = LexiconTable();
  const std::vector<LexiconRow> rows = LexiconRowsInTryOrder();
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].plain, table[i].plain) << i;
    // A phrase with a single row keeps that row in place, so its tags must be equal as well.
    if (!kTryOrder.contains(rows[i].plain)) {
      EXPECT_EQ(rows[i].tags, table[i].tags) << rows[i].plain;
    }
  }
}

}  // namespace
}  // namespace quelvo
