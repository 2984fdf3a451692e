// Faults found when the game was played the way a small child plays: quick repeated taps,
// fingers left down, screens switched under a press, props dropped on one another.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/camera_locks.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "props/cam_move.h"
#include "tests/game/props_fixture.h"
#include "tests/game/spine_fixture.h"

namespace ts::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A screen root holding its camera and pan, as every area has.
template <class Pan>
struct PanRoot {
  eng::World w;
  eng::Object* root = nullptr;
  eng::Object* cam = nullptr;
  Pan* pan = nullptr;

  explicit PanRoot(float x0 = 0) {
    reset_game_statics();
    w.begin_build();
    root = &w.create("AreaRoot");
    cam = &w.create("Camera", root);
    cam->set_tag("MainCamera");
    cam->set_local_position({x0, 0, -10});
    cam->add<eng::Camera>();
    pan = &cam->add<Pan>();
    w.end_build();
    w.step(kDt);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(kDt);
  }
  float x() const { return cam->position().x; }
};

TEST(PlayFaults, AHiddenAreaForgetsItsPress) {
  // A button on the area switches screens on release: the pan never sees that release.
  PanRoot<CamEntranceMove> s;
  s.w.input().mouse_press({600, 400});
  s.step();
  ASSERT_TRUE(s.pan->press);
  s.root->set_active(false);
  s.w.input().mouse_release();
  s.step();
  s.root->set_active(true);
  s.w.input().mouse_move({100, 400});  // the mouse wanders with no button held
  s.step(10);
  EXPECT_FALSE(s.pan->press);
  EXPECT_FLOAT_EQ(s.x(), 0.0f);

  // The next real press pans as ever.
  s.w.input().mouse_press({600, 400});
  s.step();
  s.w.input().mouse_move({475, 400});
  s.step(30);
  EXPECT_NEAR(s.x(), 1.0f, 1e-3f);
}

TEST(PlayFaults, LeavingTheBeachFromItsStageBringsTheMusicBack) {
  PanRoot<CamBeachMove> s(-50);
  s.w.audio().add_clip({"loop", 100, std::vector<float>(100, 0.0f)});
  auto& bg = s.w.create("BGSound").add<eng::AudioSource>();  // the game's music lives outside the beach
  bg.clip = "loop";
  bg.loop = true;
  bg.play();
  // Onto the stage: 10 units to the left.
  s.w.input().mouse_press({600, 400});
  s.step();
  s.w.input().mouse_move({600 + 10 * 125, 400});
  s.step(30);
  s.w.input().mouse_release();
  s.step();
  ASSERT_LT(s.x(), kBeachStageX);
  ASSERT_FALSE(bg.is_playing());

  s.root->set_active(false);  // any way of leaving the beach
  EXPECT_TRUE(bg.is_playing());
  // Coming back onto the still camera changes nothing until the child pans.
  s.root->set_active(true);
  s.step(5);
  EXPECT_TRUE(bg.is_playing());
}

TEST(PlayFaults, ALockGivenBackMidPressPansOnlyFromTheNextPress) {
  // Food carried to a mouth with the finger kept down: eaten and destroyed under the finger.
  eng::Object* food = nullptr;
  PropArea<EntranceObj> a([&](auto& area) {
    area.kid({-2, -1, 0});
    food = &area.template prop<Entrance_ObjDrag, Entrance_CollectableObj>("Food", {2, 0, 0});
    area.cam->template add<CamEntranceMove>();
  });
  eng::Object& cam = *a.cam;
  const eng::Ref<eng::Object> eaten = food->ref();
  a.press(*food);
  a.move(a.kids[0].mouth->position());
  ASSERT_EQ(food->parent(), a.kids[0].mouth);
  a.seconds(1.7f);
  ASSERT_FALSE(eaten.get()) << "the food is gone";
  EXPECT_TRUE(CamEntranceMove::CamMove);
  const float before = cam.position().x;
  a.w.input().mouse_move({1100, 400});
  a.frames(20);
  EXPECT_FLOAT_EQ(cam.position().x, before) << "the rest of the press panned";
  a.release();

  a.w.input().mouse_press({600, 400});
  a.frames();
  a.w.input().mouse_move({475, 400});
  a.frames(30);
  EXPECT_NEAR(cam.position().x, before + 1.0f, 1e-3f) << "a new press pans";
}

// ---- the roster button under quick taps --------------------------------------------------

TEST(PlayFaults, WhateverTheTapRhythmTheRosterShownAndPopAgree) {
  using A = Area<EntranceObj, Entrance_ChrctrDrag>;
  for (float gap : {0.05f, 0.1f, 0.15f, 0.25f, 0.35f, 0.45f}) {
    for (int taps = 1; taps <= 8; ++taps) {
      SCOPED_TRACE("gap " + std::to_string(gap) + " taps " + std::to_string(taps));
      A a(1);
      for (int i = 0; i < taps; ++i) {
        a.ctl->ChrctrBtn_Click();
        run(a.w, gap);
      }
      run(a.w, 1.0f);
      auto open_on_screen = [&] {
        return a.panel->active_self() && std::fabs(a.panel->local_position().y - kRosterOpenY) < 1e-3f;
      };
      auto shut = [&] { return std::fabs(a.panel->local_position().y - kRosterShutY) < 1e-3f; };
      ASSERT_TRUE(open_on_screen() || shut());
      EXPECT_EQ(EntranceObj::Pop, !open_on_screen());
      // The next tap always answers: what the child sees flips.
      const bool was_open = open_on_screen();
      a.ctl->ChrctrBtn_Click();
      run(a.w, 1.0f);
      EXPECT_EQ(open_on_screen(), !was_open);
      EXPECT_EQ(EntranceObj::Pop, was_open);
    }
  }
}

TEST(PlayFaults, ACharacterReleasedIntoTheAreaStillGetsItsLayersWhenTheButtonOvertakesTheSlide) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(2);
  a.open_roster();
  a.drag(*a.chars[0], {0.5f, 1.5f, 0});  // away from the roster: it slides shut
  run(a.w, 0.1f);
  a.ctl->ChrctrBtn_Click();  // still open by Pop: another closing slide
  run(a.w, 1.0f);
  EXPECT_EQ(a.layer_of(*a.chars[0]), "Default");
  EXPECT_TRUE(EntranceObj::Pop);
  EXPECT_FALSE(a.panel->active_self());
}

// ---- props and characters in the roster --------------------------------------------------

TEST(PlayFaults, ACharacterInTheRosterTakesNoProps) {
  // After any pick-up every character's places are on, those in the roster too.
  eng::Object* hat = nullptr;
  eng::Object* panel = nullptr;
  PropArea<EntranceObj> a([&](auto& area) {
    panel = &area.w.create("ChrctrPopUp", area.root);
    area.ctl->ChrctrPopUp = panel->ref();
    area.kids.push_back(make_rig(area.w, "Kid0", &area.w.create("PKid0", panel), {}));
    hat = &area.template prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {3, 0, 0});
  });
  a.carry_onto(*hat, *a.kids[0].hat);
  EXPECT_EQ(hat->parent(), a.container);
  EXPECT_TRUE(a.ctl->Picked_Items.empty());
  EXPECT_EQ(order_of(*hat), 20) << "it lies loose at its resting order";
}

}  // namespace
}  // namespace ts::test
