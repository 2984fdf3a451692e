// The cross-promotion against the promotion server in-process: a small scene with the icon-ad
// manager, three icon slots, a stand-in parental gate and the image panel, and helpers that let
// the network finish without game time passing (so that waits can be timed exactly).
#pragma once

#include "tests/game/statics.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/game_manager.h"
#include "common/outbound_link.h"
#include "platform/input/camera.h"
#include "platform/net/http.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/sdl/image_decoder.h"
#include "promo/image_panel.h"
#include "promo/server_icon_ad.h"
#include "promo/ts_icon_ads.h"
#include "tests/net/server_fixture.h"

namespace promo_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Asks nobody: keeps what it was asked to open, and lets the test pass it for the grown-up.
class TestGate : public ts::OutboundGate {
  ENG_COMPONENT(TestGate)
 public:
  struct Ask {
    std::string url;
    std::function<void()> on_opened;
  };
  std::vector<Ask> asks;
  bool ask(std::string url, std::function<void()> on_opened) override {
    asks.push_back({std::move(url), std::move(on_opened)});
    return true;
  }
  void pass(std::size_t i) {
    if (i < asks.size() && asks[i].on_opened) asks[i].on_opened();
  }
};

// One icon record of the list, as the server would send it.
inline std::string record(int id, const std::string& server, bool active = true, const std::string& bundle = "",
                          const std::string& icon = "/icon.png") {
  const std::string b = bundle.empty() ? "com.maker.app" + std::to_string(id) : bundle;
  return "{\"id\":" + std::to_string(id) + ",\"bundle_id\":\"" + b + "\",\"image_url\":\"x\",\"active\":" +
         (active ? "true" : "false") + ",\"image_link\":\"" + server + icon + "\",\"hit_link\":\"" + server + "/hit/" +
         std::to_string(id) + "\"}";
}

class PromoFixture : public net_test::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    ts::test::reset_game_statics();
    eng::sdl::install_image_decoder();
    put("icon.png", net_test::tiny_png());
    serve();
    fresh();
  }
  void TearDown() override {
    world_.reset();
    ts::test::reset_game_statics();
    ServerFixture::TearDown();
  }

  // A new world, as a new run of the game starts.
  void fresh() {
    world_.reset();
    slots.clear();
    ts::test::reset_game_statics();
    world_ = std::make_unique<eng::World>();
    world_->http().set_timeout(1);
  }
  eng::World& world() { return *world_; }

  // The icon-ad manager (with the list at `path` on the server), slots for `ids`, and a gate.
  void build(const std::string& path, std::vector<int> ids = {}) {
    world().begin_build();
    eng::Object& cam = world().create("Camera");
    cam.set_tag("MainCamera");
    cam.add<eng::Camera>();
    eng::Object& icons = world().create("ServerIconAD");
    icons.add<eng::Canvas>();
    manager_obj = &icons;
    ServerIconAD_().fetchURL = path.empty() ? std::string() : url(path);
    for (int id : ids) {
      eng::Object& slot = world().create("Slot" + std::to_string(id), &icons);
      slot.add<eng::UiRect>();
      slot.add<eng::Image>();
      slot.add<eng::Button>();
      slot.add<ts::TSIconAds>().indexOfAd = id;
      world().create("Tag", &slot).set_active(false);
      slots.push_back(&slot);
    }
    gate = &world().create("Gate").add<TestGate>();
    world().end_build();
  }

  ts::ServerIconAD& ServerIconAD_() {
    if (auto* s = manager_obj->get<ts::ServerIconAD>()) return *s;
    return manager_obj->add<ts::ServerIconAD>();
  }
  ts::ServerIconAD* manager() { return ts::ServerIconAD::serverAdInstance.get(); }
  ts::TSIconAds& slot(std::size_t i) { return *slots[i]->get<ts::TSIconAds>(); }
  bool shows(std::size_t i) {
    return slot(i).showingAd && slots[i]->get<eng::Image>()->enabled() && slots[i]->get<eng::Button>()->enabled() &&
           slots[i]->children().front()->active_self();
  }

  void list(const std::string& body) { put("list.json", body); }

  // Game time, frame by frame.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world().step(kFrame);
  }
  // Frames of no game time until nothing is in flight (the network's own pace).
  bool settle(double limit = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    do {
      world().step(0);
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (world().http().in_flight() > 0);
    world().step(0);  // the sequences waiting on the last answers go on
    return true;
  }

  std::unique_ptr<eng::World> world_;
  eng::Object* manager_obj = nullptr;
  std::vector<eng::Object*> slots;
  TestGate* gate = nullptr;
};

}  // namespace promo_test
