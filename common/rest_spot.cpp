#include "common/rest_spot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"

namespace ts {

namespace {

constexpr float kClearance = 0.05f;  // world units kept between a nudged prop and a button
constexpr int kMaxNudges = 8;        // a nudge off one button may put the prop under another

// A button's face, from the camera's centre, world units: a disc for a round face, a box for a
// long one (a banner, a pill), so that the whole strip counts and not only its middle. A box
// covers a thing when it hides more than half of the thing's height: with half of it showing,
// the thing is still easy to take (a prop whose bottom edge grazes the banner stays put). A box
// is kept clear of with the camera where it is only: a strip that wide, seen from both pan
// ends as well, would leave no room but the area's far ends, and a pan brings out whatever a
// later view puts under it.
struct Zone {
  float dx, dy;
  float hw, hh;  // half size
  bool round;
  // How far apart, in x, the centres of a thing of half size `half` must stay, when they are
  // `dist_y` apart in y; zero when the heights do not meet.
  float need(eng::Vec3 half, float dist_y) const {
    if (round) {
      const float gap_y = std::max(0.0f, dist_y - half.y);
      if (gap_y >= hw) return 0;
      return half.x + std::sqrt(hw * hw - gap_y * gap_y) + kClearance;
    }
    const float overlap = std::min(half.y + hh - dist_y, std::min(2 * half.y, 2 * hh));
    if (half.y > 0 ? overlap <= half.y : dist_y >= hh) return 0;  // a point: inside the band
    return half.x + hw + kClearance;
  }
};

constexpr float kRoundAspect = 1.3f;  // longer than this over the shorter side: a box

std::vector<Zone> button_zones(eng::World& w, const eng::Camera& cam) {
  std::vector<Zone> out;
  const float sw = static_cast<float>(w.screen_width()), sh = static_cast<float>(w.screen_height());
  if (sw <= 0 || sh <= 0) return out;
  const float ux = 2 * cam.half_width() / sw, uy = 2 * cam.half_height() / sh;  // world units per pixel
  for (eng::Button* b : w.find_components<eng::Button>()) {
    eng::ScreenRect r;
    if (!b->interactable || !b->is_active_and_enabled() || !eng::ui_screen_rect(w, b->object(), r)) continue;
    // A button kept off screen (a dialog slid out of view) covers nothing.
    if (r.x + r.w <= 0 || r.x >= sw || r.y + r.h <= 0 || r.y >= sh) continue;
    const float hw = r.w * ux / 2, hh = r.h * uy / 2;
    const bool round = std::max(hw, hh) <= kRoundAspect * std::min(hw, hh);
    const float cx = (r.x + r.w / 2 - sw / 2) * ux, cy = (r.y + r.h / 2 - sh / 2) * uy;
    out.push_back(round ? Zone{cx, cy, std::min(hw, hh), std::min(hw, hh), true} : Zone{cx, cy, hw, hh, false});
  }
  return out;
}

}  // namespace

eng::Vec3 half_extent(const eng::Object& obj) {
  const auto* box = obj.get<eng::BoxCollider>();
  if (!box) return {};
  const eng::Aabb b = box->world_bounds();
  return (b.max - b.min) * 0.5f;
}

float reachable_x(eng::World& world, CamPanBounds pan, float x, float half_w) {
  const eng::Camera* cam = world.main_camera();
  if (!cam) return x;
  const float lo = pan.min_x - cam->half_width() + half_w, hi = pan.max_x + cam->half_width() - half_w;
  return lo <= hi ? std::clamp(x, lo, hi) : (lo + hi) / 2;
}

eng::Vec3 rest_spot(eng::World& world, CamPanBounds pan, eng::Vec3 at, eng::Vec3 half) {
  at.x = reachable_x(world, pan, at.x, half.x);
  const eng::Camera* cam = world.main_camera();
  if (!cam) return at;
  const std::vector<Zone> zones = button_zones(world, *cam);
  const eng::Vec3 c = cam->object().position();
  const float rests[] = {pan.min_x, pan.max_x, c.x};
  for (int n = 0; n < kMaxNudges; ++n) {
    bool moved = false;
    for (float cx : rests) {
      for (const Zone& z : zones) {
        if (!z.round && cx != c.x) continue;
        const float bx = cx + z.dx, by = c.y + z.dy;
        const float need = z.need(half, std::fabs(by - at.y));
        if (need <= 0 || std::fabs(bx - at.x) >= need) continue;
        // To the nearer side, unless that side is out of reach.
        const float left = bx - need, right = bx + need;
        const bool go_left = std::fabs(at.x - left) < std::fabs(at.x - right);
        float x = go_left ? left : right;
        if (reachable_x(world, pan, x, half.x) != x) x = go_left ? right : left;
        at.x = reachable_x(world, pan, x, half.x);
        moved = true;
      }
    }
    if (!moved) break;
  }
  return at;
}

eng::Vec3 rest_spot_local(eng::Object& prop, CamPanBounds pan, eng::Vec3 local) {
  const eng::Object* parent = prop.parent();
  const eng::Vec3 at = parent ? parent->world_matrix().point(local) : local;
  const eng::Vec3 spot = rest_spot(prop.world(), pan, at, half_extent(prop));
  if (spot.x == at.x) return local;
  // Only x moves; the landing height stays exactly as the rule gave it.
  const eng::Vec3 moved = parent ? parent->world_matrix().inverse().point(spot) : spot;
  return {moved.x, local.y, local.z};
}

}  // namespace ts
