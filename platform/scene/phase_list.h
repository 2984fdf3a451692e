// The components that take part in one phase of the frame (start, update), in creation order.
// A phase walks its list while hooks add and remove members: a member added ahead of the one
// being visited is visited in the same walk, one added behind it is not, as in a walk over
// every component in creation order.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Component;

class PhaseList {
 public:
  void insert(Component& c);  // no-op when already a member
  void remove(Component& c);  // no-op when not a member
  bool contains(const Component& c) const;
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }

  template <class Visit>
  void walk(Visit&& visit) {
    const std::size_t outer = cursor_;  // a nested walk (a hook stepping the world) has its own
    cursor_ = 0;
    while (cursor_ < items_.size()) visit(*items_[cursor_++]);
    cursor_ = outer;
  }

 private:
  std::vector<Component*>::iterator find(const Component& c);

  std::vector<Component*> items_;
  std::size_t cursor_ = 0;  // the next member to visit in the current walk
};

}  // namespace eng
