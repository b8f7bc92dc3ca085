#pragma once

#include <string>
#include <string_view>

namespace quelvo::testing {

// `piece` written `times` times in a row.
inline std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace quelvo::testing
