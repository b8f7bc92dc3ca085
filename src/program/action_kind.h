#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quelvo {

// What an action does. The numeric value is the position in the list and indexes every
// per-kind table, whose rows are keyed by kind and checked against the list when compiled; the
// names are the act: values of the lexicon.
enum class ActionKind : std::uint8_t {
  Zoom,
  Pan,
  Scroll,
  Rotate,
  Spin,
  Sway,
  Shake,
  Drift,
  Bounce,
  Tilt,
  Orbit,
  Flip,
  Cardspin,
  Parallax,
  Dolly,
  Squash,
  Breathe,
  Wave,
  Ripple,
  Swirl,
  Bulge,
  Wobble,
  Heat,
  Kaleido,
  Mirror,
  Tile,
  Tunnel,
  Rgb,
  Glitch,
  Pixel,
  Zoomblur,
  Blur,
  Glow,
  Vhs,
  Scan,
  Flash,
  Strobe,
  Blackout,
  Invert,
  Hue,
  Gray,
  Sat,
  Contrast,
  Bright,
  Tint,
  Snow,
  Rain,
  Sparkle,
  Leak,
  Sweep,
  Vignette,
  Grain,
  Letterbox,
  Fadein,
  Fadeout,
  Stutter,
  Hold,
  // Not a kind: one past the last, so that the count follows the list. New kinds go above.
  EndOfKinds,
};

inline constexpr int kActionKindCount = static_cast<int>(ActionKind::EndOfKinds);

constexpr int KindIndex(ActionKind kind) { return static_cast<int>(kind); }

// The act: name of a kind ("zoom", "cardspin"); "" for a value outside the list.
std::string_view ActionKindName(ActionKind kind);

// The kind with that act: name, or nothing. (The tag reader maps an unknown name to zoom.)
std::optional<ActionKind> ActionKindFromName(std::string_view name);

}  // namespace quelvo
