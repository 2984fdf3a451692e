// The beach controller's own buttons: the vending machine, the music system and the rating
// prompt on the way back to the entrance.
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "ads/mob_ads_network.h"
#include "areas/beach_touch.h"
#include "common/back_key.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

using BeachArea = Area<BeachSceneObj, BeachScene_ChrctrDrag>;

// The machine with its outlet and `n` templates (hidden, their drags off), the music system's
// sound, the prompt and the ad manager.
struct Beach : BeachArea {
  eng::Object* prompt = nullptr;
  MobAdsNetwork* ads = nullptr;
  eng::AudioSource* music = nullptr;

  explicit Beach(int templates = 4) : BeachArea(1, false) {
    w.set_store(std::make_unique<eng::MemoryStore>());
    w.begin_build();
    eng::Object& outlet = w.create("VendingOutlet", container);
    outlet.set_local_position({-65.28f, -0.9f, 0});
    ctl->inst = outlet.ref();
    eng::Object& shelf = w.create("Templates", root);
    shelf.set_active(false);
    for (int i = 0; i < templates; ++i) {
      eng::Object& t = w.create("Ice" + std::to_string(i), &shelf);
      t.add<eng::SpriteRenderer>();
      t.add<eng::BoxCollider>().size = {0.4f, 0.5f, 2};
      t.add<BeachDup_ObjDrag>().set_enabled(false);
      t.add<BeachScene_CollectableObj>().set_enabled(false);
      ctl->iceCream.push_back(t.ref());
    }
    w.audio().add_clip({"tune", 44100, std::vector<float>(44100 * 4, 0.1f)});
    music = &w.create("MusicSound", root).add<eng::AudioSource>();
    music->clip = "tune";
    music->loop = true;
    prompt = &w.create("RateUs");
    ctl->RateUs = prompt->ref();
    ctl->BeachScene = root->ref();
    ctl->EntranceScene = other_root->ref();
    ads = &w.create("Ads").add<MobAdsNetwork>();
    w.end_build();
    w.step(kFrame);
  }

  std::vector<eng::Object*> loose(std::string_view prefix) {
    std::vector<eng::Object*> out;
    for (const auto& ch : container->children())
      if (ch->name().starts_with(prefix)) out.push_back(ch.get());
    return out;
  }
  float time_scale() { return w.clock().time_scale(); }
  void back_to_the_beach() {
    root->set_active(true);
    other_root->set_active(false);
    w.step(kFrame);
  }
};

TEST(VendingTouch, EachTouchJumpsAnIceCreamOutThatIsCarriedOnlyOnceLanded) {
  Beach a;
  a.ctl->VendingTouch();
  a.w.step(kFrame);
  a.ctl->VendingTouch();  // a quick second touch makes a second ice cream
  const std::vector<eng::Object*> made = a.loose("Ice");
  ASSERT_EQ(made.size(), 2u);
  for (eng::Object* ice : made) {
    EXPECT_TRUE(ice->active_in_hierarchy());
    EXPECT_FALSE(ice->get<BeachDup_ObjDrag>()->enabled()) << "not draggable mid-jump";
  }
  EXPECT_TRUE(a.loose("Eat").empty()) << "named \"Eat\" only once landed";
  run(a.w, 0.42f);
  ASSERT_EQ(a.loose("Eat").size(), 2u);
  for (eng::Object* ice : a.loose("Eat")) {
    EXPECT_NEAR(ice->local_position().x, -68.78f, 1e-3f);
    EXPECT_NEAR(ice->local_position().y, -2.51f, 1e-3f);
    EXPECT_TRUE(ice->get<BeachDup_ObjDrag>()->enabled());
    EXPECT_FALSE(ice->get<BeachScene_CollectableObj>()->enabled()) << "on only while carried";
  }
  EXPECT_FALSE(a.w.find_any("Templates")->active_self()) << "the templates stay hidden";

  // Every touch makes one, however many: they are never destroyed.
  for (int i = 0; i < 300; ++i) a.ctl->VendingTouch();
  run(a.w, 0.5f);
  EXPECT_EQ(a.loose("Eat").size(), 302u);
}

TEST(VendingTouch, EveryTemplateIsChosenAndGapsDoNothing) {
  Beach a;
  std::set<std::string> pictures;
  for (int i = 0; i < 40; ++i) a.ctl->VendingTouch();
  for (eng::Object* ice : a.loose("Ice")) pictures.insert(ice->name());
  EXPECT_EQ(pictures.size(), 4u) << "a uniformly random template";

  Beach none(0);
  none.ctl->VendingTouch();
  run(none.w, 0.5f);
  EXPECT_TRUE(none.loose("Ice").empty());
  EXPECT_TRUE(none.loose("Eat").empty());

  Beach no_outlet;
  no_outlet.ctl->inst.reset();
  no_outlet.ctl->VendingTouch();
  run(no_outlet.w, 0.5f);
  EXPECT_TRUE(no_outlet.loose("Eat").empty());
  EXPECT_EQ(no_outlet.w.log().count("vending machine"), 1u);
}

