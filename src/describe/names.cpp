/*
 * Holds the fixed wording tables the read-back draws on, each in Vietnamese and English: per
 * action kind, per named colour, per refusal and per edge choice. WordsForKind, RefusalWords and
 * EdgeName index their tables by position, so static_asserts check each table's size or key order
 * against its enum. NearestColourName picks the closest named colour by squared RGB distance.
 * ColourName uses that name unless a blended colour sits near the midpoint of two named colours
 * and near none of the colours themselves, in which case it reads "first-second".
 */
#include "describe/names.h"

#include <algorithm>
#include <iterator>

#include "program/motion_program.h"
#include "program/name_table.h"

namespace quelvo {
namespace {

using D = DetailStyle;
using K = ActionKind;

// One row per ActionKind, in enum order. Each row holds the kind, its name, an optional name used
// for a negative sign, the detail style and two flags; some rows also have a count unit and the
// largest count shown.
constexpr KindWords kKindWords[] = {
    {K::Zoom, {"Zoom", "Zoom"}, {}, D::Zoom, false, false},
    {K::Pan, {"Lia", "Pan"}, {}, D::Pan, false, false},
    {K::Scroll, {"Cuộn", "Scroll"}, {}, D::Scroll, true, false},
    {K::Rotate, {"Xoay", "Rotate"}, {}, D::Turn, true, false},
    {K::Spin, {"Xoay tròn", "Spin"}, {}, D::Turn, true, false},
    {K::Sway, {"Lắc lư", "Sway"}, {}, D::Turn, false, false},
    {K::Shake, {"Rung", "Shake"}, {}, D::Axis, false, false},
    {K::Drift, {"Trôi", "Drift"}, {}, D::Way, false, false},
    {K::Bounce, {"Nảy", "Bounce"}, {}, D::Way, false, true},
    {K::Tilt, {"Nghiêng 3D", "3D tilt"}, {}, D::AxisAngle, false, false},
    {K::Orbit, {"Quay quanh 3D", "3D orbit"}, {}, D::None, false, false},
    {K::Flip, {"Lật", "Flip"}, {}, D::AxisAngle, false, false},
    {K::Cardspin, {"Xoay 3D", "3D spin"}, {}, D::AxisAngle, true, false},
    {K::Parallax, {"3D chiều sâu", "3D depth"}, {}, D::None, false, false},
    {K::Dolly, {"Dolly zoom", "Dolly zoom"}, {}, D::None, false, false},
    {K::Squash, {"Co giãn", "Squash"}, {}, D::None, false, true},
    {K::Breathe, {"Thở", "Breathe"}, {}, D::None, false, false},
    {K::Wave, {"Sóng", "Wave"}, {}, D::WaveAxis, false, false, {"ngọn", "waves"}, 64},
    {K::Ripple, {"Gợn nước", "Ripple"}, {}, D::None, false, false, {"vòng", "rings"}, 48},
    {K::Swirl, {"Xoáy", "Swirl"}, {}, D::Turn, false, false},
    {K::Bulge, {"Phình", "Bulge"}, {"Bóp", "Pinch"}, D::None, false, false},
    {K::Wobble, {"Méo lỏng", "Wobble"}, {}, D::None, false, false},
    {K::Heat, {"Sóng nhiệt", "Heat haze"}, {}, D::None, false, false},
    {K::Kaleido, {"Kính vạn hoa", "Kaleidoscope"}, {}, D::Slices, false, false},
    {K::Mirror, {"Gương", "Mirror"}, {}, D::MirrorAxis, false, false},
    {K::Tile, {"Lưới", "Grid"}, {}, D::Grid, false, false},
    {K::Tunnel, {"Đường hầm", "Tunnel"}, {}, D::Tunnel, false, false, {"mảnh", "segments"}, kMaxSegments},
    {K::Rgb, {"Tách màu RGB", "RGB split"}, {}, D::Axis, false, false},
    {K::Glitch, {"Glitch", "Glitch"}, {}, D::None, false, false},
    {K::Pixel, {"Vỡ pixel", "Pixelate"}, {}, D::None, false, false},
    {K::Zoomblur, {"Zoom blur", "Zoom blur"}, {}, D::None, false, false},
    {K::Blur, {"Mờ", "Blur"}, {"Lấy nét", "Focus pull"}, D::None, false, false},
    {K::Glow, {"Phát sáng", "Glow"}, {}, D::None, false, false},
    {K::Vhs, {"VHS", "VHS"}, {}, D::None, false, false},
    {K::Scan, {"Đường quét", "Scanlines"}, {}, D::None, false, false},
    {K::Flash, {"Chớp", "Flash"}, {}, D::None, false, true},
    {K::Strobe, {"Strobe", "Strobe"}, {}, D::None, false, false},
    {K::Blackout, {"Chớp đen", "Blackout"}, {}, D::None, false, true},
    {K::Invert, {"Âm bản", "Invert"}, {}, D::None, false, false},
    {K::Hue, {"Đổi màu", "Hue cycle"}, {}, D::HueAngle, true, false},
    {K::Gray, {"Đen trắng", "B&W"}, {}, D::None, false, false},
    {K::Sat, {"Độ đậm màu", "Saturation"}, {"Nhạt màu", "Desaturate"}, D::None, false, false},
    {K::Contrast, {"Tương phản", "Contrast"}, {}, D::None, false, false},
    {K::Bright, {"Sáng", "Brightness"}, {"Tối", "Darken"}, D::None, false, false},
    {K::Tint, {"Phủ màu", "Tint"}, {}, D::None, false, false},
    {K::Snow, {"Tuyết", "Snow"}, {}, D::None, false, false},
    {K::Rain, {"Mưa", "Rain"}, {}, D::None, false, false},
    {K::Sparkle, {"Lấp lánh", "Sparkles"}, {}, D::None, false, false},
    {K::Leak, {"Light leak", "Light leak"}, {}, D::None, false, false},
    {K::Sweep, {"Quét sáng", "Light sweep"}, {}, D::Way, false, false},
    {K::Vignette, {"Viền tối", "Vignette"}, {}, D::None, false, false},
    {K::Grain, {"Hạt phim", "Film grain"}, {}, D::None, false, false},
    {K::Letterbox, {"Letterbox", "Letterbox"}, {}, D::None, false, false},
    {K::Fadein, {"Hiện dần", "Fade in"}, {}, D::FadeColour, false, false},
    {K::Fadeout, {"Tắt dần", "Fade out"}, {}, D::FadeColour, false, false},
    {K::Stutter, {"Giật cục", "Stutter"}, {}, D::None, false, false},
    {K::Hold, {"Đứng yên", "Hold"}, {}, D::None, false, false},
};
// KeyedInOrder checks that row i holds kind i for every kind, which is what lets WordsForKind
// index by position.
static_assert(KeyedInOrder(kKindWords, &KindWords::kind, kActionKindCount),
              "one wording per action kind, in kind order");

struct NamedColour {
  TextPair name;
  float r, g, b;
};

// Components run from 0 to 1. Row order matters only for ties and for which colour is named first
// in a blend.
constexpr NamedColour kColours[] = {
    {{"đỏ", "red"}, 1.0f, 0.12f, 0.1f},       {{"xanh dương", "blue"}, 0.15f, 0.4f, 1.0f},
    {{"xanh lá", "green"}, 0.2f, 1.0f, 0.3f}, {{"vàng", "yellow"}, 1.0f, 0.85f, 0.15f},
    {{"tím", "purple"}, 0.65f, 0.25f, 1.0f},  {{"hồng", "pink"}, 1.0f, 0.35f, 0.7f},
    {{"cam", "orange"}, 1.0f, 0.5f, 0.1f},    {{"trắng", "white"}, 1.0f, 1.0f, 1.0f},
    {{"đen", "black"}, 0.0f, 0.0f, 0.0f},     {{"xanh ngọc", "cyan"}, 0.0f, 1.0f, 0.9f},
    {{"nâu", "brown"}, 0.6f, 0.4f, 0.25f},
};

// A blend this near a named colour reads as that colour; otherwise one this near the midpoint of
// two named colours reads as their blend ("blue-purple"). Squared RGB distances.
constexpr float kNamedDistance = 0.01f;
// Both thresholds are squared distances, so 0.01 stands for a straight-line RGB distance of 0.1.
constexpr float kBlendDistance = 0.01f;

constexpr TextPair kRefusalWords[] = {
    {"phát ngược clip", "playing the clip backwards"},
    {"hiện chữ hay logo", "showing text or logos"},
    {"theo giọng hát", "following the vocals"},
    {"đổi clip", "switching clips"},
    {"chỉnh âm thanh", "changing the sound"},
    {"điều khiển đèn hay khói", "controlling the lights"},
    {"nhận ra mặt hay người", "finding faces or people"},
    {"quay hay phát trực tiếp", "recording or streaming"},
    {"dừng hình clip", "freezing the clip on one frame"},
    {"để lại vệt hình cũ", "leaving trails of earlier frames"},
    {"vẽ vật thể 3D", "drawing 3D objects"},
};
static_assert(std::size(kRefusalWords) == kRefusalCount, "one wording per refusal, in refusal order");

// A squared distance with no square root, which is enough for comparing against the squared
// thresholds.
float Distance(const NamedColour& colour, float r, float g, float b) {
  const float dr = r - colour.r, dg = g - colour.g, db = b - colour.b;
  return dr * dr + dg * dg + db * db;
}

struct EdgeWords {
  EdgeChoice choice;
  TextPair name;
};

constexpr EdgeWords kEdgeWords[] = {
    {EdgeChoice::Auto, {"tự động", "auto"}},
    {EdgeChoice::Fill, {"lấp đầy", "fill"}},
    {EdgeChoice::Mirror, {"gương", "mirror"}},
    {EdgeChoice::Repeat, {"lặp", "repeat"}},
    {EdgeChoice::Transparent, {"trong suốt", "transparent"}},
};
static_assert(KeyedInOrder(kEdgeWords, &EdgeWords::choice, kEdgeChoiceCount), "one wording per edge choice");

}  // namespace

const KindWords& WordsForKind(ActionKind kind) {
  // Kinds past the table do not come from the parser; they read as zoom, as an unknown act: does.
  const int index = KindIndex(kind);
  // An index past the table falls back to row 0, the Zoom wording.
  return kKindWords[index < kActionKindCount ? index : 0];
}

TextPair NearestColourName(float r, float g, float b) {
  // The first colour seeds the search, and the strict comparison makes ties keep the earlier
  // colour.
  const NamedColour* best = &kColours[0];
  float bestDistance = 0.0f;
  for (const auto& colour : kColours) {
    const float dr = r - colour.r, dg = g - colour.g, db = b - colour.b;
    const float distance = dr * dr + dg * dg + db * db;
    if (&colour == &kColours[0] || distance < bestDistance) {
      best = &colour;
      bestDistance = distance;
    }
  }
  return best->name;
}

std::string ColourName(float r, float g, float b, bool blended, bool vietnamese) {
  const TextPair nearest = NearestColourName(r, g, b);
  const NamedColour* first = nullptr;
  const NamedColour* second = nullptr;
  // Only midpoints closer than kBlendDistance become candidates, and the closest of those wins.
  float best = kBlendDistance;
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    for (std::size_t j = i + 1; j < std::size(kColours); ++j) {
      // Example: blue (0.15, 0.4, 1.0) and purple (0.65, 0.25, 1.0) meet at (0.4, 0.325, 1.0). A
      // blended colour there is 0.068 from each of them, past kNamedDistance, so it reads
      // "blue-purple".
      const NamedColour mid{{},
                            (kColours[i].r + kColours[j].r) / 2,
                            (kColours[i].g + kColours[j].g) / 2,
                            (kColours[i].b + kColours[j].b) / 2};
      const float distance = Distance(mid, r, g, b);
      if (distance < best) {
        best = distance;
        first = &kColours[i];
        second = &kColours[j];
      }
    }
  }
  const bool named = std::any_of(std::begin(kColours), std::end(kColours), [&](const NamedColour& colour) {
    return Distance(colour, r, g, b) <= kNamedDistance;
  });
  // The nearest name is used when the colour is not a blend, lies within kNamedDistance of a named
  // colour, or is near no midpoint.
  if (!blended || named || !first) return std::string(nearest.Pick(vietnamese));
  return std::string(first->name.Pick(vietnamese)) + "-" + std::string(second->name.Pick(vietnamese));
}

TextPair RefusalWords(Refusal refusal) {
  const auto index = static_cast<std::size_t>(refusal);
  // A refusal outside the table reads as the first wording.
  return index < std::size(kRefusalWords) ? kRefusalWords[index] : kRefusalWords[0];
}

TextPair EdgeName(EdgeChoice edge) {
  const int index = static_cast<int>(edge);
  // A choice outside the table gives an empty pair, which MotionText then skips.
  return index >= 0 && index < kEdgeChoiceCount ? kEdgeWords[index].name : TextPair{};
}

}  // namespace quelvo
