#include "scene/check.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

#include "ads/mob_ads_network.h"
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/names.h"
#include "objects/obj_drag.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/sorting.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "promo/server_icon_ad.h"
#include "props/cam_move.h"
#include "scene/rig.h"
#include "scene/screens.h"
#include "shell/col_detect.h"
#include "shell/exit_boxes.h"
#include "shell/loading_script.h"
#include "shell/mainmenu.h"

namespace ts::scene {

namespace {

constexpr int kMinCharacters = 4;
constexpr float kCameraSizeMin = 2.5f, kCameraSizeMax = 4.0f;  // an orthographic size that shows the zones
constexpr int kWornOrderReach = 10;  // the most a worn prop adds to its body part's order (glasses)

struct Report {
  std::vector<std::string>& out;
  std::string where;
  void miss(const std::string& what) const { out.push_back(where + ": " + what); }
};

// Depth-first, `root` included, inactive objects too.
eng::Object* find_in(eng::Object& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& c : root.children())
    if (eng::Object* o = find_in(*c, name)) return o;
  return nullptr;
}

void find_all_in(eng::Object& root, std::string_view name, std::vector<eng::Object*>& out) {
  if (root.name() == name) out.push_back(&root);
  for (const auto& c : root.children()) find_all_in(*c, name, out);
}

eng::Object* root_named(eng::World& w, std::string_view name) {
  for (const auto& r : w.roots())
    if (r->name() == name) return r.get();
  return nullptr;
}

// Levels from `o` up to `ancestor`; -1 when it is not below it.
int depth_below(const eng::Object& o, const eng::Object& ancestor) {
  int d = 0;
  for (const eng::Object* p = &o; p; p = p->parent(), ++d)
    if (p == &ancestor) return d;
  return -1;
}

bool carries(const eng::Object& o, std::string_view component_class) {
  for (const auto& c : o.components())
    if (c->type_name() == component_class) return true;
  return false;
}

// A button under `root` that sends `op` to an object carrying `component_class`.
bool bound(eng::Object& root, std::string_view op, std::string_view component_class) {
  for (eng::Button* b : root.get_all_in_children<eng::Button>(true))
    for (const auto& l : b->on_click)
      if (l.op == op && l.target && carries(*l.target, component_class) &&
          (l.component.empty() || l.component == component_class))
        return true;
  return false;
}

void check_sound_objects(const Report& r, eng::World& w, eng::Object& root, const std::vector<std::string_view>& names) {
  for (std::string_view n : names) {
    eng::Object* o = find_in(root, n);
    if (!o) {
      r.miss("no sound object " + std::string(n));
    } else if (auto* s = o->get<eng::AudioSource>(); !s) {
      r.miss("sound object " + std::string(n) + " has no audio source");
    } else if (!w.audio().has_clip(s->clip)) {
      r.miss("sound object " + std::string(n) + " plays an unknown clip \"" + s->clip + "\"");
    }
  }
}

void check_objects(const Report& r, eng::Object& root, const std::vector<std::string_view>& names) {
  for (std::string_view n : names)
    if (!find_in(root, n)) r.miss("no object " + std::string(n));
}

void check_camera(const Report& r, eng::Object& root) {
  eng::Camera* cam = nullptr;
  for (eng::Camera* c : root.get_all_in_children<eng::Camera>(true))
    if (c->object().tag() == "MainCamera") cam = c;
  if (!cam) {
    r.miss("no camera tagged MainCamera");
    return;
  }
  if (cam->orthographic_size < kCameraSizeMin || cam->orthographic_size > kCameraSizeMax)
    r.miss("camera size " + std::to_string(cam->orthographic_size) + " does not show the zones");
  if (std::fabs(cam->aspect - kCameraAspect) > 1e-3f) r.miss("camera aspect is not 1.5");
  if (std::fabs(cam->object().position().z + 10) > 1e-3f) r.miss("camera is not at z -10");
}

// ---- main menu and loading screen ---------------------------------------------------------

void check_menu(std::vector<std::string>& out, eng::World& w, eng::Object& menu, eng::Object* loading) {
  const Report r{out, std::string(kMenuRoot)};
  Mainmenu* m = menu.get_in_children_first<Mainmenu>(true);
  if (!m) {
    r.miss("no Mainmenu component");
    return;
  }
  if (!m->Cloud) r.miss("Mainmenu.Cloud is not set");
  if (!m->PlayBtn) r.miss("Mainmenu.PlayBtn is not set");
  if (!m->Logo) r.miss("Mainmenu.Logo is not set");
  if (m->MainmenuScene.get() != &menu) r.miss("Mainmenu.MainmenuScene is not the menu root");
  if (!loading || m->LoadingScene.get() != loading) r.miss("Mainmenu.LoadingScene is not the loading root");
  if (!m->Canvas_Privacy) r.miss("Mainmenu.Canvas_Privacy is not set");
  if (!m->Canvas_Btn) r.miss("Mainmenu.Canvas_Btn is not set");
  if (!m->privacyPolicyPanel) r.miss("Mainmenu.privacyPolicyPanel is not set");
  for (std::string_view op : {"Play", "RateUs", "PrivacyBtnClick", "OKBtnClick"})
    if (!bound(menu, op, "Mainmenu")) r.miss("no button bound to Mainmenu." + std::string(op));
  if (eng::Object* play = m->PlayBtn.get(); play && !play->get<eng::Button>()) r.miss("PlayBtn is not a button");
  check_camera(r, menu);

  const Report single{out, "Scene"};
  const std::vector<ServerIconAD*> icons = w.find_components<ServerIconAD>(true);
  if (icons.empty()) {
    single.miss("no ServerIconAD");
  } else if (!icons.front()->object().get<eng::Canvas>()) {
    single.miss("ServerIconAD's object has no icon-ad canvas");
  }
  if (w.find_components<MobAdsNetwork>(true).empty()) single.miss("no MobAdsNetwork");
}

void check_loading(std::vector<std::string>& out, eng::World& w, eng::Object& loading, eng::Object* entrance) {
  const Report r{out, std::string(kLoadingRoot)};
  check_camera(r, loading);
  LoadingScript* ls = loading.get_in_children_first<LoadingScript>(true);
  if (!ls) {
    r.miss("no LoadingScript component");
    return;
  }
  eng::Object* charac = ls->Charac.get();
  const eng::Animator* anim = charac ? charac->get<eng::Animator>() : nullptr;
  if (!anim || !anim->has_parameter("Loadi")) r.miss("the loading character has no animator with \"Loadi\"");
  eng::Object* ball = ls->Ball.get();
  eng::Object* rest = ls->BallPre.get();
  if (!ball || ball->name() != "Ball") r.miss("no ball named Ball");
  if (!ball || !rest || ball->parent() != rest) r.miss("the ball does not sit under its resting parent");
  std::vector<ColDetect*> catchers = loading.get_all_in_children<ColDetect>(true);
  if (catchers.empty()) {
    r.miss("no catch object with ColDetect");
    return;
  }
  ColDetect& cd = *catchers.front();
  if (cd.LoadingScene.get() != &loading) r.miss("ColDetect.LoadingScene is not the loading root");
  if (!entrance || cd.EntranceScene.get() != entrance) r.miss("ColDetect.EntranceScene is not the entrance root");
  const eng::BoxCollider* box = cd.object().get<eng::BoxCollider>();
  if (!box || box->is_trigger || !box->enabled()) {
    r.miss("the catch object has no solid collider");
    return;
  }
  const eng::BoxCollider* ball_box = ball ? ball->get<eng::BoxCollider>() : nullptr;
  if (!ball_box) {
    r.miss("the ball has no collider");
    return;
  }
  // Throw the ball as the loading screen does, for the lightest and the heaviest ball.
  const eng::Aabb catch_box = box->world_bounds();
  const eng::Aabb start = ball_box->world_bounds();
  for (float mass : {LoadingScript::kMassMin, LoadingScript::kMassMax}) {
    eng::Vec3 shift, v;
    bool hit = false;
    for (int step = 0; step < 1000 && !hit; ++step) {
      v += w.physics().gravity * eng::kFixedStep;
      if (step == 0) v += LoadingScript::kThrowForce * (eng::kFixedStep / mass);
      shift += v * eng::kFixedStep;
      hit = eng::Aabb{start.min + shift, start.max + shift}.overlaps(catch_box);
      if (start.min.y + shift.y < -20) break;
    }
    if (!hit) r.miss("the thrown ball of mass " + std::to_string(mass).substr(0, 3) + " misses the catch object");
  }
}

// ---- areas --------------------------------------------------------------------------------

struct AreaExpect {
  std::string_view root;
  std::string_view controller;
  std::vector<std::string_view> ops;     // navigation and roster operations bound to buttons
  std::vector<std::string_view> sounds;  // sound objects of the area
  std::vector<std::string_view> objects; // other named objects the rules find
  RigKind rig = RigKind::Plain;
};

void check_character(const Report& r, eng::Object& c, eng::Object& panel, int stride, RigKind kind, std::string_view drag) {
  const std::string n = c.name();
  if (!carries(c, drag)) r.miss(n + " has no " + std::string(drag));
  if (!c.get<eng::Animator>()) r.miss(n + " has no animator");
  eng::Object* slot = c.parent();
  if (!slot || slot->name() != std::string(kSlotPrefix) + n || slot->parent() != &panel)
    r.miss("no roster slot P" + n + " for " + n);
  std::vector<eng::BoxCollider*> boxes = c.get_all_in_children<eng::BoxCollider>(true);
  if (boxes.empty() || &boxes.front()->object() != &c) {
    r.miss(n + "'s own box collider is not the first of its hierarchy");
    return;
  }
  const float own_depth = boxes.front()->size.z * c.lossy_scale().z;
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const eng::BoxCollider& place = *boxes[i];
    if (!place.is_trigger) r.miss(n + "/" + place.object().name() + " is not a trigger volume");
    if (place.size.z * place.object().lossy_scale().z >= own_depth)
      r.miss(n + "/" + place.object().name() + " is as deep as the character's own box");
  }
  // The part group and the necklace's reference part.
  eng::Object* parts = c.child(0);
  if (!parts || parts->child_count() < 9) {
    r.miss(n + " has no part group of 9 parts at child 0");
  } else {
    for (std::size_t i = 0; i < 9; ++i)
      if (!parts->child(i)->get<eng::SpriteMesh>()) r.miss(n + "'s part " + std::to_string(i) + " has no sprite mesh");
  }
  eng::Object* neck_group = c.child(1);
  if (!neck_group || !neck_group->child(0) || !neck_group->child(0)->get<eng::SpriteMesh>())
    r.miss(n + " has no collar part at child 0 of child 1");
  // Places at the depths the collectables climb.
  struct PlaceDepth {
    std::string_view name;
    int depth;
    std::size_t count;
  };
  for (const PlaceDepth& p : {PlaceDepth{"CollectablePlace", 6, 2}, {"HatPlace", 6, 1}, {"GlassesPlace", 6, 1},
                              {"FoodPlace", 6, 1}, {"MalaPlace", 5, 1}, {"ShoePlace", 3, 1}}) {
    std::vector<eng::Object*> found;
    find_all_in(c, p.name, found);
    if (found.size() != p.count) {
      r.miss(n + " has " + std::to_string(found.size()) + " " + std::string(p.name) + ", not " + std::to_string(p.count));
      continue;
    }
    for (eng::Object* o : found) {
      if (depth_below(*o, c) != p.depth) r.miss(n + "/" + std::string(p.name) + " is not " + std::to_string(p.depth) + " levels below");
      if (!o->get<eng::BoxCollider>()) r.miss(n + "/" + std::string(p.name) + " has no trigger volume");
    }
  }
  // The right hand and, from it, the other-hand anchor (3 up, then children 1, 0, 0).
  std::vector<eng::Object*> hands;
  find_all_in(c, "CollectablePlace", hands);
  eng::Object* right = nullptr;
  for (eng::Object* h : hands)
    if (h->parent() && h->parent()->name() == "RightLowerArm") right = h;
  if (!right) {
    r.miss(n + " has no CollectablePlace under RightLowerArm");
  } else {
    eng::Object* up = right;
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    eng::Object* anchor = up && up->child(1) && up->child(1)->child(0) ? up->child(1)->child(0)->child(0) : nullptr;
    if (!anchor || anchor->name() != "CollectablePlace") r.miss(n + " has no other-hand anchor");
  }
  // Sorting orders: one character and what it wears stay inside its band.
  int lo = 1 << 30, hi = -(1 << 30);
  for (eng::Renderer* rd : c.get_all_in_children<eng::Renderer>(true)) {
    if (dynamic_cast<eng::ParticleSystem*>(rd)) continue;
    lo = std::min(lo, rd->sorting_order);
    hi = std::max(hi, rd->sorting_order);
  }
  if (parts && parts->child(0))
    if (auto* head = parts->child(0)->get<eng::SpriteMesh>()) hi = std::max(hi, head->sorting_order + kWornOrderReach);
  if (hi >= lo && hi - lo + 1 >= stride) r.miss(n + "'s sorting orders span " + std::to_string(hi - lo + 1) + ", not fewer than " + std::to_string(stride));
  // Area extras.
  if (kind == RigKind::Beach) {
    const std::size_t k = c.child_count();
    if (k < 2 || c.child(k - 2)->name() != "BallHolder") r.miss(n + "'s second-to-last child is not BallHolder");
    if (k < 1 || !c.child(k - 1)->get<eng::SpriteRenderer>()) r.miss(n + "'s last child has no sprite");
    const eng::Animator* anim = c.get<eng::Animator>();
    for (std::string_view p : {"DrumPos", "BallPos", "GuitarPos"})
      if (anim && !anim->has_parameter(p)) r.miss(n + "'s animator has no \"" + std::string(p) + "\"");
  }
  if (kind == RigKind::Underwater && !c.get_in_children_first<eng::ParticleSystem>(true)) r.miss(n + " has no bubbles");
}

