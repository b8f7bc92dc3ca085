#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "program/action_kind.h"
#include "program/action_mode.h"
#include "program/action_timing.h"
#include "program/audio_band.h"
#include "program/edge_choice.h"
#include "program/refusal.h"
#include "program/unit_kind.h"

namespace quelvo {

// One thing that happens during a step. The defaults are those of an action just made from an
// action word, before any modifier applies. Durations and periods are in beats or seconds as
// named; directions: right = +x, up = +y.
struct MotionAction {
  ActionKind kind = ActionKind::Zoom;
  ActionMode mode = ActionMode::Auto;
  Shape shape = Shape::Default;
  float strength = 1.0f;  // 1 = the kind's normal strength
  float amount = 0.0f;    // explicit size in amountUnit; 0 = the kind's default
  UnitKind amountUnit = UnitKind::None;
  float syncBeats = 0.0f;  // repetition period; 0 = the kind's default
  float syncSeconds = 0.0f;
  float delayBeats = 0.0f;           // offset of the action's beat grid
  std::uint16_t mask = 0;            // bit i = i-th sixteenth of the bar; 0 = no pattern
  AudioBand band = AudioBand::None;  // the part of the music it follows when the host sends audio
  float speed = 1.0f;
  float dirX = 0.0f;
  float dirY = 0.0f;
  std::int8_t sign = 0;    // +1 in, -1 out / clockwise; 0 = the kind's default
  std::uint8_t axis = 0;   // 0 none, 1 horizontal, 2 vertical, 3 other
  std::int32_t count = 0;  // segments, slices, tiles or cells; 0 = default
  std::array<float, 3> color = {1.0f, 1.0f, 1.0f};
  bool hasColor = false;
  bool colorBlended = false;   // the colour is the midpoint of two named colours typed together
  float durationBeats = 0.0f;  // length of the ramp or fade; 0 = none given
  float durationSeconds = 0.0f;
  std::int8_t build = 0;  // +1 builds up over the step, -1 dies away
  bool sync = false;
  bool cont = false;
  bool pingPong = false;
  bool random = false;
  bool hasCenter = false;
  float centerX = 0.0f;  // zoom centre offset, right and up positive
  float centerY = 0.0f;
  ActionTiming timing{};  // resolved from the fields above when the program is built

  bool operator==(const MotionAction&) const = default;
};

// Axis codes of MotionAction::axis.
inline constexpr std::uint8_t kAxisNone = 0;
inline constexpr std::uint8_t kAxisHorizontal = 1;
inline constexpr std::uint8_t kAxisVertical = 2;
inline constexpr std::uint8_t kAxisOther = 3;

// The most segments a kaleidoscope or a tunnel plays; a larger count plays this many.
inline constexpr std::int32_t kMaxSegments = 24;

// One part of the sequence: the actions that run together, and its explicit length if given.
struct MotionStep {
  float beats = 0.0f;    // 0 = not given
  float seconds = 0.0f;  // 0 = not given
  bool cut = false;      // starts with a hard cut instead of a crossfade
  bool intro = false;    // the first step, played once at the start before the rest loops
  std::vector<MotionAction> actions;
  StepTiming timing{};  // resolved when the program is built

  bool operator==(const MotionStep&) const = default;
};

// A typed word read as a known one: a stretched, Telex-marked or one-letter-off spelling.
struct Correction {
  std::string typed;
  std::string meant;  // the known word as the vocabulary writes it

  bool operator==(const Correction&) const = default;
};

// Two colours asked to take turns on an action that shows one colour at a time ("glow red and
// blue alternating"): the action keeps the first, and AI Read says so.
struct UnalternatedColours {
  ActionKind kind = ActionKind::Glow;
  std::array<float, 3> kept = {1.0f, 1.0f, 1.0f};
  std::array<float, 3> dropped = {1.0f, 1.0f, 1.0f};

  bool operator==(const UnalternatedColours&) const = default;
};

// What was understood from one prompt. Built whole by the parser, then only read.
struct MotionProgram {
  std::vector<MotionStep> steps;
  EdgeChoice edgeMode = EdgeChoice::NotGiven;
  float loopBeats = 0.0f;    // minimum length of one pass; 0 = none
  float stutterRate = 0.0f;  // time quantization, divisions per beat; 0 = off
  float strengthScale = 1.0f;
  std::vector<std::string> unknownWords;
  // For each unknown word, the known phrase it is close to, or empty.
  std::vector<std::string> unknownHints;
  std::vector<Correction> corrections;
  std::vector<Refusal> refusals;
  std::vector<ActionKind> removedKinds;
  std::vector<UnalternatedColours> unalternated;
  // The VJ's own phrases ("My Words") the prompt used, as written in their definitions, each once.
  std::vector<std::string> myWordsUsed;

  bool operator==(const MotionProgram&) const = default;
};

// True when nothing but hold actions (or nothing at all) would move the picture.
bool IsStill(const MotionProgram& program);

// A sequence opens with an intro that plays once when its first step is marked as one or is
// nothing but fade-ins; the loop then runs over the steps after it.
bool OpensWithIntro(const MotionProgram& program);

// A sequence whose last step is nothing but fade-outs plays once and ends faded out.
bool EndsAfterOnePass(const MotionProgram& program);

}  // namespace quelvo
