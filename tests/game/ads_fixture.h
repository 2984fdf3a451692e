// A world with a scripted ad network and the ad manager, and a small full-screen ad panel for
// the rules that the game's drawing of ads keeps.
#pragma once

#include "tests/game/statics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_creatives.h"
#include "ads/ad_policy.h"
#include "ads/mob_ads_network.h"
#include "common/outbound_link.h"
#include "platform/ads/drawn_network.h"
#include "platform/ads/scripted_source.h"
#include "platform/log/log.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts::test {

inline constexpr float kAdFrame = 1.0f / 60.0f;

// Stands in for the parental gate: records what it was asked to open.
class RecordingGate : public OutboundGate {
  ENG_COMPONENT(RecordingGate)
 public:
  std::vector<std::string> asked;
  bool ask(std::string url, std::function<void()> /*on_opened*/) override {
    asked.push_back(std::move(url));
    return true;
  }
};

struct AdsWorld {
  eng::World w;
  eng::ads::ScriptedSource* src = nullptr;
  eng::ads::DrawnAdNetwork* net = nullptr;
  MobAdsNetwork* ads = nullptr;

  AdsWorld() {
    reset_game_statics();
    auto s = std::make_unique<eng::ads::ScriptedSource>(w);
    src = s.get();
    auto n = std::make_unique<eng::ads::DrawnAdNetwork>(w, std::move(s));
    net = n.get();
    w.set_ads(std::move(n));
  }

  // The manager with three interstitial ids; `setup` changes its settings before it wakes.
  MobAdsNetwork& make(const std::function<void(MobAdsNetwork&)>& setup = {}) {
    w.begin_build();
    ads = &w.create("MobAdsNetwork").add<MobAdsNetwork>();
    ads->PackageName = "org.example.tinyshores";
    ads->InterstitialIds = {"int-0", "int-1", "int-2"};
    if (setup) setup(*ads);
    w.end_build();
    return *ads;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.step(kAdFrame);
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kAdFrame) w.step(kAdFrame);
  }
  // Frames enough for an answer without latency to arrive and its events to be handled.
  void settle() { frames(6); }

  // The unit ids asked for, in order, of one format.
  std::vector<std::string> asked(eng::ads::Format f) const {
    std::vector<std::string> out;
    for (const auto& r : net->requests())
      if (r.format == f) out.push_back(r.unit_id);
    return out;
  }
  std::size_t log_count(std::string_view text) { return w.log().count(text); }
};

// A surface built the way the scene builds it, small: banner and rectangle slots and the
// full-screen panel with its close button and reward bar.
struct AdPanel {
  AdCreatives* creatives = nullptr;

  static eng::Object& element(eng::World& w, const char* name, eng::Object& parent, float wdt, float h) {
    eng::Object& o = w.create(name, &parent);
    auto& r = o.add<eng::UiRect>();
    r.width = wdt;
    r.height = h;
    return o;
  }

  explicit AdPanel(eng::World& w) {
    w.begin_build();
    eng::Object& canvas = w.create("AdCanvas");
    canvas.add<eng::Canvas>().sort_order = 90;
    auto& c = canvas.add<AdCreatives>();
    creatives = &c;
    auto slot = [&](AdCreatives::Slot& s, const char* name, float x, float y, float wd, float h) {
      eng::Object& root = element(w, name, canvas, wd, h);
      root.set_local_position({x, y, 0});
      s.root = root.ref();
      s.picture = root.add<eng::RawImage>().ref<eng::RawImage>();
      s.tap = root.add<eng::Button>().ref<eng::Button>();
      eng::Object& title = element(w, "Title", root, wd, 40);
      s.title = title.add<eng::Text>().ref<eng::Text>();
      element(w, "AdMark", root, 40, 24).add<eng::Text>().text = "Ad";
    };
    slot(c.banner, "Banner", 0, -365, 640, 70);
    slot(c.rectangle, "Rectangle", -440, -260, 300, 250);
    slot(c.full, "FullScreen", 0, 0, 1200, 800);
    eng::Object& full = *c.full.root.get();
    eng::Object& close = element(w, "CloseAd", full, 90, 90);
    close.set_local_position({540, 340, 0});
    close.add<eng::Button>().on_click.push_back({canvas.ref(), "AdCreatives", "CloseAd"});
    c.closeButton = close.ref();
    eng::Object& reward = element(w, "Reward", full, 600, 30);
    c.rewardGroup = reward.ref();
    eng::Object& bar = element(w, "RewardBar", reward, 600, 30);
    c.rewardBar = bar.add<eng::Image>().ref<eng::Image>();
    c.rewardText = element(w, "RewardText", reward, 300, 40).add<eng::Text>().ref<eng::Text>();
    w.end_build();
  }
};

}  // namespace ts::test
