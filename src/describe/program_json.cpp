/*
 * Writes a motion program as indented JSON. A small writer turns a stream of open, key and value
 * calls into text, choosing each comma, line break and indent from three pieces of state: nesting
 * depth, whether the current container is still empty, and whether a key was just written.
 * WriteAction emits every action field in a fixed order. ProgramJson writes the steps first and
 * then the program-wide fields, several of them only when they hold something. Inside an object,
 * each value must follow its Key call, and Take is called once the outer object is closed.
 */
#include "describe/program_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "describe/names.h"
#include "program/name_table.h"
#include "program/refusal.h"

namespace quelvo {

namespace {

// Looked up by the unit's integer value, so the order must match the unit enum's order.
constexpr std::string_view kUnitNames[] = {"none",  "factor", "percent", "degrees",
                                           "turns", "count",  "beats",   "seconds"};
// Looked up directly by the action's axis number.
constexpr std::string_view kAxisNames[] = {"none", "horizontal", "vertical", "other"};

// Writes one JSON value after another with two-space indentation; members are written as
// Key(...) followed by a value.
class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // Setting afterKey_ makes the next value skip its comma and line break, so "key": value stays on
  // one line.
  void Key(std::string_view key) {
    Separate();
    Quote(key);
    out_ += ": ";
    afterKey_ = true;
  }

  void String(std::string_view text) {
    Separate();
    Quote(text);
  }

  // JSON has no NaN or infinity, so non-finite values are written as null.
  void Number(double value) {
    Separate();
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    char text[32];
    // Shortest text that reads back as the same 32-bit value: 0.55 rather than 0.550000011920929.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    out_.append(text, result.ptr);
  }

  void Integer(long long value) {
    Separate();
    out_ += std::to_string(value);
  }

  void Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
  }

  void StringField(std::string_view key, std::string_view text) {
    Key(key);
    String(text);
  }
  void NumberField(std::string_view key, double value) {
    Key(key);
    Number(value);
  }
  void IntegerField(std::string_view key, long long value) {
    Key(key);
    Integer(value);
  }
  void BoolField(std::string_view key, bool value) {
    Key(key);
    Bool(value);
  }

  // Moves the buffer out, so it is called once, after the outer value is closed. It ends the text
  // with a newline.
  std::string Take() { return std::move(out_) + "\n"; }

 private:
  void Quote(std::string_view text) {
    out_ += '"';
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out_ += escaped;
          } else {
            out_ += ch;  // UTF-8 passes through unchanged
          }
      }
    }
    out_ += '"';
  }

  // An opened container is itself a value in its parent, so it is separated first. The new level
  // then starts empty.
  void Open(char bracket) {
    Separate();
    out_ += bracket;
    ++depth_;
    empty_ = true;
  }

  // Depth drops before the line break, so the closing bracket lines up with its parent's members.
  // An empty container closes on the same line, as "[]" or "{}". One empty_ flag serves every
  // level, because after a close the parent always holds at least the container just closed.
  void Close(char bracket) {
    --depth_;
    if (!empty_) NewLine();
    out_ += bracket;
    empty_ = false;
  }

  // Comma and line break before a value, unless it follows its key.
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    // Only the outermost value is written at depth 0, and it needs no comma or line break before
    // it.
    if (depth_ == 0) return;
    if (!empty_) out_ += ',';
    NewLine();
    empty_ = false;
  }

  void NewLine() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }

  std::string out_;
  int depth_ = 0;
  bool empty_ = true;
  bool afterKey_ = false;
};

// Bit i sets character i, so the lowest bit comes first. For example, 0x0011 gives "x...x"
// followed by eleven dots.
std::string MaskMarks(std::uint16_t mask) {
  std::string marks(16, '.');
  for (int i = 0; i < 16; ++i) {
    if (mask & (1u << i)) marks[static_cast<std::size_t>(i)] = 'x';
  }
  return marks;
}

