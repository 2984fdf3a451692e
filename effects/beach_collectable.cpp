/*
 * Decides what a carried beach prop does when its box meets a place on a character or a bin.
 * trigger_enter picks a handler by the names of prop and place; the handlers for hands, mouth and
 * head go on only if the place is free and `onetime` is set. They take the prop from the finger,
 * which also switches this component off, and then hang it on its new parent. A place counts as
 * occupied when it has a child, so knock-offs must reparent the old prop before the new one is
 * tested. The controller's picked list is shared by all props and may be absent.
 */
#include "effects/beach_collectable.h"

#include <string>

#include "areas/area_controllers.h"
#include "common/carried_prop.h"
#include "common/names.h"
#include "common/rest_spot.h"
#include "common/scene_util.h"
#include "common/sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {

void destroy_body(eng::Object& obj) {
  if (auto* body = obj.get<eng::Body>()) obj.world().destroy(*body);
}

// Null when no beach controller exists; callers then skip the list and carry on.
std::vector<eng::Ref<eng::Object>>* picked_items() {
  BeachSceneObj* c = BeachSceneObj::instance.get();
  return c ? &c->Picked_Items : nullptr;
}

void set_prop_layer(eng::Object& prop, std::string_view layer) {
  if (auto* s = prop.get<eng::SpriteRenderer>()) s->sorting_layer = std::string(layer);
  if (eng::Object* c = prop.child(0))
    if (auto* s = c->get<eng::SpriteRenderer>()) s->sorting_layer = std::string(layer);
}

// The wearer's body layer ("DLayer", or "Default" where a seat puts it), so that what it holds
// draws with its body and not behind or in front of everything of the other layer.
std::string_view wearer_layer(const eng::Object* wearer) {
  const eng::SpriteMesh* part = part_of(wearer ? wearer->child(0) : nullptr, 0);
  // The view points into the part's own string, so use it at once, as set_prop_layer does by
  // copying it.
  return part ? std::string_view(part->sorting_layer) : kBeachPropLayer;
}

// Both hands may use the same place name, so the bone above the place decides; hand_held takes
// either.
bool is_right_hand(const eng::Object& place) {
  return place.name() == kHandPlace && place.parent() && place.parent()->name() == kRightLowerArm;
}

// The other hand's place: the chest's child 1 (the left upper arm), its child 0, its child 0.
eng::Object* other_hand_anchor(eng::Object& place) {
  // A missing link anywhere ends the walk with null, which ball() and guitar() treat as no free
  // hand.
  eng::Object* o = wearer_of(place, kBeachAnchorUp);
  for (int i = 0; o && i < 3; ++i) o = o->child(i == 0 ? 1 : 0);
  return o;
}

// Moves a hand marker under `hand`, at the hand; a scene without the marker logs it.
void move_marker(eng::World& w, std::string_view marker, eng::Object& hand) {
  eng::Object* m = w.find(marker);
  if (!m) {
    w.log().warn("beach: no " + std::string(marker) + " to mark the hand");
    return;
  }
  // As a child of the hand, the marker makes the hand count as occupied.
  m->set_parent(&hand, true);
  m->set_local_position({0, 0, 0});
}

void set_pose(eng::Object* wearer, std::string_view pose) {
  if (auto* anim = wearer ? wearer->get<eng::Animator>() : nullptr) anim->set_bool(pose, true);
}

// A guitar knocked out of a hand stops playing: its sound, the player's pose and the marker in
// the other hand go with it.
void stop_playing(eng::Object& guitar, eng::Object* player) {
  eng::World& w = guitar.world();
  if (eng::AudioSource* s = sound_source(w, kGuitarSound)) s->stop();
  if (auto* anim = player ? player->get<eng::Animator>() : nullptr) anim->set_bool(kGuitarPose, false);
  // Taking the marker out empties the other hand, which is free only when it has no children.
  if (eng::Object* m = w.find(kGuitarMarker))
    if (eng::Object* container = w.find(kBeachContainer)) m->set_parent(container, true);
  // Undoes the turn that guitar() gave it for playing.
  guitar.set_local_euler({0, 0, 0});
}

}  // namespace

