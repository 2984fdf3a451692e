// The real scene in a world driven by hand: a fixed frame time, a scripted pointer at world
// points of the shown screen's camera, and button presses at the buttons' screen spots.
#pragma once

#include "tests/game/statics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/mob_ads_network.h"
#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/store/store.h"
#include "promo/server_icon_ad.h"
#include "scene/game.h"
#include "shell/exit_boxes.h"
#include "shell/game_manager.h"

namespace ts::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void reset_statics() { reset_game_statics(); }

struct Game {
  eng::World w;

  explicit Game(std::uint32_t seed = 1) {
    reset_statics();
    w.seed(seed);
    w.set_store(std::make_unique<eng::MemoryStore>());
    build_game(w);
  }
  ~Game() { reset_statics(); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) w.step(kFrame);
  }
  // Runs until `done` holds or `limit` seconds have passed; returns whether it held.
  template <class F>
  bool run_until(F&& done, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      w.step(kFrame);
    }
    return done();
  }

  eng::Object& obj(const std::string& name) {
    eng::Object* o = w.find(name);
    if (!o) ADD_FAILURE() << "no active object " << name;
    return o ? *o : *w.find_any(name);
  }
  bool shown(const std::string& root) { return w.find(root) != nullptr; }

  eng::Vec3 screen(eng::Vec3 world) {
    eng::Vec3 s = w.main_camera()->world_to_screen(world);
    s.z = 0;
    return s;
  }
  void press(eng::Vec3 world) {
    w.input().mouse_press(screen(world));
    w.step(kFrame);
  }
  void move(eng::Vec3 world) {
    w.input().mouse_move(screen(world));
    w.step(kFrame);
  }
  void release() {
    w.input().mouse_release();
    w.step(kFrame);
  }
  void drag(eng::Vec3 from, eng::Vec3 to) {
    press(from);
    move(to);
    release();
  }
  // A progress overlay covers the screen (the bar of an area switch is filling).
  bool overlay_up() { return w.find("loadingScene") != nullptr; }
  void wait_out_overlays() { run_until([&] { return !overlay_up(); }, 5); }
  // Presses and releases the pointer on the centre of the shown button of that name, once
  // the button takes presses (a button just shown swallows them for a moment) and no progress
  // overlay covers it.
  void tap_button(const std::string& name) {
    wait_out_overlays();
    eng::Object& b = obj(name);
    if (auto* button = b.get<eng::Button>()) run_until([&] { return button->settled(); }, 1);
    eng::ScreenRect r{};
    ASSERT_TRUE(eng::ui_screen_rect(w, b, r)) << name << " is not on a shown canvas";
    const eng::Vec3 c{r.x + r.w / 2, r.y + r.h / 2, 0};
    w.input().mouse_press(c);
    w.step(kFrame);
    w.input().mouse_release();
    w.step(kFrame);
  }
  // Play, the throw, the catch: until the entrance is shown.
  void play_to_entrance() {
    run(0.2f);
    tap_button("PlayBtn");
    ASSERT_TRUE(run_until([&] { return shown("EntranceScene"); }, 5)) << "the ball never reached the bucket";
    run(0.1f);
    wait_out_overlays();  // the first entrance's progress bar
  }
  void open_roster() {
    tap_button("RosterBtn");
    run(0.5f);
  }
};

}  // namespace ts::test
