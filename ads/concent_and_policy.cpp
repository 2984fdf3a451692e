/*
 * Stores the answers given on the consent and privacy panels and starts the ad manager after them.
 * awake hands both panels to AdPolicy, which refuses full-screen ads while either is active; start
 * finds the icon canvas that ShowPrivacy turns off and PrivacyOkay turns on again. The panels, the
 * canvas and the manager may each be absent, and that step is then skipped.
 */
#include "ads/concent_and_policy.h"

#include "ads/ad_policy.h"
#include "ads/mob_ads_network.h"
#include "common/names.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/store/store.h"
#include "promo/server_icon_ad.h"

namespace ts {

void ConcentAndPolicy::awake() {
  if (eng::Object* p = consentPanel.get()) AdPolicy::add_ad_free_panel(*p);
  if (eng::Object* p = privacyPanel.get()) AdPolicy::add_ad_free_panel(*p);
}

void ConcentAndPolicy::start() {
  if (auto* icons = world().find_component<ServerIconAD>()) IconCanvas = icons->object().ref();
}

void ConcentAndPolicy::set_icons(bool shown) {
  // Only the Canvas component is switched; the object itself stays active.
  if (eng::Object* o = IconCanvas.get())
    if (auto* canvas = o->get<eng::Canvas>()) canvas->set_enabled(shown);
}

void ConcentAndPolicy::answer(int consent) {
  // Written first, so that the answer is in the store when InitializeAds runs.
  world().store().set_int(kKeyConsentSet, consent);
  if (eng::Object* p = consentPanel.get()) p->set_active(false);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
}

void ConcentAndPolicy::Accept() { answer(1); }

void ConcentAndPolicy::Decline() { answer(0); }

void ConcentAndPolicy::ShowPrivacy() {
  set_icons(false);
  if (eng::Object* p = privacyPanel.get()) p->set_active(true);
}

void ConcentAndPolicy::PrivacyOkay() {
  if (eng::Object* p = privacyPanel.get()) p->set_active(false);
  set_icons(true);
  world().store().set_int(kKeyPrivacyShown, 1);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get(); ads && !ads->initialized) ads->InitializeAds();
}

bool ConcentAndPolicy::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ConcentAndPolicy> ops[] = {
      {"Accept", &ConcentAndPolicy::Accept},
      {"Decline", &ConcentAndPolicy::Decline},
      {"ShowPrivacy", &ConcentAndPolicy::ShowPrivacy},
      {"PrivacyOkay", &ConcentAndPolicy::PrivacyOkay},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
