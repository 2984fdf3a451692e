// Small hand-built scenes for the front end, the area controllers and the character drags.
#pragma once

#include "tests/game/statics.h"

#include <functional>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/camera_locks.h"
#include "platform/anim/animator.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "shell/exit_boxes.h"

namespace ts::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void reset_statics() { reset_game_statics(); }

inline void run(eng::World& w, float seconds) {
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) w.step(kFrame);
}
inline void frames(eng::World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// Put on a screen root: writes "+Name" when the root is shown and "-Name" when it is hidden,
// followed by whatever `note` adds, so a test sees the order in which roots switch.
class RootRecorder : public eng::Behaviour {
  ENG_COMPONENT(RootRecorder)
 public:
  std::vector<std::string>* log = nullptr;
  std::function<std::string()> note;

  void on_enable() override { write("+"); }
  void on_disable() override { write("-"); }

 private:
  void write(const char* sign) {
    if (log) log->push_back(sign + object().name() + (note ? note() : std::string()));
  }
};

inline eng::Object& make_camera(eng::World& w, eng::Object* parent = nullptr) {
  eng::Object& cam = w.create("Camera", parent);
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  return cam;
}

// A character to the rig's shape: its own box collider first, an animator, a sprite, a mesh
// part and a place collider under the head. Orders are `order` (sprite) and `order` + 1 (mesh).
inline eng::Object& make_character(eng::World& w, const std::string& name, eng::Object* parent, int order = 1) {
  eng::Object& c = w.create(name, parent);
  c.add<eng::BoxCollider>().size = {1, 2, 1};
  c.add<eng::Animator>().set_enabled(false);
  eng::Object& body = w.create("Body", &c);
  body.add<eng::SpriteRenderer>().sorting_order = order;
  eng::Object& head = w.create("Head", &c);
  head.set_local_position({0, 0.7f, 0});
  head.add<eng::SpriteMesh>().sorting_order = order + 1;
  eng::Object& hat = w.create("HatPlace", &head);
  auto& place = hat.add<eng::BoxCollider>();
  place.is_trigger = true;
  place.size = {0.3f, 0.3f, 0.2f};
  return c;
}

// One area: camera, root, container, roster panel "CharPopUps" (shut, active) with one slot
// per character, and the controller. The first frame has run (the set-up).
template <class Ctl, class Drag>
struct Area {
  eng::World w;
  eng::Object* root = nullptr;
  eng::Object* container = nullptr;
  eng::Object* panel = nullptr;
  eng::Object* other_root = nullptr;  // a second screen to navigate to
  Ctl* ctl = nullptr;
  std::vector<eng::Object*> chars;

  explicit Area(int count = 4, bool run_setup = true) {
    reset_statics();
    w.begin_build();
    make_camera(w);
    root = &w.create("AreaRoot");
    container = &w.create(std::string(Ctl::kContainer), root);
    panel = &w.create("CharPopUps", root);
    panel->set_local_position({0, kRosterShutY, 0});
    ctl = &w.create("Controller", root).template add<Ctl>();
    ctl->ChrctrPopUp = panel->ref();
    for (int i = 0; i < count; ++i) {
      const std::string name = "Kid" + std::to_string(i);
      eng::Object& slot = w.create("P" + name, panel);
      slot.set_local_position({-3.0f + 2.0f * static_cast<float>(i), 0, 0});
      eng::Object& c = make_character(w, name, &slot, 1);
      c.template add<Drag>();
      chars.push_back(&c);
      ctl->CharactersPrefab.push_back(c.ref());
    }
    other_root = &w.create("OtherRoot");
    other_root->set_active(false);
    w.end_build();
    if (run_setup) w.step(kFrame);
  }

  eng::Camera& cam() { return *w.main_camera(); }
  eng::Vec3 screen(eng::Vec3 world_pos) {
    eng::Vec3 s = cam().world_to_screen(world_pos);
    s.z = 0;
    return s;
  }

  void press(eng::Object& c) {
    w.input().mouse_press(screen(c.position()));
    w.step(kFrame);
  }
  void move(eng::Vec3 to) {
    w.input().mouse_move(screen(to));
    w.step(kFrame);
  }
  void release() {
    w.input().mouse_release();
    w.step(kFrame);
  }
  // Picks the character up at its own position, carries it to `to` and lets go.
  void drag(eng::Object& c, eng::Vec3 to) {
    press(c);
    move(to);
    release();
  }

  void open_roster() {
    ctl->ChrctrBtn_Click();
    run(w, 0.5f);
  }

  static std::string layer_of(eng::Object& c) { return c.get_in_children_first<eng::SpriteRenderer>()->sorting_layer; }
  static std::string mesh_layer_of(eng::Object& c) { return c.get_in_children_first<eng::SpriteMesh>()->sorting_layer; }
  static eng::BoxCollider* place_of(eng::Object& c) {
    return c.find_child("Head")->find_child("HatPlace")->template get<eng::BoxCollider>();
  }
  // A prop sitting on a character: listed in Picked_Items, with its own box collider.
  eng::BoxCollider& add_picked_item() {
    eng::Object& hat = w.create("Hat", container);
    hat.set_local_position({8, 2, 0});
    auto& box = hat.add<eng::BoxCollider>();
    ctl->Picked_Items.push_back(hat.ref());
    return box;
  }
};

}  // namespace ts::test
