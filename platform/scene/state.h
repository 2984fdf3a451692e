// A flat snapshot of the game's flags and lists, for the headless runner's scene dump.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using StateValue = std::variant<bool, int, float, std::string, std::vector<std::string>>;
using StateMap = std::vector<std::pair<std::string, StateValue>>;

}  // namespace eng
