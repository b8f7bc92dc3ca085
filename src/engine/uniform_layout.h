#pragma once
// The uniform block the effect shader reads: 29 vec4 slots U[0..28], an int Flags and an
// int EdgeMode. This header is the one declaration of where every value lives. The packing
// writes through these fields, and the shader's `#define NAME U[i].xyz` macros are generated
// from the same table, so the two sides cannot drift apart.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quelvo {

inline constexpr int kUniformSlotCount = 29;
inline constexpr int kUniformFloatCount = kUniformSlotCount * 4;

// One named value of the block: `count` consecutive components of slot U[slot], starting at
// component `first` (0 = x … 3 = w).
struct UniformField {
  std::string_view name;
  int slot;
  int first;
  int count;

  // Index of component `component` of this field in the block seen as 116 consecutive floats.
  constexpr int FloatIndex(int component = 0) const { return slot * 4 + first + component; }
};

namespace field {
inline constexpr UniformField kRes{"RES", 0, 0, 2};
inline constexpr UniformField kAspect{"ASPECT", 0, 2, 1};
inline constexpr UniformField kTaps{"TAPS", 0, 3, 1};
inline constexpr UniformField kMaxUv{"MAXUV", 1, 0, 2};
inline constexpr UniformField kTc{"TC", 1, 2, 2};
inline constexpr UniformField kInvz{"INVZ", 2, 0, 1};
inline constexpr UniformField kCosr{"COSR", 2, 1, 1};
inline constexpr UniformField kSinr{"SINR", 2, 2, 1};
inline constexpr UniformField kMixAmt{"MIXAMT", 2, 3, 1};
inline constexpr UniformField kPan{"PAN", 3, 0, 2};
inline constexpr UniformField kFocus{"FOCUS", 3, 2, 2};
inline constexpr UniformField kInvs{"INVS", 4, 0, 2};
inline constexpr UniformField kLowLod{"LOWLOD", 4, 2, 1};
inline constexpr UniformField kTiltD{"TILTD", 4, 3, 1};
// The tilted card: its x axis, y axis and normal, and which axis its back face mirrors
// (below 1.5: x, otherwise y).
inline constexpr UniformField kCardX{"CARDX", 5, 0, 3};
inline constexpr UniformField kCardY{"CARDY", 6, 0, 3};
inline constexpr UniformField kCardN{"CARDN", 7, 0, 3};
inline constexpr UniformField kCardFlip{"CARDFLIP", 7, 3, 1};
inline constexpr UniformField kParAmt{"PARAMT", 8, 0, 1};
inline constexpr UniformField kParXy{"PARXY", 8, 1, 2};
inline constexpr UniformField kDolly{"DOLLY", 8, 3, 1};
inline constexpr UniformField kWaveAmp{"WAVEAMP", 9, 0, 2};
inline constexpr UniformField kWaveFreq{"WAVEFREQ", 9, 2, 1};
inline constexpr UniformField kWavePh{"WAVEPH", 9, 3, 1};
inline constexpr UniformField kRipAmp{"RIPAMP", 10, 0, 1};
inline constexpr UniformField kRipFreq{"RIPFREQ", 10, 1, 1};
inline constexpr UniformField kRipPh{"RIPPH", 10, 2, 1};
inline constexpr UniformField kRipRing{"RIPRING", 10, 3, 1};
inline constexpr UniformField kSwirl{"SWIRL", 11, 0, 1};
inline constexpr UniformField kBulge{"BULGE", 11, 1, 1};
inline constexpr UniformField kLowMax{"LOWMAX", 11, 2, 1};
inline constexpr UniformField kEdgeAa{"EDGEAA", 11, 3, 1};
inline constexpr UniformField kWobAmp{"WOBAMP", 12, 0, 1};
inline constexpr UniformField kWobPh{"WOBPH", 12, 1, 1};
inline constexpr UniformField kHeatAmp{"HEATAMP", 12, 2, 1};
inline constexpr UniformField kHeatPh{"HEATPH", 12, 3, 1};
inline constexpr UniformField kKalAmt{"KALAMT", 13, 0, 1};
inline constexpr UniformField kKalSeg{"KALSEG", 13, 1, 1};
inline constexpr UniformField kKalRot{"KALROT", 13, 2, 1};
inline constexpr UniformField kMirAmt{"MIRAMT", 13, 3, 1};
inline constexpr UniformField kMirMode{"MIRMODE", 14, 0, 1};
inline constexpr UniformField kTileN{"TILEN", 14, 1, 1};
inline constexpr UniformField kTileAmt{"TILEAMT", 14, 2, 1};
inline constexpr UniformField kTunAmt{"TUNAMT", 14, 3, 1};
inline constexpr UniformField kTunPh{"TUNPH", 15, 0, 1};
inline constexpr UniformField kScroll{"SCROLL", 15, 1, 2};
inline constexpr UniformField kPixAmt{"PIXAMT", 15, 3, 1};
inline constexpr UniformField kRgbAmt{"RGBAMT", 16, 0, 1};
inline constexpr UniformField kRgbAng{"RGBANG", 16, 1, 1};
inline constexpr UniformField kZBlur{"ZBLUR", 16, 2, 1};
inline constexpr UniformField kBlurAmt{"BLURAMT", 16, 3, 1};
inline constexpr UniformField kGlitch{"GLITCH", 17, 0, 1};
inline constexpr UniformField kGSeed{"GSEED", 17, 1, 1};
inline constexpr UniformField kGlow{"GLOW", 17, 2, 1};
inline constexpr UniformField kTunSeg{"TUNSEG", 17, 3, 1};
inline constexpr UniformField kVhs{"VHS", 18, 0, 1};
inline constexpr UniformField kVSeed{"VSEED", 18, 1, 1};
inline constexpr UniformField kScan{"SCAN", 18, 2, 1};
inline constexpr UniformField kGrain{"GRAIN", 18, 3, 1};
inline constexpr UniformField kBright{"BRIGHT", 19, 0, 1};
inline constexpr UniformField kContrast{"CONTRAST", 19, 1, 1};
inline constexpr UniformField kSat{"SAT", 19, 2, 1};
inline constexpr UniformField kHue{"HUE", 19, 3, 1};
inline constexpr UniformField kInvert{"INVERT", 20, 0, 1};
inline constexpr UniformField kGray{"GRAY", 20, 1, 1};
inline constexpr UniformField kFlash{"FLASH", 20, 2, 1};
inline constexpr UniformField kBlack{"BLACK", 20, 3, 1};
inline constexpr UniformField kFlashCol{"FLASHCOL", 21, 0, 3};
inline constexpr UniformField kTintAmt{"TINTAMT", 21, 3, 1};
inline constexpr UniformField kTintCol{"TINTCOL", 22, 0, 3};
inline constexpr UniformField kAlpha{"ALPHA", 22, 3, 1};
inline constexpr UniformField kSnow{"SNOW", 23, 0, 1};
inline constexpr UniformField kRain{"RAIN", 23, 1, 1};
inline constexpr UniformField kSpark{"SPARK", 23, 2, 1};
inline constexpr UniformField kLeak{"LEAK", 23, 3, 1};
inline constexpr UniformField kSweep{"SWEEP", 24, 0, 1};
inline constexpr UniformField kVign{"VIGN", 24, 1, 1};
inline constexpr UniformField kLBox{"LBOX", 24, 2, 1};
inline constexpr UniformField kGSeed2{"GSEED2", 24, 3, 1};
inline constexpr UniformField kSnowOff{"SNOWOFF", 25, 0, 1};
inline constexpr UniformField kRainOff{"RAINOFF", 25, 1, 1};
inline constexpr UniformField kSparkPh{"SPARKPH", 25, 2, 1};
inline constexpr UniformField kSweepPos{"SWEEPPOS", 25, 3, 1};
inline constexpr UniformField kLeakPh{"LEAKPH", 26, 0, 1};
inline constexpr UniformField kSwayPh{"SWAYPH", 26, 1, 1};
inline constexpr UniformField kTunDark{"TUNDARK", 26, 2, 1};
inline constexpr UniformField kFastQ{"FASTQ", 26, 3, 1};
// The endless zoom: the share of the half-size picture and the texture point both sizes share.
inline constexpr UniformField kEndless{"ENDLESS", 27, 0, 1};
inline constexpr UniformField kEndlessCentre{"ENDC", 27, 1, 2};
// The colour a fade goes to or comes from, and whether it has one (else it fades to transparent).
inline constexpr UniformField kFadeCol{"FADECOL", 28, 0, 3};
inline constexpr UniformField kFadeOn{"FADEON", 28, 3, 1};
}  // namespace field

