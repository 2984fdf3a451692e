/*
 * Carries out the row of an area's table that fits the prop and the place it touches.
 * contact_entered first clears an occupied place if the row allows it, then attaches or eats the
 * prop; both clear `onetime` and switch the component off, so later contacts do nothing.
 * contact_left sets the flag again for hand and hat places. The area's picked list gains a prop
 * when it is attached and loses it when it is knocked off or leaves such a place. The landing,
 * wearer and part lookups also serve the beach's own rules.
 */
#include "effects/collectable.h"

#include <cmath>

#include "common/carried_prop.h"
#include "common/rest_spot.h"
#include "common/scene_util.h"
#include "common/sound.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {

void destroy_body(eng::Object& obj) {
  if (auto* body = obj.get<eng::Body>()) obj.world().destroy(*body);
}

// The own sprite and, for the paired looks, child 0's sprite.
void set_orders(eng::Object& prop, int order, bool with_child) {
  set_sprite_order(prop, order);
  if (with_child)
    if (eng::Object* c = prop.child(0)) set_sprite_order(*c, order);
}

void show_own_sprite(eng::Object& prop, bool on) {
  if (auto* sprite = prop.get<eng::SpriteRenderer>()) sprite->set_enabled(on);
}

void set_child0_active(eng::Object& prop, bool on) {
  if (eng::Object* c = prop.child(0)) c->set_active(on);
}

// The character a place belongs to: the nearest object above it with a box of its own.
eng::Object* character_of(eng::Object& place) {
  // Starts at the parent, because the place has a box of its own that would match at once.
  for (eng::Object* o = place.parent(); o; o = o->parent())
    if (o->get<eng::BoxCollider>()) return o;
  return nullptr;
}

}  // namespace

eng::Vec3 landing_beside(const eng::Object* character, const eng::Object& incoming, eng::Object& displaced,
                         CamPanBounds pan, float floor_y) {
  const eng::Object* parent = displaced.parent();
  auto local_of = [&](eng::Vec3 world_at) {
    return parent ? parent->world_matrix().inverse().point(world_at) : world_at;
  };
  auto world_x = [&](eng::Vec3 local) { return parent ? parent->world_matrix().point(local).x : local.x; };
  // With no character to clear, the prop lands at the incoming prop's x on the floor line.
  if (!character) return rest_spot_local(displaced, pan, {local_of(incoming.position()).x, floor_y, 0});
  const eng::Vec3 c = character->position();
  // Worked example: half widths 1 and 0.5 plus the gap of 0.15 give 1.65. In a pan from -10 to 10,
  // a character at x 4 is right of the middle, so the left side is tried first, at 2.35, and then
  // the right, at 5.65.
  const float apart = half_extent(*character).x + half_extent(displaced).x + kKnockOffGap;
  const float first = c.x > (pan.min_x + pan.max_x) / 2 ? -1.0f : 1.0f;
  eng::Vec3 fallback;
  for (float side : {first, -first}) {
    const eng::Vec3 end =
        rest_spot_local(displaced, pan, {local_of({c.x + side * apart, c.y, c.z}).x, floor_y, 0});
    // rest_spot_local may shift the spot, so the distance is measured again in world space. The
    // small tolerance absorbs rounding from the conversion to local and back.
    if (std::fabs(world_x(end) - c.x) >= apart - 1e-3f) return end;
    if (side == first) fallback = end;
  }
  // Neither side was clear: the spot on the side towards the middle is used.
  return fallback;
}


eng::Object* wearer_of(eng::Object& place, int levels) {
  eng::Object* o = &place;
  // Zero levels gives the place itself.
  for (int i = 0; i < levels && o; ++i) o = o->parent();
  return o;
}

eng::SpriteMesh* part_of(const eng::Object* group, int index) {
  // A negative index must be stopped here, as the cast below would turn it into a huge one.
  if (!group || index < 0) return nullptr;
  const eng::Object* part = group->child(static_cast<std::size_t>(index));
  return part ? part->get_in_children_first<eng::SpriteMesh>(true) : nullptr;
}

void CollectableCore::contact_entered(eng::BoxCollider& other, std::span<const EffectRow> rows,
                                      const CollectableArea& area) {
  if (!is_active_and_enabled()) return;
  eng::Object& prop = object();
  eng::Object& place = other.object();
  // A character in the roster takes no props: they would sit under the roster's card, unseen.
  if (area.roster && place.is_descendant_of(*area.roster)) return;
  for (const EffectRow& row : rows) {
    // The first row that matches both names decides, even if it then does nothing; later rows for
    // the same pair are never reached.
    if (row.prop != prop.name() || row.place != place.name()) continue;
    if (place.child_count() > 0) {
      eng::Object* held = place.child(0);
      if (!row.knock_off) return;
      // The displaced prop leaves at once, so the place is free for this prop in this contact.
      if (held != &prop) knock_off(*held, place, row, area);
    }
    if (place.child_count() > 0 || !onetime) return;
    if (row.look == Look::Eaten) {
      eat(place, row);
    } else {
      attach(place, row, area);
    }
    return;
  }
}

