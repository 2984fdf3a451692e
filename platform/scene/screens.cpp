#include "platform/scene/screens.h"

#include "platform/log/log.h"
#include "platform/scene/object.h"

namespace eng {

bool Screens::has(std::string_view name) const {
  for (const auto& [n, root] : screens_)
    if (n == name && root) return true;
  return false;
}

bool Screens::show(std::string_view name) {
  if (!has(name)) {
    log_.warn("screens: no screen named " + std::string(name));
    return false;
  }
  // Off first, then on, so the shown screen's components see the others already gone.
  for (auto& [n, root] : screens_)
    if (n != name && root) root->set_active(false);
  for (auto& [n, root] : screens_)
    if (n == name && root) root->set_active(true);
  return true;
}

}  // namespace eng
