#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program/action_kind.h"
#include "program/action_mode.h"
#include "program/motion_program.h"
#include "program/refusal.h"
#include "program/unit_kind.h"

namespace quelvo {

// What kind of phrase a lexicon row is.
enum class TagCategory : std::uint8_t {
  Stop = 0,
  Action = 1,
  Modifier = 2,
  Sequence = 3,
  Negation = 4,
  Number = 5,
  Unit = 6,
  Preposition = 7,
  BeatIndex = 8,
  Edge = 9,
  Loop = 10,
  Cut = 11,
  Speed = 12,
  All = 13,
  Refusal = 14,
};

// Values of `TagSet::prep`.
enum class PrepKind : std::uint8_t { None = 0, Every = 1, For = 2, After = 3 };

struct TagDirection {
  float x = 0.0f;  // positive to the right
  float y = 0.0f;  // positive upwards

  bool operator==(const TagDirection&) const = default;
};

struct TagColor {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;

  bool operator==(const TagColor&) const = default;
};

// The meaning of one lexicon phrase, read from its tag string. Zero means "not given" for every
// number below unless noted.
struct TagSet {
  TagCategory category = TagCategory::Stop;
  ActionKind action = ActionKind::Zoom;
  std::int8_t sign = 0;                // +1 in/closer, -1 out/away
  ActionMode mode = ActionMode::Auto;  // Alt, Lfo or Trig when a word forces one
  Shape shape = Shape::Default;
  float strength = 0.0f;     // absolute strength
  float relStrength = 0.0f;  // strength multiplier
  float rate = 0.0f;         // speed multiplier
  float relRate = 0.0f;      // relative speed multiplier
  std::int8_t build = 0;     // +1 rising, -1 falling
  bool random = false;
  bool continuous = false;
  bool pingPong = false;
  bool sync = false;
  bool boost = false;                // an intensifier ("very")
  bool atEnd = false;                // the length after it closes the loop ("the last 4 bars")
  bool everyStep = false;            // the length before it is every step's ("mỗi 2 ô nhịp đổi")
  bool joins = false;                // a word joining two of a kind ("and", "và", "or")
  bool intro = false;                // its step plays once, before the rest loops ("mở đầu")
  bool alternates = false;           // two colours take turns beat by beat ("luân phiên")
  bool tone = false;                 // a warm or cold look: a colour word beside it names the hue
  bool leadsAction = false;          // belongs to the action word after it: a hedge ("hơi rung"), a
                                     // describing action word ("neon" in "neon pink flash")
  float period = 0.0f;               // repetition period in beats
  std::uint16_t mask = 0;            // sixteenths of a four-beat bar, bit 4*beat + sixteenth
  AudioBand band = AudioBand::None;  // the instrument (or the whole music) it follows
  bool hasDirection = false;
  TagDirection direction;
  std::uint8_t axis = kAxisNone;  // the codes of MotionAction::axis; four-way is kAxisOther
  std::int8_t rotation = 0;       // -1 clockwise, +1 counter-clockwise
  bool center = false;
  bool corner = false;
  bool hasColor = false;
  TagColor color;
  EdgeChoice edge = EdgeChoice::NotGiven;
  double number = 0.0;
  bool hasNumber = false;
  UnitKind unit = UnitKind::None;
  double unitScale = 1.0;  // 4 for bars, 60 for minutes
  PrepKind prep = PrepKind::None;
  Refusal refusal = Refusal::ReverseClip;  // what a refusal phrase asks for
  // Conditions on when the phrase may match at all.
  bool accentOnly = false;
  bool needsNumberBefore = false;
  bool needsNumberAfter = false;
  bool needsVietnamese = false;           // only in a prompt that is otherwise Vietnamese
  std::vector<std::string> flatPrev;      // plain-typed only: the word before must be one of these
  std::vector<std::string> flatNext;      // plain-typed only: the word after must be one of these
  std::vector<std::string> nextWords;     // however typed: the word after must be one of these
  std::vector<std::string> flatNotNext;   // plain-typed only: the word after must not be one of these
  std::vector<std::string> notNextWords;  // however typed: the word after must not be one of these

  bool operator==(const TagSet&) const = default;
};

// Reads a tag string such as "act:zoom sync shape:punch" or "unit:bars prevnum". Never fails:
// unknown keys and names leave the defaults.
TagSet ParseTags(std::string_view tags);

}  // namespace quelvo