// Whether `o` and its parents up to (not including) `root` are all switched on.
bool shown_below(const eng::Object& o, const eng::Object& root) {
  for (const eng::Object* p = &o; p && p != &root; p = p->parent())
    if (!p->active_self()) return false;
  return true;
}

bool below(const eng::Object& o, const eng::Object& ancestor) { return depth_below(o, ancestor) >= 0; }

// Small things of the area (decorations, props, little painted pieces) must not lie under a UI
// button where the camera comes to rest: at its start and at both pan ends. Under a button
// they look like part of it, and props there cannot be picked up. Big scenery (walls, furniture,
// windows) may pass behind the buttons.
template <class Pan>
void check_button_cover(const Report& r, eng::Object& root) {
  constexpr float kSmallArea = 1.0f;    // world units²: painted pictures up to this size count
  constexpr float kEmojiInk = 0.85f;    // share of an emoji's box that its glyph fills
  eng::Camera* cam = nullptr;
  for (eng::Camera* c : root.get_all_in_children<eng::Camera>(true))
    if (c->object().tag() == "MainCamera") cam = c;
  if (!cam) return;
  eng::Object& cam_obj = cam->object();
  const float unit = 2 * cam->orthographic_size / eng::kUiHeight;  // world units per reference pixel

  struct Disc {
    std::string name;
    float x, y, radius;  // from the camera's centre, world units
  };
  std::vector<Disc> buttons;
  for (eng::Button* b : root.get_all_in_children<eng::Button>(true)) {
    eng::Object& o = b->object();
    const eng::UiRect* rect = o.get<eng::UiRect>();
    // A button shown only over the open roster covers nothing the roster does not.
    if (!rect || carries(o, "ShowWhileRosterOpen")) continue;
    eng::Vec3 p;
    const eng::Object* q = &o;
    for (; q && !q->get<eng::Canvas>(); q = q->parent()) p += q->local_position();
    if (!q) continue;
    buttons.push_back({o.name(), p.x * unit, p.y * unit, std::min(rect->width, rect->height) * unit / 2});
  }

  const float start = cam_obj.position().x;
  for (eng::SpriteRenderer* s : root.get_all_in_children<eng::SpriteRenderer>(true)) {
    eng::Object& o = s->object();
    if (!s->sprite || !s->enabled() || below(o, cam_obj) || !shown_below(o, root)) continue;
    const eng::Vec3 scale = o.lossy_scale();
    float w = s->sprite->width * std::fabs(scale.x), h = s->sprite->height * std::fabs(scale.y);
    if (s->sprite->kind == eng::Picture::Kind::Emoji) {
      w *= kEmojiInk;
      h *= kEmojiInk;
    } else if (w * h > kSmallArea) {
      continue;
    }
    const eng::Vec3 c = o.position();
    for (float cx : {start, Pan::kBounds.min_x, Pan::kBounds.max_x}) {
      for (const Disc& d : buttons) {
        const float bx = cx + d.x, by = cam_obj.position().y + d.y;
        const float nx = std::clamp(bx, c.x - w / 2, c.x + w / 2), ny = std::clamp(by, c.y - h / 2, c.y + h / 2);
        if ((nx - bx) * (nx - bx) + (ny - by) * (ny - by) >= d.radius * d.radius) continue;
        char at[96];
        std::snprintf(at, sizeof at, " at (%.2f, %.2f) lies under %s with the camera at x %.2f", c.x, c.y,
                      d.name.c_str(), cx);
        r.miss(o.name() + " " + s->sprite->name + at);
      }
    }
  }
}

