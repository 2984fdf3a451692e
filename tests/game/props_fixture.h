// Small hand-built play areas for the prop drags and the collectables: a camera, the area
// controller, its container (shifted right by one unit, so that local and world x differ),
// the sound objects, characters built to the rig's shape and props.
#pragma once

#include "tests/game/statics.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts::test {

inline constexpr float kStep = 0.02f;  // one physics step per frame
inline constexpr eng::Vec3 kContainerAt{1, 0, 0};

// Orders of the rig's parts: part i of the part group draws at 100 + 10 i, the collar at 55.
inline constexpr int kPartOrder0 = 100;
inline constexpr int kPartOrder4 = 140;
inline constexpr int kPartOrder8 = 180;
inline constexpr int kCollarOrder = 55;

inline void reset_prop_statics() { reset_game_statics(true); }

// A character to the rig: part group, neck group, and the places at these offsets from the
// character's origin (apart enough that a small prop touches one place at a time).
struct Rig {
  eng::Object* root = nullptr;
  eng::Object* hand = nullptr;
  eng::Object* hat = nullptr;
  eng::Object* glasses = nullptr;
  eng::Object* mouth = nullptr;
  eng::Object* neck = nullptr;
  eng::Object* feet = nullptr;

  static constexpr eng::Vec3 kHand{1.2f, 0, 0};
  static constexpr eng::Vec3 kHat{0, 1.6f, 0};
  static constexpr eng::Vec3 kGlasses{0, 1.0f, 0};
  static constexpr eng::Vec3 kMouth{-1.2f, 1.0f, 0};
  static constexpr eng::Vec3 kNeck{0, 0.3f, 0};
  static constexpr eng::Vec3 kFeet{0, -1.4f, 0};
};

inline eng::Object& place(eng::World& w, const char* name, eng::Object& parent, eng::Vec3 at) {
  eng::Object& p = w.create(name, &parent);
  p.set_local_position(at);
  auto& box = p.add<eng::BoxCollider>();
  box.is_trigger = true;
  box.size = {0.3f, 0.3f, 1};
  return p;
}

inline Rig make_rig(eng::World& w, const std::string& name, eng::Object* parent, eng::Vec3 at) {
  Rig r;
  r.root = &w.create(name, parent);
  r.root->set_local_position(at);
  eng::Object& parts = w.create("Parts", r.root);
  for (int i = 0; i < 9; ++i) w.create("Part" + std::to_string(i), &parts).add<eng::SpriteMesh>().sorting_order = 100 + 10 * i;
  eng::Object& neck_group = w.create("NeckGroup", r.root);
  w.create("Collar", &neck_group).add<eng::SpriteMesh>().sorting_order = kCollarOrder;
  eng::Object& hip = w.create("Hip", r.root);
  eng::Object& spine = w.create("Spine", &hip);
  eng::Object& chest = w.create("Chest", &spine);
  eng::Object& upper = w.create("RightUpperArm", &chest);
  eng::Object& lower = w.create("RightLowerArm", &upper);
  r.hand = &place(w, "CollectablePlace", lower, Rig::kHand);
  w.create("LeftUpperArm", &chest);
  eng::Object& neck = w.create("Neck", &chest);
  r.neck = &place(w, "MalaPlace", neck, Rig::kNeck);
  eng::Object& head = w.create("Head", &neck);
  r.hat = &place(w, "HatPlace", head, Rig::kHat);
  r.glasses = &place(w, "GlassesPlace", head, Rig::kGlasses);
  r.mouth = &place(w, "FoodPlace", head, Rig::kMouth);
  w.create("LeftLeg", &hip);
  eng::Object& leg = w.create("RightLeg", &hip);
  r.feet = &place(w, "ShoePlace", leg, Rig::kFeet);
  return r;
}

// One area with its controller `Ctl`. The first frame has run (every start).
template <class Ctl>
struct PropArea {
  eng::World w;
  eng::Object* cam = nullptr;
  eng::Object* root = nullptr;
  eng::Object* container = nullptr;
  Ctl* ctl = nullptr;
  std::deque<Rig> kids;  // stable addresses

  // `build` adds props and characters inside the scene build.
  template <class Build>
  explicit PropArea(Build build, eng::Vec3 cam_at = {0, 0, -10}) {
    reset_prop_statics();
    w.begin_build();
    cam = &w.create("Camera");
    cam->set_tag("MainCamera");
    cam->set_local_position(cam_at);
    cam->add<eng::Camera>();
    root = &w.create("AreaRoot");
    container = &w.create(std::string(Ctl::kContainer), root);
    container->set_local_position(kContainerAt);
    ctl = &w.create("Controller", root).template add<Ctl>();
    for (const char* s : {"DownSound", "UpSound", "EatingSound"}) w.create(s, root).template add<eng::AudioSource>();
    build(*this);
    w.end_build();
    w.step(kStep);
    w.audio().clear_events();
  }

  // A character at world `at`; `band` is added to every part's order (as the roster does).
  Rig& kid(eng::Vec3 world_at, int band = 0) {
    kids.push_back(make_rig(w, "Kid" + std::to_string(kids.size()), container, world_at - kContainerAt));
    for (eng::SpriteMesh* m : kids.back().root->get_all_in_children<eng::SpriteMesh>()) m->sorting_order += band;
    return kids.back();
  }

  // A prop at world `at` in the container, with drag `Drag` and, if not void, collectable `Coll`.
  template <class Drag, class Coll = void>
  eng::Object& prop(const std::string& name, eng::Vec3 at, int sort = 20, const std::string& tag = "Untagged") {
    eng::Object& p = w.create(name, container);
    p.set_tag(tag);
    p.set_local_position(at - kContainerAt);
    p.add<eng::SpriteRenderer>().sorting_order = sort;
    auto& box = p.add<eng::BoxCollider>();
    box.is_trigger = true;
    box.size = {0.3f, 0.3f, 4};
    p.add<Drag>();
    if constexpr (!std::is_void_v<Coll>) p.add<Coll>();
    return p;
  }

  eng::Vec3 screen(eng::Vec3 world_pos) {
    eng::Vec3 s = w.main_camera()->world_to_screen(world_pos);
    s.z = 0;
    return s;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(kStep);
  }
  void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f)); }

  void press(eng::Object& p, eng::Vec3 grip = {}) {
    w.input().mouse_press(screen(p.position() + grip));
    frames();
  }
  // Moves the finger; one more frame lets the physics see the prop where it went.
  void move(eng::Vec3 to) {
    w.input().mouse_move(screen(to));
    frames(2);
  }
  void release() {
    w.input().mouse_release();
    frames();
  }
  // Carries `p` and lets go with it exactly at world `at` (pointer positions are in pixels).
  void drop_at(eng::Object& p, eng::Vec3 at) {
    press(p);
    w.input().mouse_move(screen(at));
    frames();
    p.set_position(at);
    release();
  }
  // Carries `p` onto `target` (a place) and lets go there.
  void carry_onto(eng::Object& p, const eng::Object& target) {
    press(p);
    move(target.position());
    release();
  }

  bool heard(const std::string& event) {
    const auto& ev = w.audio().events();
    return std::find(ev.begin(), ev.end(), event) != ev.end();
  }
  std::vector<std::string> sounds() {
    auto ev = w.audio().events();
    w.audio().clear_events();
    return ev;
  }
};

inline int order_of(const eng::Object& o) { return o.get<eng::SpriteRenderer>()->sorting_order; }
inline bool has_body(const eng::Object& o) { return o.get<eng::Body>() != nullptr; }

}  // namespace ts::test
