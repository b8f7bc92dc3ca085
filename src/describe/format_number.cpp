/*
 * Formats numbers for the read-back with at most two decimals using std::to_chars. FormatNumber
 * picks 0, 1 or 2 decimals by testing whether the value, or twice the value, is near a whole
 * number.
 */
#include "describe/format_number.h"

#include <charconv>
#include <cmath>

namespace quelvo {
namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // A conversion error yields "0", the same text as a non-finite value.
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

}  // namespace

bool NearWhole(double value) { return std::fabs(value - std::round(value)) < 0.001; }

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return "0";
  // Adding 0.0 turns a rounded -0 into 0.
  if (NearWhole(value)) return Fixed(std::round(value) + 0.0, 0);
  // Halves: 2.4999 doubled is 4.9998, which is within 0.001 of 5, so it prints as 2.5.
  if (NearWhole(2.0 * value)) return Fixed(value, 1);
  return Fixed(value, 2);
}

}  // namespace quelvo
