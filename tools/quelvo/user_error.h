#pragma once

#include <stdexcept>
#include <string>

namespace quelvo::cli {

// A mistake the user can put right (a bad option, an unknown preset, an unreadable picture, a
// missing module). The tool prints its one-line message and exits with code 2.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUserError = 2;
inline constexpr int kExitInterrupted = 130;

}  // namespace quelvo::cli
