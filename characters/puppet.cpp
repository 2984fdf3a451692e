/*
 * Poses a jointed character every frame. The animator and the carry state select target angles,
 * the current pose eases towards them, and the bones are turned, with a short wiggle added to the
 * spine after a lift. The sprite parts are then placed from the turned bones, so that step has to
 * come last. Paths are looked up once, on the first update, and missing objects are skipped.
 */
#include "characters/puppet.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts {

namespace {

// The bones the poses turn, and each one's angle in a pose.
struct Turn {
  Bone bone;
  // A member pointer lets one loop ease the angles and another write them, without naming each
  // field.
  float Puppet::Pose::*angle;
};
// Hip, Chest and Head are absent, so their own rotation is never written here.
constexpr Turn kTurns[] = {
    {Bone::Spine, &Puppet::Pose::spine},           {Bone::Neck, &Puppet::Pose::neck},
    {Bone::RightUpperArm, &Puppet::Pose::r_upper}, {Bone::RightLowerArm, &Puppet::Pose::r_lower},
    {Bone::LeftUpperArm, &Puppet::Pose::l_upper},  {Bone::LeftLowerArm, &Puppet::Pose::l_lower},
    {Bone::LeftLeg, &Puppet::Pose::l_leg},         {Bone::RightLeg, &Puppet::Pose::r_leg},
};

eng::Ref<eng::Object> ref_at(eng::Object& root, std::string_view path) {
  eng::Object* o = child_path(root, path);
  return o ? o->ref() : eng::Ref<eng::Object>{};
}

}  // namespace

// For "Hip/Spine" the first pass finds "Hip" and leaves "Spine"; the second finds no slash and
// takes the rest. A missing step ends the walk with null, and an empty path gives the root itself.
eng::Object* child_path(eng::Object& root, std::string_view path) {
  eng::Object* o = &root;
  while (o && !path.empty()) {
    const std::size_t cut = path.find('/');
    o = o->find_child(path.substr(0, cut));
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  }
  return o;
}

// Entries of resolved_ match bindings by index. The lookup is not repeated, so bindings have to be
// filled before the first update.
void Puppet::resolve() {
  eng::Object& me = object();
  resolved_.clear();
  for (const Binding& bd : bindings) resolved_.push_back({ref_at(me, bd.part), ref_at(me, bone_path(bd.bone))});
  for (std::size_t i = 0; i < kBoneCount; ++i) bones_[i] = ref_at(me, kBonePaths[i]);
  resolved_once_ = true;
}

// The first matching case wins: animator off, carried, then the animator's flags, then idle.
// Angles a case does not set stay at 0 or, for the arms, at the rest values.
Puppet::Pose Puppet::target_pose() const {
  Pose p;
  const eng::Animator* anim = object().get<eng::Animator>();
  const bool running = anim && anim->enabled();
  // The rest pose: arms hanging a little away from the body.
  p.r_upper = 6;
  p.r_lower = 4;
  p.l_upper = -6;
  p.l_lower = -4;
  if (!running) return p;
  const float t = anim->play_time() + sway_phase;
  const auto* drag = object().get<CarryState>();
  if (drag && drag->carried()) {
    // The 3.1 rad shift is almost half a cycle, so both arms swing the same way round: with the
    // right at 162 degrees the left is near -138.
    p.r_upper = 150 + 12 * std::sin(9 * t);
    p.r_lower = 20;
    p.l_upper = -150 - 12 * std::sin(9 * t + 3.1f);
    p.l_lower = -20;
    p.l_leg = 14 * std::sin(10 * t);
    p.r_leg = -14 * std::sin(10 * t);
    p.neck = 4 * std::sin(5 * t);
  } else if (anim->get_bool(kDrumPose)) {
    p.r_upper = 35;
    // The forearms alternate: when the right reaches 80 degrees, the left is near -30.
    p.r_lower = 55 + 25 * std::sin(12 * t);
    p.l_upper = -35;
    p.l_lower = -55 - 25 * std::sin(12 * t + 3.1f);
    p.neck = 5 * std::sin(6 * t);
  } else if (anim->get_bool(kGuitarPose)) {
    p.r_upper = 20;
    p.r_lower = -60 + 15 * std::sin(10 * t);
    p.l_upper = -65;
    p.l_lower = -40;
    p.neck = 4 * std::sin(3 * t);
    p.spine = 2 * std::sin(3 * t);
  } else if (anim->get_bool(kBallPose)) {
    p.r_upper = 25;
    p.r_lower = -58;
    p.l_upper = -25;
    p.l_lower = 58;
    p.neck = 3 * std::sin(2 * t);
  } else if (anim->get_bool(kWindUpPose)) {
    p.r_upper = 160 + 10 * std::sin(6 * t);
    p.r_lower = 30;
    p.l_upper = -35;
    p.l_lower = -10;
    p.spine = -5;
  } else {
    p.spine = 2 * std::sin(1.3f * t);
    p.neck = 3 * std::sin(1.1f * t + 1);
    p.r_upper = 8 + 5 * std::sin(1.6f * t);
    p.r_lower = 6 + 4 * std::sin(1.6f * t + 0.5f);
    p.l_upper = -8 - 5 * std::sin(1.6f * t + 1);
    p.l_lower = -6 - 4 * std::sin(1.6f * t + 1.5f);
  }
  return p;
}

