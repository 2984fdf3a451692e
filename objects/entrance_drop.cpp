// The entrance's drop rules: surfaces A to C, the fish zone, the spots of the drink cans and
// the glass, and the cloth spot of the props without a collectable.
#include "objects/drop_table.h"
#include "objects/obj_drags.h"

namespace ts {

namespace {

constexpr DropZone kFishZone{-0.978f, 0.34f, -0.608f, 1.33f};
constexpr DropZone kDrinkCanSpot{1.65f, 2.44f, -1.233f, 0.99f};
constexpr DropZone kGlassSpot{-4.63f, -3.35f, 0.07f, 0.42f};  // inside surface B
constexpr DropZone kSurfaceA{3.57f, 5.18f, -1.29f, 1.49f};
constexpr DropZone kSurfaceB{-4.71f, -2.2f, -0.93f, 0.47f};
constexpr DropZone kSurfaceC{-7.97f, -6.24f, -0.74f, 0.7f};
constexpr DropZone kClothSpot{-2.97f, -2.24f, -1.0f, 0.43f};

constexpr float kJumpHeight = 0.4f;
constexpr float kHopSeconds = 0.4f;
constexpr float kClothSpotY = -0.767f;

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
    {PropIs::tag("Fish"), &kFishZone, Placement::Landing, -0.55f},
    {PropIs::tag("DrinkCan"), &kDrinkCanSpot, Placement::Home},
    {PropIs::tag("DrinkCan"), &kSurfaceA, Placement::Landing, -1.15f},
    {PropIs::tag("DrinkCan"), &kSurfaceB, Placement::Landing, -0.62f},
    {PropIs::tag("DrinkCan"), &kSurfaceC, Placement::Landing, -0.58f},
    {PropIs::tag("DrinkCan"), nullptr, Placement::Floor},
    {PropIs::named("Glass"), &kGlassSpot, Placement::Home},
    {PropIs::named("Glass"), &kSurfaceA, Placement::Landing, -1.15f},
    {PropIs::named("Glass"), &kSurfaceB, Placement::Landing, -0.62f},
    {PropIs::named("Glass"), &kSurfaceC, Placement::Landing, -0.58f},
    {PropIs::named("Glass"), nullptr, Placement::Floor},
    {PropIs::named("Hat"), &kSurfaceA, Placement::Landing, -1.15f},
    {PropIs::named("Hat"), &kSurfaceB, Placement::Landing, -0.62f},
    {PropIs::named("Hat"), &kSurfaceC, Placement::Landing, -0.58f},
    {PropIs::named("Hat"), nullptr, Placement::Floor},
    {PropIs::named("Mala"), &kSurfaceA, Placement::Landing, -0.92f},
    {PropIs::named("Mala"), &kSurfaceB, Placement::Landing, -0.53f},
    {PropIs::named("Mala"), &kSurfaceC, Placement::Landing, -0.37f},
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
  destroy_body();
  const float y = kClothSpot.contains(me.position()) ? kClothSpotY : ClothEntranceObjDragTraits::floor_y;
  me.set_local_position({me.local_position().x, y, 0});
  set_sprite_order(me, Sort);
}

}  // namespace ts
