// Reading a drop table: rows tried top to bottom, the first whose prop condition holds and
// whose drop zone holds the prop's world position (strictly inside) applies.
#pragma once

#include <string_view>

#include "common/scene_util.h"
#include "platform/scene/object.h"

namespace ts {

// A condition on the prop: any, its tag, or its object's name.
struct PropIs {
  enum class By { Any, Tag, Name };
  By by = By::Any;
  std::string_view value;

  static constexpr PropIs any() { return {}; }
  static constexpr PropIs tag(std::string_view t) { return {By::Tag, t}; }
  static constexpr PropIs named(std::string_view n) { return {By::Name, n}; }

  bool operator()(const eng::Object& prop) const {
    switch (by) {
      case By::Tag:
        return prop.tag() == value;
      case By::Name:
        return prop.name() == value;
      case By::Any:
        break;
    }
    return true;
  }
};

// `Row` has `prop` (PropIs) and `zone` (const DropZone*, null: anywhere).
template <class Row, std::size_t N>
const Row* first_row(const Row (&rows)[N], const eng::Object& prop, eng::Vec3 at) {
  for (const Row& r : rows)
    if (r.prop(prop) && (!r.zone || r.zone->contains(at))) return &r;
  return nullptr;
}

}  // namespace ts
