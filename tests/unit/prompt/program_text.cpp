/*
 * Turns a MotionProgram into short text for test comparisons, and checks a program against the
 * limits the parser is expected to keep. ActionText compares each field of an action with a
 * default-built MotionAction and writes only the fields that differ. ProgramText wraps each step
 * in brackets, starting with its length and cut, and then appends the program-wide fields.
 * BrokenInvariant walks the steps and their actions and then the program-wide fields, and returns
 * the name of the first limit broken, or an empty string.
 */
#include "program_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "../strict_utf8.h"
#include "program/kind_table.h"
#include "prompt/parse_prompt.h"

namespace quelvo::testing {
namespace {

// %.6g keeps six significant digits, so 2.216534 prints as 2.21653 and 8.0 prints as 8; 32 bytes
// hold any such result.
std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

std::string ActionText(const MotionAction& a) {
  const MotionAction d;
  std::string out(ActionKindName(a.kind));
  const auto add = [&](const char* name, const std::string& value) { out += std::string(" ") + name + "=" + value; };
  if (a.mode != d.mode) add("mode", std::string(ActionModeName(a.mode)));
  if (a.shape != d.shape) add("shape", std::string(ShapeName(a.shape)));
  if (a.strength != d.strength) add("str", Number(a.strength));
  // The unit is printed as its number after a slash, so 150 in unit 2 reads amount=150/2.
  if (a.amount != d.amount) add("amount", Number(a.amount) + "/" + Number(static_cast<int>(a.amountUnit)));
  if (a.syncBeats != d.syncBeats) add("syncB", Number(a.syncBeats));
  if (a.syncSeconds != d.syncSeconds) add("syncS", Number(a.syncSeconds));
  if (a.delayBeats != d.delayBeats) add("delay", Number(a.delayBeats));
  if (a.mask != d.mask) add("mask", Number(a.mask));
  if (a.band != d.band) add("band", std::string(AudioBandInfo(a.band).name));
  if (a.speed != d.speed) add("speed", Number(a.speed));
  if (a.dirX != d.dirX || a.dirY != d.dirY) add("dir", Number(a.dirX) + "," + Number(a.dirY));
  if (a.sign != d.sign) add("sign", Number(a.sign));
  if (a.axis != d.axis) add("axis", Number(a.axis));
  if (a.count != d.count) add("count", Number(a.count));
  // A trailing "?" marks a colour, or below a centre, that differs from the default while its flag
  // is unset.
  if (a.hasColor || a.color != d.color) {
    add("color", Number(a.color[0]) + "," + Number(a.color[1]) + "," + Number(a.color[2]) + (a.hasColor ? "" : "?"));
  }
  if (a.durationBeats != d.durationBeats) add("durB", Number(a.durationBeats));
  if (a.durationSeconds != d.durationSeconds) add("durS", Number(a.durationSeconds));
  if (a.build != d.build) add("build", Number(a.build));
  // Flags appear as bare words after the key=value fields, in this fixed order.
  if (a.sync) out += " sync";
  if (a.cont) out += " cont";
  if (a.pingPong) out += " pp";
  if (a.random) out += " random";
  if (a.hasCenter || a.centerX != 0.0f || a.centerY != 0.0f) {
    add("centre", Number(a.centerX) + "," + Number(a.centerY) + (a.hasCenter ? "" : "?"));
  }
  return out;
}

}  // namespace

std::string ProgramText(const MotionProgram& program) {
  std::string out;
  for (const MotionStep& step : program.steps) {
    out += "[";
    std::string head;
    if (step.beats != 0.0f) head += "beats=" + Number(step.beats) + " ";
    if (step.seconds != 0.0f) head += "seconds=" + Number(step.seconds) + " ";
    if (step.cut) head += "cut ";
    out += head;
    for (std::size_t i = 0; i < step.actions.size(); ++i) {
      // The first action takes no "| " only when the step has no head, e.g. "[zoom | shake]"
      // against "[beats=8 | zoom durB=8]".
      out += (i == 0 && head.empty() ? "" : "| ") + ActionText(step.actions[i]);
      if (i + 1 < step.actions.size()) out += " ";
    }
    out += "]";
  }
  // Each program-wide field is added only when it differs from its default, so an empty program
  // gives "".
  if (program.edgeMode != EdgeChoice::NotGiven) out += " edge=" + Number(static_cast<int>(program.edgeMode));
  if (program.loopBeats != 0.0f) out += " loop=" + Number(program.loopBeats);
  if (program.stutterRate != 0.0f) out += " stutter=" + Number(program.stutterRate);
  if (program.strengthScale != 1.0f) out += " scale=" + Number(program.strengthScale);
  for (const std::string& word : program.unknownWords) out += " unknown=" + word;
  for (ActionKind kind : program.removedKinds) out += " removed=" + std::string(ActionKindName(kind));
  for (const std::string& phrase : program.myWordsUsed) out += " mine=" + phrase;
  return out;
}

std::string BrokenInvariant(const MotionProgram& program) {
  // isfinite rejects NaN and infinity, which the range comparisons alone would let through or
  // mishandle.
  const auto in = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  if (program.steps.size() > 16) return "more than 16 steps";
  std::size_t total = 0;
  for (const MotionStep& step : program.steps) {
    total += step.actions.size();
    // !(x > 0) is also true for NaN, so a step with no actions needs a real positive length.
    if (step.actions.empty() && !(step.beats > 0.0f) && !(step.seconds > 0.0f)) return "empty step";
    if (!in(step.beats, 0, 1024) || !in(step.seconds, 0, 600)) return "step length out of range";
    std::set<ActionKind> once;
    std::size_t pans = 0;
    for (const MotionAction& a : step.actions) {
      if (static_cast<int>(a.kind) >= kActionKindCount) return "kind out of range";
      if (std::find(program.removedKinds.begin(), program.removedKinds.end(), a.kind) != program.removedKinds.end()) {
        return "removed kind present";
      }
      // A second insert of the same kind returns false, which catches a repeated once-per-step
      // kind.
      if (InGroup(a.kind, kOncePerStepKinds) && !once.insert(a.kind).second) return "single-instance kind twice";
      pans += a.kind == ActionKind::Pan;
      const int mode = static_cast<int>(a.mode);
      if (mode != 0 && mode != 3 && mode != 4 && mode != 5) return "mode";
      const int shape = static_cast<int>(a.shape);
      if (shape == 1 || shape == 7 || shape > 11) return "shape";
      if (!in(a.strength, 0, 4)) return "strength";
      if (!in(a.amount, -100000, 100000) || static_cast<int>(a.amountUnit) > 4) return "amount";
      if (!in(a.syncBeats, 0, 512) || !in(a.syncSeconds, 0, 600)) return "sync period";
      if (!in(a.delayBeats, -64, 64)) return "delay";
      if (!in(a.speed, 0.03f, 32)) return "speed";
      for (float d : {a.dirX, a.dirY}) {
        // Each direction component must be exactly -1, 0 or 1.
        if (d != -1.0f && d != 0.0f && d != 1.0f) return "direction";
      }
      if (a.sign < -1 || a.sign > 1 || a.axis > 3) return "sign or axis";
      if (a.count < 0 || a.count > 64) return "count";
      for (float c : a.color) {
        if (!std::isfinite(c)) return "colour";
      }
      if (!in(a.durationBeats, 0, 1024) || !in(a.durationSeconds, 0, 600)) return "duration";
      if (a.build < -1 || a.build > 1) return "build";
      if (!in(a.centerX, -0.45f, 0.45f) || !in(a.centerY, -0.45f, 0.45f)) return "centre";
    }
    (void)pans;
  }
  // The limit grows by one for each step, so two steps allow 42 actions in total.
  if (total > 40 + program.steps.size()) return "more than 40 actions";
  const EdgeChoice edge = program.edgeMode;
  if (edge != EdgeChoice::NotGiven && (edge == EdgeChoice::Auto || EdgeChoiceName(edge).empty())) return "edge mode";
  // A loop of 0 means no loop; any other length must lie between 0.25 and 1024 beats.
  if (program.loopBeats != 0.0f && !in(program.loopBeats, 0.25f, 1024)) return "loop";
  // The rate is either 0 or a finite value of at least 1.
  if (!std::isfinite(program.stutterRate) || (program.stutterRate != 0.0f && program.stutterRate < 1.0f)) {
    return "stutter rate";
  }
  if (program.strengthScale != 1.0f) return "strength scale";
  if (program.unknownWords.size() > 6) return "too many unknown words";
  for (const std::string& word : program.unknownWords) {
    // A word may be at most the product of the two limits in bytes, and may not be empty.
    if (word.size() > kMaxUnknownWordBytes * kMaxUnknownRunWords || word.empty()) return "unknown word length";
    if (!IsStrictUtf8(word)) return "unknown word not in shortest-form UTF-8";
  }
  const auto& mine = program.myWordsUsed;
  if (mine.size() > kMaxMyWordsDefinitions) return "more personal phrases used than can be defined";
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].empty() || !IsStrictUtf8(mine[i])) return "personal phrase not in shortest-form UTF-8";
    // Only earlier entries are searched, so the first occurrence passes and a later repeat fails.
    if (std::find(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(i), mine[i]) !=
        mine.begin() + static_cast<std::ptrdiff_t>(i))
      return "personal phrase listed twice";
  }
  return "";
}

}  // namespace quelvo::testing