// The tween is speed based, so the time depends on the distance: a fall of 3 units takes 0.2 s.
// The resting order is applied at the landing, before the bounce.
void ball_fall(eng::Object& ball, eng::Vec3 end, std::optional<int> order) {
  ball.world()
      .tweens()
      .local_move(ball, end, kBallFallSpeed)
      .speed_based()
      .on_complete([ref = ball.ref(), order] {
        // The ball may be gone by the time it lands, so the callback holds a reference and checks
        // it.
        eng::Object* o = ref.get();
        if (!o) return;
        if (order) set_sprite_order(*o, *order);
        hop(*o, o->local_position(), kBallBounceHeight, kBallBounceSeconds, {});
      });
}

void BeachScene_CollectableObj::start() {
  onetime = true;
  guiTar = false;
  const eng::Vec3 p = object().local_position();
  // Local to the parent the prop has at start. eat() writes the same numbers back under the beach
  // container, so they mean the same spot only if the prop started there.
  orignalPos = {p.x, p.y};
  if (const auto* drag = object().get<ObjDragCore>()) OrgSort = drag->Sort;
}

void BeachScene_CollectableObj::trigger_enter(eng::BoxCollider& other) {
  // take_from_finger switches the component off, so further contacts in the same drag stop here.
  if (!is_active_and_enabled()) return;
  eng::Object& place = other.object();
  // A character in the roster takes no props: they would sit under the roster's card, unseen.
  if (const BeachSceneObj* c = BeachSceneObj::instance.get())
    if (const eng::Object* roster = c->ChrctrPopUp.get(); roster && place.is_descendant_of(*roster)) return;
  // The prop's name selects one branch and the place must suit it: an "Organic" prop that touches
  // "MetalCol" enters its branch, matches neither pair and stays on the finger.
  const std::string& prop = object().name();
  const std::string& at = place.name();
  if (prop == kBeachBall) {
    if (is_right_hand(place)) ball(place);
  } else if (prop == kBeachHandHeld) {
    if (at == kHandPlace) hand_held(place);
  } else if (prop == kBeachFood) {
    if (at == kMouthPlace) eat(place);
  } else if (prop == kBeachOrganic || prop == kBeachMetal) {
    if ((prop == kBeachOrganic && at == kOrganicBin) || (prop == kBeachMetal && at == kMetalBin)) throw_away(place);
  } else if (prop == kBeachGuitar) {
    if (is_right_hand(place)) guitar(place);
  } else if (prop == kBeachHat) {
    if (at == kHatPlace) hat(place);
  }
}

// With `listed` false the picked list is left as it is, not cleared of the prop. The contains test
// keeps a prop from being entered twice.
void BeachScene_CollectableObj::take_from_finger(bool listed) {
  eng::Object& prop = object();
  if (auto* list = picked_items(); listed && list && !contains(*list, &prop)) list->push_back(prop.ref());
  if (auto* drag = prop.get<ObjDragCore>()) drag->Dragging_Bool = false;
  set_enabled(false);
  destroy_body(prop);
}

void BeachScene_CollectableObj::put_on(eng::Object& parent, eng::Vec3 local, const eng::Object* wearer) {
  eng::Object& prop = object();
  prop.set_parent(&parent, true);
  // Set after the reparenting, because `local` is measured from the new parent.
  prop.set_local_position(local);
  set_prop_layer(prop, wearer_layer(wearer));
}

// Runs on the incoming prop's component and frees the prop that held the place. The displaced
// object may have no collectable or drag component, so each is tested before use.
void BeachScene_CollectableObj::knock_off(eng::Object& displaced, eng::Object& place) {
  eng::World& w = world();
  eng::Object& incoming = object();
  eng::Object* wearer = wearer_of(place, kBeachWearerUp);
  eng::Object* container = w.find(kBeachContainer);
  if (!container) container = incoming.parent();
  // Must come before the landing spot is worked out, since that is local to the new parent. It
  // also empties the place for the caller's next child count.
  displaced.set_parent(container, true);
  if (auto* c = displaced.get<BeachScene_CollectableObj>()) {
    // The displaced prop is free to attach again, but reacts to nothing until its component is
    // switched back on.
    c->set_enabled(false);
    c->onetime = true;
  }
  if (auto* list = picked_items()) remove_once(*list, &displaced);
  destroy_body(displaced);
  if (displaced.name() == kBeachGuitar) stop_playing(displaced, wearer);
  set_prop_layer(displaced, kBeachPropLayer);

  std::optional<int> order;
  if (const auto* drag = displaced.get<ObjDragCore>()) order = drag->Sort;
  // Beside the wearer, clear of its feet, where the child can reach it again.
  const eng::Vec3 end = landing_beside(wearer, incoming, displaced, CamBeachMoveLock::kBounds, kBeachKnockOffY);
  // The ball has its own fall and bounce, which also apply the order, so the common hop is
  // skipped.
  if (displaced.name() == kBeachBall) {
    ball_fall(displaced, end, order);
    return;
  }
  hop(displaced, end, kBeachKnockJump, kBeachKnockSeconds, [ref = displaced.ref(), order] {
    if (eng::Object* o = ref.get(); o && order) set_sprite_order(*o, *order);
  });
}

