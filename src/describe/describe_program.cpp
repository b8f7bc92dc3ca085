/*
 * Builds a whole program's read-back. DescribeProgram chooses between StillText, a hint or refusal
 * message for a program that does not move, and MotionText, which joins each step's text with
 * arrows. MotionText then appends stutter, removed kinds, unalternated colours, edge treatment,
 * corrections, refusals and unknown words, each behind " | ". StepText numbers the steps and shows
 * their playing length only when there are several, and it hands each action to DescribeAction.
 * Diacritics are stripped before the byte limit is applied, so the limit counts the bytes of the
 * plain text.
 */
#include "describe/describe_program.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "describe/cut_with_ellipsis.h"
#include "describe/describe_action.h"
#include "describe/format_number.h"
#include "describe/names.h"
#include "describe/phrases.h"
#include "describe/strip_diacritics.h"
#include "program/action_timing.h"

namespace quelvo {
namespace {

// “word”, “word” (suggestion?), …
std::string QuotedWords(const std::vector<std::string>& words, const std::vector<std::string>& hints) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!text.empty()) text += ", ";
    text += "“" + words[i] + "”";
    // Hints pair with words by index, and a missing or empty hint adds nothing: word "zom" with
    // hint "zoom" reads “zom” (zoom?).
    if (i < hints.size() && !hints[i].empty()) text += " (" + hints[i] + "?)";
  }
  return text;
}

std::string RefusedText(const MotionProgram& p, bool vi) {
  std::string text;
  for (const Refusal refusal : p.refusals) {
    if (!text.empty()) text += ", ";
    text += RefusalWords(refusal).Pick(vi);
  }
  return text;
}

std::string CorrectedText(const MotionProgram& p) {
  std::string text;
  for (const Correction& correction : p.corrections) {
    if (!text.empty()) text += ", ";
    text += "“" + correction.typed + "” → “" + correction.meant + "”";
  }
  return text;
}

// “keeps red: cannot alternate with blue”, once for each action that could not take turns.
std::string UnalternatedText(const MotionProgram& p, bool vi) {
  std::string text;
  for (const UnalternatedColours& u : p.unalternated) {
    const std::string_view kept = NearestColourName(u.kept[0], u.kept[1], u.kept[2]).Pick(vi);
    const std::string_view dropped = NearestColourName(u.dropped[0], u.dropped[1], u.dropped[2]).Pick(vi);
    // Each entry brings its own " | " separator, so the result is appended straight after the
    // preceding text.
    text += vi ? " | giữ màu " : " | keeps ";
    text +=
        std::string(kept) + (vi ? ": không luân phiên được với " : ": cannot alternate with ") + std::string(dropped);
  }
  return text;
}

std::string StillText(const MotionProgram& p, bool vi) {
  const std::string_view tryThis =
      vi ? " — thử: zoom theo nhịp, lắc lư, xoay chậm…" : " — try: zoom on beat, sway, slow spin…";
  // Refusals take precedence: they lead the message, and any unknown words follow them.
  if (!p.refusals.empty()) {
    std::string text = (vi ? "Quelvo không làm được: " : "Not something Quelvo can do: ") + RefusedText(p, vi);
    if (!p.unknownWords.empty())
      text += (vi ? " | chưa hiểu: " : " | not understood: ") + QuotedWords(p.unknownWords, p.unknownHints);
    return text + std::string(tryThis);
  }
  if (p.unknownWords.empty()) {
    return vi ? "Chưa có chuyển động — gõ mô tả, ví dụ: zoom đập theo nhịp, lắc lư nhẹ"
              : "No motion yet — type e.g. pulse zoom on beat, gentle sway";
  }
  return (vi ? "Chưa hiểu: " : "Not understood: ") + QuotedWords(p.unknownWords, p.unknownHints) + std::string(tryThis);
}

// An intro opening the sequence or a fade-out closing it plays only on the first pass.
bool PlaysOnce(const MotionProgram& p, std::size_t index) {
  // For a one-step program only the intro check applies; the closing fade-out is checked on the
  // last index.
  if (index == 0) return OpensWithIntro(p);
  return index + 1 == p.steps.size() && EndsAfterOnePass(p);
}

// The step's length as it plays: stated, else its longest ramp, else the default 4 beats.
std::string StepLength(const MotionProgram& p, std::size_t index, bool vi) {
  const TimeSpan length = StepTimingOf(p, index).length;
  // Seconds are shown only when there is no beat length; otherwise the length is in beats, with a
  // default of 4.
  if (length.seconds > 0 && length.beats <= 0) return FormatNumber(length.seconds) + "s";
  return TimingPhrase(length.beats > 0 ? length.beats : 4.0, vi);
}

std::string StepText(const MotionProgram& p, std::size_t index, bool vi) {
  const MotionStep& step = p.steps[index];
  const bool multi = p.steps.size() > 1;
  std::string text;
  if (multi) {
    // Steps are numbered from 1.
    text = "[" + std::to_string(index + 1) + "] ";
    if (PlaysOnce(p, index)) text += vi ? "(1 lần) " : "(once) ";
    text += StepLength(p, index, vi) + ": ";
  }
  // A step with no actions reads as the Hold kind's name.
  if (step.actions.empty()) return text + std::string(WordsForKind(ActionKind::Hold).name.Pick(vi));
  for (std::size_t i = 0; i < step.actions.size(); ++i) {
    if (i > 0) text += " + ";
    // multi tells DescribeAction to leave out each action's own length, because the step header
    // already gives it.
    text += DescribeAction(step.actions[i], vi, multi);
  }
  return text;
}

std::string MotionText(const MotionProgram& p, bool vi) {
  std::string text;
  for (std::size_t i = 0; i < p.steps.size(); ++i) {
    if (i > 0) text += " → ";
    text += StepText(p, i, vi);
  }
  if (p.stutterRate > 0) text += vi ? " | giật cục" : " | stutter";
  if (!p.removedKinds.empty()) {
    text += vi ? " | bỏ: " : " | removed: ";
    for (std::size_t i = 0; i < p.removedKinds.size(); ++i) {
      if (i > 0) text += ", ";
      text += WordsForKind(p.removedKinds[i]).name.Pick(vi);
    }
  }
  text += UnalternatedText(p, vi);
  const std::string_view edge = EdgeName(p.edgeMode).Pick(vi);
  if (!edge.empty()) text += (vi ? " | viền: " : " | edges: ") + std::string(edge);
  if (!p.corrections.empty()) text += (vi ? " | sửa: " : " | corrected: ") + CorrectedText(p);
  if (!p.refusals.empty())
    text += (vi ? " | Quelvo không làm được: " : " | not something Quelvo can do: ") + RefusedText(p, vi);
  if (!p.unknownWords.empty())
    text += (vi ? " | chưa hiểu: " : " | not understood: ") + QuotedWords(p.unknownWords, p.unknownHints);
  return text;
}

}  // namespace

std::string DescribeProgram(const MotionProgram& program, Language language, std::size_t limitBytes) {
  // Both Vietnamese variants use the Vietnamese words; the plain variant then has its accents
  // removed.
  const bool vi = language != Language::English;
  std::string text = IsStill(program) ? StillText(program, vi) : MotionText(program, vi);
  if (language == Language::VietnamesePlain) text = StripDiacritics(text);
  return CutWithEllipsis(std::move(text), limitBytes);
}

}  // namespace quelvo
