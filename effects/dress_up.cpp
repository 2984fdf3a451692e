#include "effects/dress_up.h"

#include "areas/area_controllers.h"
#include "common/carried_prop.h"
#include "common/scene_util.h"
#include "common/sound.h"
#include "effects/collectable.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"

namespace ts {

void ClothsControl::start() { instance = ref<ClothsControl>(); }

void ClothsControl::on_destroy() {
  if (instance.get() == this) instance.reset();
}

namespace {

// A character in an open roster takes no garment: it sits under the roster's card, unseen.
template <class Ctl>
bool in_roster_of(const eng::Object& character) {
  const Ctl* c = Ctl::instance.get();
  const eng::Object* roster = c ? c->ChrctrPopUp.get() : nullptr;
  return roster && character.is_descendant_of(*roster);
}

// The pan of the area whose container holds the garment: where it may come to rest.
CamPanBounds pan_of(const eng::Object& garment) {
  const eng::Object* parent = garment.parent();
  if (parent && parent->name() == AtWardrobe::container) return AtWardrobe::Lock::kBounds;
  return AtEntrance::Lock::kBounds;
}

// Puts the look named `name` from `list` on `part` (every match, the last wins); true if found.
bool put_look(eng::SpriteMesh& part, const PictureList& list, const std::string& name) {
  bool found = false;
  for (const eng::PictureRef& look : list) {
    if (look && look->name == name) {
      part.mesh = look;
      found = true;
    }
  }
  return found;
}

// A sleeve or a leg: opaque with the garment's look, transparent while the list holds looks of
// other garments only.
void put_limb(eng::SpriteMesh* part, const PictureList& list, const std::string& name) {
  if (!part) return;
  for (const eng::PictureRef& look : list) {
    if (look && look->name == name) {
      part->mesh = look;
      part->color = {1, 1, 1, 1};
      return;
    }
    part->color = {1, 1, 1, 0};
  }
}

}  // namespace

void DressCore::change(eng::BoxCollider& other, int layer, const DressParts& p, const CatalogueLists& lists) {
  eng::Object& garment = other.object();
  if (garment.layer() != layer || !onetime || !is_active_and_enabled()) return;
  // Only a garment in the child's hand is exchanged, not one lying where a character is put.
  auto* drag = garment.get<ObjDragCore>();
  if (!drag || !drag->held() || !drag->Dragging_Bool) return;
  eng::Object& wearer = object();
  if (in_roster_of<EntranceObj>(wearer) || in_roster_of<ClothCSceneObj>(wearer)) return;
  eng::Log& log = world().log();
  if (!p.main || !p.main->mesh) {
    log.warn("dress: no clothing part to change (" + wearer.name() + ")");
    return;
  }
  // Without a catalogue every list is empty: the object still turns into the garment taken off.
  ClothsControl* cat = ClothsControl::instance.get();
  if (!cat) log.warn("dress: no catalogue (" + wearer.name() + ")");
  static const PictureList none;
  auto list = [&](PictureList ClothsControl::*l) -> const PictureList& { return cat ? cat->*l : none; };
  onetime = false;
  *p.prev = p.main->mesh->name;
  play_sound(world(), kDressSound);
  drag->Dragging_Bool = false;
  if (auto* body = garment.get<eng::Body>()) world().destroy(*body);

  const std::string name = garment.name();
  if (!put_look(*p.main, list(lists.main), name) && cat) log.warn("dress: garment not in the catalogue (" + name + ")");
  put_limb(p.right, list(lists.right), name);
  put_limb(p.left, list(lists.left), name);

  garment.set_name(*p.prev);
  for (const eng::PictureRef& folded : list(lists.folded))
    if (folded && folded->name == *p.prev)
      if (auto* sprite = garment.get<eng::SpriteRenderer>()) sprite->sprite = folded;

  // It falls beside its wearer, clear of the feet, where the child can reach it.
  const eng::Vec3 end = landing_beside(&wearer, garment, garment, pan_of(garment), kThrowOffY);
  hop(garment, end, kThrowOffJump, kThrowOffSeconds, [g = garment.ref()] {
    if (eng::Object* o = g.get()) set_sprite_order(*o, kThrownOffOrder);
  });
  start_routine(ready_after_landing());
}

// The changer is busy until the thrown-off garment has landed, however its hop ends.
eng::Routine DressCore::ready_after_landing() {
  co_await eng::wait(kThrowOffSeconds);
  onetime = true;
}

}  // namespace ts
