/*
 * Table-driven checks of the one-line English and Vietnamese text for a single MotionAction: the
 * kind's name, its details (amount, direction, centre, count, colour), its timing and its manner
 * words. Each case builds its action with designated initializers, so every field a case leaves
 * out keeps MotionAction's default, and the expected text shows how those defaults read.
 */
#include <gtest/gtest.h>

#include "describe/describe_action.h"

namespace quelvo {
namespace {

using K = ActionKind;

// One case holds a label for failure messages, the action, whether the action sits in a multi-step
// program, and the expected English and Vietnamese texts.
struct ActionCase {
  const char* what;
  // Strength and speed choose the manner words. In these cases, strength 0.3 reads very subtle,
  // 1.7 strong and 2.5 extreme, and speed 0.5 reads slow, 2 fast and 4 very fast. Strength 0.8 and
  // speed 1.3 add no word, so the thresholds are exclusive.
  MotionAction action;
  // Passed to DescribeAction as its third argument. Inside a sequence, an action's own length is
  // left out of its text.
  bool multiStep;
  const char* en;
  const char* vi;
};

// The cases pin down these numbers. With sync, speed 2 turns "every beat" into "every half beat".
// An own length of 16 beats at speed 0.5 reads as 8 bars, so the length is divided by the speed
// and 4 beats make a bar. A spin of 2 turns over 8 beats reads as one turn per bar. A tile count
// of 9 gives 3×3, while 5, not a square, gives 5×5. A centre at (-0.38, 0.38) reads up-left.
const ActionCase kCases[] = {
    {"beat zoom", {.kind = K::Zoom, .strength = 1.7f, .sign = 1, .sync = true}, false,
     "Zoom in · on every beat (strong)", "Zoom vào · theo nhịp (mạnh)"},
    {"beat zoom twice as fast",
     {.kind = K::Zoom, .strength = 1.7f, .speed = 2.0f, .sign = 1, .sync = true}, false,
     "Zoom in · every half beat (strong, fast)", "Zoom vào · mỗi nửa nhịp (mạnh, nhanh)"},
    {"zoom out by a factor towards a corner",
     {.kind = K::Zoom, .amount = 2.0f, .amountUnit = UnitKind::Factor, .sign = -1,
      .hasCenter = true, .centerX = -0.38f, .centerY = 0.38f},
     false, "Zoom out ×2 (up-left)", "Zoom ra ×2 (lên-trái)"},
    {"zoom percent on the centre",
     {.kind = K::Zoom, .amount = 150.0f, .amountUnit = UnitKind::Percent, .hasCenter = true},
     false, "Zoom in 150% (centre)", "Zoom vào 150% (tâm)"},
    {"zoom on beats 2 and 4", {.kind = K::Zoom, .mask = 0x1010, .sync = true}, false,
     "Zoom in · beats 2 & 4", "Zoom vào · nhịp 2 & 4"},
    {"zoom back and forth with a cycle",
     {.kind = K::Zoom, .syncBeats = 4.0f, .pingPong = true}, false,
     "Zoom in · cycle 1 bar, back & forth", "Zoom vào · chu kỳ 1 ô nhịp, qua lại"},
    {"slow zoom over its own length in a single step",
     {.kind = K::Zoom, .speed = 0.5f, .durationBeats = 16.0f}, false,
     "Zoom in · over 8 bars (slow)", "Zoom vào · trong 8 ô nhịp (chậm)"},
    {"own length is not read inside a sequence", {.kind = K::Zoom, .durationBeats = 16.0f},
     true, "Zoom in", "Zoom vào"},
    {"pan without direction, percent",
     {.kind = K::Pan, .amount = 20.0f, .amountUnit = UnitKind::Percent}, false, "Pan right 20%",
     "Lia sang phải 20%"},
    {"pan up", {.kind = K::Pan, .dirY = 1.0f}, false, "Pan up", "Lia lên"},
    {"scroll default left", {.kind = K::Scroll}, false, "Scroll left", "Cuộn sang trái"},
    {"rotate by degrees", {.kind = K::Rotate, .amount = 45.0f, .amountUnit = UnitKind::Degrees},
     false, "Rotate 45°", "Xoay 45°"},
    {"spin CCW: the cycle is one turn, the turn count is dropped",
     {.kind = K::Spin, .mode = ActionMode::Lfo, .amount = 2.0f, .amountUnit = UnitKind::Turns,
      .syncBeats = 8.0f, .sign = 1},
     false, "Spin CCW · 1 cycle / 1 bar", "Xoay tròn ngược chiều kim · 1 vòng / 1 ô nhịp"},
    {"spin by turns without a cycle keeps the turn count",
     {.kind = K::Spin, .amount = 2.0f, .amountUnit = UnitKind::Turns, .sign = -1}, false,
     "Spin 2 turn", "Xoay tròn 2 vòng"},
    {"sway with a two-bar cycle", {.kind = K::Sway, .syncBeats = 8.0f}, false,
     "Sway · cycle 2 bars", "Lắc lư · chu kỳ 2 ô nhịp"},
    {"sway back and forth", {.kind = K::Sway, .pingPong = true}, false, "Sway · back & forth",
     "Lắc lư · qua lại"},
    {"hue cycle reads as turns", {.kind = K::Hue, .syncBeats = 16.0f}, false,
     "Hue cycle · 1 cycle / 4 bars", "Đổi màu · 1 vòng / 4 ô nhịp"},
    {"hue by degrees", {.kind = K::Hue, .amount = 90.0f, .amountUnit = UnitKind::Degrees}, false,
     "Hue cycle 90°", "Đổi màu 90°"},
    {"vertical tilt by degrees",
     {.kind = K::Tilt, .amount = 30.0f, .amountUnit = UnitKind::Degrees, .axis = kAxisVertical},
     false, "3D tilt vertical 30°", "Nghiêng 3D dọc 30°"},
    {"vertical wave", {.kind = K::Wave, .axis = kAxisVertical}, false, "Wave vertical",
     "Sóng dọc"},
    {"kaleidoscope default slices", {.kind = K::Kaleido}, false, "Kaleidoscope 6 slices",
     "Kính vạn hoa 6 cánh"},
    {"kaleidoscope eight slices", {.kind = K::Kaleido, .count = 8}, false,
     "Kaleidoscope 8 slices", "Kính vạn hoa 8 cánh"},
    {"mirror quad", {.kind = K::Mirror, .axis = kAxisOther}, false, "Mirror quad",
     "Gương 4 chiều"},
    {"mirror default", {.kind = K::Mirror}, false, "Mirror horizontal", "Gương ngang"},
    {"grid of nine cells", {.kind = K::Tile, .count = 9}, false, "Grid 3×3", "Lưới 3×3"},
    {"grid default", {.kind = K::Tile}, false, "Grid 2×2", "Lưới 2×2"},
    {"grid count not a square", {.kind = K::Tile, .count = 5}, false, "Grid 5×5", "Lưới 5×5"},
    {"red tint", {.kind = K::Tint, .color = {0.95f, 0.1f, 0.12f}, .hasColor = true}, false,
     "Tint red", "Phủ màu đỏ"},
    {"grey tint names the nearest colour",
     {.kind = K::Tint, .color = {0.5f, 0.5f, 0.5f}, .hasColor = true}, false, "Tint brown",
     "Phủ màu nâu"},
    {"pinch", {.kind = K::Bulge, .sign = -1}, false, "Pinch", "Bóp"},
    {"focus pull", {.kind = K::Blur, .sign = -1}, false, "Focus pull", "Lấy nét"},
    {"desaturate", {.kind = K::Sat, .sign = -1}, false, "Desaturate", "Nhạt màu"},
    {"darken", {.kind = K::Bright, .sign = -1}, false, "Darken", "Tối"},
    {"strobe default interval", {.kind = K::Strobe}, false, "Strobe · every half beat",
     "Strobe · mỗi nửa nhịp"},
    {"bounce follows the beat without a sync word", {.kind = K::Bounce}, false,
     "Bounce · on every beat", "Nảy · theo nhịp"},
    {"flash every two bars", {.kind = K::Flash, .syncBeats = 8.0f, .pingPong = true}, false,
     "Flash · every 2 bars", "Chớp · mỗi 2 ô nhịp"},
    {"shake every few seconds", {.kind = K::Shake, .syncSeconds = 3.0f}, false,
     "Shake · every 3s", "Rung · mỗi 3s"},
    {"drift with a period", {.kind = K::Drift, .syncBeats = 6.0f}, false, "Drift · every 6 beats",
     "Trôi · chu kỳ 6 nhịp"},
    {"every manner word",
     {.kind = K::Shake, .strength = 0.3f, .speed = 0.5f, .build = 1, .random = true}, false,
     "Shake (very subtle, slow, building, random)", "Rung (rất nhẹ, chậm, tăng dần, ngẫu nhiên)"},
    {"the other ends of the manner words",
     {.kind = K::Glow, .strength = 2.5f, .speed = 4.0f, .build = -1}, false,
     "Glow (extreme, very fast, dying down)", "Phát sáng (cực mạnh, rất nhanh, giảm dần)"},
    {"manner thresholds are exclusive", {.kind = K::Glow, .strength = 0.8f, .speed = 1.3f},
     false, "Glow", "Phát sáng"},
};

// The second argument is false for English and true for Vietnamese. Cases that set only the kind
// show the defaults: Pan goes right, Scroll goes left, Kaleidoscope has 6 slices, Mirror is
// horizontal, Grid is 2×2, Strobe fires every half beat and Bounce follows the beat.
TEST(DescribeAction, KindDetailsTimingAndManner) {
  for (const auto& c : kCases) {
    EXPECT_EQ(DescribeAction(c.action, false, c.multiStep), c.en) << c.what;
    EXPECT_EQ(DescribeAction(c.action, true, c.multiStep), c.vi) << c.what;
  }
}

}  // namespace
}  // namespace quelvo
