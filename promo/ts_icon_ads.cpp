#include "promo/ts_icon_ads.h"

#include "platform/input/camera.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "promo/server_icon_ad.h"

namespace ts {

void TSIconAds::on_enable() {
  if (showingAd) return;
  set_shown(false);
  start_routine(CheckForIconAd());
}

void TSIconAds::set_shown(bool on) {
  eng::Object& o = object();
  if (auto* image = o.get<eng::Image>()) image->set_enabled(on);
  if (auto* button = o.get<eng::Button>()) button->set_enabled(on);
}

eng::Routine TSIconAds::CheckForIconAd() {
  while (!showingAd) {
    start_routine(WaitForAdsToBeFetched());
    co_await eng::wait(kSearchEvery);
  }
}

eng::Routine TSIconAds::WaitForAdsToBeFetched() {
  co_await eng::wait(kSearchDelay);
  ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server || !server->adsFetched || server->fetchedAds.empty()) co_return;
  // Every match is shown in turn, so the last matching record is the one that stays.
  for (std::size_t i = 0; i < server->fetchedAds.size(); ++i) {
    const IconAd& ad = server->fetchedAds[i];
    if (ad.id == indexOfAd && ad.active && ad.ready) {
      tempIndex = i;
      ShowAdIcon();
    }
  }
}

void TSIconAds::ShowAdIcon() {
  ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server || tempIndex >= server->fetchedAds.size()) return;
  const IconAd& ad = server->fetchedAds[tempIndex];
  if (!ad.ready) return;
  showingAd = true;
  eng::Object& o = object();
  if (auto* image = o.get<eng::Image>()) image->sprite = ad.spriteRunTime;
  if (auto* button = o.get<eng::Button>(); button && !listening_) {
    listening_ = true;
    button->on_click_code.push_back([self = ref<TSIconAds>()] {
      if (TSIconAds* slot = self.get()) slot->onclick();
    });
  }
  set_shown(true);
  if (!o.children().empty()) o.children().front()->set_active(true);
}

void TSIconAds::onclick() {
  if (!showingAd) return;
  ServerIconAD* server = ServerIconAD::serverAdInstance.get();
  if (!server || tempIndex >= server->fetchedAds.size()) return;
  server->fetchedAds[tempIndex].CallIcon(world(), server->storeWebAddress);
}

bool TSIconAds::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<TSIconAds> ops[] = {{"onclick", &TSIconAds::onclick}, {"ShowAdIcon", &TSIconAds::ShowAdIcon}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

void ScaleIcons::on_enable() {
  eng::Object& o = object();
  // The left edge of the screen, in the canvas's reference pixels (the view is always 3:2). It
  // does not depend on the camera, so it is set even while no camera is registered yet (as
  // when the scene is being built), which left the icons in the middle of the menu.
  eng::Vec3 p = o.local_position();
  float parents_x = 0;
  for (const eng::Object* up = o.parent(); up && !up->get<eng::Canvas>(); up = up->parent()) parents_x += up->local_position().x;
  p.x = -eng::kUiWidth / 2 - parents_x;
  o.set_local_position(p);
  if (const eng::Camera* cam = world().main_camera()) {
    const float s = cam->orthographic_size * kScalePerOrthoSize;
    o.set_local_scale({s, s, 1});
  }
}

}  // namespace ts
