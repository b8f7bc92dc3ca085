/*
 * Compares the read-back that DescribeProgram makes from parsed prompts against texts worked out
 * by hand, in Vietnamese, English and plain Vietnamese, and then checks every preset in all three.
 * The plain form is the Vietnamese with accents dropped and symbols turned into ASCII: the arrow
 * becomes ->, the middle dot and dashes become -, curly quotes become straight quotes and the
 * ellipsis becomes three dots.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../strict_utf8.h"
#include "describe/describe_program.h"
#include "prompt/parse_prompt.h"
#include "prompt/presets.h"

namespace quelvo {
namespace {

// Read-backs of typed prompts, worked out by hand from what each prompt means.
TEST(DescribeProgram, ReadBackOfTypedPrompts) {
  // Several steps read as "[n] length: actions" joined by an arrow, while a single step drops both
  // the prefix and the length. Several actions in a step are joined by +. A timing follows a
  // middle dot, strength or build goes in parentheses, and removed kinds and edges follow a bar.
  const struct {
    const char* prompt;
    const char* vi;
    const char* en;
    const char* plain;
  } cases[] = {
      {"zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp", "[1] 2 ô nhịp: Zoom vào → [2] 2 ô nhịp: Zoom ra",
       "[1] 2 bars: Zoom in → [2] 2 bars: Zoom out", "[1] 2 o nhip: Zoom vao -> [2] 2 o nhip: Zoom ra"},
      {"lắc lư mỗi 2 ô nhịp", "Lắc lư · chu kỳ 2 ô nhịp", "Sway · cycle 2 bars", "Lac lu - chu ky 2 o nhip"},
      {"zoom đập theo nhịp", "Zoom vào · theo nhịp", "Zoom in · on every beat", "Zoom vao - theo nhip"},
      {"chớp trắng nhẹ nhịp 1", "Chớp trắng · nhịp 1 mỗi ô (nhẹ)", "Flash white · beat 1 of each bar (subtle)",
       "Chop trang - nhip 1 moi o (nhe)"},
      {"zoom vào 4 ô nhịp tăng dần, rung tăng dần rồi zoom đập rất mạnh theo nhịp 4 ô nhịp",
       "[1] 4 ô nhịp: Zoom vào (tăng dần) + Rung (tăng dần) → [2] 4 ô nhịp: Zoom vào · theo "
       "nhịp (cực mạnh)",
       "[1] 4 bars: Zoom in (building) + Shake (building) → [2] 4 bars: Zoom in · on every beat "
       "(extreme)",
       "[1] 4 o nhip: Zoom vao (tang dan) + Rung (tang dan) -> [2] 4 o nhip: Zoom vao - theo "
       "nhip (cuc manh)"},
      {"hello world", "Chưa hiểu: “hello”, “world” — thử: zoom theo nhịp, lắc lư, xoay chậm…",
       "Not understood: “hello”, “world” — try: zoom on beat, sway, slow spin…",
       "Chua hieu: \"hello\", \"world\" - thu: zoom theo nhip, lac lu, xoay cham..."},
      {"không zoom", "Chưa có chuyển động — gõ mô tả, ví dụ: zoom đập theo nhịp, lắc lư nhẹ",
       "No motion yet — type e.g. pulse zoom on beat, gentle sway",
       "Chua co chuyen dong - go mo ta, vi du: zoom dap theo nhip, lac lu nhe"},
      {"nhẹ", "Trôi (nhẹ)", "Drift (subtle)", "Troi (nhe)"},
      {"zoom nhẹ theo nhịp, trôi nhẹ", "Zoom vào · theo nhịp (nhẹ) + Trôi (nhẹ)",
       "Zoom in · on every beat (subtle) + Drift (subtle)", "Zoom vao - theo nhip (nhe) + Troi (nhe)"},
      // The cycle is one turn (16 beats / 0.5 speed / 2 turns), so the turn count is left out.
      {"xoay chậm 2 vòng mỗi 4 ô nhịp", "Xoay · 1 vòng / 4 ô nhịp (chậm)", "Rotate · 1 cycle / 4 bars (slow)",
       "Xoay - 1 vong / 4 o nhip (cham)"},
      {"không zoom, rung, viền gương", "Rung | bỏ: Zoom | viền: gương", "Shake | removed: Zoom | edges: mirror",
       "Rung | bo: Zoom | vien: guong"},
      {"theo nhịp", "Zoom vào · theo nhịp", "Zoom in · on every beat", "Zoom vao - theo nhip"},
  };
  // Each case is parsed once and read at a 480-byte limit, well above these texts, so no cut
  // happens here. The cases show that a bare strength word reads as a subtle drift, a bare timing
  // reads as zoom on every beat, and a prompt whose only action is removed reads as the no-motion
  // hint.
  for (const auto& c : cases) {
    const MotionProgram program = ParsePrompt(c.prompt);
    EXPECT_EQ(DescribeProgram(program, Language::Vietnamese, 480), c.vi) << c.prompt;
    EXPECT_EQ(DescribeProgram(program, Language::English, 480), c.en) << c.prompt;
    EXPECT_EQ(DescribeProgram(program, Language::VietnamesePlain, 480), c.plain) << c.prompt;
  }
}

// Every preset reads back within the limit in whole characters, and its plain text is all
// ASCII with no '?': every character the read-back writes has a plain replacement.
TEST(DescribeProgram, PresetsReadBackCleanlyInEveryLanguage) {
  // Every preset must read back non-empty, within 480 bytes, and as strict UTF-8 in all three
  // languages.
  for (const PresetEntry& preset : Presets()) {
    const std::string_view prompt = preset.prompt;
    const MotionProgram program = ParsePrompt(prompt);
    for (Language language : {Language::Vietnamese, Language::English, Language::VietnamesePlain}) {
      const std::string text = DescribeProgram(program, language, 480);
      EXPECT_FALSE(text.empty()) << prompt;
      EXPECT_LE(text.size(), 480u) << prompt;
      EXPECT_TRUE(testing::IsStrictUtf8(text)) << prompt << ": " << text;
      // StripDiacritics turns any character it has no replacement for into '?'. An all-ASCII plain
      // text with no '?' therefore shows that the read-back wrote only characters the stripper
      // knows.
      if (language == Language::VietnamesePlain) {
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; })) << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << prompt << ": " << text;
      }
    }
  }
}

}  // namespace
}  // namespace quelvo
