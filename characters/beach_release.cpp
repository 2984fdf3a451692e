// The beach character's release: the first case that holds, in the order of `Landing`. A case
// whose object is missing from the scene is skipped with one log line and the next is tried,
// so a gap in the scene never lands a character at a seat's spot under the wrong parent.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "characters/chrctr_drags.h"
#include "common/carried_prop.h"
#include "common/rest_spot.h"
#include "common/sound.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "props/boat_anims.h"

namespace ts {

using namespace beach_chrctr;

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

float planar_distance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool is_free(const eng::Object* seat) { return seat && seat->child_count() == 0; }

// The hull a seat belongs to, when it rides (carries the floating prop's rides).
eng::Object* riding_hull(eng::Object* seat) {
  eng::Object* hull = seat ? seat->parent() : nullptr;
  return hull && hull->get<BoatAnims>() ? hull : nullptr;
}

// The deck zone where the boat is now: it moves with the boat's rides.
DropZone deck_zone(eng::Object* seat) {
  eng::Object* hull = riding_hull(seat);
  const eng::Vec3 d = hull ? BoatAnims::away_from_rest(*hull) : eng::Vec3{};
  return {kZoneA.x_min + d.x, kZoneA.x_max + d.x, kZoneA.y_min + d.y, kZoneA.y_max + d.y};
}

void collect(eng::Object& o, std::vector<eng::Object*>& out) {
  out.push_back(&o);
  for (const auto& ch : o.children())
    if (!ch->destroyed()) collect(*ch, out);
}

}  // namespace

void BeachScene_ChrctrDrag::skip(std::string_view what) {
  world().log().warn("characters: no " + std::string(what) + ", that landing is skipped (" + object().name() + ")");
}

void BeachScene_ChrctrDrag::release() {
  eng::Object& me = object();
  world().input().set_cursor_visible(true);
  BeachDragTraits::Lock::CamMove = true;
  // A roster panel switched off meanwhile counts as closed: the character lands at once.
  bool open = !BeachSceneObj::Pop;
  bool near_roster = false;
  if (open) {
    if (eng::Object* roster = world().find(kRosterHeightObject)) {
      Dist = std::abs(me.position().y - roster->position().y);
      near_roster = Dist < BeachDragTraits::return_dist;
    } else {
      skip(kRosterHeightObject);
      open = false;
    }
  }
  eng::Object* sub = world().find(kSubmarineSeat);
  eng::Object* boat = world().find(kBoatSeat);
  eng::Object* drums = world().find(kDrumSeat);
  const eng::Vec3 p = me.position();
  Sub_Dis = sub ? planar_distance(p, sub->position()) : kFar;
  Boat_Dis = boat ? planar_distance(p, boat->position()) : kFar;
  landing_ = choose(open, near_roster, sub, boat, drums);
  land(landing_, sub, boat, drums);
}

Landing BeachScene_ChrctrDrag::choose(bool open, bool near_roster, eng::Object* sub, eng::Object* boat,
                                      eng::Object* drums) {
  eng::Object& me = object();
  const eng::Vec3 p = me.position();
  if (near_roster) {
    const std::string slot = std::string(kSlotPrefix) + me.name();
    if (world().find(slot)) return Landing::Roster;
    skip(slot);
  }
  if (!sub) skip(kSubmarineSeat);
  if (!open && Sub_Dis < kSubmarineReach && is_free(sub)) return Landing::Submarine;
  // The zones' spots are local to the area container, where the pick-up put the character.
  const eng::Object* parent = me.parent();
  const bool in_area = parent && parent->name() == kBeachContainer;
  const bool zones = [&] {
    if (in_area) return true;
    skip(kBeachContainer);
    return false;
  }();
  const DropZone deck = deck_zone(boat);
  if (zones && deck.contains(p)) return Landing::ZoneA;
  if (!boat) skip(kBoatSeat);
  if (Boat_Dis < kBoatReach && is_free(boat)) return Landing::Boat;
  // Where the boat rests while it is out on a ride there is only water: a swim.
  if (zones && kZoneA.contains(p)) return Landing::ZoneD;
  if (zones && kZoneB.contains(p)) return Landing::ZoneB;
  if (zones && kZoneC.contains(p)) return Landing::ZoneC;
  if (zones && kZoneD.contains(p)) return Landing::ZoneD;
  if (kDrumZone.contains(p) && !Guitar) {
    if (is_free(drums)) return Landing::Drums;
    if (!drums) skip(kDrumSeat);
  }
  return open ? Landing::GroundClosing : Landing::Ground;
}

