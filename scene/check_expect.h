// What the scene check expects of each play area, written next to the area it describes (each
// area's layout file defines its `*_expect()`).
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/landing_zone.h"
#include "scene/rig.h"

namespace ts::scene {

struct AreaExpect {
  std::string_view root;
  std::string_view container;
  std::vector<std::string_view> ops;      // controller operations that buttons are bound to
  std::vector<std::string_view> sounds;   // sound objects of the area
  std::vector<std::string_view> objects;  // other named objects the rules find
  RigKind rig = RigKind::Plain;
  // Drag class -> the collectable class its props carry ("" for none).
  std::vector<std::pair<std::string_view, std::string_view>> drags{};
  std::vector<std::string_view> prop_names{};  // at least one prop of each name
  std::vector<std::string_view> prop_tags{};   // at least one prop of each tag
  std::vector<std::pair<std::string_view, std::string_view>> child0{};  // prop name -> its hidden child 0
  std::span<const LandingZone> landings{};  // the drop zones that land props, from the rules
};

AreaExpect entrance_expect();
AreaExpect wardrobe_expect();
AreaExpect beach_expect();
AreaExpect underwater_expect();

// The props a collectable's rows name.
template <class Traits>
std::vector<std::string_view> props_of() {
  std::vector<std::string_view> out;
  for (const auto& row : Traits::rows) out.push_back(row.prop);
  return out;
}

// The operations of a table of buttons.
template <class Row, std::size_t N>
std::vector<std::string_view> ops_of(const Row (&rows)[N]) {
  std::vector<std::string_view> out;
  for (const Row& r : rows) out.push_back(r.op);
  return out;
}

}  // namespace ts::scene