// Every named field, in slot order. U[5].w, U[6].w and U[27].w are unused and stay 0.
inline constexpr auto kUniformFields = std::to_array<UniformField>({
    field::kRes,      field::kAspect,  field::kTaps,     field::kMaxUv,         field::kTc,
    field::kInvz,     field::kCosr,    field::kSinr,     field::kMixAmt,        field::kPan,
    field::kFocus,    field::kInvs,    field::kLowLod,   field::kTiltD,         field::kCardX,
    field::kCardY,    field::kCardN,   field::kCardFlip, field::kParAmt,        field::kParXy,
    field::kDolly,    field::kWaveAmp, field::kWaveFreq, field::kWavePh,        field::kRipAmp,
    field::kRipFreq,  field::kRipPh,   field::kRipRing,  field::kSwirl,         field::kBulge,
    field::kLowMax,   field::kEdgeAa,  field::kWobAmp,   field::kWobPh,         field::kHeatAmp,
    field::kHeatPh,   field::kKalAmt,  field::kKalSeg,   field::kKalRot,        field::kMirAmt,
    field::kMirMode,  field::kTileN,   field::kTileAmt,  field::kTunAmt,        field::kTunPh,
    field::kScroll,   field::kPixAmt,  field::kRgbAmt,   field::kRgbAng,        field::kZBlur,
    field::kBlurAmt,  field::kGlitch,  field::kGSeed,    field::kGlow,          field::kTunSeg,
    field::kVhs,      field::kVSeed,   field::kScan,     field::kGrain,         field::kBright,
    field::kContrast, field::kSat,     field::kHue,      field::kInvert,        field::kGray,
    field::kFlash,    field::kBlack,   field::kFlashCol, field::kTintAmt,       field::kTintCol,
    field::kAlpha,    field::kSnow,    field::kRain,     field::kSpark,         field::kLeak,
    field::kSweep,    field::kVign,    field::kLBox,     field::kGSeed2,        field::kSnowOff,
    field::kRainOff,  field::kSparkPh, field::kSweepPos, field::kLeakPh,        field::kSwayPh,
    field::kTunDark,  field::kFastQ,   field::kEndless,  field::kEndlessCentre, field::kFadeCol,
    field::kFadeOn,
});

