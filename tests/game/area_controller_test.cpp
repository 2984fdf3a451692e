// Area controllers: the one-time set-up, the roster toggle and the navigation of the areas.
#include <gtest/gtest.h>

#include "platform/render/ui.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

// Runs the same checks for each area's pair of controller and drag component. The stride is the
// distance in sorting order between neighbouring characters: with 43, index 2 gets 86 added, so
// its sprite goes from 1 to 87 and its mesh from 2 to 88.
template <class Ctl, class Drag>
void expect_setup(int stride) {
  using A = Area<Ctl, Drag>;
  A a(4);
  // Pop is true while the roster is closed, which is how an area starts.
  EXPECT_TRUE(Ctl::Pop);
  EXPECT_EQ(Ctl::instance.get(), a.ctl);
  EXPECT_EQ(a.w.app().orientation, eng::AppState::Orientation::LandscapeLeft);
  EXPECT_FLOAT_EQ(a.cam().aspect, 1.5f);
  for (std::size_t i = 0; i < a.chars.size(); ++i) {
    SCOPED_TRACE(i);
    eng::Object& c = *a.chars[i];
    const int band = static_cast<int>(i) * stride;
    EXPECT_EQ(A::layer_of(c), "UWchrctrPop");
    EXPECT_EQ(A::mesh_layer_of(c), "UWchrctrPop");
    EXPECT_EQ(c.get_in_children_first<eng::SpriteRenderer>()->sorting_order, 1 + band);
    EXPECT_EQ(c.get_in_children_first<eng::SpriteMesh>()->sorting_order, 2 + band);
    // Two colliders are told apart here: the one that place_of finds is switched off by the
    // set-up, and the box on the character itself has to stay on.
    EXPECT_FALSE(A::place_of(c)->enabled());
    EXPECT_TRUE(c.get<eng::BoxCollider>()->enabled()) << "the character's own collider stays on";
  }
}

TEST(AreaSetup, SortingBandsLayersAndCollidersPerMember) {
  expect_setup<EntranceObj, Entrance_ChrctrDrag>(43);  // index 3: +129
  expect_setup<ClothCSceneObj, ClothCScene_ChrctrDrag>(42);  // index 3: +126
  expect_setup<BeachSceneObj, BeachScene_ChrctrDrag>(42);
  expect_setup<UnderWaterObj, UW_ChrctrDrag>(42);
}

// The set-up looks at the active part of each character only: a hidden part keeps its layer,
// its order and its collider.
TEST(AreaSetup, HiddenPartsAreLeftAsTheyAre) {
  // The false argument leaves the first step to the test, so the hidden part can be added before
  // the set-up runs. It has values of its own to compare with afterwards.
  Area<EntranceObj, Entrance_ChrctrDrag> a(2, false);
  eng::Object& hidden = a.w.create("Hidden", a.chars[1]);
  auto& sprite = hidden.add<eng::SpriteRenderer>();
  sprite.sorting_order = 5;
  auto& mesh = hidden.add<eng::SpriteMesh>();
  auto& box = hidden.add<eng::BoxCollider>();
  hidden.set_active(false);
  a.w.step(kFrame);
  EXPECT_EQ(sprite.sorting_layer, "Default");
  EXPECT_EQ(mesh.sorting_layer, "Default");
  EXPECT_EQ(sprite.sorting_order, 5);
  EXPECT_TRUE(box.enabled());
  // The visible sprite of the same character still moves up, to 44, so the hidden part was passed
  // over without skipping the whole character.
  EXPECT_EQ(a.chars[1]->get_in_children_first<eng::SpriteRenderer>()->sorting_order, 1 + 43);
  EXPECT_FALSE((Area<EntranceObj, Entrance_ChrctrDrag>::place_of(*a.chars[1])->enabled()));
}

TEST(AreaSetup, SingleCharacterKeepsItsOrders) {
  // Index 0 has a band of 0 whatever the stride, so the orders stay at 1 and 2.
  Area<EntranceObj, Entrance_ChrctrDrag> a(1);
  EXPECT_EQ(a.chars[0]->get_in_children_first<eng::SpriteRenderer>()->sorting_order, 1);
  EXPECT_EQ(a.chars[0]->get_in_children_first<eng::SpriteMesh>()->sorting_order, 2);
}