void WriteAction(JsonWriter& json, const MotionAction& a) {
  json.BeginObject();
  json.StringField("kind", ActionKindName(a.kind));
  json.StringField("mode", ActionModeName(a.mode));
  json.StringField("shape", ShapeName(a.shape));
  json.NumberField("strength", a.strength);
  json.NumberField("amount", a.amount);
  json.StringField("amountUnit", NameAt(kUnitNames, static_cast<int>(a.amountUnit)));
  json.NumberField("syncBeats", a.syncBeats);
  json.NumberField("syncSeconds", a.syncSeconds);
  json.NumberField("delayBeats", a.delayBeats);
  json.IntegerField("mask", a.mask);
  // A zero mask is written as an empty string rather than sixteen dots.
  json.StringField("maskSixteenths", a.mask != 0 ? MaskMarks(a.mask) : "");
  // Only actions bound to the music say which part of it they follow.
  if (a.band != AudioBand::None) json.StringField("band", AudioBandInfo(a.band).name);
  json.NumberField("speed", a.speed);
  json.NumberField("dirX", a.dirX);
  json.NumberField("dirY", a.dirY);
  json.IntegerField("sign", a.sign);
  json.StringField("axis", NameAt(kAxisNames, a.axis));
  json.IntegerField("count", a.count);
  json.Key("color");
  json.BeginArray();
  // Each colour component goes through Number, so it gets the same shortest float text as the
  // other numbers.
  for (const float c : a.color) json.Number(c);
  json.EndArray();
  json.BoolField("hasColor", a.hasColor);
  if (a.colorBlended) json.BoolField("colorBlended", true);
  json.NumberField("durationBeats", a.durationBeats);
  json.NumberField("durationSeconds", a.durationSeconds);
  json.IntegerField("build", a.build);
  json.BoolField("sync", a.sync);
  json.BoolField("cont", a.cont);
  json.BoolField("pingPong", a.pingPong);
  json.BoolField("random", a.random);
  json.BoolField("hasCenter", a.hasCenter);
  json.NumberField("centerX", a.centerX);
  json.NumberField("centerY", a.centerY);
  json.EndObject();
}

// A member holding an array of strings, one for each element of `items` as `text` words it.
template <typename Items, typename Text>
void StringArray(JsonWriter& json, std::string_view key, const Items& items, Text text) {
  json.Key(key);
  json.BeginArray();
  for (const auto& item : items) json.String(text(item));
  json.EndArray();
}

// Passes a stored string on unchanged, so string lists use the same StringArray path as lists of
// kinds or refusals.
std::string_view Itself(const std::string& text) { return text; }

}  // namespace

std::string ProgramJson(const MotionProgram& program) {
  JsonWriter json;
  json.BeginObject();
  json.Key("steps");
  json.BeginArray();
  for (const MotionStep& step : program.steps) {
    json.BeginObject();
    json.NumberField("beats", step.beats);
    json.NumberField("seconds", step.seconds);
    json.BoolField("cut", step.cut);
    if (step.intro) json.BoolField("intro", true);  // written only when set, as few steps are intros
    json.Key("actions");
    json.BeginArray();
    for (const MotionAction& action : step.actions) WriteAction(json, action);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  // NotGiven is written as "not given" instead of being passed to EdgeChoiceName.
  json.StringField("edgeMode",
                   program.edgeMode == EdgeChoice::NotGiven ? "not given" : EdgeChoiceName(program.edgeMode));
  json.NumberField("loopBeats", program.loopBeats);
  json.NumberField("stutterRate", program.stutterRate);
  json.NumberField("strengthScale", program.strengthScale);
  StringArray(json, "unknownWords", program.unknownWords, Itself);
  StringArray(json, "removedKinds", program.removedKinds, ActionKindName);
  // Written only when there are any, so programs without them read as they always have.
  if (std::any_of(program.unknownHints.begin(), program.unknownHints.end(),
                  [](const std::string& hint) { return !hint.empty(); })) {
    StringArray(json, "unknownHints", program.unknownHints, Itself);
  }
  // Corrections, refusals, unalternated colours and own words are each written only when the list
  // has entries.
  if (!program.corrections.empty()) {
    json.Key("corrections");
    json.BeginArray();
    for (const Correction& correction : program.corrections) {
      json.BeginObject();
      json.StringField("typed", correction.typed);
      json.StringField("meant", correction.meant);
      json.EndObject();
    }
    json.EndArray();
  }
  if (!program.refusals.empty()) StringArray(json, "refused", program.refusals, RefusalName);
  if (!program.unalternated.empty()) {
    json.Key("unalternated");
    json.BeginArray();
    for (const UnalternatedColours& u : program.unalternated) {
      json.BeginObject();
      json.StringField("kind", ActionKindName(u.kind));
      // Colours are written by the English name of the nearest named colour, not as component
      // values.
      json.StringField("kept", NearestColourName(u.kept[0], u.kept[1], u.kept[2]).en);
      json.StringField("dropped", NearestColourName(u.dropped[0], u.dropped[1], u.dropped[2]).en);
      json.EndObject();
    }
    json.EndArray();
  }
  if (!program.myWordsUsed.empty()) StringArray(json, "myWords", program.myWordsUsed, Itself);
  json.EndObject();
  return json.Take();
}

}  // namespace quelvo
