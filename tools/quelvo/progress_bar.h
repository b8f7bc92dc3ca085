#pragma once

#include <cstdio>
#include <string>

namespace quelvo::cli {

// A one-line progress bar on stderr, redrawn in place; silent when disabled (not a terminal,
// or --quiet). The line is cleared when the work ends.
class ProgressBar {
 public:
  ProgressBar(std::string what, int total, bool enabled);
  ~ProgressBar();
  void Update(int done);

 private:
  std::string what_;
  int total_;
  bool enabled_;
  int lastFilled_ = -1;
  int lastDone_ = -1;
};

}  // namespace quelvo::cli