template <class Ctl, class Drag, class Pan>
void check_area(std::vector<std::string>& out, eng::World& w, const AreaExpect& ex) {
  const Report r{out, std::string(ex.root)};
  eng::Object* root = root_named(w, ex.root);
  if (!root) {
    r.miss("no root");
    return;
  }
  if (root->active_self()) r.miss("is shown at start");
  check_camera(r, *root);
  std::vector<Pan*> pans = root->get_all_in_children<Pan>(true);
  if (pans.empty() || !pans.front()->object().template get<eng::Camera>()) r.miss("the camera carries no " + std::string(Pan::kTypeName));
  std::vector<Ctl*> ctls = root->get_all_in_children<Ctl>(true);
  if (ctls.size() != 1) {
    r.miss(std::to_string(ctls.size()) + " " + std::string(ex.controller) + " components inside the root");
    return;
  }
  Ctl& ctl = *ctls.front();
  eng::Object* container = find_in(*root, Ctl::kContainer);
  if (!container) {
    r.miss("no area container " + std::string(Ctl::kContainer));
  } else if (container->position() != eng::Vec3{} || container->lossy_scale() != eng::Vec3::one() ||
             container->rotation().w < 0.9999f) {
    r.miss("the area container is not at the origin, so landing heights are not world heights");
  }
  eng::Object* panel = ctl.ChrctrPopUp.get();
  if (!panel) {
    r.miss("ChrctrPopUp is not set");
    return;
  }
  if (!panel->active_self()) r.miss("the roster panel is not active (the set-up would not see its characters)");
  if (std::fabs(panel->local_position().y - kRosterShutY) > 1e-4f) r.miss("the roster panel does not start shut at -6.51");
  if (!panel->parent() || !panel->parent()->get<eng::Camera>()) r.miss("the roster panel does not follow the camera");
  if (!find_in(*panel, kRosterHeightObject)) r.miss("no CharPopUps in the roster panel");

  if (ctl.CharactersPrefab.size() < static_cast<std::size_t>(kMinCharacters))
    r.miss("only " + std::to_string(ctl.CharactersPrefab.size()) + " characters");
  std::set<std::string> names;
  for (std::size_t i = 0; i < ctl.CharactersPrefab.size(); ++i) {
    eng::Object* c = ctl.CharactersPrefab[i].get();
    if (!c) {
      r.miss("character " + std::to_string(i) + " is missing");
      continue;
    }
    if (!names.insert(c->name()).second) r.miss("two characters named " + c->name());
    check_character(r, *c, *panel, Ctl::kStride, ex.rig, Drag::kTypeName);
  }
  for (std::string_view op : ex.ops)
    if (!bound(*root, op, ex.controller)) r.miss("no button bound to " + std::string(ex.controller) + "." + std::string(op));
  check_sound_objects(r, w, *root, ex.sounds);
  check_objects(r, *root, ex.objects);
  check_button_cover<Pan>(r, *root);
}

