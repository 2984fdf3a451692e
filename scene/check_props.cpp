// The props of an area: each with its own sprite, a trigger volume deeper than a character's
// box, the area's drag and collectable; the kinds the drop rules and the collectables name.
#include <algorithm>
#include <map>
#include <string>

#include "objects/obj_drag.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "scene/check_parts.h"

namespace ts::scene::check {

void check_props(std::vector<std::string>& out, eng::World& w, const AreaExpect& ex) {
  const Report r{out, std::string(ex.root)};
  eng::Object* root = root_named(w, ex.root);
  if (!root || ex.drags.empty()) return;
  std::map<std::string, int> names, tags;
  // Loose props lie behind the characters: even the first character of the area, whose parts
  // keep their authored orders, walks in front of what lies about.
  int lowest_part = 1 << 30;
  for (eng::SpriteMesh* m : root->get_all_in_children<eng::SpriteMesh>(true)) lowest_part = std::min(lowest_part, m->sorting_order);
  for (ObjDragCore* d : root->get_all_in_children<ObjDragCore>(true)) {
    eng::Object& p = d->object();
    // Templates kept on a hidden shelf are copied into play, never played with themselves.
    if (p.parent() && !p.parent()->active_self()) continue;
    const std::string n = p.name();
    ++names[n];
    ++tags[p.tag()];
    auto kind = std::find_if(ex.drags.begin(), ex.drags.end(), [&](const auto& k) { return k.first == d->type_name(); });
    if (kind == ex.drags.end()) {
      r.miss("prop " + n + " has a drag of another area (" + std::string(d->type_name()) + ")");
      continue;
    }
    if (!kind->second.empty() && !carries(p, kind->second)) r.miss("prop " + n + " has no " + std::string(kind->second));
    if (const eng::SpriteRenderer* sprite = p.get<eng::SpriteRenderer>(); !sprite) {
      r.miss("prop " + n + " has no sprite of its own");
    } else if (sprite->sorting_order >= lowest_part) {
      r.miss("prop " + n + " rests at order " + std::to_string(sprite->sorting_order) + ", not behind the characters (from " +
             std::to_string(lowest_part) + ")");
    }
    const eng::BoxCollider* box = p.get<eng::BoxCollider>();
    if (!box || !box->is_trigger) {
      r.miss("prop " + n + " has no trigger volume");
    } else if (box->size.z * p.lossy_scale().z <= kCharacterBoxDepth) {
      r.miss("prop " + n + "'s volume is not deeper than a character's box");
    }
    // Garments on display hang in a collection inside the container.
    const eng::Object* in = p.parent();
    const bool garment = p.layer() == kObjLayerShirt || p.layer() == kObjLayerTrousers;
    if (garment && in && in->name() != ex.container) in = in->parent();
    if (!in || in->name() != ex.container) r.miss("prop " + n + " does not lie in " + std::string(ex.container));
  }
  for (std::string_view n : ex.prop_names)
    if (!names.count(std::string(n))) r.miss("no prop named " + std::string(n));
  for (std::string_view t : ex.prop_tags)
    if (!tags.count(std::string(t))) r.miss("no prop tagged " + std::string(t));
  for (const auto& [name, what] : ex.child0) {
    std::vector<eng::Object*> found;
    find_all_in(*root, name, found);
    for (eng::Object* p : found) {
      if (!p->get<ObjDragCore>()) continue;
      eng::Object* c = p->child(0);
      if (!c || !c->get<eng::SpriteRenderer>() || c->active_self())
        r.miss("prop " + std::string(name) + " has no hidden " + std::string(what) + " at child 0");
    }
  }
}

}  // namespace ts::scene::check
