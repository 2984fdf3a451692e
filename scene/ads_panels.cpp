// The ads' scene content: the creatives' canvases (banner, medium rectangle, the full-screen
// panel with its close button), the native-ad panel, the consent panel and the grown-ups' page
// behind the privacy page, which explains the ads to a parent and holds the ad buttons.
#include "scene/ads_panels.h"

#include <string>

#include "ads/ad_creatives.h"
#include "ads/ad_policy.h"
#include "ads/ads_calling_script.h"
#include "ads/app_open_ad_manager.h"
#include "ads/concent_and_policy.h"
#include "ads/mob_ads_network.h"
#include "ads/rewarded_video.h"
#include "scene/area_kit.h"
#include "scene/art.h"
#include "scene/screens_art.h"
#include "shell/mainmenu.h"

namespace ts::scene {

namespace {

constexpr eng::Color kInk = art::rgb(40, 60, 110);
constexpr eng::Color kWhite = art::rgb(255, 255, 255);
constexpr float kBannerW = 480, kBannerH = 45;  // reference px
constexpr int kBannerOrder = 12;      // over the areas' buttons, under every panel
constexpr int kNativeOrder = 13;
constexpr int kFullScreenOrder = 90;  // over every screen and overlay, under the parental gate
constexpr int kGrownUpsOrder = 22;    // over the privacy page

// The small "Ad" badge every creative carries, in its top-left corner.
void ad_mark(Builder& b, eng::Object& parent, float w, float h) {
  Node badge = b.image("AdMark", parent, {.x = -w / 2 + 26, .y = h / 2 - 14, .w = 44, .h = 24,
                                           .color = art::rgb(255, 205, 40), .raycast = false});
  b.text("Label", badge, {.y = 1, .w = 44, .h = 24, .text = "Ad", .font_size = 18, .color = kInk, .bold = true});
}

// A creative's place: a picture that takes taps, a title for creatives without a picture, and
// the mark.
AdCreatives::Slot slot(Builder& b, eng::Object& parent, const char* name, float x, float y, float w, float h) {
  Node root = b.ui(name, parent, x, y, w, h);
  auto& pic = root.add<eng::RawImage>();
  pic.color = art::rgb(120, 200, 255);
  auto& tap = root.add<eng::Button>();
  Node title = b.text("Title", root, {.w = w - 60, .h = h - 10, .font_size = h > 100 ? 34.0f : 24.0f, .color = kInk, .bold = true});
  ad_mark(b, root, w, h);
  return {root->ref(), pic.ref<eng::RawImage>(), title->get<eng::Text>()->ref<eng::Text>(), tap.ref<eng::Button>()};
}

// A labelled pill that calls `op` on `target`'s `component`.
Node pill(Builder& b, eng::Object& parent, std::string name, float x, float y, std::string label, eng::Object& target,
          std::string_view component, std::string op, float width = 250) {
  const bool no_op = op.empty();
  Node btn = b.button(std::move(name), parent, {.x = x, .y = y, .size = 64, .target = &target,
                                                .component = std::string(component), .op = std::move(op)});
  if (no_op) btn->get<eng::Button>()->on_click.clear();  // the caller adds what it does
  btn->get<eng::Image>()->sprite = screens_art::ok_pill();
  btn->get<eng::UiRect>()->width = width;
  b.text("Label", btn, {.y = 2, .w = width - 20, .h = 56, .text = std::move(label), .font_size = 24, .color = kWhite, .bold = true});
  return btn;
}

void build_creatives(Builder& b, eng::Object& full_canvas, AdCreatives& c) {
  Node banners = b.canvas("AdBanners", kBannerOrder);
  // A slim strip on the screen's bottom edge, the shape of the house pictures; play is kept
  // from under it (see rest_spot.h), and nothing of the areas' buttons sits there.
  c.banner = slot(b, banners, "Banner", 0, -400 + kBannerH / 2, kBannerW, kBannerH);
  c.rectangle = slot(b, banners, "MediumRectangle", -290, -275, 300, 250);

  // The full-screen panel lies on a backdrop that takes every press behind it.
  Node full = b.image("FullScreenAd", full_canvas, {.w = 1200, .h = 800, .color = art::rgb(10, 20, 50, 235)});
  Node pic = b.ui("Creative", full, 0, 30, 900, 560);
  pic.add<eng::RawImage>().color = art::rgb(120, 200, 255);
  Node title = b.text("Title", full, {.y = -290, .w = 900, .h = 50, .font_size = 36, .color = kWhite, .bold = true});
  Node body = b.text("Body", full, {.y = -330, .w = 900, .h = 40, .font_size = 24, .color = kWhite});
  ad_mark(b, pic, 900, 560);
  c.full = {full->ref(), pic->get<eng::RawImage>()->ref<eng::RawImage>(), title->get<eng::Text>()->ref<eng::Text>(),
            pic.add<eng::Button>().ref<eng::Button>()};
  c.fullBody = body->get<eng::Text>()->ref<eng::Text>();

  Node close = b.button("CloseAd", full, {.x = 530, .y = 330, .size = 84, .color = kWhite, .target = &full_canvas,
                                          .component = std::string(AdCreatives::kTypeName), .op = "CloseAd"});
  b.text("X", close, {.y = 2, .w = 84, .h = 84, .text = "✕", .font_size = 44, .color = kInk, .bold = true});
  c.closeButton = close->ref();
  Node reward = b.ui("Reward", full, -40, -374, 604, 24);
  b.image("RewardBarBack", reward, {.w = 604, .h = 24, .color = art::rgb(255, 255, 255, 90), .raycast = false});
  Node bar = b.image("RewardBar", reward, {.w = 600, .h = 20, .color = art::rgb(255, 205, 40), .raycast = false});
  bar->get<eng::Image>()->fill = eng::Image::Fill::Horizontal;
  c.rewardGroup = reward->ref();
  c.rewardBar = bar->get<eng::Image>()->ref<eng::Image>();
  Node reward_text = b.text("RewardText", reward, {.x = 400, .w = 180, .h = 36, .font_size = 22, .color = kWhite, .bold = true});
  c.rewardText = reward_text->get<eng::Text>()->ref<eng::Text>();
}

// The native ad: a card the game fills from the ad's parts, on a canvas of its own that the
// facade shows and hides.
void build_native(Builder& b, MobAdsNetwork& m) {
  Node canvas = b.canvas("NativeAdCanvas", kNativeOrder);
  canvas->get<eng::Canvas>()->set_enabled(false);
  // At the top centre, where no area has a button and nothing stands.
  Node panel = b.image("adNativePanel", canvas, {.x = 0, .y = 305, .w = 400, .h = 150,
                                                 .picture = panel_picture("NativeAdCard", 4, 1.5f, kWhite, art::rgb(255, 205, 40))});
  Node icon = b.ui("adIcon", panel, -140, 0, 96, 96);
  icon.add<eng::RawImage>().color = art::rgb(120, 200, 255);
  Node choices = b.ui("adChoices", panel, 180, 55, 24, 24);
  choices.add<eng::RawImage>().color = art::rgb(0, 0, 0, 0);
  Node headline = b.text("adHeadline", panel, {.x = 50, .y = 35, .w = 260, .h = 40, .font_size = 26, .color = kInk, .bold = true});
  Node advertiser = b.text("adAdvertiser", panel, {.x = 50, .y = 0, .w = 260, .h = 30, .font_size = 20, .color = kInk});
  Node cta = b.text("adCallToAction", panel, {.x = 50, .y = -40, .w = 200, .h = 40, .font_size = 24,
                                              .color = art::rgb(40, 140, 60), .bold = true});
  ad_mark(b, panel, 400, 150);
  m.nativeAdCanvas = canvas->get<eng::Canvas>()->ref<eng::Canvas>();
  m.adNativePanel = panel->ref();
  m.adIcon = icon->get<eng::RawImage>()->ref<eng::RawImage>();
  m.adChoices = choices->get<eng::RawImage>()->ref<eng::RawImage>();
  m.adHeadline = headline->get<eng::Text>()->ref<eng::Text>();
  m.adAdvertiser = advertiser->get<eng::Text>()->ref<eng::Text>();
  m.adCallToAction = cta->get<eng::Text>()->ref<eng::Text>();
}

constexpr const char* kConsentText =
    "To keep Tiny Shores free, it shows a few ads. They are chosen for children: nothing about you or "
    "your child is collected or sent, the ads are not personalised, and tapping one asks a grown-up "
    "question before anything opens. Either way the ads stay this safe; your answer is kept on this device.";

constexpr const char* kGrownUpsText =
    "Tiny Shores stores three numbers on this device: whether you have read the privacy notice, your ad "
    "answer and whether you rated the game. It sends nothing about your child anywhere. Ads come from our "
    "own server, marked \"Ad\", never personalised, and at most one full-screen ad a minute; each can be "
    "closed with the X or the back key.";

// The consent panel: speaks to the grown-up, with an agree and a decline button.
Node build_consent(Builder& b, eng::Object& menu_root, eng::Object& component_host) {
  Node canvas = b.canvas("consentPanel", menu_root, 26);
  b.image("Shade", canvas, {.w = 1200, .h = 800, .color = art::rgb(20, 40, 80, 150)});
  Node page = b.image("Page", canvas, {.w = 860, .h = 520, .picture = screens_art::page()});
  b.text("Title", page, {.y = 190, .w = 760, .h = 60, .text = "For grown-ups: ads", .font_size = 44, .color = kInk, .bold = true});
  b.text("Body", page, {.y = 20, .w = 740, .h = 260, .text = kConsentText, .font_size = 25, .color = kInk});
  pill(b, page, "AcceptBtn", -150, -190, "I agree", component_host, ConcentAndPolicy::kTypeName, "Accept", 240);
  pill(b, page, "DeclineBtn", 150, -190, "No, thanks", component_host, ConcentAndPolicy::kTypeName, "Decline", 240);
  canvas.active(false);
  return canvas;
}

}  // namespace

AdsPanels build_ads_panels(Builder& b, const MenuScreen& menu) {
  AdsPanels out;
  eng::World& w = b.world();
  eng::Object* manager_obj = w.find_any("MobAdsNetwork");
  MobAdsNetwork* m = manager_obj ? manager_obj->get<MobAdsNetwork>() : nullptr;
  if (m) {
    m->InterstitialIds = {"ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/8691691433",
                          "ca-app-pub-3940256099942544/4411468910"};
  }

  // The full-screen canvas also carries the ad components that outlive the screens.
  Node full_canvas = b.canvas("AdFullScreen", kFullScreenOrder);
  AdCreatives& creatives = full_canvas.add<AdCreatives>();
  full_canvas.add<AdsCallingScript>();
  full_canvas.add<RewardedVideo>().activeScene = RewardedVideo::ActiveScene::MainMenu;
  full_canvas.add<OpenAppDemoScript>();
  build_creatives(b, full_canvas, creatives);
  out.creatives = &creatives;
  if (m) build_native(b, *m);

  // Consent and privacy: the first-run notice is the privacy panel; the consent panel opens
  // from the grown-ups' page.
  eng::Object* notice = menu.menu ? menu.menu->privacyPolicyPanel.get() : nullptr;
  eng::Object* privacy_page = menu.menu ? menu.menu->Canvas_Privacy.get() : nullptr;
  if (!notice || !menu.root) return out;
  Node consent = build_consent(b, *menu.root, *notice);
  auto& cp = notice->add<ConcentAndPolicy>();
  cp.consentPanel = consent->ref();
  cp.privacyPanel = notice->ref();
  out.consent = &cp;
  if (privacy_page) AdPolicy::add_ad_free_panel(*privacy_page);

  // The grown-ups' page: what the game keeps and shows, and the ad buttons.
  Node grown = b.canvas("GrownUps", *menu.root, kGrownUpsOrder);
  b.image("Shade", grown, {.w = 1200, .h = 800, .color = art::rgb(20, 40, 80, 170)});
  Node page = b.image("Page", grown, {.w = 1000, .h = 700, .picture = screens_art::page()});
  b.text("Title", page, {.y = 290, .w = 900, .h = 60, .text = "For grown-ups", .font_size = 44, .color = kInk, .bold = true});
  b.text("Body", page, {.y = 170, .w = 880, .h = 170, .text = kGrownUpsText, .font_size = 23, .color = kInk});
  eng::Object& host = full_canvas.get();
  const std::string facade(AdsCallingScript::kTypeName);
  struct Row {
    const char* name;
    const char* label;
    const char* op;
  };
  constexpr Row kFacade[] = {
      {"ShowBannerBtn", "Show banner", "ShowBanner"},       {"HideBannerBtn", "Hide banner", "HideBanner"},
      {"ShowRectBtn", "Show box ad", "ShowCustomBanner"},    {"HideRectBtn", "Hide box ad", "HideCustomBanner"},
      {"InterstitialBtn", "Full-screen ad", "ShowInterstitialAd"}, {"RewardedBtn", "Rewarded ad", "ShowRewardedAd"},
      {"RewardedInterBtn", "Rewarded full-screen", "ShowRewawrdedInterstitialAd"}, {"AppOpenBtn", "App-open ad", "ShowAppOpenAd"},
      {"ShowNativeBtn", "Show card ad", "ShowNativeAd"},     {"HideNativeBtn", "Hide card ad", "HideNativeAd"},
  };
  for (std::size_t i = 0; i < std::size(kFacade); ++i) {
    const float x = -300 + 300 * static_cast<float>(i % 3);
    const float y = 40 - 72 * static_cast<float>(i / 3);
    pill(b, page, kFacade[i].name, x, y, kFacade[i].label, host, facade, kFacade[i].op, 280);
  }
  pill(b, page, "WatchVideoBtn", 300, 40 - 72 * 3, "Watch a video", host, RewardedVideo::kTypeName, "ShowRewardedAd", 280);
  pill(b, page, "ConsentBtn", -230, -290, "Ad choices", consent, "", "", 260)
      ->get<eng::Button>()->on_click_code.push_back([c = consent->ref()] {
        if (eng::Object* o = c.get()) o->set_active(true);
      });
  Node back = pill(b, page, "GrownUpsOkBtn", 230, -290, "OK", grown, "", "", 200);
  back->get<eng::Button>()->on_click_code.push_back([g = grown->ref()] {
    if (eng::Object* o = g.get()) o->set_active(false);
  });
  grown.active(false);

  // On the privacy page, a door to the grown-ups' page: the page closes so that the ad buttons
  // are not under an ad-free panel.
  if (privacy_page) {
    if (eng::Object* page_obj = privacy_page->find_child("Page")) {
      Node door = pill(b, *page_obj, "GrownUpsBtn", 300, -220, "Grown-ups", *menu.root, Mainmenu::kTypeName, "OKBtnClick", 220);
      door->get<eng::Button>()->on_click_code.push_back([g = grown->ref()] {
        if (eng::Object* o = g.get()) o->set_active(true);
      });
    }
  }
  out.grown_ups = &grown.get();
  return out;
}

}  // namespace ts::scene