void BeachScene_ChrctrDrag::land(Landing how, eng::Object* sub, eng::Object* boat, eng::Object* drums) {
  eng::Object& me = object();
  const float z = me.local_position().z;
  switch (how) {
    case Landing::None:
      return;
    case Landing::Roster:
      return_to_roster();
      return;
    case Landing::Submarine:
      placed_on(kLayerDefault);
      sit(*sub, sort_at_end());
      return;
    case Landing::ZoneA: {
      // On the deck it rides with the boat from the end of the hop.
      placed_on(kLayerD);
      eng::Object* hull = riding_hull(boat);
      std::function<void()> aboard = hull ? BoatAnims::board(*hull, me) : [] {};
      hop_to({me.local_position().x, kZoneAY, z}, [aboard = std::move(aboard), sort = sort_at_end()] {
        aboard();
        sort();
      });
      return;
    }
    case Landing::Boat:
      placed_on(kLayerD);
      sit(*boat, {});
      return;
    case Landing::ZoneB:
      placed_on(kLayerDefault);
      hop_to({kZoneBX, kZoneBY, z}, sort_at_end());
      return;
    case Landing::ZoneC:
      placed_on(kLayerD);
      landing_tweens_.push_back(world()
                                    .tweens()
                                    .scale(me, {kZoneCScale, kZoneCScale, kZoneCScale}, kScaleSeconds)
                                    .ease(eng::Ease::OutQuad)
                                    .id());
      hop_to({kZoneCX, kZoneCY, z}, sort_at_end());
      return;
    case Landing::ZoneD:
      // In the water the swim ring (the last child's sprite, hidden at every pick-up) shows.
      placed_on(kLayerD);
      hop_to({me.local_position().x, kZoneDY, z}, [character = me.ref(), sort = sort_at_end()] {
        eng::Object* o = character.get();
        if (o && o->child_count() > 0)
          if (auto* ring = o->child(o->child_count() - 1)->get<eng::SpriteRenderer>()) ring->set_enabled(true);
        sort();
      });
      return;
    case Landing::Drums: {
      me.set_parent(drums, true);
      placed_on(kLayerDefault);
      if (auto* anim = me.get<eng::Animator>()) anim->set_bool(kDrumPose, true);
      auto drum = [w = &world()] {
        BeachSceneObj* ctl = BeachSceneObj::instance.get();
        if (!ctl || ctl->Drum_sound.empty()) return;
        eng::AudioSource* src = sound_source(*w, kDrumSound);
        if (!src) {
          w->log().warn("characters: no " + std::string(kDrumSound) + ", the drum kit stays silent");
          return;
        }
        const int n = static_cast<int>(ctl->Drum_sound.size());
        src->clip = ctl->Drum_sound[static_cast<std::size_t>(w->random_int(0, n))];
        src->play();
      };
      landing_tweens_.push_back(
          jump_tween(me, {kDrumX, kDrumY, z}, kLandingHeight, 1, kLandingSeconds).on_complete(drum).id());
      return;
    }
    case Landing::Ground:
      put_into_area();
      me.set_local_position(at_rest(me.local_position()));
      return;
    case Landing::GroundClosing:
      put_into_area_closing();
      me.set_local_position(at_rest(me.local_position()));
      return;
  }
}

void BeachScene_ChrctrDrag::placed_on(std::string_view layer) {
  set_sorting_layer(Clicked_Chrctrs2, layer);
  set_sorting_layer(Clicked_Chrctrs, layer);
  if (BeachSceneObj* c = BeachSceneObj::instance.get()) set_box_colliders(c->Picked_Items, true);
  landed();
}

void BeachScene_ChrctrDrag::sit(eng::Object& seat, std::function<void()> done) {
  eng::Object& me = object();
  landing_tweens_.push_back(world().tweens().scale(me, kSeatedScale, kScaleSeconds).ease(eng::Ease::OutQuad).id());
  me.set_parent(&seat, true);
  eng::Tween& hop = jump_tween(me, {0, 0, 0}, kLandingHeight, 1, kLandingSeconds);
  if (done) hop.on_complete(std::move(done));
  landing_tweens_.push_back(hop.id());
}