// Both hands round the ball: the right hand's place and the free other hand take the markers,
// the ball sits in the wearer's ball holder (its second-to-last child) at its carried order.
void BeachScene_CollectableObj::ball(eng::Object& place) {
  // Only child 0 is knocked off: if the place had 2 children, 1 remains and the next check turns
  // the ball away.
  if (place.child_count() > 0) knock_off(*place.child(0), place);
  if (place.child_count() > 0 || !onetime) return;
  eng::Object* anchor = other_hand_anchor(place);
  MainParent = anchor ? anchor->ref() : eng::Ref<eng::Object>();
  if (!anchor || anchor->child_count() > 0) return;
  eng::Object* wearer = wearer_of(place, kBeachWearerUp);
  // With 8 children the holder is child 6. The count test comes first so that the index can't drop
  // below zero.
  eng::Object* holder = wearer && wearer->child_count() >= 2 ? wearer->child(wearer->child_count() - 2) : nullptr;
  if (!holder) return;
  onetime = false;
  Abba = wearer->ref();
  // Listed here, which is why take_from_finger gets false below.
  if (auto* list = picked_items(); list && !contains(*list, &object())) list->push_back(object().ref());
  // The ball hangs on the holder, not on a hand, so without the two markers both hands would still
  // look free.
  move_marker(world(), kBallMarkerL, *anchor);
  move_marker(world(), kBallMarkerR, place);
  take_from_finger(false);
  put_on(*holder, {0, 0, 0}, wearer);
  set_pose(wearer, kBallPose);
}

void BeachScene_CollectableObj::hand_held(eng::Object& place) {
  eng::Object* wearer = wearer_of(place, kBeachWearerUp);
  // An occupied hand gives up child 0 only while `guiTar` is clear and the wearer's last child
  // holds nothing. Otherwise the hand stays full and the check below turns the item away.
  if (place.child_count() > 0 && !guiTar && wearer && wearer->child_count() > 0 &&
      wearer->child(wearer->child_count() - 1)->child_count() == 0) {
    Abba = wearer->ref();
    knock_off(*place.child(0), place);
  }
  if (place.child_count() > 0 || !onetime) return;
  onetime = false;
  Abba = wearer ? wearer->ref() : eng::Ref<eng::Object>();
  take_from_finger(true);
  put_on(place, kBeachHandHeldAt, wearer);
  // The item and its child 0 share one order, 10 above part 4: a part at 12 gives 22. Without that
  // part both keep the order they had.
  if (eng::SpriteMesh* part = part_of(wearer ? wearer->child(0) : nullptr, 4)) {
    const int order = part->sorting_order + 10;
    set_sprite_order(object(), order);
    if (eng::Object* c = object().child(0)) set_sprite_order(*c, order);
  }
}