// An attached prop is switched off, so leaving its place counts only after the component has been
// enabled again.
void CollectableCore::contact_left(eng::BoxCollider& other, const CollectableArea& area) {
  if (!is_active_and_enabled()) return;
  const std::string& name = other.object().name();
  // Only the hand and the hat place free a prop on leaving; glasses, necklaces and shoes taken
  // off stay unattachable until they have been dropped once.
  if (name != kHandPlace && name != kHatPlace) return;
  onetime = true;
  if (area.picked) remove_once(*area.picked, &object());
}

void CollectableCore::knock_off(eng::Object& displaced, eng::Object& place, const EffectRow& row,
                                const CollectableArea& area) {
  eng::World& w = world();
  eng::Object& incoming = object();
  // The row describes the incoming prop, so its look can be undone on the displaced one only when
  // both have the same name.
  if (displaced.name() == row.prop) {
    if (row.look == Look::Worn) {
      set_child0_active(displaced, false);
      show_own_sprite(displaced, true);
    } else if (row.look == Look::SecondShoe) {
      set_child0_active(displaced, false);
    }
  }
  // Loose props live in the area container; without one, beside the incoming prop.
  eng::Object* container = w.find(area.container);
  if (!container) container = incoming.parent();
  displaced.set_parent(container, true);
  if (auto* c = displaced.get<CollectableCore>()) {
    c->set_enabled(false);
    c->onetime = true;
  }
  if (area.picked) remove_once(*area.picked, &displaced);
  destroy_body(displaced);

  // The area's fixed order wins over the prop's own `Sort`; with neither, the order is left as it
  // is.
  std::optional<int> order = area.knock_order;
  if (!order)
    if (auto* drag = displaced.get<ObjDragCore>()) order = drag->Sort;
  // The character is found from the place, since the displaced prop already hangs elsewhere. Its
  // new parent had to be set first, because the landing spot is local to it.
  hop(displaced, landing_beside(character_of(place), incoming, displaced, area.pan), area.knock_jump, kKnockOffSeconds,
      [prop = displaced.ref(), order] {
        if (eng::Object* o = prop.get(); o && order) set_sprite_order(*o, *order);
      });
}

void CollectableCore::attach(eng::Object& place, const EffectRow& row, const CollectableArea& area) {
  eng::Object& prop = object();
  onetime = false;
  eng::Object* wearer = nullptr;
  // With 0 levels the wearer stays null: `Abba` keeps its earlier value, and rows that take their
  // order from a part change nothing.
  if (row.wearer_up > 0) {
    wearer = wearer_of(place, row.wearer_up);
    Abba = wearer ? wearer->ref() : eng::Ref<eng::Object>();
  }
  if (area.picked && !contains(*area.picked, &prop)) area.picked->push_back(prop.ref());
  if (auto* drag = prop.get<ObjDragCore>()) drag->Dragging_Bool = false;
  set_enabled(false);
  destroy_body(prop);
  prop.set_parent(&place, true);
  prop.set_local_position(row.local);

  const bool paired = row.look == Look::Worn || row.look == Look::SecondShoe;
  if (paired) set_child0_active(prop, true);
  // A necklace swaps its own sprite for child 0, while a shoe shows both.
  if (row.look == Look::Worn) show_own_sprite(prop, false);

  std::optional<int> order;
  // For Part, a body part at 12 and a row order of 2 give 14. Paired looks pass the result on to
  // child 0 too.
  switch (row.order_from) {
    case OrderFrom::Unchanged:
      break;
    case OrderFrom::Fixed:
      order = row.order;
      break;
    case OrderFrom::Part:
      if (eng::SpriteMesh* part = part_of(wearer ? wearer->child(0) : nullptr, row.part))
        order = part->sorting_order + row.order;
      break;
    case OrderFrom::NeckPart:
      if (eng::SpriteMesh* part = part_of(wearer ? wearer->child(1) : nullptr, row.part))
        order = part->sorting_order + row.order;
      break;
  }
  if (order) set_orders(prop, *order, paired);
}

void CollectableCore::eat(eng::Object& place, const EffectRow& row) {
  eng::Object& food = object();
  onetime = false;
  play_sound(world(), kEatingSound);
  if (auto* drag = food.get<ObjDragCore>()) drag->Dragging_Bool = false;
  set_enabled(false);
  destroy_body(food);
  food.set_parent(&place, true);
  food.set_local_position(row.local);
  // Until the shrink ends the food is still a child of the place, which therefore counts as
  // occupied. The food is then destroyed, so `onetime` is not set again.
  world().tweens().scale(food, {0, 0, 0}, kEatSeconds).on_complete([ref = food.ref()] {
    if (eng::Object* o = ref.get()) o->world().destroy(*o);
  });
}

}  // namespace ts