// Every field lies inside the block, and no two fields share a component.
constexpr bool UniformFieldsAreDisjoint() {
  std::array<bool, kUniformFloatCount> used{};
  for (const UniformField& f : kUniformFields) {
    if (f.slot < 0 || f.slot >= kUniformSlotCount || f.first < 0 || f.count < 1 || f.first + f.count > 4) {
      return false;
    }
    for (int c = 0; c < f.count; ++c) {
      if (used[f.FloatIndex(c)]) return false;
      used[f.FloatIndex(c)] = true;
    }
  }
  return true;
}
static_assert(UniformFieldsAreDisjoint());

// Stage switches of the effect shader: a stage runs only when its bit is set in Flags.
enum Flag : std::uint32_t {
  kFlagTilt = 1u << 0,
  kFlagParallax = 1u << 1,
  kFlagWave = 1u << 2,
  kFlagRipple = 1u << 3,
  kFlagSwirl = 1u << 4,
  kFlagBulge = 1u << 5,
  kFlagWobble = 1u << 6,
  kFlagKaleido = 1u << 7,
  kFlagMirror = 1u << 8,
  kFlagTile = 1u << 9,
  kFlagTunnel = 1u << 10,
  kFlagScroll = 1u << 11,
  kFlagPixelate = 1u << 12,
  kFlagGlitch = 1u << 13,
  kFlagVhs = 1u << 14,
  kFlagRgb = 1u << 15,
  kFlagZoomBlur = 1u << 16,
  kFlagBlur = 1u << 17,
  kFlagGlow = 1u << 18,
  kFlagColor = 1u << 19,
  kFlagOverlay = 1u << 20,
  kFlagPost = 1u << 21,
  kFlagMix = 1u << 22,
  kFlagAlpha = 1u << 23,
  kFlagEndless = 1u << 24,
  kFlagMinify = 1u << 25,   // squeezed parts read from the reduced copy's levels
  kFlagBacking = 1u << 26,  // the backing behind a turned card
};

