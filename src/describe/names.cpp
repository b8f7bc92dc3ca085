#include "describe/names.h"

#include <algorithm>
#include <iterator>

namespace quelvo {
namespace {

using D = DetailStyle;

constexpr KindWords kKindWords[] = {
    {{"Zoom", "Zoom"}, {}, D::Zoom, false, false},
    {{"Lia", "Pan"}, {}, D::Pan, false, false},
    {{"Cuộn", "Scroll"}, {}, D::Scroll, true, false},
    {{"Xoay", "Rotate"}, {}, D::Turn, true, false},
    {{"Xoay tròn", "Spin"}, {}, D::Turn, true, false},
    {{"Lắc lư", "Sway"}, {}, D::Turn, false, false},
    {{"Rung", "Shake"}, {}, D::None, false, false},
    {{"Trôi", "Drift"}, {}, D::None, false, false},
    {{"Nảy", "Bounce"}, {}, D::None, false, true},
    {{"Nghiêng 3D", "3D tilt"}, {}, D::AxisAngle, false, false},
    {{"Quay quanh 3D", "3D orbit"}, {}, D::None, false, false},
    {{"Lật", "Flip"}, {}, D::AxisAngle, false, false},
    {{"Xoay 3D", "3D spin"}, {}, D::AxisAngle, true, false},
    {{"3D chiều sâu", "3D depth"}, {}, D::None, false, false},
    {{"Dolly zoom", "Dolly zoom"}, {}, D::None, false, false},
    {{"Co giãn", "Squash"}, {}, D::None, false, true},
    {{"Thở", "Breathe"}, {}, D::None, false, false},
    {{"Sóng", "Wave"}, {}, D::WaveAxis, false, false},
    {{"Gợn nước", "Ripple"}, {}, D::None, false, false},
    {{"Xoáy", "Swirl"}, {}, D::None, false, false},
    {{"Phình", "Bulge"}, {"Bóp", "Pinch"}, D::None, false, false},
    {{"Méo lỏng", "Wobble"}, {}, D::None, false, false},
    {{"Sóng nhiệt", "Heat haze"}, {}, D::None, false, false},
    {{"Kính vạn hoa", "Kaleidoscope"}, {}, D::Slices, false, false},
    {{"Gương", "Mirror"}, {}, D::MirrorAxis, false, false},
    {{"Lưới", "Grid"}, {}, D::Grid, false, false},
    {{"Đường hầm", "Tunnel"}, {}, D::None, false, false},
    {{"Tách màu RGB", "RGB split"}, {}, D::None, false, false},
    {{"Glitch", "Glitch"}, {}, D::None, false, false},
    {{"Vỡ pixel", "Pixelate"}, {}, D::None, false, false},
    {{"Zoom blur", "Zoom blur"}, {}, D::None, false, false},
    {{"Mờ", "Blur"}, {"Lấy nét", "Focus pull"}, D::None, false, false},
    {{"Phát sáng", "Glow"}, {}, D::None, false, false},
    {{"VHS", "VHS"}, {}, D::None, false, false},
    {{"Đường quét", "Scanlines"}, {}, D::None, false, false},
    {{"Chớp", "Flash"}, {}, D::None, false, true},
    {{"Strobe", "Strobe"}, {}, D::None, false, false},
    {{"Chớp đen", "Blackout"}, {}, D::None, false, true},
    {{"Âm bản", "Invert"}, {}, D::None, false, false},
    {{"Đổi màu", "Hue cycle"}, {}, D::HueAngle, true, false},
    {{"Đen trắng", "B&W"}, {}, D::None, false, false},
    {{"Độ đậm màu", "Saturation"}, {"Nhạt màu", "Desaturate"}, D::None, false, false},
    {{"Tương phản", "Contrast"}, {}, D::None, false, false},
    {{"Sáng", "Brightness"}, {"Tối", "Darken"}, D::None, false, false},
    {{"Phủ màu", "Tint"}, {}, D::None, false, false},
    {{"Tuyết", "Snow"}, {}, D::None, false, false},
    {{"Mưa", "Rain"}, {}, D::None, false, false},
    {{"Lấp lánh", "Sparkles"}, {}, D::None, false, false},
    {{"Light leak", "Light leak"}, {}, D::None, false, false},
    {{"Quét sáng", "Light sweep"}, {}, D::None, false, false},
    {{"Viền tối", "Vignette"}, {}, D::None, false, false},
    {{"Hạt phim", "Film grain"}, {}, D::None, false, false},
    {{"Letterbox", "Letterbox"}, {}, D::None, false, false},
    {{"Hiện dần", "Fade in"}, {}, D::None, false, false},
    {{"Tắt dần", "Fade out"}, {}, D::None, false, false},
    {{"Giật cục", "Stutter"}, {}, D::None, false, false},
    {{"Đứng yên", "Hold"}, {}, D::None, false, false},
};
static_assert(std::size(kKindWords) == kActionKindCount, "one wording per action kind, in kind order");

struct NamedColour {
  TextPair name;
  float r, g, b;
};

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
constexpr float kNamedDistance = 0.005f;
constexpr float kBlendDistance = 0.01f;

constexpr TextPair kRefusalWords[] = {
    {"phát ngược clip", "playing the clip backwards"}, {"hiện chữ hay logo", "showing text or logos"},
    {"theo giọng hát", "following the vocals"},        {"đổi clip", "switching clips"},
    {"chỉnh âm thanh", "changing the sound"},
};
static_assert(std::size(kRefusalWords) == kRefusalCount, "one wording per refusal, in refusal order");

float Distance(const NamedColour& colour, float r, float g, float b) {
  const float dr = r - colour.r, dg = g - colour.g, db = b - colour.b;
  return dr * dr + dg * dg + db * db;
}

constexpr TextPair kEdgeNames[] = {
    {"tự động", "auto"}, {"lấp đầy", "fill"}, {"gương", "mirror"}, {"lặp", "repeat"}, {"trong suốt", "transparent"},
};

}  // namespace

const KindWords& WordsForKind(ActionKind kind) {
  // Kinds past the table do not come from the parser; they read as zoom, as an unknown act: does.
  const int index = KindIndex(kind);
  return kKindWords[index < kActionKindCount ? index : 0];
}

TextPair NearestColourName(float r, float g, float b) {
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
  float best = kBlendDistance;
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    for (std::size_t j = i + 1; j < std::size(kColours); ++j) {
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
  if (!blended || named || !first) return std::string(nearest.Pick(vietnamese));
  return std::string(first->name.Pick(vietnamese)) + "-" + std::string(second->name.Pick(vietnamese));
}

TextPair RefusalWords(Refusal refusal) {
  const auto index = static_cast<std::size_t>(refusal);
  return index < std::size(kRefusalWords) ? kRefusalWords[index] : kRefusalWords[0];
}

TextPair EdgeName(int edgeMode) {
  if (edgeMode < 0 || edgeMode >= static_cast<int>(std::size(kEdgeNames))) return {};
  return kEdgeNames[edgeMode];
}

}  // namespace quelvo
