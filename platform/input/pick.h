// Which collider a press goes to. The nearest along the camera's ray through the point wins
// (pointer priority comes from collider depth). Among colliders just as near, the one whose
// object's own sprite is drawn in front takes it, as the child sees them: two props lying on
// one another give the press to the upper one. Then the earlier registered collider.
#pragma once

#include "platform/scene/math.h"

namespace eng {

class BoxCollider;
class Camera;
class World;

BoxCollider* press_target(World& world, const Camera& camera, Vec3 screen);

}  // namespace eng
