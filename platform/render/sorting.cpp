/*
 * Ranks layer names by their position in a list that contains the default layer.
 */
#include "platform/render/sorting.h"

#include <algorithm>

namespace eng {

void SortingLayers::set(const std::vector<std::string_view>& names) {
  names_.assign(names.begin(), names.end());
  auto it = std::find(names_.begin(), names_.end(), kDefaultSortingLayer);
  // {"Back", "Front"} becomes {"Default", "Back", "Front"}; insert may reallocate, so its returned
  // iterator replaces `it`.
  if (it == names_.end()) it = names_.insert(names_.begin(), std::string(kDefaultSortingLayer));
  default_rank_ = static_cast<int>(it - names_.begin());
}

int SortingLayers::rank(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return default_rank_;
}

}  // namespace eng