struct FlagName {
  std::string_view name;
  std::uint32_t bit;
};

inline constexpr auto kFlagNames = std::to_array<FlagName>({
    {"F_TILT", kFlagTilt},       {"F_PAR", kFlagParallax},  {"F_WAVE", kFlagWave},    {"F_RIP", kFlagRipple},
    {"F_SWIRL", kFlagSwirl},     {"F_BULGE", kFlagBulge},   {"F_WOB", kFlagWobble},   {"F_KAL", kFlagKaleido},
    {"F_MIR", kFlagMirror},      {"F_TILE", kFlagTile},     {"F_TUN", kFlagTunnel},   {"F_SCROLL", kFlagScroll},
    {"F_PIX", kFlagPixelate},    {"F_GLITCH", kFlagGlitch}, {"F_VHS", kFlagVhs},      {"F_RGB", kFlagRgb},
    {"F_ZBLUR", kFlagZoomBlur},  {"F_BLUR", kFlagBlur},     {"F_GLOW", kFlagGlow},    {"F_COLOR", kFlagColor},
    {"F_OVER", kFlagOverlay},    {"F_POST", kFlagPost},     {"F_MIX", kFlagMix},      {"F_ALPHA", kFlagAlpha},
    {"F_ENDLESS", kFlagEndless}, {"F_MINI", kFlagMinify},   {"F_BACK", kFlagBacking},
});

// What the shader samples outside the picture.
enum class EdgeMode : std::int32_t {
  kClamp = 0,        // clamp to the border
  kMirror = 1,       // mirrored repeat
  kRepeat = 2,       // repeat
  kTransparent = 3,  // transparent black, with optional border anti-aliasing
};

struct EdgeModeName {
  std::string_view name;
  EdgeMode mode;
};

inline constexpr auto kEdgeModeNames = std::to_array<EdgeModeName>({
    {"EDGE_CLAMP", EdgeMode::kClamp},
    {"EDGE_MIRROR", EdgeMode::kMirror},
    {"EDGE_REPEAT", EdgeMode::kRepeat},
    {"EDGE_TRANSPARENT", EdgeMode::kTransparent},
});

// The GLSL lines that give the shader the block's names: `#define U_COUNT 29`, one
// `#define NAME U[i].xy` per field, one `#define F_NAME bit` per flag and one
// `#define EDGE_NAME n` per edge mode. Each line ends with '\n'.
std::string UniformMacroText();

// The source with the macro lines in place of its `// @SLOTS` line (right after `#version`
// when there is no such line). Used for every shader the effect compiles.
std::string WithUniformMacros(std::string_view source);

}  // namespace quelvo