// The machine is pressed through its fixture, which the open roster's card covers.
TEST(VendingTouch, PressingTheMachineRunsIt) {
  Beach a;
  a.w.begin_build();
  eng::Object& machine = a.w.create("VendingMachine", a.container);
  machine.set_local_position({1, 0.5f, 0});
  machine.add<eng::BoxCollider>().size = {2, 2, 0.2f};
  machine.add<BeachTouch>().op = "VendingTouch";
  a.w.end_build();
  a.w.input().mouse_press(a.screen({1, 0.5f, 0}));
  a.w.step(kFrame);
  a.w.input().mouse_release();
  a.w.step(kFrame);
  EXPECT_EQ(a.loose("Ice").size(), 1u);
}

TEST(MusicPlay, OnOffAndOnAgainFromTheStart) {
  Beach a;
  EXPECT_TRUE(a.ctl->MusicBool);
  a.ctl->MusicPlay();
  EXPECT_TRUE(a.music->is_playing());
  EXPECT_FALSE(a.ctl->MusicBool);
  a.ctl->MusicPlay();
  EXPECT_FALSE(a.music->is_playing());
  EXPECT_TRUE(a.ctl->MusicBool);
  a.w.audio().clear_events();
  a.ctl->MusicPlay();
  EXPECT_TRUE(a.music->is_playing());
  EXPECT_EQ(a.w.audio().events(), (std::vector<std::string>{"play MusicSound"}));

  // Without the sound object the toggle stays where it was.
  a.w.destroy_immediate(a.music->object());
  a.ctl->MusicPlay();
  EXPECT_FALSE(a.ctl->MusicBool);
}

// While online the prompt shows on every way back from the beach, with the game frozen, until
// the child chose to rate; "Later" stores nothing, "Rate" stores 1 and asks the ad manager to
// open the store page.
TEST(RatePrompt, ComesBackAfterLaterAndNeverAfterRate) {
  Beach a;
  a.ctl->EntranceClick();
  EXPECT_TRUE(a.prompt->active_self());
  EXPECT_TRUE(a.other_root->active_self());
  EXPECT_FALSE(a.root->active_self());
  a.w.step(kFrame);
  EXPECT_EQ(a.time_scale(), 0);

  a.ctl->LaterBtn();
  a.w.step(kFrame);
  EXPECT_FALSE(a.prompt->active_self());
  EXPECT_EQ(a.time_scale(), 1);
  EXPECT_FALSE(a.w.store().has_key("rate"));
  EXPECT_EQ(a.ads->rate_us_calls, 0);

  a.back_to_the_beach();
  a.ctl->EntranceClick();
  EXPECT_TRUE(a.prompt->active_self()) << "later: asked again";
  a.ctl->RateBtn();
  a.w.step(kFrame);
  EXPECT_FALSE(a.prompt->active_self());
  EXPECT_EQ(a.time_scale(), 1);
  EXPECT_EQ(a.w.store().get_int("rate"), 1);
  EXPECT_EQ(a.ads->rate_us_calls, 1);
  EXPECT_TRUE(a.other_root->active_self());

  for (int trip = 0; trip < 2; ++trip) {
    a.back_to_the_beach();
    a.ctl->EntranceClick();
    a.w.step(kFrame);
    EXPECT_FALSE(a.prompt->active_self()) << "rated: never again";
    EXPECT_EQ(a.time_scale(), 1);
  }
}

TEST(RatePrompt, TheBackKeyAnswersLater) {
  Beach a;
  a.ctl->EntranceClick();
  ASSERT_TRUE(a.prompt->active_self());
  EXPECT_TRUE(answer_back_key(a.w));
  a.w.step(kFrame);
  EXPECT_FALSE(a.prompt->active_self());
  EXPECT_EQ(a.time_scale(), 1);
  EXPECT_FALSE(a.w.store().has_key("rate"));
  EXPECT_FALSE(answer_back_key(a.w)) << "closed, it answers no more";

  // Closed by its button, it leaves no answer behind either.
  a.back_to_the_beach();
  a.ctl->EntranceClick();
  a.ctl->RateBtn();
  EXPECT_EQ(back_handler_count(a.w), 0);
}

TEST(RatePrompt, OfflineTheWayBackIsAtOnce) {
  Beach a;
  a.w.reachability().set_online(false);
  a.ctl->EntranceClick();
  a.w.step(kFrame);
  EXPECT_FALSE(a.prompt->active_self());
  EXPECT_TRUE(a.other_root->active_self());
  EXPECT_EQ(a.time_scale(), 1);
}

// The prompt's freeze is its own: another panel's freeze outlives the prompt's buttons.
TEST(RatePrompt, ItsButtonsLiftOnlyItsOwnFreeze) {
  Beach a;
  a.ctl->EntranceClick();
  a.w.pause().add("Gate");
  a.ctl->LaterBtn();
  a.w.step(kFrame);
  EXPECT_EQ(a.time_scale(), 0);
  a.w.pause().remove("Gate");
  a.w.step(kFrame);
  EXPECT_EQ(a.time_scale(), 1);
}

}  // namespace
}  // namespace ts::test