void BeachScene_CollectableObj::eat(eng::Object& place) {
  // The food hangs in the mouth while it shrinks, so a second piece is refused until the first has
  // gone back.
  if (place.child_count() > 0 || !onetime) return;
  eng::Object& food = object();
  onetime = false;
  play_sound(world(), food.layer() == kObjLayerDrink ? kDrinkingSound : kEatingSound);
  take_from_finger(false);
  put_on(place, kBeachMouthAt, wearer_of(place, kBeachWearerUp));
  set_sprite_order(food, kOrderEatenProp);
  // Eaten, it comes back whole to where it started, ready to be eaten again.
  world().tweens().scale(food, {0, 0, 0}, kEatSeconds).on_complete([self = ref<BeachScene_CollectableObj>()] {
    BeachScene_CollectableObj* c = self.get();
    if (!c) return;
    eng::Object& o = c->object();
    eng::World& w = o.world();
    // The container must be the parent before the position and scale are restored, as both are
    // local values.
    if (eng::Object* container = w.find(kBeachContainer)) o.set_parent(container, true);
    o.set_local_position({c->orignalPos.x, c->orignalPos.y, 0});
    o.set_local_scale({1, 1, 1});
    set_sprite_order(o, c->OrgSort);
    set_prop_layer(o, kBeachPropLayer);
    if (eng::Object* child = o.child(0)) child->set_active(false);
    // Set last, once the food is back in place at full size. The component itself stays switched
    // off here.
    c->onetime = true;
  });
}

// Tests neither `onetime` nor the bin's children, so a bin takes any number of props. Switching
// the component off is what stops the same prop from being thrown twice.
void BeachScene_CollectableObj::throw_away(eng::Object& bin) {
  eng::Object& rubbish = object();
  play_sound(world(), kTrashSound);
  take_from_finger(false);
  rubbish.set_parent(&bin, true);
  jump_tween(rubbish, kBinDropAt, kBinJumpHeight, 1, kBinJumpSeconds);
  set_sprite_order(rubbish, kOrderEatenProp);
  set_prop_layer(rubbish, kBeachPropLayer);
  // The shrink takes 1.2 s and the jump 0.7 s, so the rubbish has landed before it is destroyed.
  world().tweens().scale(rubbish, {0, 0, 0}, kBinShrinkSeconds).on_complete([ref = rubbish.ref()] {
    if (eng::Object* o = ref.get()) o->world().destroy(*o);
  });
}

// Unlike the ball, a guitar knocks nothing off: both hands must already be empty, and every check
// comes before the first change to the scene.
void BeachScene_CollectableObj::guitar(eng::Object& place) {
  if (place.child_count() > 0 || !onetime) return;
  eng::Object* wearer = wearer_of(place, kBeachWearerUp);
  if (!wearer) return;
  if (const eng::Object* seat = wearer->parent(); seat && seat->name() == kDrumSeat) return;  // drumming
  eng::Object* anchor = other_hand_anchor(place);
  MainParent = anchor ? anchor->ref() : eng::Ref<eng::Object>();
  if (!anchor || anchor->child_count() > 0) return;
  Abba = wearer->ref();
  onetime = false;
  const BeachSceneObj* ctl = BeachSceneObj::instance.get();
  eng::AudioSource* sound = sound_source(world(), kGuitarSound);
  if (ctl && sound && !ctl->Guitar_sound.empty()) {
    const int n = static_cast<int>(ctl->Guitar_sound.size());
    // Relies on random_int leaving out its upper bound: with 3 clips the valid indices are 0 to 2.
    sound->clip = ctl->Guitar_sound[static_cast<std::size_t>(world().random_int(0, n))];
    sound->play();
  }
  guiTar = true;
  move_marker(world(), kGuitarMarker, *anchor);
  set_pose(wearer, kGuitarPose);
  take_from_finger(true);
  put_on(place, kBeachGuitarAt, wearer);
  object().set_local_euler({0, 0, kBeachGuitarTurn});
  // One below part 6, so a part at 20 puts the guitar at 19, just behind it.
  if (eng::SpriteMesh* part = part_of(wearer->child(0), 6)) set_sprite_order(object(), part->sorting_order - 1);
}

// A worn hat is not replaced; the new one stays on the finger. Without a wearer the hat still
// attaches, but keeps its sorting order and takes the default prop layer.
void BeachScene_CollectableObj::hat(eng::Object& place) {
  if (place.child_count() > 0 || !onetime) return;
  eng::Object* wearer = wearer_of(place, kBeachWearerUp);
  Abba = wearer ? wearer->ref() : eng::Ref<eng::Object>();
  onetime = false;
  take_from_finger(true);
  put_on(place, kBeachHatAt, wearer);
  if (eng::SpriteMesh* part = part_of(wearer ? wearer->child(0) : nullptr, 0))
    set_sprite_order(object(), part->sorting_order + 2);
}

}  // namespace ts
