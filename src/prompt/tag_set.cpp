/*
 * Turns a lexicon row's tag string into a TagSet. ParseTags splits the string at spaces into "key"
 * or "key:value" items and hands each to ApplyItem, which sets the category or field that key
 * names; a later item overwrites what an earlier one set. Values go through small readers (decimal
 * number, hexadecimal mask, comma list, name table), each falling back to a default instead of
 * failing. Once every item is applied, a phrase still in the Stop category that set any modifier
 * field is promoted to Modifier.
 */
#include <array>
#include <charconv>
#include <utility>

#include "prompt/tag_set.h"

namespace quelvo {
namespace {

// A tag value read as a decimal number with a full stop; anything that is not wholly such a
// number reads as 0.
float ReadNumber(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars must consume the whole text, so "1.5" reads as 1.5 while "1.5x", "" or "abc" all
  // read as 0.
  if (error != std::errc() || stop != end) return 0.0f;
  return value;
}

std::uint16_t ReadMask(std::string_view text) {
  std::uint32_t mask = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return 0;
    // Each digit shifts in four bits and the & keeps the low sixteen, so only the last four digits
    // count: "1abcd" reads as 0xabcd. Empty text gives 0, and any non-hex character zeroes the
    // whole mask.
    mask = ((mask << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(mask);
}

std::vector<std::string> SplitCommaList(std::string_view text) {
  std::vector<std::string> pieces;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    // Empty pieces are dropped, so "a,,b," gives {"a", "b"}; on the last piece comma is npos and
    // substr takes the rest.
    if (!piece.empty()) pieces.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return pieces;
}

// A linear scan where the first matching key wins; a null result lets the caller keep its default
// or choose a fallback.
template <typename Value, std::size_t N>
const Value* Lookup(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view name) {
  for (const auto& [key, value] : table) {
    if (key == name) return &value;
  }
  return nullptr;
}

struct UnitName {
  UnitKind unit;
  double scale;
};

// The scale converts a number to the unit's base: "num:2 unit:bars" is 2 with scale 4, that is 8
// beats.
constexpr std::array<std::pair<std::string_view, UnitName>, 9> kUnitNames = {{
    {"beats", {UnitKind::Beats, 1.0}},
    {"bars", {UnitKind::Beats, 4.0}},  // beats per bar
    {"sec", {UnitKind::Seconds, 1.0}},
    {"min", {UnitKind::Seconds, 60.0}},
    {"deg", {UnitKind::Degrees, 1.0}},
    {"pct", {UnitKind::Percent, 1.0}},
    {"factor", {UnitKind::Factor, 1.0}},
    {"count", {UnitKind::Count, 1.0}},
    {"turns", {UnitKind::Turns, 1.0}},
}};

// Direction vectors have x positive right and y positive up; "diag" gives the same vector as "ur".
constexpr std::array<std::pair<std::string_view, TagDirection>, 9> kDirections = {{
    {"l", {-1, 0}},
    {"r", {1, 0}},
    {"u", {0, 1}},
    {"d", {0, -1}},
    {"ul", {-1, 1}},
    {"ur", {1, 1}},
    {"dl", {-1, -1}},
    {"dr", {1, -1}},
    {"diag", {1, 1}},
}};

constexpr std::array<std::pair<std::string_view, Shape>, 9> kShapes = {{
    {"tri", Shape::Tri},
    {"square", Shape::Square},
    {"saw", Shape::Saw},
    {"punch", Shape::Punch},
    {"smooth", Shape::Smooth},
    {"elastic", Shape::Elastic},
    {"linear", Shape::Linear},
    {"easein", Shape::EaseIn},
    {"easeout", Shape::EaseOut},
}};

constexpr std::array<std::pair<std::string_view, ActionMode>, 3> kModes = {{
    {"alt", ActionMode::Alt},
    {"lfo", ActionMode::Lfo},
    {"trigger", ActionMode::Trig},
}};

void ApplyItem(TagSet& tags, std::string_view key, std::string_view value) {
  if (key == "act") {
    tags.category = TagCategory::Action;
    // An unknown or missing action name still makes the phrase an Action, of kind Zoom.
    tags.action = ActionKindFromName(value).value_or(ActionKind::Zoom);
  } else if (key == "sep") {
    tags.category = TagCategory::Sequence;
  } else if (key == "neg") {
    tags.category = TagCategory::Negation;
  } else if (key == "stop") {
    tags.category = TagCategory::Stop;
  } else if (key == "join") {
    tags.joins = true;
  } else if (key == "num") {
    tags.category = TagCategory::Number;
    tags.hasNumber = true;
    tags.number = ReadNumber(value);
  } else if (key == "unit") {
    // A unit in a tag string that also holds "num" stays a Number in either order, because "num"
    // always sets Number; only a unit on its own is a Unit phrase.
    if (tags.category != TagCategory::Number) tags.category = TagCategory::Unit;
    if (const UnitName* unit = Lookup(kUnitNames, value)) {
      tags.unit = unit->unit;
      tags.unitScale = unit->scale;
    }
  } else if (key == "prep") {
    tags.category = TagCategory::Preposition;
    // Any value other than "every" or "for", including none, reads as After.
    tags.prep = value == "every" ? PrepKind::Every : value == "for" ? PrepKind::For : PrepKind::After;
  } else if (key == "beatidx") {
    tags.category = TagCategory::BeatIndex;
  } else if (key == "edge") {
    tags.category = TagCategory::Edge;
    const std::optional<EdgeChoice> edge = EdgeChoiceFromName(value);
    // An unknown or missing edge name also gives Fill.
    tags.edge = edge && *edge != EdgeChoice::Auto ? *edge : EdgeChoice::Fill;  // a prompt never asks for auto
  } else if (key == "loop") {
    tags.category = TagCategory::Loop;
  } else if (key == "cut") {
    tags.category = TagCategory::Cut;
  } else if (key == "all") {
    tags.category = TagCategory::All;
  } else if (key == "refuse") {
    tags.category = TagCategory::Refusal;
    tags.refusal = RefusalFromName(value).value_or(Refusal::ReverseClip);
  } else if (key == "speed") {
    tags.category = TagCategory::Speed;
  } else if (key == "str") {
    tags.strength = ReadNumber(value);
  } else if (key == "rel") {
    tags.relStrength = ReadNumber(value);
  } else if (key == "rate") {
    tags.rate = ReadNumber(value);
  } else if (key == "relrate") {
    tags.relRate = ReadNumber(value);
  } else if (key == "boost") {
    tags.boost = true;
  } else if (key == "atend") {
    tags.atEnd = true;
  } else if (key == "everystep") {
    tags.everyStep = true;
  } else if (key == "intro") {
    tags.intro = true;
  } else if (key == "altcol") {
    tags.alternates = true;
  } else if (key == "tone") {
    tags.tone = true;
  } else if (key == "next") {
    tags.leadsAction = true;
  } else if (key == "build") {
    // Only a readable value above zero rises; "build:-1", "build" or "build:x" all fall.
    tags.build = ReadNumber(value) > 0.0f ? 1 : -1;
  } else if (key == "random") {
    tags.random = true;
  } else if (key == "cont") {
    tags.continuous = true;
  } else if (key == "pp") {
    tags.pingPong = true;
  } else if (key == "sync") {
    tags.sync = true;
  } else if (key == "per") {
    tags.period = ReadNumber(value);
  } else if (key == "mask") {
    tags.mask = ReadMask(value);
  } else if (key == "band") {
    tags.band = AudioBandFromName(value).value_or(AudioBand::None);
  } else if (key == "sign") {
    // Only "-" gives -1; any other value or none gives +1, so a "sign" item always leaves sign
    // non-zero.
    tags.sign = value == "-" ? -1 : 1;
  } else if (key == "rot") {
    // Only "cw" is clockwise (-1); anything else is +1.
    tags.rotation = value == "cw" ? -1 : 1;
  } else if (key == "center") {
    tags.center = true;
  } else if (key == "corner") {
    tags.corner = true;
  } else if (key == "axis") {
    tags.axis = value == "h" ? kAxisHorizontal : value == "v" ? kAxisVertical : kAxisOther;
  } else if (key == "dir") {
    tags.hasDirection = true;
    const TagDirection* direction = Lookup(kDirections, value);
    // An unknown name still marks the phrase as having a direction, with the zero vector.
    tags.direction = direction ? *direction : TagDirection{};
  } else if (key == "col") {
    const std::vector<std::string> pieces = SplitCommaList(value);
    // A colour needs exactly three non-empty pieces, such as "1,0.5,0"; any other count leaves the
    // colour unset.
    if (pieces.size() == 3) {
      tags.hasColor = true;
      tags.color = {ReadNumber(pieces[0]), ReadNumber(pieces[1]), ReadNumber(pieces[2])};
    }
  } else if (key == "shape") {
    if (const Shape* shape = Lookup(kShapes, value)) tags.shape = *shape;
  } else if (key == "mode") {
    const ActionMode* mode = Lookup(kModes, value);
    // Unlike shape, which keeps its old value on an unknown name, an unknown mode resets to Auto.
    tags.mode = mode ? *mode : ActionMode::Auto;
  } else if (key == "acconly") {
    tags.accentOnly = true;
  } else if (key == "prevnum") {
    tags.needsNumberBefore = true;
  } else if (key == "nextnum") {
    tags.needsNumberAfter = true;
  } else if (key == "flatprev") {
    tags.flatPrev = SplitCommaList(value);
  } else if (key == "flatnext") {
    tags.flatNext = SplitCommaList(value);
  } else if (key == "viprompt") {
    tags.needsVietnamese = true;
  } else if (key == "nextword") {
    tags.nextWords = SplitCommaList(value);
  } else if (key == "flatnotnext") {
    tags.flatNotNext = SplitCommaList(value);
  } else if (key == "notnext") {
    tags.notNextWords = SplitCommaList(value);
  }
}

// A phrase with no category of its own that still changes how an action runs is a modifier.
// Match conditions do not count.
bool HasModifierFields(const TagSet& tags) {
  // Flags such as joins, intro, tone, leadsAction and everyStep are not checked here, so a phrase
  // with only those stays Stop.
  return tags.strength != 0.0f || tags.relStrength != 0.0f || tags.rate != 0.0f || tags.relRate != 0.0f ||
         tags.build != 0 || tags.random || tags.continuous || tags.pingPong || tags.sync || tags.boost ||
         tags.alternates || tags.atEnd || tags.period != 0.0f || tags.mask != 0 || tags.band != AudioBand::None ||
         tags.hasDirection || tags.axis != kAxisNone || tags.rotation != 0 || tags.center || tags.corner ||
         tags.hasColor || tags.sign != 0 || tags.mode != ActionMode::Auto || tags.shape != Shape::Default;
}

}  // namespace

TagSet ParseTags(std::string_view text) {
  TagSet tags;
  while (!text.empty()) {
    // Repeated spaces yield empty items, which are skipped below.
    const std::size_t space = text.find(' ');
    const std::string_view item = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (item.empty()) continue;
    const std::size_t colon = item.find(':');
    const std::string_view key = item.substr(0, colon);
    // An item without a colon is a bare key with an empty value: "sync" sets sync, and "num" alone
    // reads 0.
    const std::string_view value = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    ApplyItem(tags, key, value);
  }
  // Only Stop is promoted: "str:2" alone becomes a Modifier, while "act:zoom str:2" stays an
  // Action that carries a strength.
  if (tags.category == TagCategory::Stop && HasModifierFields(tags)) {
    tags.category = TagCategory::Modifier;
  }
  return tags;
}

}  // namespace quelvo
