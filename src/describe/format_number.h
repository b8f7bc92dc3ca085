#pragma once

#include <string>

namespace quelvo {

// A number as the read-back shows it: whole numbers without decimals (2), halves with one
// (2.5), anything else with two (0.25, 1.33). Never depends on the process locale.
std::string FormatNumber(double value);

// True when `value` lies within 0.001 of a whole number.
bool NearWhole(double value);

}  // namespace quelvo