// The props of an area: each with its own sprite, a trigger volume deeper than a character's
// box, the area's drag and collectable; the kinds the drop rules and the collectables name.
struct PropExpect {
  std::string_view root;
  std::string_view container;
  // Drag class -> the collectable class its props carry ("" for none).
  std::vector<std::pair<std::string_view, std::string_view>> drags;
  std::vector<std::string_view> names;  // at least one prop of each name
  std::vector<std::string_view> tags;   // at least one prop of each tag
  std::vector<std::pair<std::string_view, std::string_view>> child0;  // prop name -> what its child 0 is
};

void check_props(std::vector<std::string>& out, eng::World& w, const PropExpect& ex) {
  const Report r{out, std::string(ex.root)};
  eng::Object* root = root_named(w, ex.root);
  if (!root) return;
  std::map<std::string, int> names, tags;
  // Loose props lie behind the characters: even the first character of the area, whose parts
  // keep their authored orders, walks in front of what lies about.
  int lowest_part = 1 << 30;
  for (eng::SpriteMesh* m : root->get_all_in_children<eng::SpriteMesh>(true)) lowest_part = std::min(lowest_part, m->sorting_order);
  for (ObjDragCore* d : root->get_all_in_children<ObjDragCore>(true)) {
    eng::Object& p = d->object();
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
    if (!p.parent() || p.parent()->name() != ex.container) r.miss("prop " + n + " does not lie in " + std::string(ex.container));
  }
  for (std::string_view n : ex.names)
    if (!names.count(std::string(n))) r.miss("no prop named " + std::string(n));
  for (std::string_view t : ex.tags)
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

template <class Ctl>
void check_root_ref(const Report& r, const eng::Ref<eng::Object>& ref, eng::World& w, std::string_view field, std::string_view root) {
  if (ref.get() != root_named(w, root)) r.miss(std::string(field) + " is not " + std::string(root));
}

template <class C>
C* first_of(eng::World& w) {
  std::vector<C*> v = w.find_components<C>(true);
  return v.empty() ? nullptr : v.front();
}

void check_area_refs(std::vector<std::string>& out, eng::World& w) {
  if (EntranceObj* e = first_of<EntranceObj>(w)) {
    const Report r{out, std::string(kEntranceRoot)};
    check_root_ref<EntranceObj>(r, e->EntranceScene, w, "EntranceObj.EntranceScene", kEntranceRoot);
    check_root_ref<EntranceObj>(r, e->BeachScene, w, "EntranceObj.BeachScene", kBeachRoot);
    check_root_ref<EntranceObj>(r, e->MainmenuScene, w, "EntranceObj.MainmenuScene", kMenuRoot);
    if (!e->canvas3 || !e->canvas3->get<ExitBox3>()) r.miss("EntranceObj.canvas3 is not the overlay with ExitBox3");
    if (!e->IconCanvas || !e->IconCanvas->get<ServerIconAD>()) r.miss("EntranceObj.IconCanvas is not the icon-ad canvas");
  }
  if (ClothCSceneObj* c = first_of<ClothCSceneObj>(w)) {
    const Report r{out, std::string(kClothRoot)};
    check_root_ref<ClothCSceneObj>(r, c->BeachScene, w, "ClothCSceneObj.BeachScene", kBeachRoot);
    check_root_ref<ClothCSceneObj>(r, c->ClothScene, w, "ClothCSceneObj.ClothScene", kClothRoot);
  }
  if (BeachSceneObj* b = first_of<BeachSceneObj>(w)) {
    const Report r{out, std::string(kBeachRoot)};
    check_root_ref<BeachSceneObj>(r, b->BeachScene, w, "BeachSceneObj.BeachScene", kBeachRoot);
    check_root_ref<BeachSceneObj>(r, b->UnderwaterScene, w, "BeachSceneObj.UnderwaterScene", kUnderwaterRoot);
    check_root_ref<BeachSceneObj>(r, b->ClothScene, w, "BeachSceneObj.ClothScene", kClothRoot);
    check_root_ref<BeachSceneObj>(r, b->EntranceScene, w, "BeachSceneObj.EntranceScene", kEntranceRoot);
    if (!b->canvas2 || !b->canvas2->get<ExitBox2>()) r.miss("BeachSceneObj.canvas2 is not the overlay with ExitBox2");
    if (!b->clouds) r.miss("BeachSceneObj.clouds is not set");
    if (!b->inst) r.miss("BeachSceneObj.inst is not set");
    if (!b->RateUs) r.miss("BeachSceneObj.RateUs is not set");
    if (b->Drum_sound.empty()) r.miss("BeachSceneObj.Drum_sound is empty");
    if (b->Guitar_sound.empty()) r.miss("BeachSceneObj.Guitar_sound is empty");
    for (const auto* list : {&b->Drum_sound, &b->Guitar_sound})
      for (const std::string& clip : *list)
        if (!w.audio().has_clip(clip)) r.miss("unknown clip \"" + clip + "\" in the instrument sounds");
    eng::Object* root = root_named(w, kBeachRoot);
    if (eng::Object* drums = root ? find_in(*root, "DrumsObj") : nullptr; drums && drums->position() != eng::Vec3{})
      r.miss("DrumsObj is not at the origin (the drum landing is local to it)");
  }
  if (UnderWaterObj* u = first_of<UnderWaterObj>(w)) {
    const Report r{out, std::string(kUnderwaterRoot)};
    check_root_ref<UnderWaterObj>(r, u->BeachScene, w, "UnderWaterObj.BeachScene", kBeachRoot);
    check_root_ref<UnderWaterObj>(r, u->UnderwaterScene, w, "UnderWaterObj.UnderwaterScene", kUnderwaterRoot);
    for (const auto* m : {&u->Mermaid_Par1, &u->Mermaid_Par2})
      if (eng::Object* o = m->get(); !o || !o->get<eng::ParticleSystem>()) r.miss("a mermaid has no particle effect");
  }
}

}  // namespace

