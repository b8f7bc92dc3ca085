/*
 * Converts action modes and shapes to and from their printed names through two name tables,
 * indexed by each enum's numeric value.
 */
#include "program/action_mode.h"

#include <array>

#include "program/name_table.h"

namespace quelvo {
namespace {

// The order must follow the ActionMode values, because a name's position is cast straight to the
// enum. For example, "ramp" at position 2 maps to Ramp = 2.
constexpr std::array<std::string_view, kActionModeCount> kModeNames = {"auto", "static", "ramp",  "lfo", "trig",
                                                                       "alt",  "step",   "noise", "cont"};

constexpr std::array<std::string_view, kShapeCount> kShapeNames = {
    "default", "sine", "tri", "square", "saw", "punch", "smooth", "bounce", "elastic", "linear", "easein", "easeout"};

}  // namespace

std::string_view ActionModeName(ActionMode mode) { return NameAt(kModeNames, static_cast<int>(mode)); }

std::optional<ActionMode> ActionModeFromName(std::string_view name) {
  // An unknown name gives nothing rather than Auto.
  if (auto i = IndexOfName(kModeNames, name)) return static_cast<ActionMode>(*i);
  return std::nullopt;
}

std::string_view ShapeName(Shape shape) { return NameAt(kShapeNames, static_cast<int>(shape)); }

std::optional<Shape> ShapeFromName(std::string_view name) {
  if (auto i = IndexOfName(kShapeNames, name)) return static_cast<Shape>(*i);
  return std::nullopt;
}

}  // namespace quelvo
