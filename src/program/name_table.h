#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace quelvo {

// Looks a value up in a list of names indexed by the value, both ways.
inline std::string_view NameAt(std::span<const std::string_view> names, int index) {
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string_view{};
}

inline std::optional<int> IndexOfName(std::span<const std::string_view> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace quelvo
