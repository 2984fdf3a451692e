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

// A button as a disc, from the camera's centre, world units (the face is round).
struct Disc {
  float dx, dy, r;
};

std::vector<Disc> button_discs(eng::World& w, const eng::Camera& cam) {
  std::vector<Disc> out;
  const float sw = static_cast<float>(w.screen_width()), sh = static_cast<float>(w.screen_height());
  if (sw <= 0 || sh <= 0) return out;
  const float ux = 2 * cam.half_width() / sw, uy = 2 * cam.half_height() / sh;  // world units per pixel
  for (eng::Button* b : w.find_components<eng::Button>()) {
    eng::ScreenRect r;
    if (!b->interactable || !b->is_active_and_enabled() || !eng::ui_screen_rect(w, b->object(), r)) continue;
    // A button kept off screen (a dialog slid out of view) covers nothing.
    if (r.x + r.w <= 0 || r.x >= sw || r.y + r.h <= 0 || r.y >= sh) continue;
    out.push_back({(r.x + r.w / 2 - sw / 2) * ux, (r.y + r.h / 2 - sh / 2) * uy, std::min(r.w * ux, r.h * uy) / 2});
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
  const std::vector<Disc> discs = button_discs(world, *cam);
  const eng::Vec3 c = cam->object().position();
  const float rests[] = {pan.min_x, pan.max_x, c.x};
  for (int n = 0; n < kMaxNudges; ++n) {
    bool moved = false;
    for (float cx : rests) {
      for (const Disc& d : discs) {
        const float bx = cx + d.dx, by = c.y + d.dy;
        const float gap_y = std::max(0.0f, std::fabs(by - at.y) - half.y);
        if (gap_y >= d.r) continue;
        const float need = half.x + std::sqrt(d.r * d.r - gap_y * gap_y) + kClearance;
        if (std::fabs(bx - at.x) >= need) continue;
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