std::vector<std::string> check_scene(eng::World& w) {
  std::vector<std::string> out;
  const Report scene{out, "Scene"};

  // The six roots: only the main menu is shown at start.
  for (std::string_view name : {kMenuRoot, kLoadingRoot, kEntranceRoot, kClothRoot, kBeachRoot, kUnderwaterRoot})
    if (!root_named(w, name)) scene.miss("no root " + std::string(name));
  eng::Object* menu = root_named(w, kMenuRoot);
  eng::Object* loading = root_named(w, kLoadingRoot);
  eng::Object* entrance = root_named(w, kEntranceRoot);
  if (menu && !menu->active_self()) scene.miss("the main menu is not shown at start");
  if (loading && loading->active_self()) scene.miss("the loading screen is shown at start");
  if (menu) check_menu(out, w, *menu, loading);
  if (loading) check_loading(out, w, *loading, entrance);

  // Sorting layers: the roster above the area's layers, a carried character above everything.
  const int roster = eng::sorting_layer_rank(kLayerRoster), carried = eng::sorting_layer_rank(kLayerCarried);
  for (std::string_view area_layer : {kLayerDefault, kLayerD, std::string_view("Background")}) {
    if (roster <= eng::sorting_layer_rank(area_layer)) scene.miss("UWchrctrPop does not draw above " + std::string(area_layer));
    if (carried <= eng::sorting_layer_rank(area_layer)) scene.miss("UWchrctrClick does not draw above " + std::string(area_layer));
  }
  if (carried <= roster) scene.miss("UWchrctrClick does not draw above UWchrctrPop");

  check_area<EntranceObj, Entrance_ChrctrDrag, CamEntranceMove>(
      out, w,
      {kEntranceRoot, "EntranceObj", {"BeachClick", "MainClick", "ChrctrBtn_Click"},
       {"DownSound", "UpSound", "EatingSound", "DressSound"}, {}, RigKind::Plain});
  check_area<ClothCSceneObj, ClothCScene_ChrctrDrag, CamClothMove>(
      out, w,
      {kClothRoot, "ClothCSceneObj", {"BeachClick", "ChrctrBtn_Click"},
       {"DownSound", "UpSound", "EatingSound", "DressSound"}, {"PantsCollections", "ShirtsCollections"}, RigKind::Plain});
  check_area<BeachSceneObj, BeachScene_ChrctrDrag, CamBeachMove>(
      out, w,
      {kBeachRoot, "BeachSceneObj", {"ClothClick", "UnderWaterClick", "EntranceClick", "ChrctrBtn_Click"},
       {"DownSound", "UpSound", "EatingSound", "DrumSound", "GuitarSound", "MusicSound", "DrinkingSound", "TrashSound"},
       {"DrumsObj", "Submarine_Child", "Boat_Child", "Dumm", "DummL", "DummR", "OrgCol", "MetalCol"}, RigKind::Beach});
  check_area<UnderWaterObj, UW_ChrctrDrag, CamUnderWaterMove>(
      out, w,
      {kUnderwaterRoot, "UnderWaterObj", {"BeachBtnClick", "ChrctrBtn_Click", "PopChrctr_Down"},
       {"DownSound", "UpSound", "EatingSound"}, {}, RigKind::Underwater});
  check_area_refs(out, w);
  check_props(out, w,
              {kEntranceRoot, kEntranceContainer,
               {{"Entrance_ObjDrag", "Entrance_CollectableObj"}, {"ClothEntrance_ObjDrag", ""}},
               {"Glass", "Hat", "Mala", "Food", "Collecter"}, {"Fish", "DrinkCan"}, {{"Mala", "worn look"}}});
  check_props(out, w,
              {kClothRoot, kClothContainer,
               {{"ClothDup_ObjDrag", "ClothCScene_CollectableObj"}, {"ClothCScene_ObjDrag", ""}, {"BeachScene_ObjDrag", ""}},
               {"Hat", "Glass", "Collecter", "Shoe", "Towel"}, {}, {{"Shoe", "second shoe"}, {"Towel", "hanging towel"}}});
  check_props(out, w,
              {kUnderwaterRoot, kUnderWaterContainer, {{"UW_ObjDrag", "UW_CollectableObj"}}, {"GoldCoin", "Crown"}, {}, {}});

  // The beach's background sound is the music object, which lives outside the screens.
  eng::Object* bg = root_named(w, "BGSound");
  if (!bg || !bg->get<eng::AudioSource>()) scene.miss("no BGSound object with an audio source");
  // Every sound object plays a clip the game has.
  for (const auto& root : w.roots())
    for (eng::AudioSource* s : root->get_all_in_children<eng::AudioSource>(true))
      if (!s->clip.empty() && !w.audio().has_clip(s->clip))
        scene.miss(s->object().path() + " plays an unknown clip \"" + s->clip + "\"");
  return out;
}

}  // namespace ts::scene
