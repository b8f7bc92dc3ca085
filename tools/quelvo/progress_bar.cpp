/*
 * Draws a one-line progress bar on stderr, returning to the line start to redraw it only when
 * needed and erasing it on destruction if it was ever drawn.
 */
#include "progress_bar.h"

#include <algorithm>

namespace quelvo::cli {

namespace {
constexpr int kBarWidth = 30;
}

ProgressBar::ProgressBar(std::string what, int total, bool enabled)
    : what_(std::move(what)), total_(std::max(1, total)), enabled_(enabled) {}

ProgressBar::~ProgressBar() {
  if (enabled_ && lastDone_ >= 0) std::fputs("\r\033[K", stderr);
}

void ProgressBar::Update(int done) {
  if (!enabled_) return;
  done = std::clamp(done, 0, total_);
  const int filled = done * kBarWidth / total_;
  // Redraws only on the first call, at the end, when a # is added, or after 1% more: for 1000
  // items, every 10.
  if (filled == lastFilled_ && done != total_ && lastDone_ >= 0 && done - lastDone_ < std::max(1, total_ / 100)) return;
  lastFilled_ = filled;
  lastDone_ = done;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::fprintf(stderr, "\r%s [%s] %d/%d", what_.c_str(), bar.c_str(), done, total_);
  std::fflush(stderr);
}

}  // namespace quelvo::cli
