#pragma once
// What the fuzz targets assert: a broken promise prints what broke and aborts, which libFuzzer
// reports as a finding with its input (and the replay program as a failed test).
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quelvo::fuzz {

inline void Require(bool kept, std::string_view promise) {
  if (kept) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

}  // namespace quelvo::fuzz
