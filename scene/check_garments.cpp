// The scene check of dress-up: the catalogue follows the naming key (every garment with a look
// has a folded picture and every folded picture belongs to a garment with a look), every
// changer has its parts and starts in a catalogue garment, and the displays hold garments of
// their kind with open and folded pictures.
#include <set>
#include <string>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/dress_up.h"
#include "objects/wardrobe_zones.h"
#include "platform/scene/world.h"
#include "scene/check_parts.h"

namespace ts::scene::check {

namespace {

// Merges the lists into one sorted set; empty references are skipped and a name found in several
// lists appears once.
std::set<std::string> names_of(std::initializer_list<const PictureList*> lists) {
  std::set<std::string> out;
  for (const PictureList* l : lists)
    for (const eng::PictureRef& p : *l)
      if (p) out.insert(p->name);
  return out;
}

// The two directions use different sets. looks holds names from all three part lists, body only
// those of the main part, so a name found just on a side part is reported either way: without a
// folded picture by the first loop, with one by the second.
void check_key(const Report& r, const char* kind, const std::set<std::string>& looks, const std::set<std::string>& body,
               const std::set<std::string>& folded) {
  for (const std::string& n : looks)
    if (!folded.count(n)) r.miss(std::string(kind) + " " + n + " has no folded picture");
  for (const std::string& n : folded)
    if (!body.count(n)) r.miss(std::string("folded ") + kind + " " + n + " has no look");
}

// Serves both kinds of changer, since each gives its pieces as DressParts. A missing part ends
// that changer's check before main is followed. Only the main part's starting mesh is compared
// with the catalogue, not the left and right ones.
template <class Change>
void check_changers(const Report& r, eng::World& w, const std::set<std::string>& garments, const char* kind) {
  for (Change* c : w.find_components<Change>(true)) {
    const DressParts p = c->parts();
    const std::string who = c->object().name();
    if (!p.main || !p.left || !p.right) {
      r.miss(who + "'s " + kind + " changer misses a part");
      continue;
    }
    if (!p.main->mesh || !garments.count(p.main->mesh->name))
      r.miss(who + " does not start in a catalogue " + kind + " (" + (p.main->mesh ? p.main->mesh->name : "none") + ")");
  }
}

// The characters that can stand in the entrance or the wardrobe change clothes.
template <class Drag>
void check_dressable(const Report& r, eng::World& w) {
  for (Drag* d : w.find_components<Drag>(true))
    if (!d->object().template get<ShirtChange>() || !d->object().template get<PantChange>())
      r.miss(d->object().name() + " does not change clothes");
}

// A garment's object name is its key to the pictures, so renaming the object alone breaks the
// match. Empty references in the list are passed over.
void check_display(const Report& r, const std::vector<eng::Ref<eng::Object>>& list, std::string_view coll,
                   int layer, const std::set<std::string>& pictures) {
  for (const auto& g : list) {
    const eng::Object* o = g.get();
    if (!o) continue;
    if (!o->parent() || o->parent()->name() != coll || o->layer() != layer)
      r.miss("garment " + o->name() + " is not on layer " + std::to_string(layer) + " in " + std::string(coll));
    if (!pictures.count(o->name())) r.miss("garment " + o->name() + " has no open and folded picture");
  }
}

}  // namespace

void check_garments(std::vector<std::string>& out, eng::World& w) {
  const Report r{out, "ClothsControl"};
  const auto cats = w.find_components<ClothsControl>(true);
  // The steps below read a single catalogue, so none or several ends the whole check, displays
  // included.
  if (cats.size() != 1) {
    r.miss("the scene has " + std::to_string(cats.size()) + " catalogues, not one");
    return;
  }
  const ClothsControl& c = *cats.front();
  const auto shirts = names_of({&c.Body_Shirt, &c.Leftarm_Shirt, &c.Rightarm_Shirt});
  const auto pants = names_of({&c.Upper_Pant, &c.Left_Pant, &c.Right_Pant});
  check_key(r, "shirt", shirts, names_of({&c.Body_Shirt}), names_of({&c.FoldedShirts}));
  check_key(r, "trousers", pants, names_of({&c.Upper_Pant}), names_of({&c.FoldedPants}));
  check_changers<ShirtChange>(r, w, shirts, "shirt");
  check_changers<PantChange>(r, w, pants, "trousers");
  check_dressable<Entrance_ChrctrDrag>(r, w);
  check_dressable<ClothCScene_ChrctrDrag>(r, w);
  for (ClothCSceneObj* ctl : w.find_components<ClothCSceneObj>(true)) {
    // A second report writes to the same list under a different heading.
    const Report d{out, "ClothScene"};
    std::set<std::string> open_shirts = names_of({&ctl->Open_Shirts}), open_pants = names_of({&ctl->Open_Pants});
    std::set<std::string> shirt_pics, pant_pics;
    // Keeps only names that have both pictures: with open a and b and folded b and c, only b
    // stays, and a displayed garment named a or c is then reported.
    for (const std::string& n : names_of({&ctl->Folded_Shirts}))
      if (open_shirts.count(n)) shirt_pics.insert(n);
    for (const std::string& n : names_of({&ctl->Folded_Pants}))
      if (open_pants.count(n)) pant_pics.insert(n);
    check_display(d, ctl->All_Shirts, wardrobe::kShirtsCollections, kObjLayerShirt, shirt_pics);
    check_display(d, ctl->All_Pants, wardrobe::kPantsCollections, kObjLayerTrousers, pant_pics);
  }
}

}  // namespace ts::scene::check
