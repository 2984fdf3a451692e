// Screens by name. The game is one scene whose screens are root objects; a screen shown by
// name activates its root and deactivates every other registered screen root, as a scene
// switch would. The game registers its roots once the scene is built.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/ref.h"

namespace eng {

class Log;
class Object;

class Screens {
 public:
  explicit Screens(Log& log) : log_(log) {}

  void add(std::string name, Ref<Object> root) { screens_.emplace_back(std::move(name), std::move(root)); }
  void clear() { screens_.clear(); }
  // False, with one log line, for a name that is not a screen (or whose root is gone).
  bool show(std::string_view name);
  bool has(std::string_view name) const;

 private:
  Log& log_;
  std::vector<std::pair<std::string, Ref<Object>>> screens_;
};

}  // namespace eng
