#pragma once

#include <string_view>

namespace quelvo {

// The language of the "AI Read" text. The plain-letter variant is the Vietnamese text with
// every accent taken off, for hosts whose fonts cannot show Vietnamese letters.
enum class Language : int {
  Vietnamese = 0,
  English = 1,
  VietnamesePlain = 2,
};

// One fixed text in both languages; the plain variant reads the Vietnamese one.
struct TextPair {
  std::string_view vi;
  std::string_view en;

  constexpr std::string_view Pick(bool vietnamese) const { return vietnamese ? vi : en; }
};

}  // namespace quelvo
