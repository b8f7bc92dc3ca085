#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "prompt/tag_set.h"

// The build checks every tag of the vocabulary against the tag language listed in
// src/prompt/vocabulary/tag_keys.tsv; that list and the tag reader must agree.
namespace quelvo {
namespace {

struct TagKey {
  std::string key;
  std::vector<std::string> values;  // the names it takes, or one value form such as <number>
};

std::vector<TagKey> ListedTagKeys() {
  std::ifstream file(QUELVO_SOURCE_DIR "/src/prompt/vocabulary/tag_keys.tsv");
  std::vector<TagKey> keys;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    TagKey key{line.substr(0, tab), {}};
    std::istringstream values(tab == std::string::npos ? "" : line.substr(tab + 1));
    for (std::string value; values >> value;) key.values.push_back(value);
    keys.push_back(key);
  }
  return keys;
}

TEST(TagLanguage, ListsTheNameOfEveryActionKind) {
  std::set<std::string> kinds;
  for (int kind = 0; kind < kActionKindCount; ++kind) kinds.emplace(ActionKindName(static_cast<ActionKind>(kind)));
  std::set<std::string> listed;
  for (const TagKey& key : ListedTagKeys())
    if (key.key == "act") listed.insert(key.values.begin(), key.values.end());
  EXPECT_EQ(listed, kinds);
}

// A value of each form the list uses.
std::string Sample(const std::string& value) {
  if (value == "<number>") return "2";
  if (value == "<hex>") return "1";
  if (value == "<colour>") return "1,0,0";
  if (value == "<words>") return "zoom";
  return value;
}

TEST(TagLanguage, EveryListedKeyAndValueMeansSomethingToTheReader) {
  const std::vector<TagKey> keys = ListedTagKeys();
  ASSERT_GT(keys.size(), 10u);
  for (const TagKey& key : keys) {
    const std::string base = key.key == "act" ? "sep" : "act:pan";
    std::vector<std::string> items;
    if (key.values.empty()) items.push_back(key.key);
    for (const std::string& value : key.values) items.push_back(key.key + ":" + Sample(value));
    for (const std::string& item : items) EXPECT_NE(ParseTags(base + " " + item), ParseTags(base)) << item;
  }
}

}  // namespace
}  // namespace quelvo
