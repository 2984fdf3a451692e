// Where a thing let go in an area comes to rest, so that the child can always reach it again.
//
// Reachable: inside what some pan of the area's camera shows, that is the pan bounds widened by
// half the view, less half the thing's width. Props also keep clear of the screen's buttons: a
// prop that would lie under one with the camera at either pan end, or where it is now, is
// nudged sideways off it (under a button a press opens the button, and the prop could be
// taken only through a sliver beside it). A round button counts as its disc, a long one (the
// ad banner along the bottom edge, a pill) as its whole box. Every landing of a prop passes here (floor drops,
// hops and knock-offs), and every character put onto its area's ground line.
#pragma once

#include "common/camera_locks.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace ts {

// Half the size of the object's own box collider in world units; zero without one.
eng::Vec3 half_extent(const eng::Object& obj);

// World x of a thing of half width `half_w` kept to the area's reachable range; unchanged when
// no camera is shown.
float reachable_x(eng::World& world, CamPanBounds pan, float x, float half_w);

// A prop's resting point, world centre, kept in reach and nudged off the screen's buttons.
eng::Vec3 rest_spot(eng::World& world, CamPanBounds pan, eng::Vec3 at, eng::Vec3 half);

// The same for a local resting point under the prop's parent.
eng::Vec3 rest_spot_local(eng::Object& prop, CamPanBounds pan, eng::Vec3 local);

}  // namespace ts
