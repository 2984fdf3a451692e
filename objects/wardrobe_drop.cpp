// The wardrobe's drop rules: garments filed back into their collection or laid folded on the
// floor line, and the shelf props' shelves, side surface and towel spot.
#include <initializer_list>

#include "objects/obj_drags.h"
#include "platform/log/log.h"
#include "objects/wardrobe_zones.h"

namespace ts {

namespace {

using namespace wardrobe;

constexpr float kShelfJump = 0.5f;
constexpr float kShelfHopSeconds = 0.4f;
constexpr std::string_view kShoe = "Shoe";
constexpr std::string_view kTowel = "Towel";

using Pictures = std::vector<eng::PictureRef>;

// Gives the prop, list by list, the first picture named like the one it shows now.
void swap_by_name(eng::Object& prop, std::initializer_list<const Pictures*> lists) {
  auto* sprite = prop.get<eng::SpriteRenderer>();
  if (!sprite || !sprite->sprite) return;
  for (const Pictures* list : lists) {
    const std::string name = sprite->sprite->name;
    for (const eng::PictureRef& pic : *list) {
      if (pic && pic->name == name) {
        sprite->sprite = pic;
        break;
      }
    }
  }
}

void open_swap(eng::Object& garment) {
  if (ClothCSceneObj* c = ClothCSceneObj::instance.get()) swap_by_name(garment, {&c->Open_Shirts, &c->Open_Pants});
}
void folded_swap(eng::Object& garment) {
  if (ClothCSceneObj* c = ClothCSceneObj::instance.get()) swap_by_name(garment, {&c->Folded_Shirts, &c->Folded_Pants});
}

// A garment taken out of a collection leaves its list.
void take_out_of_lists(eng::Object& garment) {
  if (ClothCSceneObj* c = ClothCSceneObj::instance.get()) {
    remove_once(c->All_Pants, &garment);
    remove_once(c->All_Shirts, &garment);
  }
}

void show_first_of(eng::World& w, std::string_view collection) {
  eng::Object* coll = w.find(collection);
  if (coll && coll->child_count() > 0) coll->child(0)->set_active(true);
}

// Files the garment under its collection; false when the scene has no such collection.
bool file_into(eng::Object& garment, std::string_view collection, std::vector<eng::Ref<eng::Object>>* list) {
  eng::Object* coll = garment.world().find(collection);
  if (!coll) {
    garment.world().log().warn("wardrobe: no collection to file into (" + std::string(collection) + ")");
    return false;
  }
  garment.set_parent(coll, true);
  garment.set_local_position({0, 0, 0});
  coll->child(0)->set_active(true);
  if (list && !contains(*list, &garment)) {
    list->push_back(garment.ref());
    garment.set_active(false);
  }
  return true;
}

void set_child0_active(eng::Object& prop, bool on) {
  if (eng::Object* c = prop.child(0)) c->set_active(on);
}
void show_own_sprite(eng::Object& prop, bool on) {
  if (auto* sprite = prop.get<eng::SpriteRenderer>()) sprite->set_enabled(on);
}

}  // namespace

void ClothCScene_ObjDrag::press_extra() {
  take_out_of_lists(object());
  open_swap(object());
}

void ClothCScene_ObjDrag::drop_table() {
  eng::Object& me = object();
  ClothCSceneObj* ctl = ClothCSceneObj::instance.get();
  const eng::Vec3 at = me.position();
  if (me.layer() == kObjLayerTrousers && kPantsReturn.contains(at) &&
      file_into(me, kPantsCollections, ctl ? &ctl->All_Pants : nullptr))
    return;
  if (me.layer() == kObjLayerShirt && kShirtsReturn.contains(at) &&
      file_into(me, kShirtsCollections, ctl ? &ctl->All_Shirts : nullptr))
    return;
  // Anywhere else it lies folded on the floor line, at its carried order.
  folded_swap(me);
  set_down({me.local_position().x, ClothCSceneObjDragTraits::floor_y, 0});
  show_first_of(world(), kShirtsCollections);
  if (me.layer() == kObjLayerTrousers) show_first_of(world(), kPantsCollections);
}

void BeachScene_ObjDrag::press_extra() {
  take_out_of_lists(object());
  open_swap(object());
}

// The quiet garment lies folded and keeps its carried order on the floor.
void BeachScene_ObjDrag::drop_table() {
  eng::Object& me = object();
  folded_swap(me);
  set_down({me.local_position().x, BeachSceneObjDragTraits::floor_y, 0});
}

void ClothDup_ObjDrag::press_after_sound() {
  eng::Object& me = object();
  if (me.name() == kShoe) set_child0_active(me, false);
  if (me.name() == kTowel) {
    show_own_sprite(me, false);
    set_child0_active(me, true);
  }
}

void ClothDup_ObjDrag::release_before_table() {
  eng::Object& me = object();
  if (Dragging_Bool && me.name() == kTowel) {
    set_child0_active(me, false);
    show_own_sprite(me, true);
  }
}

void ClothDup_ObjDrag::drop_table() {
  eng::Object& me = object();
  const eng::Vec3 at = me.position();
  const bool shoe = me.name() == kShoe;
  auto land_on = [&](float rest) {
    if (shoe) set_child0_active(me, false);
    landing_hop(rest, kShelfJump, kShelfHopSeconds);
  };
  for (const Shelf& s : kShelves)
    if (s.zone.contains(at)) return land_on(s.rest);
  if (kSideSurface.zone.contains(at)) return land_on(kSideSurface.rest);
  if (me.name() == kTowel && kTowelSpot.contains(at)) return hop_to(Pos, kShelfJump, kShelfHopSeconds, true);
  if (shoe) set_child0_active(me, false);
  floor_drop();
}

}  // namespace ts
