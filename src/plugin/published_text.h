#pragma once

#include <memory>
#include <string>

namespace quelvo {

// The value of a text parameter as hosts read it. Every value is an immutable copy of its own,
// so the characters handed to a host stay valid and unchanged while it reads them, with no lock
// held: until the value changes twice (the copy before the newest is kept for a reader that
// fetched it just before the change). The owner guards the object itself with its lock.
class PublishedText {
 public:
  PublishedText();

  const std::string& Text() const { return *current; }
  // The characters as the host interface hands them out; hosts only read them.
  char* Characters() const { return const_cast<char*>(current->c_str()); }

  // Makes `text` the value; false, with the current copy kept, when the value is unchanged.
  bool Publish(std::string text);

 private:
  std::unique_ptr<const std::string> current;
  std::unique_ptr<const std::string> retired;
};

}  // namespace quelvo
