// The collectable family: what a carried prop does when its trigger volume meets a place on a
// character ("HatPlace", "CollectablePlace", ...). Each area's member has a table of rows, one
// per prop name and place name: knock off what the place holds, attach the prop there at a
// local position and a sorting order relative to a body part of the wearer, or eat it.
//
// The prop's drag switches the collectable on at the press and off when the prop comes to
// rest; every effect switches it off too and clears the drag's `Dragging_Bool`, so that the
// release leaves the prop where the effect put it. Only an enabled collectable reacts.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "common/camera_locks.h"

namespace ts {

inline constexpr float kKnockOffFloorY = -2.7f;   // local y a knocked-off prop lands on
inline constexpr float kKnockOffSeconds = 0.4f;
inline constexpr float kKnockOffGap = 0.15f;      // world units between the wearer's box and it
inline constexpr float kEatSeconds = 1.5f;         // food shrinks to nothing, then goes
inline constexpr std::string_view kEatingSound = "EatingSound";

// Place names.
inline constexpr std::string_view kHandPlace = "CollectablePlace";
inline constexpr std::string_view kHatPlace = "HatPlace";
inline constexpr std::string_view kGlassesPlace = "GlassesPlace";
inline constexpr std::string_view kNeckPlace = "MalaPlace";
inline constexpr std::string_view kShoePlace = "ShoePlace";
inline constexpr std::string_view kMouthPlace = "FoodPlace";

// Where an attached prop's sorting order comes from.
enum class OrderFrom {
  Unchanged,
  Part,      // part `part` of the wearer's part group (its child 0), plus `order`
  NeckPart,  // part `part` of the wearer's child 1, plus `order`
  Fixed,     // `order` itself
};

// The extra steps of a row.
enum class Look {
  None,
  Worn,        // necklace: child 0 is the worn look, the own sprite the loose look
  SecondShoe,  // shoe: child 0 is the second shoe, shown while worn
  Eaten,       // food: eaten instead of attached
};

struct EffectRow {
  std::string_view prop;   // the prop's object name
  std::string_view place;  // the place's object name
  bool knock_off;          // an occupied place gives up what it holds
  eng::Vec3 local;         // attached local position
  OrderFrom order_from = OrderFrom::Unchanged;
  int part = 0;
  int order = 0;
  int wearer_up = 0;       // levels from the place up to the wearer; 0: no wearer is looked up
  Look look = Look::None;
};

// What a member's area gives the shared steps.
struct CollectableArea {
  std::string_view container;                         // parent of loose props
  float knock_jump;                                   // jump height of a knock-off
  std::optional<int> knock_order;                     // order on landing; none: the prop's `Sort`
  std::vector<eng::Ref<eng::Object>>* picked;         // the controller's `Picked_Items`, if any
  const eng::Object* roster = nullptr;                // the roster panel: its characters take nothing
  CamPanBounds pan{};                                 // the area's pan: knocked-off props land in reach
};

// The object `levels` parents above `place` (the wearer), or null when the chain is shorter.
eng::Object* wearer_of(eng::Object& place, int levels);
// Where a prop knocked off `character` lands, local to its parent: on the floor line (local y
// `floor_y`) beside the character, clear of its feet, first on the side towards the middle of
// the area, else on the other side if a button's nudge would put it back under the feet;
// without a character, below `incoming`. In reach and off the buttons either way.
eng::Vec3 landing_beside(const eng::Object* character, const eng::Object& incoming, eng::Object& displaced,
                         CamPanBounds pan, float floor_y = kKnockOffFloorY);
// Part `index` of a part group: the sprite-mesh part of the group's child `index`; null if none.
eng::SpriteMesh* part_of(const eng::Object* group, int index);

// Fields and shared steps of every collectable.
class CollectableCore : public eng::Behaviour {
 public:
  bool onetime = true;       // the prop is free to attach
  eng::Ref<eng::Object> Abba;  // the wearer found on the last attachment

 protected:
  void contact_entered(eng::BoxCollider& other, std::span<const EffectRow> rows, const CollectableArea& area);
  void contact_left(eng::BoxCollider& other, const CollectableArea& area);

 private:
  void knock_off(eng::Object& displaced, eng::Object& place, const EffectRow& row, const CollectableArea& area);
  void attach(eng::Object& place, const EffectRow& row, const CollectableArea& area);
  void eat(eng::Object& place, const EffectRow& row);
};

// Traits, named fields: `Controller` (with `instance` and `Picked_Items`), `Lock` (the area's
// camera lock, naming its pan), `container`, `knock_jump`, `knock_order` (std::optional<int>),
// `rows` (an array of EffectRow).
template <class Self, class Traits>
class CollectableObj : public CollectableCore {
 public:
  using Controller = typename Traits::Controller;

  void trigger_enter(eng::BoxCollider& other) override { contact_entered(other, Traits::rows, area()); }
  void trigger_exit(eng::BoxCollider& other) override { contact_left(other, area()); }

 private:
  static CollectableArea area() {
    Controller* c = Controller::instance.get();
    constexpr CamPanBounds pan = Traits::Lock::kBounds;
    if (!c) return {Traits::container, Traits::knock_jump, Traits::knock_order, nullptr, nullptr, pan};
    return {Traits::container, Traits::knock_jump, Traits::knock_order, &c->Picked_Items, c->ChrctrPopUp.get(), pan};
  }
};

}  // namespace ts
