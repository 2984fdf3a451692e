/*
 * Builds one JSON document from the live world and the game's state map. scene_dump takes the
 * clock values, then hands each root to add_object, which appends one entry to a flat array and
 * recurses, so a parent stands before its children. add_object leaves the drawing keys to
 * add_drawing and adds collider and animator keys only where the object has them. The ordered JSON
 * type keeps keys in the order they are set, which keeps two dumps easy to compare.
 */
#include "app/dump.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts::app {

namespace {

using json = nlohmann::ordered_json;

// Four decimals: enough for positions, and 0.3 reads as 0.3 rather than 0.30000001192.
double round4(double v) {
  // For example, 1.23456 becomes 12345.6, rounds to 12346 and comes back as 1.2346.
  const double r = std::round(v * 10000.0) / 10000.0;
  // -0.00003 rounds to negative zero, which compares equal to 0 and is replaced by the plain one.
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

json vec(eng::Vec3 v) { return json::array({round4(v.x), round4(v.y), round4(v.z)}); }

// Starts at the object itself and climbs through its parents, so the nearest canvas wins. Null
// when there is none.
const eng::Canvas* canvas_of(const eng::Object& o) {
  for (const eng::Object* p = &o; p; p = p->parent())
    if (const auto* c = p->get<eng::Canvas>()) return c;
  return nullptr;
}

// A world renderer wins: its branch returns, so UI graphics are looked at only on objects without
// one. An object with neither gets no drawing keys.
void add_drawing(const eng::Object& o, json& j) {
  if (const auto* r = o.get<eng::Renderer>()) {
    j["sortingLayer"] = r->sorting_layer;
    j["sortingOrder"] = r->sorting_order;
    j["enabled"] = r->enabled();
    // What it shows, by picture name, and how opaque (a garment part without a look is clear).
    if (const auto* s = dynamic_cast<const eng::SpriteRenderer*>(r); s && s->sprite) j["picture"] = s->sprite->name;
    if (const auto* m = dynamic_cast<const eng::SpriteMesh*>(r); m && m->mesh) j["picture"] = m->mesh->name;
    j["alpha"] = round4(r->color.a);
    if (const auto* ps = dynamic_cast<const eng::ParticleSystem*>(r)) {
      j["playing"] = ps->is_playing();
      j["particles"] = ps->particles().size();
    }
    return;
  }
  // The first of the three found supplies the enabled flag. The text is looked up separately
  // below, so it is written even when an Image was found first.
  const eng::Component* g = o.get<eng::Image>();
  if (!g) g = o.get<eng::RawImage>();
  if (!g) g = o.get<eng::Text>();
  if (!g) return;
  const eng::Canvas* c = canvas_of(o);
  j["sortingLayer"] = "UI";
  j["sortingOrder"] = c ? c->sort_order : 0;
  j["enabled"] = g->enabled();
  if (const auto* t = o.get<eng::Text>()) j["text"] = t->text;
}

void add_object(const eng::Object& o, json& out) {
  json j;
  j["path"] = o.path();
  j["name"] = o.name();
  j["active"] = o.active_self();
  j["activeInHierarchy"] = o.active_in_hierarchy();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["world"] = vec(o.position());
  j["local"] = vec(o.local_position());
  j["scale"] = vec(o.local_scale());
  j["rotation"] = vec(o.local_euler());
  add_drawing(o, j);
  if (const auto* box = o.get<eng::BoxCollider>()) {
    const eng::Aabb b = box->world_bounds();
    // With min 1 and max 4 on an axis, the centre is 2.5 and the size 3.
    j["collider"] = {{"center", vec((b.min + b.max) * 0.5f)},
                     {"size", vec(b.max - b.min)},
                     {"enabled", box->enabled()},
                     {"trigger", box->is_trigger}};
  }
  if (const auto* anim = o.get<eng::Animator>()) {
    json params = json::object();
    for (const auto& p : anim->parameters()) params[p.name] = p.value;
    j["animator"] = {{"enabled", anim->enabled()}, {"params", std::move(params)}};
  }
  json comps = json::array();
  for (const auto& c : o.components()) {
    if (!c->is_behaviour() || c->destroyed()) continue;
    std::string name(c->type_name());
    if (!c->enabled()) name += kDisabledSuffix;
    comps.push_back(std::move(name));
  }
  j["components"] = std::move(comps);
  out.push_back(std::move(j));
  // A destroyed child is skipped together with everything below it.
  for (const auto& ch : o.children())
    if (!ch->destroyed()) add_object(*ch, out);
}

// Floats are rounded like positions; the other types a state value can hold go to JSON as they
// are.
json state_value(const eng::StateValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>) {
          return round4(x);
        } else {
          return json(x);
        }
      },
      v);
}

}  // namespace

nlohmann::ordered_json scene_dump(eng::World& world, const eng::StateMap& state) {
  json d;
  d["time"] = round4(world.clock().time());
  d["realTime"] = round4(world.clock().real_time());
  d["timeScale"] = round4(world.clock().time_scale());
  json objects = json::array();
  for (const auto& root : world.roots())
    if (!root->destroyed()) add_object(*root, objects);
  d["objects"] = std::move(objects);
  json st = json::object();
  for (const auto& [k, v] : state) st[k] = state_value(v);
  d["state"] = std::move(st);
  json log = json::array();
  for (const eng::LogLine& l : world.log().lines()) log.push_back(l.text);
  d["log"] = std::move(log);
  d["sounds"] = world.audio().events();
  return d;
}

}  // namespace ts::app
