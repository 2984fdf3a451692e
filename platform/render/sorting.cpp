#include "platform/render/sorting.h"

namespace eng {

int sorting_layer_rank(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kSortingLayers); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  return 1;  // "Default"
}

}  // namespace eng
