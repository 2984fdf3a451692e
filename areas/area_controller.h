// The area controller family: one per play area, the area's registry (its characters, the
// roster panel, the characters put into the area, the props sitting on characters) and the
// roster's slide. Each member is its own class (CRTP over a traits struct; the members are in
// area_controllers.h), so `Pop` and `instance` are per area.
//
// Set-up runs once, when the controller first starts (the first time its area root is shown).
// Its searches of a character's hierarchy see active objects only, so the roster panel must be
// active (slid down) when the area is first shown.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/names.h"
#include "common/scene_util.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

// Roster slide.
inline constexpr float kRosterOpenY = -3.02f;  // local y of the open roster panel
inline constexpr float kRosterShutY = -6.51f;  // local y of the shut roster panel
inline constexpr float kRosterSlideSeconds = 0.4f;

// Traits, named fields: `container` (the area container's name) and `stride` (sorting orders
// per character).
template <class Self, class Traits>
class AreaController : public eng::Behaviour {
 public:
  static constexpr std::string_view kContainer = Traits::container;
  static constexpr int kStride = Traits::stride;

  std::vector<eng::Ref<eng::Object>> CharactersPrefab;  // index order fixes the sorting bands
  eng::Ref<eng::Object> ChrctrPopUp;                   // the roster panel
  static inline bool Pop = true;                       // true: the roster is closed
  std::vector<eng::Ref<eng::Object>> Chracters_on_ground;
  std::vector<eng::Ref<eng::Object>> Picked_Items;     // props sitting on a character's place
  static inline eng::Ref<Self> instance;               // set at the end of the set-up
  static inline std::uint64_t slide_serial_ = 0;       // the latest roster slide

  // The roster button: opens a closed roster, closes an open one. `Pop` follows the slides, so
  // a tap during a slide decides by the state before it.
  void ChrctrBtn_Click() {
    if (Pop) {
      set_active(ChrctrPopUp, true);
      slide_roster(kRosterOpenY, false);
    } else {
      close_roster(true);
    }
  }

  // Slides the roster panel to local y over 0.4 s. When the slide ends, the roster takes the
  // state of its end (Pop true when shut; a shut panel deactivated if asked), then `done` runs.
  // A slide that a later one has overtaken leaves the state to the last: however fast the
  // button is tapped, Pop and what the child sees agree once the slides are over.
  void slide_roster(float y, bool deactivate, std::function<void()> done = {}) {
    const std::uint64_t serial = ++slide_serial_;
    const bool shut = y == kRosterShutY;
    eng::Ref<eng::Object> panel = ChrctrPopUp;
    auto end = [serial, shut, deactivate, panel, done = std::move(done)] {
      if (serial == slide_serial_) {
        Pop = shut;
        if (shut && deactivate) set_active(panel, false);
      }
      if (done) done();
    };
    eng::Object* p = panel.get();
    if (!p) {
      end();
      return;
    }
    world().tweens().local_move_y(*p, y, kRosterSlideSeconds).ease(eng::Ease::OutQuad).on_complete(std::move(end));
  }

  // Slides the roster shut; at the end Pop is true and, if asked, the panel is deactivated.
  void close_roster(bool deactivate) { slide_roster(kRosterShutY, deactivate); }

  // Whether the world point lies on a picture of the shown roster panel itself (its card): what
  // lies behind the card is hidden from the child and takes no press there.
  bool roster_covers(eng::Vec3 p) const {
    const eng::Object* panel = ChrctrPopUp.get();
    if (!panel || !panel->active_in_hierarchy()) return false;
    for (const auto& child : panel->children()) {
      const auto* s = child->template get<eng::SpriteRenderer>();
      if (!s || !s->sprite || !s->is_active_and_enabled()) continue;
      const eng::Vec3 c = child->position(), k = child->lossy_scale();
      const float hw = s->sprite->width * std::abs(k.x) / 2, hh = s->sprite->height * std::abs(k.y) / 2;
      if (std::abs(p.x - c.x) <= hw && std::abs(p.y - c.y) <= hh) return true;
    }
    return false;
  }

  // The one-time set-up.
  void start() override {
    world().app().orientation = eng::AppState::Orientation::LandscapeLeft;
    setup_orientation_extra();
    force_landscape(world());
    Pop = true;
    setup_start_values();
    for (const auto& ch : CharactersPrefab)
      if (eng::Object* o = ch.get()) set_sorting_layer<eng::SpriteMesh>(*o, kLayerRoster);
    for (const auto& ch : CharactersPrefab)
      if (eng::Object* o = ch.get()) set_sorting_layer<eng::SpriteRenderer>(*o, kLayerRoster);
    setup_after_layers();
    set_place_colliders(CharactersPrefab, false);
    for (std::size_t i = 1; i < CharactersPrefab.size(); ++i) {
      eng::Object* o = CharactersPrefab[i].get();
      if (!o) continue;
      const int band = static_cast<int>(i) * kStride;
      add_sorting_order<eng::SpriteRenderer>(*o, band);
      add_sorting_order<eng::SpriteMesh>(*o, band);
    }
    instance = eng::Ref<Self>(self().template ref<Self>());
  }

  void on_destroy() override {
    if (instance.get() == &self()) instance.reset();
  }

  // The member's statics (common/statics.h).
  template <class V>
  static void visit_statics(V& v) {
    const std::string name(Self::kTypeName);
    v.value(name + ".Pop", Pop, true);
    v.handle(name + ".instance", instance);
    v.internal(slide_serial_, std::uint64_t{0});
  }

  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<AreaController> ops[] = {{"ChrctrBtn_Click", &AreaController::ChrctrBtn_Click}};
    return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
  }

 protected:
  // ---- hooks of the set-up, in the order they run; a member overrides the ones it needs ----
  // Right after the orientation is set, before the camera's aspect.
  virtual void setup_orientation_extra() {}
  // After `Pop` is reset, before the roster's sorting layers.
  virtual void setup_start_values() {}
  // After the sorting layers, before the place colliders and the sorting bands.
  virtual void setup_after_layers() {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace ts
