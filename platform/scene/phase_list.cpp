/*
 * Keeps member pointers sorted by creation order, so they are found by binary search, and shifts
 * the walk's cursor as the list changes.
 */
#include "platform/scene/phase_list.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace eng {

std::vector<Component*>::iterator PhaseList::find(const Component& c) {
  return std::lower_bound(items_.begin(), items_.end(), c.creation_order(),
                          [](const Component* a, std::uint64_t order) { return a->creation_order() < order; });
}

bool PhaseList::contains(const Component& c) const {
  return std::binary_search(items_.begin(), items_.end(), &c, [](const Component* a, const Component* b) {
    return a->creation_order() < b->creation_order();
  });
}

void PhaseList::insert(Component& c) {
  auto it = find(c);
  if (it != items_.end() && *it == &c) return;
  const auto at = static_cast<std::size_t>(it - items_.begin());
  items_.insert(it, &c);
  // With the cursor at 3, an insert at 1 moves it to 4; otherwise a visited member would come
  // round again.
  if (at < cursor_) ++cursor_;
}

void PhaseList::remove(Component& c) {
  auto it = find(c);
  if (it == items_.end() || *it != &c) return;
  const auto at = static_cast<std::size_t>(it - items_.begin());
  items_.erase(it);
  // A member removing itself at index 2 puts the cursor back from 3 to 2, where its successor now
  // sits.
  if (at < cursor_) --cursor_;
}

}  // namespace eng
