// A small beach for the beach's props: the fixture's characters with the beach rig's extras
// (the left hand's place, the ball holder and the shadow as the last two children, the pose
// parameters), the hand markers, the two bins, the boat and the beach's sound objects.
#pragma once

#include <string>

#include "tests/game/props_fixture.h"

#include "common/names.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "props/boat_anims.h"

namespace ts::test {

// The beach after its first frame, its characters placed (their places switched on, as a
// character put into the area has them).
struct Beach : PropArea<BeachSceneObj> {
  template <class Build>
  explicit Beach(Build build, eng::Vec3 cam_at = {0, 0, -10}) : PropArea<BeachSceneObj>(build, cam_at) {
    set_place_colliders(ctl->CharactersPrefab, true);
    for (const auto& k : ctl->CharactersPrefab) set_sorting_layer<eng::SpriteMesh>(*k, kLayerD);
    frames();
  }
};

inline constexpr eng::Vec3 kLeftHand{-1.2f, -0.6f, 0};  // from the left lower arm
inline constexpr int kPartOrder6 = 160;

struct BeachKid {
  Rig rig;
  eng::Object* left = nullptr;  // the left hand's place: the other-hand anchor
  eng::Object* holder = nullptr;
  eng::Object* root() const { return rig.root; }
  eng::Animator& anim() const { return *rig.root->get<eng::Animator>(); }
};

inline BeachKid beach_kid(PropArea<BeachSceneObj>& s, eng::Vec3 at) {
  BeachKid k{s.kid(at)};
  eng::World& w = s.w;
  auto& box = k.rig.root->add<eng::BoxCollider>();
  box.size = {0.9f, 2.3f, 1.2f};
  eng::Object* left_upper = k.rig.root->find_child("Hip")->find_child("Spine")->find_child("Chest")->find_child("LeftUpperArm");
  eng::Object& left_lower = w.create("LeftLowerArm", left_upper);
  k.left = &place(w, "CollectablePlace", left_lower, kLeftHand);
  k.holder = &w.create("BallHolder", k.rig.root);
  w.create("Shadow", k.rig.root).add<eng::SpriteRenderer>();
  auto& anim = k.rig.root->add<eng::Animator>();
  for (std::string_view p : {kDrumPose, kBallPose, kGuitarPose}) anim.add_parameter(std::string(p));
  s.ctl->CharactersPrefab.push_back(k.rig.root->ref());
  return k;
}

// What every beach rule looks up by name.
inline void beach_objects(PropArea<BeachSceneObj>& s, bool with_boat = true) {
  for (const char* snd : {"GuitarSound", "DrinkingSound", "TrashSound"}) s.w.create(snd, s.root).add<eng::AudioSource>();
  for (const char* m : {"Dumm", "DummL", "DummR"}) s.w.create(m, s.container);
  for (auto [name, x] : {std::pair{"OrgCol", -11.8f}, std::pair{"MetalCol", -10.7f}}) {
    eng::Object& bin = s.w.create(name, s.container);
    bin.set_position({x, -2.35f, 0});
    auto& b = bin.add<eng::BoxCollider>();
    b.is_trigger = true;
    b.size = {0.7f, 0.8f, 1};
  }
  if (with_boat) s.w.create("Boat", s.container).set_position({-32.8f, -1.85f, 0});
  s.ctl->Guitar_sound = {"guitar1", "guitar2", "guitar3"};
}

template <class Drag = BeachDup_ObjDrag>
eng::Object& beach_prop(PropArea<BeachSceneObj>& s, const std::string& name, eng::Vec3 at, const std::string& tag = "Untagged",
                        int sort = 20) {
  return s.prop<Drag, BeachScene_CollectableObj>(name, at, sort, tag);
}

inline eng::Object* marker(Beach& a, const char* name) { return a.w.find(name); }
inline std::string layer_of(const eng::Object& o) { return o.get<eng::SpriteRenderer>()->sorting_layer; }

}  // namespace ts::test
