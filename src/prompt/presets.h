#pragma once

#include <span>
#include <string_view>

namespace quelvo {

// One preset: the name shown in the "Preset" option list and the prompt it loads.
struct PresetEntry {
  std::string_view name;
  std::string_view prompt;
};

// The 30 presets in option order (option value i loads Presets()[i - 1]). Constant data, the
// same for every instance.
std::span<const PresetEntry> Presets();

}  // namespace quelvo
