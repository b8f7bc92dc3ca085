#pragma once

#include <cstdint>
#include <vector>

#include "program/unit_kind.h"
#include "prompt/tag_set.h"

namespace quelvo {

// The category of an item that stands for a clause break; every other item carries the
// category of its phrase.
inline constexpr TagCategory kCommaCategory = static_cast<TagCategory>(255);

// One understood element of a prompt, as the parser's stages pass it along.
struct PromptItem {
  TagCategory category = TagCategory::Stop;
  const TagSet* tags = nullptr;  // the matched phrase's tags (they live in the lexicon); null for
                                 // number tokens and separators
  std::int32_t token = 0;        // index of the item's first token after idiom expansion
  std::int32_t tokenCount = 1;   // how many tokens the item's phrase spans
  double value = 0.0;            // a number's value
  UnitKind unit = UnitKind::None;
  bool isFraction = false;
  PrepKind prep = PrepKind::None;  // preposition attached to a number
  bool isSpeed = false;            // the number is a speed factor
  bool used = false;               // a preposition already attached to a number
  std::uint16_t beatMask = 0;      // beats collected by a beat-index word, as MotionAction::mask
  std::int32_t actionIndex = -1;   // the step action this action word created or merged into
  bool negated = false;            // a negation word switched this action word off
  bool fromIdiom = false;          // the word came from an idiom's expansion
  bool atEnd = false;              // a length that closes the loop ("4 ô nhịp cuối")
  bool everyStep = false;          // the length of every step of the sequence ("mỗi 2 ô nhịp đổi")
  bool english = false;            // an English phrase: a level word leads its action
  std::uint8_t hitsPerPeriod = 1;  // a period word holding this many hits ("3 lần mỗi ô nhịp")
  bool joinsNext = false;          // a joining word ("and", "và", "or") follows it

  bool Is(TagCategory c) const { return category == c; }
};

// The items between two commas.
using Clause = std::vector<PromptItem>;

// The clauses between two sequence words; one segment becomes one step.
struct Segment {
  std::vector<Clause> clauses;
  bool cut = false;    // the step starts with a hard cut
  bool intro = false;  // the step plays once at the start ("mở đầu", "intro")
};

}  // namespace quelvo
