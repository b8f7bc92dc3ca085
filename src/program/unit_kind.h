#pragma once
#include <cstdint>

namespace quelvo {

// The unit a number was typed with. Shared by number tokens, tag sets, prompt items and an
// action's amount; an action keeps only None, Factor, Percent, Degrees or Turns.
enum class UnitKind : std::uint8_t {
  None = 0,
  Factor = 1,
  Percent = 2,
  Degrees = 3,
  Turns = 4,
  Count = 5,
  Beats = 6,
  Seconds = 7,
};

}  // namespace quelvo