TEST(AreaSetup, EmptyRosterAndMissingCharactersAreSkipped) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(0, false);
  // The empty slot is added before the first step, so the set-up meets it in its loop. It must go
  // past it without reading a character.
  a.ctl->CharactersPrefab.push_back({});  // a slot in the scene's list that points nowhere
  a.w.step(kFrame);
  EXPECT_EQ(EntranceObj::instance.get(), a.ctl);
}

TEST(AreaSetup, MemberStartValuesAndBeachExtras) {
  {
    Area<ClothCSceneObj, ClothCScene_ChrctrDrag> a(0, false);
    // The members are given other values before the first step, so the checks prove that the
    // set-up writes them and does not merely find them at their defaults.
    a.ctl->pantCount = a.ctl->shirtCount = 5;
    a.w.step(kFrame);
    EXPECT_EQ(a.ctl->pantCount, 0);
    EXPECT_EQ(a.ctl->shirtCount, 0);
  }
  {
    Area<UnderWaterObj, UW_ChrctrDrag> a(0, false);
    a.ctl->Mermaid_bool1 = a.ctl->Mermaid_bool2 = false;
    a.w.step(kFrame);
    EXPECT_TRUE(a.ctl->Mermaid_bool1);
    EXPECT_TRUE(a.ctl->Mermaid_bool2);
  }
  {
    Area<BeachSceneObj, BeachScene_ChrctrDrag> a(0, false);
    eng::Object& prompt = a.w.create("RatePrompt", a.root);
    eng::Object& clouds = a.w.create("Clouds", a.root);
    a.ctl->RateUs = prompt.ref();
    a.ctl->clouds = clouds.ref();
    a.ctl->MusicBool = false;
    a.w.step(kFrame);
    EXPECT_FALSE(prompt.active_self());
    EXPECT_TRUE(a.ctl->MusicBool);
    // The cloud band drifts at 0.2 units per second towards 106.7.
    run(a.w, 10);
    // 533.5 s for the whole way; out-quad: 106.7 * (1 - (1 - 10 / 533.5)^2).
    EXPECT_NEAR(clouds.local_position().x, 3.96f, 0.02f);
    // After 10 s of a drift that takes 106.7 / 0.2 = 533.5 s the tween must still be alive.
    EXPECT_TRUE(a.w.tweens().is_tweening(clouds));
  }
}

TEST(AreaSetup, RunsOnceAcrossVisits) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(4);
  // Opening the roster makes Pop false, a state that a second set-up would put back to true. The
  // order is the other witness: another band of 129 on top would give 259 instead of 130.
  a.open_roster();
  a.root->set_active(false);
  a.w.step(kFrame);
  a.root->set_active(true);
  a.w.step(kFrame);
  EXPECT_FALSE(EntranceObj::Pop) << "the roster is still open";
  EXPECT_EQ(a.chars[3]->get_in_children_first<eng::SpriteRenderer>()->sorting_order, 1 + 129);
}

// ---- roster toggle ---------------------------------------------------------------------

TEST(RosterToggle, OpensAndClosesAtTheEndOfEachSlide) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(2);
  // The panel starts hidden, so the press itself has to show it before the slide begins.
  a.panel->set_active(false);
  a.ctl->ChrctrBtn_Click();
  EXPECT_TRUE(a.panel->active_self());
  // At 0.3 s the slide is still moving and at 0.5 s it is over. Code that reads Pop in between
  // sees the old state. The panel rests at y -3.02 when open and at -6.51 when closed.
  run(a.w, 0.3f);
  EXPECT_TRUE(EntranceObj::Pop) << "Pop changes only when the slide ends";
  run(a.w, 0.2f);
  EXPECT_FALSE(EntranceObj::Pop);
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -3.02f);

  a.ctl->ChrctrBtn_Click();
  run(a.w, 0.3f);
  EXPECT_FALSE(EntranceObj::Pop);
  // The panel stays active through the closing slide and is hidden only at its end, otherwise it
  // would vanish before it moved.
  EXPECT_TRUE(a.panel->active_self());
  run(a.w, 0.2f);
  EXPECT_TRUE(EntranceObj::Pop);
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -6.51f);
  EXPECT_FALSE(a.panel->active_self());
}

