#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace quelvo {

// The value of a text parameter as hosts read it. Every value is an immutable copy of its own,
// so the characters handed to a host stay valid and unchanged while it reads them, with no lock
// held. The copies of the last kRetiredKept values before the newest are kept too: a host thread
// that fetched a value and was paused before reading it (a loaded machine, a burst of prompt and
// word changes from another thread) still reads that value, not freed memory. At most
// kRetiredKept + 1 copies of at most a few KB each live per parameter. The owner guards the
// object itself with its lock.
class PublishedText {
 public:
  PublishedText();

  const std::string& Text() const { return *current; }
  // The characters as the host interface hands them out; hosts only read them.
  char* Characters() const { return const_cast<char*>(current->c_str()); }

  // Makes `text` the value; false, with the current copy kept, when the value is unchanged.
  bool Publish(std::string text);

  static constexpr std::size_t kRetiredKept = 16;

 private:
  std::unique_ptr<const std::string> current;
  std::array<std::unique_ptr<const std::string>, kRetiredKept> retired;  // oldest is replaced first
  std::size_t nextRetired = 0;
};

}  // namespace quelvo
