/*
 * Checks the game's state at each dump and collects a line of text for each broken rule. `check`
 * runs once per dump: it books the play time to a screen, walks the whole scene for values that
 * are not finite, then calls `check_area` for the four play areas in turn. The first dump at which
 * an area's controller exists fixes its character count, and the first that also finds its root
 * fixes its prop counts; later dumps are compared with those and not with the dump before. So one
 * Checker has to live through the whole run, and its dumps must come in the order of play.
 * Whatever breaks a rule goes through `fail`, which drops repeats.
 */
#include "tools/monkey/checker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "common/carried_prop.h"
#include "common/names.h"
#include "common/rest_spot.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "scene/screens.h"

namespace ts::monkey {

// Kinds of props that the game's rules make or take away. One row per rule; extend it when a
// rule that creates or removes props lands.
const std::vector<Allowance> kAllowances = {
    {scene::kBeachRoot, "Eat", true, false, false, "the vending machine makes ice creams (food is eaten and comes back)"},
    {scene::kBeachRoot, "SoftServe", true, false, false, "a new ice cream on its way out of the machine"},
    {scene::kBeachRoot, "Sundae", true, false, false, "a new ice cream on its way out of the machine"},
    {scene::kBeachRoot, "ShavedIce", true, false, false, "a new ice cream on its way out of the machine"},
    {scene::kBeachRoot, "IceLolly", true, false, false, "a new ice cream on its way out of the machine"},
    {scene::kBeachRoot, "Organic", false, true, false, "rubbish thrown into its bin is gone"},
    {scene::kBeachRoot, "Metal", false, true, false, "rubbish thrown into its bin is gone"},
    {scene::kBeachRoot, "Spade", false, true, false, "the sand pile takes the spade away when it is dug"},
    {"", "shirt garment", false, false, true, "a garment let go away from its places lies folded at its carried order"},
    {"", "trouser garment", false, false, true, "a garment let go away from its places lies folded at its carried order"},
};

namespace {

constexpr float kCarriedOrder = 758;
constexpr float kTolerance = 1e-3f;
constexpr float kViewHalfHeight = 3.2f;

bool finite(eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Three decimals, so that a difference as small as kTolerance still shows in the message.
std::string fmt(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", static_cast<double>(v));
  return b;
}

// The kind is compared as a prefix: a row for "Spade" also covers a prop of kind "SpadeRed". Keep
// new rows long enough not to take in other kinds.
bool matches(const Allowance& a, std::string_view area, const std::string& kind) {
  return (a.area.empty() || a.area == area) && kind.rfind(a.kind, 0) == 0;
}

constexpr int kShirtLayer = 8, kTrouserLayer = 9;

// The component alone makes an object a prop, whatever its name or layer. `check_area` relies on
// this when it uses the ObjDragCore pointer without a null test.
bool is_prop(const eng::Object& o) { return o.get<ObjDragCore>() != nullptr; }

// The screen's buttons that the child sees, as discs from the camera's centre in world units.
struct Disc {
  float dx, dy, r;
};
std::vector<Disc> shown_buttons(eng::World& w, const eng::Camera& cam) {
  std::vector<Disc> out;
  const float sw = static_cast<float>(w.screen_width()), sh = static_cast<float>(w.screen_height());
  if (sw <= 0 || sh <= 0) return out;
  // World units per screen pixel. With a half width of 4.8 and a screen 960 pixels wide, ux is
  // 0.01, so a button centred at pixel 580 lies (580 - 480) * 0.01 = 1.0 to the right of the
  // camera.
  const float ux = 2 * cam.half_width() / sw, uy = 2 * cam.half_height() / sh;
  for (eng::Button* b : w.find_components<eng::Button>()) {
    eng::ScreenRect r;
    if (!b->interactable || !b->is_active_and_enabled() || !eng::ui_screen_rect(w, b->object(), r)) continue;
    if (r.x + r.w < 0 || r.x > sw || r.y + r.h < 0 || r.y > sh) continue;  // off the screen
    // The radius is half the shorter side, so a long button counts as covering only a disc in its
    // middle, and its ends are treated as open view.
    out.push_back({(r.x + r.w / 2 - sw / 2) * ux, (r.y + r.h / 2 - sh / 2) * uy, std::min(r.w * ux, r.h * uy) / 2});
  }
  return out;
}

// Whether the middle of the thing lies under a shown button with the camera at x `cam_x`.
bool under_a_button(const std::vector<Disc>& buttons, float cam_x, float cam_y, eng::Vec3 p) {
  for (const Disc& d : buttons)
    if (std::hypot(p.x - (cam_x + d.dx), p.y - (cam_y + d.dy)) < d.r) return true;
  return false;
}

}  // namespace

// The layer wins over the name. Otherwise suffixes are peeled off until a pass changes nothing,
// because they can be stacked: "Spade_2(Clone)" loses "(Clone)", then "2" and "_", and gives
// "Spade". A name made only of such characters, like "12", would end up empty and is returned
// whole.
std::string kind_of(std::string_view name, int layer) {
  if (layer == kShirtLayer) return "shirt garment";
  if (layer == kTrouserLayer) return "trouser garment";
  std::string k(name);
  const std::string clone = "(Clone)";
  for (bool changed = true; changed;) {
    changed = false;
    if (k.size() >= clone.size() && k.compare(k.size() - clone.size(), clone.size(), clone) == 0) {
      k.resize(k.size() - clone.size());
      changed = true;
    }
    while (!k.empty() && (std::isdigit(static_cast<unsigned char>(k.back())) || k.back() == ' ' || k.back() == '_')) {
      k.pop_back();
      changed = true;
    }
  }
  return k.empty() ? std::string(name) : k;
}

// Expects `file_` to be set by `check`. A failure is known by its place and the text before the
// first colon, so "props of kind Metal: 3, first seen 4" and a later "props of kind Metal: 2,
// first seen 4" in the same area give one line, that of the earlier dump. Put values that vary
// after a colon if they should not make a new failure.
void Checker::fail(const std::string& where, const std::string& what) {
  if (!told_.insert(where + "|" + what.substr(0, what.find(':'))).second) return;
  failures_.push_back(file_ + ": " + where + ": " + what);
}

// Ctl supplies the area's controller, container and roster, Lock its pan bounds and lock flag.
// Counts are checked for a hidden area too, while reach, buttons, camera lock and roster are
// judged only when `shown`. A `ground_y` of 0 switches the ground line test off, as the beach
// does.
template <class Ctl, class Lock>
void Checker::check_area(eng::World& w, std::string_view root_name, bool shown, float ground_y) {
  Ctl* ctl = Ctl::instance.get();
  if (!ctl) return;  // not visited yet
  const std::string area(root_name);
  eng::Object* container = w.find_any(Ctl::kContainer);

  // Characters: each once, in its slot or in the area, never left carried.
  int alive = 0;
  for (const auto& ref : ctl->CharactersPrefab) {
    eng::Object* c = ref.get();
    if (!c) {
      fail(area, "a character is lost (destroyed)");
      continue;
    }
    ++alive;
    const std::string who = c->path();
    const eng::Object* parent = c->parent();
    // Only the slot bearing the character's own name counts. One that sits in another's slot goes
    // on to the tests for characters outside the roster.
    const bool in_slot = parent && parent->name() == std::string(kSlotPrefix) + c->name();
    const auto* sprite = c->get_in_children_first<eng::SpriteRenderer>();
    const std::string layer = sprite ? sprite->sorting_layer : "";
    if (layer == kLayerCarried) fail(who, "left carried: on the carried layer after the finger is up");
    if (in_slot) {
      if (!layer.empty() && layer != kLayerRoster) fail(who, "in its roster slot but drawn on " + layer);
      continue;
    }
    if (shown && !c->active_in_hierarchy()) fail(who, "out of its slot but not shown");
    if (parent == container && shown) {
      const eng::Vec3 p = c->position();
      // The half width goes in with the position, so the limit depends on the size of the thing. A
      // result that differs from the present x means that x lies outside the reach.
      const float x = reachable_x(w, Lock::kBounds, p.x, half_extent(*c).x);
      if (std::fabs(x - p.x) > kTolerance) fail(who, "out of reach at x " + fmt(p.x) + " (reach ends at " + fmt(x) + ")");
      if (ground_y != 0 && std::fabs(c->local_position().y - ground_y) > kTolerance)
        fail(who, "not on the ground line: local y " + fmt(c->local_position().y));
      if (std::fabs(p.y) > kViewHalfHeight + 2) fail(who, "far above or below the view at y " + fmt(p.y));
    }
  }
  // try_emplace stores the count only when the area has none yet, so the first number stays the
  // measure for the rest of the run.
  auto [first, fresh] = first_characters_.try_emplace(area, alive);
  if (!fresh && first->second != alive) fail(area, "characters: " + std::to_string(alive) + ", first seen " + std::to_string(first->second));

  // Props sitting on characters.
  std::set<const eng::Object*> seen;
  for (const auto& ref : ctl->Picked_Items) {
    const eng::Object* o = ref.get();
    if (!o) continue;  // eaten: the list keeps an empty handle
    if (!seen.insert(o).second) fail(o->path(), "listed twice in Picked_Items");
  }

  eng::Object* root = w.find_any(root_name);
  if (!root) return;
  // Props of the area, counted by kind; loose ones in reach and off the buttons.
  const eng::Camera* cam = w.main_camera();
  const std::vector<Disc> buttons = cam ? shown_buttons(w, *cam) : std::vector<Disc>{};
  std::map<std::string, int> counts;
  // Walks the tree with a stack of its own instead of recursion. Destroyed children are left out
  // together with all below them, but inactive ones are still counted, so hiding a prop does not
  // change the tally.
  std::vector<const eng::Object*> stack{root};
  while (!stack.empty()) {
    const eng::Object* o = stack.back();
    stack.pop_back();
    for (const auto& ch : o->children())
      if (!ch->destroyed()) stack.push_back(ch.get());
    if (!is_prop(*o)) continue;
    const std::string kind = kind_of(o->name(), o->layer());
    ++counts[kind];
    const auto* drag = o->get<ObjDragCore>();
    const auto* sprite = o->get<eng::SpriteRenderer>();
    const bool may_rest_so = std::any_of(kAllowances.begin(), kAllowances.end(), [&](const Allowance& a) {
      return a.rests_at_carried_order && matches(a, area, kind);
    });
    if (sprite && sprite->sorting_order == kCarriedOrder && !drag->held() && !may_rest_so)
      fail(o->path(), "left at the carried order after the finger is up");
    // Only direct children of the container are loose; a prop hanging on something else is placed
    // by its parent. Held or hopping props are still on their way, so their position says nothing
    // yet.
    if (!shown || o->parent() != container || drag->held() || drag->hopping() || !o->active_in_hierarchy()) continue;
    const eng::Vec3 p = o->position();
    const float x = reachable_x(w, Lock::kBounds, p.x, half_extent(*o).x);
    if (std::fabs(x - p.x) > kTolerance) fail(o->path(), "loose out of reach at x " + fmt(p.x) + " (reach ends at " + fmt(x) + ")");
    // Lost under the buttons: hidden at every camera position that shows it.
    if (cam) {
      const float cy = cam->object().position().y, hw = cam->half_width();
      bool seen_somewhere = false;
      // Tries camera positions 0.1 apart over the whole pan and stops at the first that shows the
      // prop's middle clear of the buttons. The discs move with the camera, so a prop covered at
      // one position can be free at the next. The tolerance in the end condition keeps rounding in
      // the repeated additions from dropping the last position.
      for (float cx = Lock::kBounds.min_x; cx <= Lock::kBounds.max_x + kTolerance && !seen_somewhere; cx += 0.1f)
        if (std::fabs(p.x - cx) <= hw && !under_a_button(buttons, cx, cy, p)) seen_somewhere = true;
      if (!seen_somewhere)
        fail(o->path(), "hidden under a screen button at every camera position, at x " + fmt(p.x) + " y " + fmt(p.y));
    }
  }
  auto [firsts, new_area] = first_counts_.try_emplace(area, counts);
  if (!new_area) {
    // Kinds from both tallies are joined, so that one that has vanished is compared as 0 now and a
    // new one as 0 before.
    std::set<std::string> kinds;
    for (const auto& [k, n] : firsts->second) kinds.insert(k);
    for (const auto& [k, n] : counts) kinds.insert(k);
    for (const std::string& k : kinds) {
      const int was = firsts->second.count(k) ? firsts->second.at(k) : 0;
      const int now = counts.count(k) ? counts.at(k) : 0;
      if (was == now) continue;
      // The row must allow the direction of the change. On the beach, "Spade" going from 2 to 1
      // passes through may_shrink, but from 2 to 3 fails because may_grow is false.
      const bool allowed = std::any_of(kAllowances.begin(), kAllowances.end(), [&](const Allowance& a) {
        return matches(a, area, k) && (now > was ? a.may_grow : a.may_shrink);
      });
      if (!allowed) fail(area, "props of kind " + k + ": " + std::to_string(now) + ", first seen " + std::to_string(was));
    }
  }

  if (!shown) return;
  if (!Lock::CamMove) fail(area, "the camera lock is not back after the finger is up");
  // The roster: Pop true shows it shut (or switched off), Pop false shows it open.
  if (const eng::Object* panel = ctl->ChrctrPopUp.get()) {
    const float y = panel->local_position().y;
    // Open and shut are tested apart, so a panel stuck halfway is neither and fails whichever
    // value Pop has.
    const bool open_on_screen = panel->active_in_hierarchy() && std::fabs(y - kRosterOpenY) < kTolerance;
    const bool shut = !panel->active_in_hierarchy() || std::fabs(y - kRosterShutY) < kTolerance;
    if (Ctl::Pop ? !shut : !open_on_screen)
      fail(area, std::string("the roster's flag and panel disagree: Pop ") + (Ctl::Pop ? "true" : "false") +
                     ", panel " + (panel->active_in_hierarchy() ? "shown" : "off") + " at y " + fmt(y));
  }
}

void Checker::check(eng::World& w, const std::filesystem::path& file) {
  file_ = file.filename().string();
  ++dumps_;
  // Time on the screen shown at the last dump, in frames of play (the script's own clock): a
  // progress overlay that freezes the game on the way to another screen still counts.
  const double now = w.clock().real_time();
  // A negative time marks that no dump has been seen yet.
  if (first_time_ < 0) first_time_ = now;
  std::string screen;
  for (std::string_view r : {scene::kMenuRoot, scene::kLoadingRoot, scene::kEntranceRoot, scene::kClothRoot,
                             scene::kBeachRoot, scene::kUnderwaterRoot})
    if (const eng::Object* o = w.find_any(r); o && o->active_in_hierarchy()) screen = std::string(r);
  // The time since the last dump goes to the screen seen at that dump, not to the present one:
  // beach at 10 s and menu at 22 s adds 12 s to the beach. The first dump adds nothing, and time
  // after the last one is not counted here.
  if (last_time_ >= 0) seconds_[last_screen_.empty() ? "none" : last_screen_] += now - last_time_;
  last_time_ = now;
  last_screen_ = screen;

  // Nothing anywhere that is not a number.
  std::vector<const eng::Object*> stack;
  for (const auto& r : w.roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    const eng::Object* o = stack.back();
    stack.pop_back();
    for (const auto& ch : o->children()) stack.push_back(ch.get());
    // Comparisons with a NaN are false, so the distance tests in `check_area` would let one pass
    // in silence; this walk is what reports it. The world position is tested as well, since finite
    // local values can still combine into one that is not.
    if (!finite(o->local_position()) || !finite(o->local_scale()) || !finite(o->local_euler()) || !finite(o->position()))
      fail(o->path(), "a position, scale or turn is not a number");
  }
  if (w.input().cursor_visible() == false) fail("input", "the cursor is left hidden after the finger is up");

  // Every area is checked at every dump, on screen or not, so a prop or character lost while the
  // child is elsewhere is noticed at once.
  check_area<EntranceObj, CamEntranceMoveLock>(w, scene::kEntranceRoot, screen == scene::kEntranceRoot, -2.72f);
  check_area<ClothCSceneObj, CamClothMoveLock>(w, scene::kClothRoot, screen == scene::kClothRoot, -2.72f);
  check_area<BeachSceneObj, CamBeachMoveLock>(w, scene::kBeachRoot, screen == scene::kBeachRoot, 0);
  check_area<UnderWaterObj, CamUnderWaterMoveLock>(w, scene::kUnderwaterRoot, screen == scene::kUnderwaterRoot, -2.72f);
}

}  // namespace ts::monkey