// Kept to what some pan of the camera shows and out from under the screen's buttons, as every
// resting thing is; only x moves, the height stays as the rule gives it. The check uses the
// character's box, whose centre is above its feet (its origin).
eng::Vec3 BeachScene_ChrctrDrag::at_rest(eng::Vec3 local) {
  eng::Object& me = object();
  const eng::Object* parent = me.parent();
  const auto* box = me.get<eng::BoxCollider>();
  if (!parent || !box) return local;
  const eng::Aabb b = box->world_bounds();
  const eng::Vec3 lift = (b.min + b.max) * 0.5f - me.position();
  const eng::Vec3 feet = parent->world_matrix().point(local);
  const eng::Vec3 spot = rest_spot(world(), BeachDragTraits::Lock::kBounds, feet + lift, half_extent(me));
  if (spot.x == feet.x + lift.x) return local;
  return {parent->world_matrix().inverse().point({spot.x - lift.x, feet.y, feet.z}).x, local.y, local.z};
}

void BeachScene_ChrctrDrag::hop_to(eng::Vec3 local, std::function<void()> done) {
  eng::Object& me = object();
  eng::Tween& hop = jump_tween(me, at_rest(local), kLandingHeight, 1, kLandingSeconds);
  if (done) hop.on_complete(std::move(done));
  landing_tweens_.push_back(hop.id());
}

std::function<void()> BeachScene_ChrctrDrag::sort_at_end() {
  return [drag = ref<BeachScene_ChrctrDrag>()] {
    if (BeachScene_ChrctrDrag* d = drag.get())
      if (auto* own = d->object().get<eng::SpriteRenderer>()) own->sorting_order = d->Sort;
  };
}

// Back in the roster the animation keeps running; only the beach's poses end.
void BeachScene_ChrctrDrag::roster_pose() {
  if (auto* anim = object().get<eng::Animator>())
    for (std::string_view pose : {kDrumPose, kBallPose, kGuitarPose}) anim->set_bool(pose, false);
}

// A guitar or a ball the character holds stays on the beach. The hierarchy is listed once,
// before anything is detached.
void BeachScene_ChrctrDrag::roster_let_go() {
  std::vector<eng::Object*> all;
  collect(object(), all);
  eng::Object* container = world().find(kBeachContainer);
  for (eng::Object* o : all) {
    if (o->name() != kGuitar && o->name() != kBall) continue;
    if (!container) {
      skip(kBeachContainer);
      return;
    }
    if (o->name() == kGuitar) {
      drop_guitar(*o, *container);
    } else {
      drop_ball(*o, *container);
    }
  }
}

namespace {

void to_container(eng::World& w, std::string_view name, eng::Object& container) {
  if (eng::Object* o = w.find(name)) o->set_parent(&container, true);
}

// A toy let go on the beach sits on no one: it leaves `Picked_Items`, so returning this
// character (or the next) to the roster does not switch its collider off.
void no_longer_held(eng::Object& toy) {
  if (BeachSceneObj* c = BeachSceneObj::instance.get()) remove_once(c->Picked_Items, &toy);
}

}  // namespace

void BeachScene_ChrctrDrag::drop_guitar(eng::Object& guitar, eng::Object& container) {
  guitar.set_parent(&container, true);
  auto* sprite = guitar.get<eng::SpriteRenderer>();
  if (sprite) sprite->sorting_layer = std::string(kLayerD);
  guitar.set_local_position(
      rest_spot_local(guitar, BeachDragTraits::Lock::kBounds, {guitar.local_position().x, kDroppedGuitarY, 0}));
  to_container(world(), kGuitarMarker, container);
  if (eng::AudioSource* s = sound_source(world(), kGuitarSound)) s->stop();
  if (sprite) sprite->sorting_order = kDroppedGuitarOrder;
  no_longer_held(guitar);
}

void BeachScene_ChrctrDrag::drop_ball(eng::Object& ball, eng::Object& container) {
  ball.set_parent(&container, true);
  if (auto* sprite = ball.get<eng::SpriteRenderer>()) {
    sprite->sorting_layer = std::string(kLayerD);
    sprite->sorting_order = kDroppedBallOrder;
  }
  const eng::Vec3 end =
      rest_spot_local(ball, BeachDragTraits::Lock::kBounds, {ball.local_position().x, kDroppedBallY, 0});
  hop(ball, end, kBallDropHeight, kBallDropSeconds, {});
  for (std::string_view m : kBallMarkers) to_container(world(), m, container);
  no_longer_held(ball);
}

}  // namespace ts
