// The entrance's drop rules: surfaces A to C, the fish zone, the spots of the drink cans and
// the glass, and the cloth spot of the props without a collectable.
#include "objects/drop_table.h"
#include "objects/entrance_zones.h"
#include "objects/obj_drags.h"

namespace ts {

namespace {

using namespace entrance;

constexpr float kJumpHeight = 0.4f;
constexpr float kHopSeconds = 0.4f;

enum class Placement {
  Landing,  // hop to (x, height, 0); order back when it lands
  Home,     // hop to (x, Pos y, 0); order back at once
  Floor,    // set at once onto the floor line
};

struct Row {
  PropIs prop;
  const DropZone* zone;
  Placement placement;
  float height = 0;
};

constexpr Row kRows[] = {
    {PropIs::tag(kFishTag), &kFishZone.zone, Placement::Landing, kFishZone.rest},
    {PropIs::tag(kDrinkCanTag), &kDrinkCanSpot, Placement::Home},
    {PropIs::tag(kDrinkCanTag), &kSurfaceA.zone, Placement::Landing, kSurfaceA.rest},
    {PropIs::tag(kDrinkCanTag), &kSurfaceB.zone, Placement::Landing, kSurfaceB.rest},
    {PropIs::tag(kDrinkCanTag), &kSurfaceC.zone, Placement::Landing, kSurfaceC.rest},
    {PropIs::tag(kDrinkCanTag), nullptr, Placement::Floor},
    {PropIs::named("Glass"), &kGlassSpot, Placement::Home},
    {PropIs::named("Glass"), &kSurfaceA.zone, Placement::Landing, kSurfaceA.rest},
    {PropIs::named("Glass"), &kSurfaceB.zone, Placement::Landing, kSurfaceB.rest},
    {PropIs::named("Glass"), &kSurfaceC.zone, Placement::Landing, kSurfaceC.rest},
    {PropIs::named("Glass"), nullptr, Placement::Floor},
    {PropIs::named("Hat"), &kSurfaceA.zone, Placement::Landing, kSurfaceA.rest},
    {PropIs::named("Hat"), &kSurfaceB.zone, Placement::Landing, kSurfaceB.rest},
    {PropIs::named("Hat"), &kSurfaceC.zone, Placement::Landing, kSurfaceC.rest},
    {PropIs::named("Hat"), nullptr, Placement::Floor},
    {PropIs::named("Mala"), &kSurfaceA.zone, Placement::Landing, kSurfaceA.hanging},
    {PropIs::named("Mala"), &kSurfaceB.zone, Placement::Landing, kSurfaceB.hanging},
    {PropIs::named("Mala"), &kSurfaceC.zone, Placement::Landing, kSurfaceC.hanging},
    {PropIs::named("Mala"), nullptr, Placement::Floor},
    {PropIs::any(), nullptr, Placement::Floor},  // a fish outside its zone too
};

}  // namespace

void Entrance_ObjDrag::press_extra() {
  // A necklace off a character shows its loose look again.
  eng::Object& me = object();
  if (me.name() != "Mala") return;
  if (eng::Object* worn = me.child(0)) worn->set_active(false);
  if (auto* sprite = me.get<eng::SpriteRenderer>()) sprite->set_enabled(true);
}

void Entrance_ObjDrag::drop_table() {
  eng::Object& me = object();
  const Row* row = first_row(kRows, me, me.position());
  if (!row) return;  // the last row takes every prop
  switch (row->placement) {
    case Placement::Landing:
      landing_hop(row->height, kJumpHeight, kHopSeconds);
      break;
    case Placement::Home:
      hop_to({me.local_position().x, Pos.y, 0}, kJumpHeight, kHopSeconds, true);
      break;
    case Placement::Floor:
      floor_drop();
      break;
  }
}

void ClothEntrance_ObjDrag::drop_table() {
  eng::Object& me = object();
  const float y = kClothSpot.contains(me.position()) ? kClothSpotY : ClothEntranceObjDragTraits::floor_y;
  set_down({me.local_position().x, y, 0});
  set_sprite_order(me, Sort);
}

}  // namespace ts
