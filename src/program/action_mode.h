#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quelvo {

// How an action runs over time. A parsed action holds Auto unless the prompt forced a mode;
// Auto is resolved by DefaultMode at every evaluation.
enum class ActionMode : std::uint8_t {
  Auto = 0,
  Static = 1,
  Ramp = 2,
  Lfo = 3,
  Trig = 4,
  Alt = 5,
  Step = 6,
  Noise = 7,
  Cont = 8,
};
inline constexpr int kActionModeCount = 9;

// Envelope shape. Sine and Bounce exist only inside the engine; the prompt never asks for them.
enum class Shape : std::uint8_t {
  Default = 0,
  Sine = 1,
  Tri = 2,
  Square = 3,
  Saw = 4,
  Punch = 5,
  Smooth = 6,
  Bounce = 7,
  Elastic = 8,
  Linear = 9,
  EaseIn = 10,
  EaseOut = 11,
};
inline constexpr int kShapeCount = 12;

// Names as the system prints them: "auto", "static", "ramp", "lfo", "trig", ...
std::string_view ActionModeName(ActionMode mode);
std::optional<ActionMode> ActionModeFromName(std::string_view name);

// "default", "sine", "tri", "square", "saw", "punch", "smooth", "bounce", "elastic", "linear",
// "easein", "easeout".
std::string_view ShapeName(Shape shape);
std::optional<Shape> ShapeFromName(std::string_view name);

}  // namespace quelvo
