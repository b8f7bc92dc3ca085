/*
 * Checks the whole read-back text of a MotionProgram in three forms: Vietnamese, English, and
 * Vietnamese without diacritics. It covers the hints for an empty or unreadable program, steps
 * joined into a numbered sequence, the trailing notes, the "(once)" marks, and the cut at a byte
 * limit. Step and Program build programs from plain lists so each case fits in a table.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "../strict_utf8.h"
#include "describe/cut_with_ellipsis.h"
#include "describe/describe_program.h"
#include "describe/strip_diacritics.h"

namespace quelvo {
namespace {

using K = ActionKind;
// The largest size_t, a limit no text reaches, so the description comes back uncut.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// A nonzero beats or seconds value sets the step's length. Left at zero, the length comes from the
// step's longest action, or is one bar when no action gives one.
MotionStep Step(std::vector<MotionAction> actions, float beats = 0.0f, float seconds = 0.0f) {
  MotionStep step;
  step.beats = beats;
  step.seconds = seconds;
  step.actions = std::move(actions);
  return step;
}

// Only the steps are set. Stutter, removed kinds, edge mode and unknown words keep their defaults.
MotionProgram Program(std::vector<MotionStep> steps) {
  MotionProgram p;
  p.steps = std::move(steps);
  return p;
}

struct ProgramCase {
  const char* what;
  MotionProgram program;
  const char* vi;
  const char* en;
  const char* plain;
};

std::vector<ProgramCase> Cases() {
  // One step plus every optional note. Stutter, removed kinds, edge mode and unknown words each
  // follow a "|" in that order.
  MotionProgram tail = Program({Step({{.kind = K::Sway}})});
  tail.stutterRate = 4.0f;
  tail.removedKinds = {K::Zoom, K::Shake};
  tail.edgeMode = EdgeChoice::Mirror;
  tail.unknownWords = {"abc", "đẹp"};

  // A program holding only Hold reads like an empty one, so its unknown word turns the text into
  // the not-understood hint.
  MotionProgram holdWithUnknown = Program({Step({{.kind = K::Hold}})});
  holdWithUnknown.unknownWords = {"xyz"};
  MotionProgram helloWorld;
  helloWorld.unknownWords = {"hello", "world"};

  // The plain texts show the stripping: diacritics are dropped, curly quotes become straight, "—"
  // and "·" become "-", "→" becomes "->" and "…" becomes "...". Two steps of 8 beats each read as
  // 2 bars.
  return {
      {"empty program", MotionProgram{}, "Chưa có chuyển động — gõ mô tả, ví dụ: zoom đập theo nhịp, lắc lư nhẹ",
       "No motion yet — type e.g. pulse zoom on beat, gentle sway",
       "Chua co chuyen dong - go mo ta, vi du: zoom dap theo nhip, lac lu nhe"},
      {"only hold, one unknown word", holdWithUnknown, "Chưa hiểu: “xyz” — thử: zoom theo nhịp, lắc lư, xoay chậm…",
       "Not understood: “xyz” — try: zoom on beat, sway, slow spin…",
       "Chua hieu: \"xyz\" - thu: zoom theo nhip, lac lu, xoay cham..."},
      {"no steps, two unknown words", helloWorld,
       "Chưa hiểu: “hello”, “world” — thử: zoom theo nhịp, lắc lư, xoay chậm…",
       "Not understood: “hello”, “world” — try: zoom on beat, sway, slow spin…",
       "Chua hieu: \"hello\", \"world\" - thu: zoom theo nhip, lac lu, xoay cham..."},
      {"beat zoom and a gentle drift in one step",
       Program({Step(
           {{.kind = K::Zoom, .strength = 0.6f, .sign = 1, .sync = true}, {.kind = K::Drift, .strength = 0.6f}})}),
       "Zoom vào · theo nhịp (nhẹ) + Trôi (nhẹ)", "Zoom in · on every beat (subtle) + Drift (subtle)",
       "Zoom vao - theo nhip (nhe) + Troi (nhe)"},
      {"actions following the music",
       Program({Step({{.kind = K::Zoom, .mask = 0x1111, .band = AudioBand::Kick, .sign = 1, .sync = true},
                      {.kind = K::Shake, .mask = 0x1111, .band = AudioBand::Bass, .sync = true},
                      {.kind = K::Flash, .band = AudioBand::Music, .sync = true}})}),
       "Zoom vào · theo kick + Rung · theo bass + Chớp · theo nhạc",
       "Zoom in · on the kick + Shake · with the bass + Flash · with the music",
       "Zoom vao - theo kick + Rung - theo bass + Chop - theo nhac"},
      {"two steps of two bars",
       Program({Step({{.kind = K::Zoom, .sign = 1}}, 8.0f), Step({{.kind = K::Zoom, .sign = -1}}, 8.0f)}),
       "[1] 2 ô nhịp: Zoom vào → [2] 2 ô nhịp: Zoom ra", "[1] 2 bars: Zoom in → [2] 2 bars: Zoom out",
       "[1] 2 o nhip: Zoom vao -> [2] 2 o nhip: Zoom ra"},
      {"fade in once, timed pause, fade out once",
       Program({Step({{.kind = K::Fadein}}, 4.0f), Step({}, 0.0f, 2.0f),
                Step({{.kind = K::Fadeout, .durationBeats = 8.0f}})}),
       "[1] (1 lần) 1 ô nhịp: Hiện dần → [2] 2s: Đứng yên → [3] (1 lần) 2 ô nhịp: Tắt dần",
       "[1] (once) 1 bar: Fade in → [2] 2s: Hold → [3] (once) 2 bars: Fade out",
       "[1] (1 lan) 1 o nhip: Hien dan -> [2] 2s: Dung yen -> [3] (1 lan) 2 o nhip: Tat dan"},
      {"program tail", tail, "Lắc lư | giật cục | bỏ: Zoom, Rung | viền: gương | chưa hiểu: “abc”, “đẹp”",
       "Sway | stutter | removed: Zoom, Shake | edges: mirror | not understood: “abc”, “đẹp”",
       "Lac lu | giat cuc | bo: Zoom, Rung | vien: guong | chua hieu: \"abc\", \"dep\""},
  };
}

// These texts are all far shorter than 480 bytes, so none of them is cut.
TEST(DescribeProgram, WholeTextsInThreeLanguages) {
  for (const auto& c : Cases()) {
    EXPECT_EQ(DescribeProgram(c.program, Language::Vietnamese, 480), c.vi) << c.what;
    EXPECT_EQ(DescribeProgram(c.program, Language::English, 480), c.en) << c.what;
    EXPECT_EQ(DescribeProgram(c.program, Language::VietnamesePlain, 480), c.plain) << c.what;
  }
}

// "(once)" only for a first step of fade-ins and a last step of fade-outs.
TEST(DescribeProgram, OnceMarksOnlyOpeningFadeInAndClosingFadeOut) {
  // The first step gets "(once)" only when every action in it is a fade-in, and the last step only
  // when every action is a fade-out. A program with a single step has no step header at all.
  const MotionAction in{.kind = K::Fadein}, out{.kind = K::Fadeout}, zoom{.kind = K::Zoom};
  const struct {
    const char* what;
    MotionProgram program;
    const char* en;
  } cases[] = {
      {"fade-out in the middle", Program({Step({zoom}, 4), Step({out}, 4), Step({zoom}, 4)}),
       "[1] 1 bar: Zoom in → [2] 1 bar: Fade out → [3] 1 bar: Zoom in"},
      {"first step mixes a fade-in with a zoom", Program({Step({in, zoom}, 4), Step({zoom}, 4)}),
       "[1] 1 bar: Fade in + Zoom in → [2] 1 bar: Zoom in"},
      {"fade-in last, fade-out first", Program({Step({out}, 4), Step({in}, 4)}),
       "[1] 1 bar: Fade out → [2] 1 bar: Fade in"},
      {"two fade-ins open the sequence", Program({Step({in, in}, 4), Step({out, out}, 4)}),
       "[1] (once) 1 bar: Fade in + Fade in → [2] (once) 1 bar: Fade out + Fade out"},
      {"a single step has no header", Program({Step({in}, 4)}), "Fade in"},
      {"step length from the longest action, else a bar",
       Program({Step({{.kind = K::Zoom, .durationBeats = 6}, zoom}), Step({zoom})}),
       "[1] 6 beats: Zoom in + Zoom in → [2] 1 bar: Zoom in"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeProgram(c.program, Language::English, 480), c.en) << c.what;
}

// Sixteen two-bar steps of three actions each, long enough in every language to pass 480 bytes.
MotionProgram LongProgram() {
  MotionProgram p;
  for (int i = 0; i < 16; ++i)
    p.steps.push_back(Step({{.kind = K::Sway, .strength = 0.3f, .build = 1},
                            {.kind = K::Tint, .color = {1, 0.12f, 0.1f}, .hasColor = true},
                            {.kind = K::Kaleido}},
                           8.0f));
  return p;
}

TEST(DescribeProgram, LongTextCutAt480BytesOnWholeCharacters) {
  const MotionProgram p = LongProgram();
  for (Language language : {Language::Vietnamese, Language::English, Language::VietnamesePlain}) {
    const std::string full = DescribeProgram(p, language, kNoLimit);
    ASSERT_GT(full.size(), 480u);
    const std::string cut = DescribeProgram(p, language, 480);
    EXPECT_LE(cut.size(), 480u);
    EXPECT_GE(cut.size(), 480u - 3);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // Everything before the "..." must be a prefix of the uncut text.
    EXPECT_EQ(full.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
    EXPECT_TRUE(testing::IsStrictUtf8(cut));
  }
}

// The plain text is stripped first and then cut, so it uses the whole 480 bytes.
TEST(DescribeProgram, PlainTextStrippedBeforeTheCut) {
  const MotionProgram p = LongProgram();
  // Stripping first means the cut works on the plain text's own bytes, and here it fills the limit
  // exactly: 477 kept bytes plus "...".
  const std::string plain = DescribeProgram(p, Language::VietnamesePlain, 480);
  EXPECT_EQ(plain.size(), 480u);
  EXPECT_EQ(plain, CutWithEllipsis(StripDiacritics(DescribeProgram(p, Language::Vietnamese, kNoLimit)), 480));
}

}  // namespace
}  // namespace quelvo
