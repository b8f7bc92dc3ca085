/*
 * Publish swaps in a new immutable copy and moves the old one into a fixed ring of retired copies.
 */
#include "plugin/published_text.h"

#include <utility>

namespace quelvo {

PublishedText::PublishedText() : current(std::make_unique<const std::string>()) {}

bool PublishedText::Publish(std::string text) {
  if (text == *current) return false;
  auto next = std::make_unique<const std::string>(std::move(text));
  // This frees the copy that was retired kRetiredKept publishes ago.
  retired[nextRetired] = std::move(current);
  nextRetired = (nextRetired + 1) % kRetiredKept;
  current = std::move(next);
  return true;
}

}  // namespace quelvo
