/*
 * Turns one MotionAction into its read-back phrase. DescribeAction looks up the kind's wording and
 * asks Timing for the clause about when the action plays. It then builds, in order, the name, the
 * kind-specific details from AppendDetails, any count and colour, the timing after " · ", and
 * Manner's bracketed strength and speed words. Timing shares two decisions with the rest through
 * TimingClause: a cycle measured in turns suppresses the separate turn count, and an on-beat swing
 * is worded inside the timing in English but placed after the name in Vietnamese. The vi flag
 * chooses each fixed word between the two languages.
 */
#include "describe/describe_action.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "describe/format_number.h"
#include "describe/names.h"
#include "describe/phrases.h"
#include "program/action_timing.h"
#include "program/kind_table.h"

namespace quelvo {
namespace {

// Puts one space before each word so callers can chain pieces; an empty word adds nothing, not
// even the space.
void Append(std::string& text, std::string_view word) {
  if (word.empty()) return;
  text += ' ';
  text += word;
}

// Carries the timing wording plus two flags that DescribeAction and AppendDetails read, so the
// separate parts of the phrase agree with each other.
struct TimingClause {
  std::string text;
  // The cycle already is the length of one turn, so the turn count says nothing more.
  bool dropsTurnCount = false;
  // A turn that swings back and forth on the beat rather than going round.
  bool swingsWithBeat = false;
};

// "theo nhịp" / "on every beat" for one beat, else "mỗi …" / "every …".
std::string IntervalPhrase(double beats, const MotionAction& a, bool vi) {
  // The interval is divided by speed: a 2-beat interval at speed 2 plays once a beat and reads as
  // the one-beat phrase; a zero or negative speed leaves the interval as given.
  if (a.speed > 0) beats /= a.speed;
  if (std::fabs(beats - 1.0) < 0.001) return vi ? "theo nhịp" : "on every beat";
  return (vi ? "mỗi " : "every ") + TimingPhrase(beats, vi);
}

// "over 8 bars" / "trong 5 giây": the length as the VJ stated it; a rate word never stretches it.
std::string LengthPhrase(const TimeSpan& length, bool vi) {
  // Seconds win over beats when both are set.
  if (length.seconds > 0) return (vi ? "trong " : "over ") + FormatNumber(length.seconds) + (vi ? " giây" : " s");
  return (vi ? "trong " : "over ") + TimingPhrase(length.beats, vi);
}

// Joins clauses with a comma, but puts none in front of the first one.
void AddClause(std::string& text, std::string_view clause) {
  if (!text.empty()) text += ", ";
  text += clause;
}

// Chooses one timing wording in priority order: audio band, beat mask, period in seconds, the
// strobe default, a continuous or LFO cycle, a synced beat interval, a stated length, then a plain
// repeat. The lines after the chain only wrap that choice in endless, swing and back-and-forth
// words.
TimingClause Timing(const MotionAction& a, const KindWords& words, bool vi, bool multiStep) {
  const ActionTiming timing = TimingOf(a);
  const ActionMode mode = timing.mode;
  // Only what the engine plays is read back: the beat, a pattern or a period shapes an action
  // that plays on beat events or repeats; a ramp, a drift or a level that holds ignores them.
  const bool synced = (a.sync || words.beatBound) && timing.onBeats;
  const bool repeats = timing.onBeats || mode == ActionMode::Cont || mode == ActionMode::Lfo;
  // Floor on speed for the last branch, so a zero or tiny speed never divides by zero: speed 0
  // with a 2-beat interval reads as 2 / 0.03 beats.
  const double slowest = std::max(a.speed, 0.03f);
  TimingClause t;
  if (a.band != AudioBand::None) {
    t.text = BandPhrase(a.band, vi);
  } else if (timing.mask != 0) {
    t.text = MaskPhrase(timing.mask, vi);
    // "strobe 1/8 on beats 2 and 4" flickers at its rate inside the pattern.
    if (InGroup(a.kind, kPatternRateKinds) && a.syncBeats > 0) AddClause(t.text, IntervalPhrase(a.syncBeats, a, vi));
  } else if (a.syncSeconds > 0 && repeats) {
    t.text = (vi ? "mỗi " : "every ") + FormatNumber(a.syncSeconds) + "s";
  } else if (a.kind == ActionKind::Strobe) {
    // A strobe with no interval of its own flickers every half beat, before speed is applied.
    t.text = IntervalPhrase(a.syncBeats > 0 ? a.syncBeats : 0.5, a, vi);
  } else if ((mode == ActionMode::Cont || mode == ActionMode::Lfo) && a.syncBeats > 0) {
    const bool turns = a.amountUnit == UnitKind::Turns;
    // Cycle length per turn: 4 beats at speed 2 with an amount of 2 turns gives 4 / 2 / 2 = 1
    // beat. The turn count is then already inside the cycle, which is why dropsTurnCount is set.
    double cycle = a.syncBeats;
    if (a.speed > 0) cycle /= a.speed;
    if (turns && a.amount > 0) cycle /= a.amount;
    const char* lead = words.cycleIsTurn ? (vi ? "1 vòng / " : "1 cycle / ") : (vi ? "chu kỳ " : "cycle ");
    AddClause(t.text, lead + TimingPhrase(cycle, vi));
    t.dropsTurnCount = turns;
  } else if (synced) {
    t.text = IntervalPhrase(a.syncBeats > 0 ? a.syncBeats : 1.0, a, vi);
  } else if (timing.length.Given() && !multiStep) {
    // Only a single-step program reads an action's own length; in a sequence, StepText's step
    // header shows the step's length instead.
    AddClause(t.text, LengthPhrase(timing.length, vi));
  } else if (a.syncBeats > 0 && repeats) {
    // English words this as "every", Vietnamese as a cycle.
    t.text = (vi ? "chu kỳ " : "every ") + TimingPhrase(a.syncBeats / slowest, vi);
  }
  // An endless zoom keeps the rest of its timing: "endless, cycle 2 bars".
  if (timing.endless) t.text = std::string(vi ? "liên tục" : "endless") + (t.text.empty() ? "" : ", " + t.text);
  // A swing asked for ("left and right on the beat") alternates one way then back on each beat.
  const bool askedSwing = a.pingPong && timing.mode == ActionMode::Alt;
  t.swingsWithBeat = synced && (timing.swings || askedSwing);
  // Only English prefixes the swing to the timing text; Vietnamese adds "qua lại" after the name
  // in DescribeAction, so the words never appear twice.
  if (t.swingsWithBeat && !vi) t.text = "back & forth " + t.text;
  // Only an unsynced ping-pong gets its back-and-forth as a separate clause.
  if (a.pingPong && !synced) AddClause(t.text, vi ? "qua lại" : "back & forth");
  return t;
}

// The amount in the read-back number format, followed directly by its unit: 45 degrees reads
// "45°".
std::string AmountWith(const MotionAction& a, std::string_view unit) {
  return FormatNumber(a.amount) + std::string(unit);
}

void AppendDegrees(std::string& text, const MotionAction& a) {
  if (a.amountUnit == UnitKind::Degrees) Append(text, AmountWith(a, "°"));
}

void AppendPercent(std::string& text, const MotionAction& a) {
  // A zero or negative percentage is left out.
  if (a.amountUnit == UnitKind::Percent && a.amount > 0) Append(text, AmountWith(a, "%"));
}

void AppendVertical(std::string& text, const MotionAction& a, bool vi) {
  if (a.axis == kAxisVertical) Append(text, vi ? "dọc" : "vertical");
}

// Appends the words that this kind's detail style names. Each style reads only the fields it needs
// and leaves the others unread. dropsTurnCount comes from Timing, so a turn count already
// expressed by the cycle is not repeated.
void AppendDetails(std::string& text, const MotionAction& a, DetailStyle style, bool vi, bool dropsTurnCount) {
  switch (style) {
    case DetailStyle::None:
      break;
    case DetailStyle::Zoom:
      // A sign of 0 reads as "in"; only a negative sign reads as "out".
      Append(text, a.sign < 0 ? (vi ? "ra" : "out") : (vi ? "vào" : "in"));
      if (a.amountUnit == UnitKind::Factor && a.amount > 0) Append(text, "×" + FormatNumber(a.amount));
      AppendPercent(text, a);
      if (a.hasCenter) {
        const std::string where = DirectionPhrase(a.centerX, a.centerY, vi);
        // A centre that has no nameable direction is written as the middle of the frame.
        Append(text, where.empty() ? std::string(vi ? "(tâm)" : "(centre)") : "(" + where + ")");
      }
      break;
    case DetailStyle::Pan:
    case DetailStyle::Scroll: {
      // Fallbacks run in order: a named direction; for ping-pong, only the axis; for a vertical
      // axis, "up"; otherwise the style's default, which is right for a pan and left for a scroll.
      const std::string where = DirectionPhrase(a.dirX, a.dirY, vi);
      if (!where.empty()) {
        Append(text, where);
      } else if (a.pingPong) {
        // Back and forth about the centre: no one way to name, only the axis when it is upright.
        AppendVertical(text, a, vi);
      } else if (a.axis == kAxisVertical) {
        Append(text, vi ? "lên" : "up");  // upright with no way given: it goes up
      } else if (style == DetailStyle::Pan) {
        Append(text, vi ? "sang phải" : "right");
      } else {
        Append(text, vi ? "sang trái" : "left");
      }
      AppendPercent(text, a);
      break;
    }
    case DetailStyle::Turn:
      // Only a positive sign is marked; clockwise is the unmarked reading.
      if (a.sign > 0) Append(text, vi ? "ngược chiều kim" : "CCW");
      AppendDegrees(text, a);
      if (a.amountUnit == UnitKind::Turns && !dropsTurnCount) {
        // English uses the plural unless the amount is exactly one, so it reads 1 turn, 0.5 turns
        // and 2 turns; Vietnamese has no plural form.
        const bool plural = !vi && std::fabs(a.amount) != 1.0f;
        Append(text, AmountWith(a, vi ? " vòng" : plural ? " turns" : " turn"));
      }
      break;
    case DetailStyle::AxisAngle:
      AppendVertical(text, a, vi);
      AppendDegrees(text, a);
      break;
    case DetailStyle::WaveAxis:
      AppendVertical(text, a, vi);
      break;
    case DetailStyle::Axis:
      if (a.axis == kAxisHorizontal) Append(text, vi ? "ngang" : "horizontal");
      AppendVertical(text, a, vi);
      break;
    case DetailStyle::Slices:
      // A count below 2 reads as the default of 6 slices, and larger counts are capped at
      // kMaxSegments.
      Append(text, std::to_string(a.count < 2 ? 6 : std::min(a.count, kMaxSegments)) + (vi ? " cánh" : " slices"));
      if (a.sign > 0) Append(text, vi ? "ngược chiều kim" : "CCW");
      break;
    case DetailStyle::MirrorAxis:
      // Any axis other than vertical or kAxisOther reads as horizontal.
      if (a.axis == kAxisVertical) {
        Append(text, vi ? "dọc" : "vertical");
      } else if (a.axis == kAxisOther) {
        Append(text, vi ? "4 chiều" : "quad");
      } else {
        Append(text, vi ? "ngang" : "horizontal");
      }
      break;
    case DetailStyle::Grid: {
      // A count below 1 reads as 2. A perfect square above 3 is shown by its side, so 4 reads 2×2,
      // 9 reads 3×3 and 16 reads 4×4, while 2 and 3 read 2×2 and 3×3.
      int n = a.count < 1 ? 2 : a.count;
      const int root = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
      if (n > 3 && root * root == n) n = root;
      Append(text, std::to_string(n) + "×" + std::to_string(n));
      break;
    }
    case DetailStyle::HueAngle:
      AppendDegrees(text, a);
      break;
    case DetailStyle::Way:
      // A sign of 0 names neither in nor out; the direction follows in every case, and Append
      // drops it when it is empty.
      if (a.sign != 0) Append(text, a.sign > 0 ? (vi ? "vào" : "in") : (vi ? "ra" : "out"));
      Append(text, DirectionPhrase(a.dirX, a.dirY, vi));
      break;
    case DetailStyle::FadeColour:
      if (a.hasColor) {
        // A fade-in comes from its colour; a fade-out goes to it.
        const bool in = a.kind == ActionKind::Fadein;
        Append(text, in ? (vi ? "từ" : "from") : (vi ? "về" : "to"));
        Append(text, ColourName(a.color[0], a.color[1], a.color[2], a.colorBlended, vi));
      }
      break;
    case DetailStyle::Tunnel:
      // Only an outward tunnel is marked.
      if (a.sign < 0) Append(text, vi ? "đi ra" : "out");
      break;
  }
}

// Builds the bracketed manner from at most one strength word and one speed word, each chosen by
// range, then the build and random flags. Strength from 0.8 to 1.25 and speed from 0.8 to 1.3 add
// nothing, so an action at those values with no flags returns an empty string and gets no
// brackets.
std::string Manner(const MotionAction& a, bool vi) {
  std::string words;
  const auto add = [&words](std::string_view word) {
    if (!words.empty()) words += ", ";
    words += word;
  };
  if (a.strength < 0.4f)
    add(vi ? "rất nhẹ" : "very subtle");
  else if (a.strength < 0.8f)
    add(vi ? "nhẹ" : "subtle");
  else if (a.strength > 2.0f)
    add(vi ? "cực mạnh" : "extreme");
  else if (a.strength > 1.25f)
    add(vi ? "mạnh" : "strong");
  if (a.speed < 0.4f)
    add(vi ? "rất chậm" : "very slow");
  else if (a.speed < 0.8f)
    add(vi ? "chậm" : "slow");
  else if (a.speed > 3.0f)
    add(vi ? "rất nhanh" : "very fast");
  else if (a.speed > 1.3f)
    add(vi ? "nhanh" : "fast");
  if (a.build > 0) add(vi ? "tăng dần" : "building");
  if (a.build < 0) add(vi ? "giảm dần" : "dying down");
  if (a.random) add(vi ? "ngẫu nhiên" : "random");
  return words.empty() ? words : " (" + words + ")";
}

}  // namespace

std::string DescribeAction(const MotionAction& action, bool vietnamese, bool multiStep) {
  const KindWords& words = WordsForKind(action.kind);
  // Timing runs before any words are written because its flags change what the details and the
  // Vietnamese swing add.
  const TimingClause timing = Timing(action, words, vietnamese, multiStep);

  // The negated name is used only when the kind has one; the English half stands for the whole
  // pair.
  const bool negated = action.sign < 0 && !words.negatedName.en.empty();
  std::string text(negated ? words.negatedName.Pick(vietnamese) : words.name.Pick(vietnamese));
  if (timing.swingsWithBeat && vietnamese) Append(text, "qua lại");
  AppendDetails(text, action, words.detail, vietnamese, timing.dropsTurnCount);
  // Counts are shown only for kinds with a count unit, and they are capped at that kind's largest
  // count: a wave count of 100 reads as 64 waves.
  if (action.count > 0 && !words.countUnit.en.empty()) {
    Append(text, std::to_string(std::min(action.count, words.mostCount)) + " " +
                     std::string(words.countUnit.Pick(vietnamese)));
  }
  // Fade kinds already name their colour in the details, so the colour is not added twice.
  if (action.hasColor && words.detail != DetailStyle::FadeColour) {
    const auto& c = action.color;
    Append(text, ColourName(c[0], c[1], c[2], action.colorBlended, vietnamese));
  }
  if (!timing.text.empty()) text += " · " + timing.text;
  text += Manner(action, vietnamese);
  return text;
}

}  // namespace quelvo
