// Sorting layers: the game names them, back to front, when it starts; renderers carry a
// layer's name and draw by its index in that list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The layer renderers start on. Where the game's list places it, unknown names draw too.
inline constexpr std::string_view kDefaultSortingLayer = "Default";

class SortingLayers {
 public:
  SortingLayers() : names_{std::string(kDefaultSortingLayer)} {}

  // Back to front. A list without the default layer gets it at the front.
  void set(const std::vector<std::string_view>& names);
  const std::vector<std::string>& names() const { return names_; }
  // Index in the draw order; a name not in the list draws as the default layer.
  int rank(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  int default_rank_ = 0;
};

}  // namespace eng
