// The character's runtime pose. The bones are named once here: the rig builds them from this
// table and the puppet turns them.
//
// `Puppet` moves a character's bones from its animator's state and keeps the sprite-mesh parts
// on their bones, as skinning would. It touches bone rotations only, never the character's own
// transform, so drags and tweens of the character are unaffected.
//   animator off            the rest pose (in the roster)
//   carried (by its drag)   arms up, legs kicking
//   "DrumPos"/"GuitarPos"/"BallPos"/"Loadi"   drumming, strumming, holding a ball, winding up
//   otherwise               a gentle idle sway
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/names.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

enum class Bone : std::size_t {
  Hip,
  Spine,
  Chest,
  RightUpperArm,
  RightLowerArm,
  LeftUpperArm,
  LeftLowerArm,
  Neck,
  Head,
  LeftLeg,
  RightLeg,
};
inline constexpr std::size_t kBoneCount = 11;

// Each bone's child path from the character, in the order of `Bone`.
inline constexpr std::array<std::string_view, kBoneCount> kBonePaths{
    "Hip",
    "Hip/Spine",
    "Hip/Spine/Chest",
    "Hip/Spine/Chest/RightUpperArm",
    "Hip/Spine/Chest/RightUpperArm/RightLowerArm",
    "Hip/Spine/Chest/LeftUpperArm",
    "Hip/Spine/Chest/LeftUpperArm/LeftLowerArm",
    "Hip/Spine/Chest/Neck",
    "Hip/Spine/Chest/Neck/Head",
    "Hip/LeftLeg",
    "Hip/RightLeg",
};

constexpr std::string_view bone_path(Bone b) { return kBonePaths[static_cast<std::size_t>(b)]; }
// The bone object's own name: the last step of its path.
constexpr std::string_view bone_name(Bone b) {
  const std::string_view p = bone_path(b);
  return p.substr(p.rfind('/') + 1);
}

// The animator's bool parameters that pick a pose (the beach's three are in common/names.h).
inline constexpr std::string_view kWindUpPose = "Loadi";

// The object at a child path of `root` ("Hip/Spine/Chest"), or null.
eng::Object* child_path(eng::Object& root, std::string_view path);

// What the puppet asks of the drag that holds its character.
class CarryState {
 public:
  virtual ~CarryState() = default;
  // From the pick-up until the character lands: in the roster, on the ground line, or at the
  // end of the roster's slide.
  virtual bool carried() const = 0;
};

// The body's wiggle when a character is lifted.
inline constexpr float kLiftWiggleSeconds = 0.45f;
inline constexpr float kLiftWiggleDegrees = 9;

class Puppet : public eng::Component {
  ENG_COMPONENT(Puppet)
 public:
  // A part (its child path from the character, "Parts/Head") and the bone it follows; `x`, `y`,
  // `angle` place the part in the bone's frame.
  struct Binding {
    std::string part;
    Bone bone = Bone::Hip;
    float x = 0, y = 0, angle = 0;
  };
  std::vector<Binding> bindings;
  float sway_phase = 0;

  void update() override;

  // The pose angles (degrees) the puppet aims for, for tests of the poses.
  struct Pose {
    float spine = 0, neck = 0;
    float r_upper = 0, r_lower = 0, l_upper = 0, l_lower = 0;
    float l_leg = 0, r_leg = 0;
  };
  Pose target_pose() const;

 private:
  void resolve();
  void sync_parts();

  struct Resolved {
    eng::Ref<eng::Object> part, bone;
  };
  std::vector<Resolved> resolved_;
  std::array<eng::Ref<eng::Object>, kBoneCount> bones_;
  bool resolved_once_ = false;
  Pose pose_;
  bool was_carried_ = false;
  float wiggle_left_ = 0;  // seconds of the lift's wiggle still to play
};

}  // namespace ts