TEST(RosterToggle, PressesDuringAnOpeningSlideOpenAgain) {
  Area<ClothCSceneObj, ClothCScene_ChrctrDrag> a(1);
  // Two quick presses while closed, and a third while opening: all choose "open".
  a.ctl->ChrctrBtn_Click();
  a.w.step(kFrame);
  a.ctl->ChrctrBtn_Click();
  run(a.w, 0.2f);
  a.ctl->ChrctrBtn_Click();
  // Long enough for the slide of the last press to end. Pop stayed true through all three presses,
  // so none of them chose to close, and the panel must rest at the open height.
  run(a.w, 0.6f);
  EXPECT_FALSE(ClothCSceneObj::Pop);
  EXPECT_TRUE(a.panel->active_self());
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -3.02f);
}

TEST(RosterToggle, ReceivesTheButtonOperationByName) {
  Area<BeachSceneObj, BeachScene_ChrctrDrag> a(1);
  // Buttons reach the controller by the name of the operation, so renaming the method without its
  // bindings would fail here.
  EXPECT_TRUE(a.ctl->object().send_message("ChrctrBtn_Click"));
  run(a.w, 0.5f);
  EXPECT_FALSE(BeachSceneObj::Pop);
}

TEST(RosterToggle, UnderwaterCloseIgnoresPop) {
  Area<UnderWaterObj, UW_ChrctrDrag> a(1);
  EXPECT_TRUE(UnderWaterObj::Pop);
  // PopChrctr_Down closes the panel even when Pop already says closed, where ChrctrBtn_Click would
  // open it.
  EXPECT_TRUE(a.ctl->object().send_message("PopChrctr_Down"));
  run(a.w, 0.5f);
  EXPECT_TRUE(UnderWaterObj::Pop);
  EXPECT_FALSE(a.panel->active_self());
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -6.51f);
}

TEST(RosterToggle, UnderwaterBackToBeachShowsTheBeachAtOnceAndFinishesTheSlide) {
  Area<UnderWaterObj, UW_ChrctrDrag> a(1);
  a.ctl->BeachScene = a.other_root->ref();
  a.ctl->UnderwaterScene = a.root->ref();
  a.open_roster();
  a.ctl->BeachBtnClick();
  EXPECT_TRUE(a.other_root->active_self());
  EXPECT_FALSE(a.root->active_self());
  // The roots switch within the call, but Pop still waits for the end of the slide. The slide
  // therefore has to finish although its own root is already inactive, or the roster would count
  // as open on the next visit.
  EXPECT_FALSE(UnderWaterObj::Pop);
  run(a.w, 0.5f);
  EXPECT_TRUE(UnderWaterObj::Pop);
  EXPECT_FALSE(a.panel->active_self());

  // With the roster closed nothing slides.
  a.root->set_active(true);
  a.ctl->BeachBtnClick();
  EXPECT_FALSE(a.w.tweens().is_tweening(*a.panel));
}

// ---- navigation --------------------------------------------------------------------------

