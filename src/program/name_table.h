#pragma once
#include <cstddef>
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

// True when a table indexed by an enumeration has exactly `count` rows and row i is keyed by the
// value i: a value added without its row, or rows out of order, fail a static_assert on this.
template <typename Row, std::size_t N, typename Key>
constexpr bool KeyedInOrder(const Row (&rows)[N], Key Row::*key, int count) {
  if (static_cast<int>(N) != count) return false;
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(rows[i].*key) != i) return false;
  }
  return true;
}

}  // namespace quelvo
