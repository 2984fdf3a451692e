// The scene dump: the world as JSON, for end-to-end tests and bug reports.
//
//   {"time": game seconds, "realTime": s, "timeScale": x,
//    "objects": [{"path", "name", "active", "activeInHierarchy", "tag", "layer",
//                 "world", "local", "scale", "rotation",            (local scale and Euler degrees)
//                 "sortingLayer", "sortingOrder", "enabled",        (only on objects that draw)
//                 "collider": {"center", "size", "enabled", "trigger"},  (world units; box colliders)
//                 "components": ["Entrance_ObjDrag", "Entrance_CollectableObj (disabled)"]}],
//    "state": {...}, "log": ["..."], "sounds": ["play DownSound", ...]}
//
// Objects come in hierarchy order, inactive ones included. Objects that draw are those with a
// world renderer (its sorting layer, order and enabled flag) or a UI graphic (layer "UI", the
// canvas's sort order, the graphic's enabled flag). `components` lists the game's behaviours
// by class name; a disabled one carries the suffix " (disabled)".
#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/state.h"

namespace eng {
class World;
}

namespace ts::app {

inline constexpr const char* kDisabledSuffix = " (disabled)";

nlohmann::ordered_json scene_dump(eng::World& world, const eng::StateMap& state);

}  // namespace ts::app
