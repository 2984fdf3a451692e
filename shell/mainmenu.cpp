/*
 * Prepares the menu in start() and then switches between screens by activating and deactivating
 * objects. The icon-ad canvas is looked up first, because its visibility is set later from the
 * stored privacy answer and again when Play is pressed. Scene references may be empty: the
 * animations and the canvas switch test for that and skip the missing part.
 */
#include "shell/mainmenu.h"

#include "ads/ad_policy.h"
#include "ads/mob_ads_network.h"
#include "common/names.h"
#include "common/scene_util.h"
#include "platform/input/camera.h"
#include "platform/render/ui.h"
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "promo/server_icon_ad.h"

namespace ts {

namespace {
constexpr float kCloudEndX = 17.36f;
constexpr float kCloudSeconds = 20;
constexpr float kPulseSeconds = 1;
constexpr float kPlayBtnScaleX = 0.88f;
constexpr float kPlayBtnScaleY = 0.94f;
constexpr eng::Vec3 kLogoTilt{0, 0, 4};  // degrees
constexpr eng::Vec3 kLogoScale{0.9f, 0.9f, 0.9f};
}  // namespace

void set_icon_canvas(const eng::Ref<eng::Object>& icon_canvas, bool shown) {
  if (eng::Object* o = icon_canvas.get())
    if (auto* canvas = o->get<eng::Canvas>()) canvas->set_enabled(shown);
}

void Mainmenu::start() {
  eng::World& w = world();
  // The icon-ad canvas sits on the icon-ad manager's object.
  if (auto* icon_ads = w.find_component<ServerIconAD>()) {
    if (auto* canvas = icon_ads->object().get<eng::Canvas>()) {
      if (eng::Camera* cam = w.main_camera()) canvas->render_camera = cam->ref<eng::Camera>();
      // Without an icon-ad manager or its canvas this reference is left as it was, and
      // set_icon_canvas does nothing if it is empty.
      IconCanvas = canvas->object().ref();
    }
  }
  // A grown-up's stored answer (a Decline too) is kept; only a first start records consent.
  if (!w.store().has_key(kKeyConsentSet)) w.store().set_int(kKeyConsentSet, 1);
  force_landscape(w);

  eng::TweenManager& tw = w.tweens();
  // Restart sends the cloud back to its starting x after each 20-second crossing, without end.
  if (eng::Object* cloud = Cloud.get())
    tw.local_move_x(*cloud, kCloudEndX, kCloudSeconds).ease(eng::Ease::OutQuad).loops(-1, eng::LoopType::Restart);
  if (eng::Object* btn = PlayBtn.get()) {
    // Each axis has its own tween because the targets differ, 0.88 across and 0.94 down. Yoyo
    // plays every second loop backwards, so a full pulse takes two seconds.
    tw.scale_axis(*btn, eng::Axis::X, kPlayBtnScaleX, kPulseSeconds).ease(eng::Ease::InBounce).loops(-1, eng::LoopType::Yoyo);
    tw.scale_axis(*btn, eng::Axis::Y, kPlayBtnScaleY, kPulseSeconds).ease(eng::Ease::InBounce).loops(-1, eng::LoopType::Yoyo);
  }
  if (eng::Object* logo = Logo.get()) {
    tw.local_rotate(*logo, kLogoTilt, kPulseSeconds, eng::RotateMode::Shortest)
        .ease(eng::Ease::OutQuad)
        .loops(-1, eng::LoopType::Yoyo);
    tw.scale(*logo, kLogoScale, kPulseSeconds).ease(eng::Ease::OutQuad).loops(-1, eng::LoopType::Yoyo);
  }

  // A missing key reads as 0, so a first start shows the notice and keeps the icon ads hidden
  // until the stored value is 1.
  const bool accepted = w.store().get_int(kKeyPrivacyShown, 0) == 1;
  set_icon_canvas(IconCanvas, accepted);
  set_active(privacyPolicyPanel, !accepted);

  // The flag keeps a later start of the menu from initialising the ads again.
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get())
    if (!ads->initialized) ads->InitializeAds();
}

void Mainmenu::Play() {
  // Comes before the loading screen is activated, so the policy already knows of the press when
  // that screen starts.
  AdPolicy::play_pressed();  // from now on the loading screen may show a full-screen ad
  set_icon_canvas(IconCanvas, false);
  set_active(LoadingScene, true);
  set_active(MainmenuScene, false);
}

void Mainmenu::RateUs() {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->RateUs();
}

// Swaps the button canvas for the privacy page, and OKBtnClick swaps them back. Neither writes to
// the store, so reading the page does not count as an answer.
void Mainmenu::PrivacyBtnClick() {
  set_active(Canvas_Privacy, true);
  set_active(Canvas_Btn, false);
}

void Mainmenu::OKBtnClick() {
  set_active(Canvas_Privacy, false);
  set_active(Canvas_Btn, true);
}

bool Mainmenu::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<Mainmenu> ops[] = {
      {"Play", &Mainmenu::Play},
      {"RateUs", &Mainmenu::RateUs},
      {"PrivacyBtnClick", &Mainmenu::PrivacyBtnClick},
      {"OKBtnClick", &Mainmenu::OKBtnClick},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
