#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quelvo {

// One frame's answer of the engine: where the camera is, which distortions, colour changes,
// overlays and post effects are active, and the picture's alpha. 90 consecutive floats.
// Zoom and stretch are log2 factors (0 = unchanged); pan, focus and scroll are in picture
// heights (x is scaled by the aspect ratio when packed); angles are radians.
struct FrameState {
  // Camera.
  float zoomLog2 = 0;
  float panX = 0;
  float panY = 0;
  float rotation = 0;
  float tiltX = 0;  // about the horizontal axis (card tilt)
  float tiltY = 0;  // about the vertical axis
  float scaleXLog2 = 0;
  float scaleYLog2 = 0;
  float focusX = 0;
  float focusY = 0;
  float focusWeight = 0;
  float parallaxAmount = 0;
  float parallaxX = 0;
  float parallaxY = 0;
  float dolly = 0;
  // An endless zoom: the share of the picture drawn at half size, crossfading into its place as
  // the full-size picture doubles (0 = none).
  float endlessFade = 0;
  // Distortion and remap.
  float waveAmpX = 0;
  float waveAmpY = 0;
  float waveFreq = 3;  // waves per height
  float wavePhase = 0;
  float rippleAmp = 0;
  float rippleFreq = 22;
  float ripplePhase = 0;
  float rippleRing = -1;  // radius of a travelling ring; negative = continuous waves
  float swirl = 0;
  float bulge = 0;  // negative pinches
  float wobbleAmp = 0;
  float wobblePhase = 0;
  float heatAmp = 0;
  float heatPhase = 0;
  float kaleidoAmount = 0;
  float kaleidoSegments = 6;
  float kaleidoRotation = 0;
  float mirrorAmount = 0;
  float mirrorMode = 0;  // 0 left-right, 1 top-bottom, 2 four-way
  float tileAmount = 0;
  float tileCount = 2;  // tiles per side
  float tunnelAmount = 0;
  float tunnelPhase = 0;     // turns
  float tunnelSegments = 2;  // mirrored copies of the picture around the ring
  float scrollX = 0;
  float scrollY = 0;
  float scrollOn = 0;  // scrolling when above 0.5
  // Image.
  float rgbAmount = 0;
  float rgbAngle = 0;
  float zoomBlur = 0;
  float blurAmount = 0;
  float glow = 0;
  float glitch = 0;
  float glitchSeed = 0;  // whole numbers 0..996
  float pixelAmount = 0;
  float vhs = 0;
  float vhsSeed = 0;
  float scan = 0;
  float bright = 0;
  float contrast = 0;
  float saturation = 0;
  float hue = 0;
  float invert = 0;
  float gray = 0;
  float flash = 0;
  float blackout = 0;
  float flashColorR = 1;
  float flashColorG = 1;
  float flashColorB = 1;
  float tintAmount = 0;
  float tintColorR = 1;  // tint, glow and sparkle colour
  float tintColorG = 1;
  float tintColorB = 1;
  // Overlays and post.
  float snow = 0;
  float rain = 0;
  float sparkle = 0;
  float leak = 0;
  float sweep = 0;
  float vignette = 0;
  float grain = 0;
  float letterbox = 0;
  float snowOffset = 0;
  float rainOffset = 0;
  float sparklePhase = 0;
  float sweepPosition = 0;  // -0.9..0.9 across the frame
  float leakPhase = 0;
  float swayPhase = 0;  // snowflake sway
  float grainSeed = 0;
  float alpha = 1;
  // A fade to or from a colour ("fade out to white"): the colour shows where the picture has
  // faded, when fadeColourOn is above 0.5; otherwise the faded picture turns transparent.
  float fadeColourOn = 0;
  float fadeColourR = 0;
  float fadeColourG = 0;
  float fadeColourB = 0;
  float coverZoomLog2 = 0;  // extra zoom that keeps the picture's edges out of view

  bool operator==(const FrameState&) const = default;
};

inline constexpr int kFrameStateFieldCount = 90;
static_assert(sizeof(FrameState) == kFrameStateFieldCount * sizeof(float));
static_assert(offsetof(FrameState, coverZoomLog2) == 89 * sizeof(float));

// Whether the frame draws the half-size picture of an endless zoom (and so samples beyond the
// picture's edges).
inline bool DrawsEndlessZoom(const FrameState& state) { return state.endlessFade > 0.001f; }

// How Finalize limits a field.
enum class FieldLimit : std::uint8_t {
  None,     // left as is (phases, offsets, seeds)
  Clamp,    // clamped to lo..hi
  Round,    // rounded to the nearest whole number (halves away from zero), then clamped
  WrapPi,   // wrapped to -pi..pi
  WrapMod,  // fmod by hi, without a clamp
};

// One field of the record, in order: its name, where it lives and how it is limited.
struct FrameField {
  std::string_view name;
  float FrameState::*member;
  FieldLimit limit;
  float lo;
  float hi;
};

// The 90 fields in record order.
std::span<const FrameField> FrameStateFields();

// Zeroes every non-finite field, then limits each field to its range (wrapping angles).
void Finalize(FrameState& state);

// The state weight w (clamped to 0..1) of the way from `from` to `to`. Counts, modes and ring
// radii switch at the half-way point; a phase or seed follows whichever side shows its effect.
// Does not finalize.
FrameState Blend(const FrameState& from, const FrameState& to, float weight);

}  // namespace quelvo
