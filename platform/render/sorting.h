// Sorting layers, drawn back to front in this order.
#pragma once

#include <string_view>

namespace eng {

inline constexpr std::string_view kSortingLayers[] = {"Background", "Default", "DLayer",
                                                      "UWchrctrPop", "UWchrctrClick", "UI"};

// Position of a layer in the draw order; unknown names draw as "Default".
int sorting_layer_rank(std::string_view name);

}  // namespace eng