TEST(Navigation, EachOperationSwitchesItsRoots) {
  // The controllers keep Pop and their instance in static members, and the overlays' ok flags are
  // static too. They outlast a world, so each test that builds its own world clears them first.
  reset_statics();
  eng::World w;
  w.begin_build();
  std::vector<std::string> log;
  // Each root gets a camera and a recorder that writes to the shared log when the root is
  // switched. They all start hidden, and the entrance is shown later, before the build ends.
  auto root = [&](const char* name) {
    eng::Object& r = w.create(name);
    make_camera(w, &r);
    r.add<RootRecorder>().log = &log;
    r.set_active(false);
    return &r;
  };
  eng::Object* menu = root("MainmenuScene");
  eng::Object* entrance = root("EntranceScene");
  eng::Object* cloth = root("ClothScene");
  eng::Object* beach = root("BeachScene");
  eng::Object* under = root("UnderwaterScene");
  eng::Object* canvas2 = root("canvas2");
  eng::Object* canvas3 = root("canvas3");
  eng::Object& icons = w.create("IconAds");
  auto& icon_canvas = icons.add<eng::Canvas>();
  // Switched off beforehand, so that only MainClick can account for the icons being visible at the
  // end.
  icon_canvas.set_enabled(false);

  auto& ent = w.create("Ctl", entrance).add<EntranceObj>();
  ent.EntranceScene = entrance->ref();
  ent.BeachScene = beach->ref();
  ent.MainmenuScene = menu->ref();
  ent.canvas3 = canvas3->ref();
  ent.IconCanvas = icons.ref();
  auto& bch = w.create("Ctl", beach).add<BeachSceneObj>();
  bch.BeachScene = beach->ref();
  bch.UnderwaterScene = under->ref();
  bch.ClothScene = cloth->ref();
  bch.EntranceScene = entrance->ref();
  bch.canvas2 = canvas2->ref();
  auto& clo = w.create("Ctl", cloth).add<ClothCSceneObj>();
  clo.BeachScene = beach->ref();
  clo.ClothScene = cloth->ref();
  auto& uw = w.create("Ctl", under).add<UnderWaterObj>();
  uw.BeachScene = beach->ref();
  uw.UnderwaterScene = under->ref();
  entrance->set_active(true);
  // The overlays' run flags are raised after the overlay is shown; the icons come back before
  // the menu does.
  canvas2->get<RootRecorder>()->note = [] { return ExitBox2::ok ? " ok" : ""; };
  canvas3->get<RootRecorder>()->note = [] { return ExitBox3::ok ? " ok" : ""; };
  menu->get<RootRecorder>()->note = [&] { return icon_canvas.enabled() ? " icons" : ""; };
  w.end_build();
  w.step(kFrame);

  // Lists the active areas in a fixed order, whatever the order in which they were switched. The
  // two overlays are left out because they stay active once shown.
  auto shown = [&] {
    std::string s;
    for (eng::Object* r : {menu, entrance, cloth, beach, under})
      if (r->active_self()) s += r->name() + " ";
    return s;
  };
  struct Case {
    eng::Object* ctl_obj;
    const char* op;
    std::string after;
    std::vector<std::string> order;  // roots shown (+) and hidden (-), in the order they switch
  };
  // The rows are one walk and cannot be reordered: each starts on the screen where the row before
  // ended. The way matters too, as some operations show the new root first and others hide the old
  // one first.
  const Case cases[] = {
      {&ent.object(), "BeachClick", "BeachScene ", {"+BeachScene", "-EntranceScene", "+canvas3"}},
      {&bch.object(), "ClothClick", "ClothScene ", {"-BeachScene", "+ClothScene", "+canvas2"}},
      {&clo.object(), "BeachClick", "BeachScene ", {"+BeachScene", "-ClothScene"}},
      {&bch.object(), "UnderWaterClick", "UnderwaterScene ", {"-BeachScene", "+UnderwaterScene"}},
      {&uw.object(), "BeachBtnClick", "BeachScene ", {"+BeachScene", "-UnderwaterScene"}},
      {&bch.object(), "EntranceClick", "EntranceScene ", {"-BeachScene", "+EntranceScene"}},
      {&ent.object(), "MainClick", "MainmenuScene ", {"+MainmenuScene icons", "-EntranceScene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Drops what the build and the earlier rows recorded, so the comparison covers this one
    // operation.
    log.clear();
    EXPECT_TRUE(c.ctl_obj->send_message(c.op));
    EXPECT_EQ(log, c.order);
    w.step(kFrame);
    EXPECT_EQ(shown(), c.after);
  }
  EXPECT_TRUE(canvas3->active_self());
  EXPECT_TRUE(ExitBox3::ok);
  EXPECT_TRUE(canvas2->active_self());
  EXPECT_TRUE(ExitBox2::ok);
  EXPECT_TRUE(icon_canvas.enabled()) << "the way to the menu shows the icon ads again";
  EXPECT_TRUE(icons.active_self());
}

TEST(Navigation, MissingRootsAreSkipped) {
  reset_statics();
  eng::World w;
  // No root is assigned, so each reference is empty. The operations must skip the switches and
  // still do the rest, such as raising the overlay's flag.
  auto& ent = w.create("Ctl").add<EntranceObj>();
  ent.BeachClick();
  ent.MainClick();
  EXPECT_TRUE(ExitBox3::ok);
}

}  // namespace
}  // namespace ts::test