void Puppet::update() {
  if (!resolved_once_) resolve();
  const Pose target = target_pose();
  const eng::Animator* anim = object().get<eng::Animator>();
  // Ease towards the pose, so that switching poses (the throw, a pick-up) swings instead of
  // snapping; in the roster the rest pose is taken at once.
  const float dt = world().clock().delta();
  // The exponential makes the easing independent of frame rate and never overshoots; at 1/60 s it
  // covers about 21% of the remaining angle.
  const float k = anim && anim->enabled() ? 1 - std::exp(-dt * 14) : 1;
  for (const Turn& t : kTurns) pose_.*t.angle += (target.*t.angle - pose_.*t.angle) * k;
  // A quick wiggle of the body when lifted, fading out; it rides on the pose, never in it.
  const auto* drag = object().get<CarryState>();
  const bool carried = drag && drag->carried();
  // Only the change from not carried to carried starts the wiggle, so holding on does not restart
  // it.
  if (carried && !was_carried_) wiggle_left_ = kLiftWiggleSeconds;
  was_carried_ = carried;
  float wiggle = 0;
  if (wiggle_left_ > 0) {
    wiggle_left_ = std::max(0.0f, wiggle_left_ - dt);
    const float done = kLiftWiggleSeconds - wiggle_left_;
    // The last factor falls from 1 to 0, so the wiggle ends without a jump. At 1/60 s per frame
    // the first offset is about 5.1 degrees.
    wiggle = kLiftWiggleDegrees * std::sin(done * 38) * (wiggle_left_ / kLiftWiggleSeconds);
  }
  for (const Turn& t : kTurns) {
    eng::Object* o = bones_[static_cast<std::size_t>(t.bone)].get();
    if (!o) continue;
    const float angle = pose_.*t.angle + (t.bone == Bone::Spine ? wiggle : 0.0f);
    const eng::Vec3 e = o->local_euler();
    if (e.z != angle) o->set_local_euler({e.x, e.y, angle});
  }
  sync_parts();
}

// Results are written as local positions, so a part's parent has to share the character's frame.
void Puppet::sync_parts() {
  eng::Object& me = object();
  for (std::size_t i = 0; i < resolved_.size() && i < bindings.size(); ++i) {
    eng::Object* part = resolved_[i].part.get();
    eng::Object* bone = resolved_[i].bone.get();
    if (!part || !bone) continue;
    // The bone's place in the character's frame, composed up the chain (2D: bones only turn
    // about z and are not scaled).
    float x = 0, y = 0, a = 0;
    // Stops below the character, leaving its own transform out. A bone at (1, 0) under a parent at
    // (0, 2) turned 90 degrees comes out at (0, 3).
    for (eng::Object* o = bone; o && o != &me; o = o->parent()) {
      const eng::Vec3 lp = o->local_position();
      const float la = o->local_euler().z * eng::kDegToRad;
      const float c = std::cos(la), s = std::sin(la);
      const float nx = lp.x + c * x - s * y;
      const float ny = lp.y + s * x + c * y;
      x = nx;
      y = ny;
      a += la;
    }
    const Binding& bd = bindings[i];
    const float c = std::cos(a), s = std::sin(a);
    const eng::Vec3 old = part->local_position();
    // The binding's offset turns with the bone, while the part keeps its own z.
    part->set_local_position({x + c * bd.x - s * bd.y, y + s * bd.x + c * bd.y, old.z});
    part->set_local_euler({0, 0, (a * eng::kRadToDeg) + bd.angle});
  }
}

}  // namespace ts
