// Which collider a press goes to, as the child sees the scene.
//
// First the colliders the camera's ray through the point meets. Of two drawn on different
// sorting layers, the one drawn on the higher layer takes it (an open panel's characters over
// what lies behind the panel), unless one rides on the other; otherwise the nearest along the ray wins (pointer
// priority comes from collider depth); among colliders just as near, the one whose object (or a part of it) is drawn in
// front, so two props lying on one another give the press to the upper one; then the earlier registered collider. Only
// when the ray meets no collider at all do the objects' press areas (press_area.h) count: the front-most drawn of those
// holding the point takes the press, then the nearest. So a real collider under the finger always beats another
// object's wider press area.
#pragma once

#include "platform/scene/math.h"

namespace eng {

class BoxCollider;
class Camera;
class Object;
class World;

BoxCollider* press_target(World& world, const Camera& camera, Vec3 screen);

// The object that would take a press at this screen point, if any (the target's object).
Object* press_object(World& world, const Camera& camera, Vec3 screen);

}  // namespace eng
