// Character drags: pick-up, carrying, the release rules and the roster bookkeeping.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

using EntranceArea = Area<EntranceObj, Entrance_ChrctrDrag>;
constexpr float kRosterY = -3.02f;  // world y of the open roster in these scenes

TEST(ChrctrPickUp, LeavesTheSlotShrinksComesToTheFrontAndFollowsThePointer) {
  EntranceArea a(3);
  a.open_roster();
  CamEntranceMoveLock::CamMove = true;
  eng::Object& kid = *a.chars[1];
  const eng::Vec3 start = kid.position();
  // Press a little off the character's centre: the grip offset is kept while carrying.
  a.w.input().mouse_press(a.screen(start + eng::Vec3{0.2f, -0.3f, 0}));
  a.w.step(kFrame);
  EXPECT_EQ(kid.parent(), a.container);
  EXPECT_NEAR(kid.position().x, start.x, 1e-4f);
  EXPECT_EQ(kid.local_scale(), (eng::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(EntranceArea::layer_of(kid), "UWchrctrClick");
  EXPECT_EQ(EntranceArea::mesh_layer_of(kid), "UWchrctrClick");
  EXPECT_EQ(kid.get_in_children_first<eng::SpriteRenderer>()->sorting_order, 1 + 43) << "orders unchanged";
  EXPECT_TRUE(kid.get<eng::Animator>()->enabled());
  EXPECT_FALSE(CamEntranceMoveLock::CamMove);
  // Every character's place colliders come on, those still in the roster too.
  for (eng::Object* c : a.chars) EXPECT_TRUE(EntranceArea::place_of(*c)->enabled()) << c->name();

  a.move({2.2f, 1.7f, 0});
  EXPECT_NEAR(kid.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(kid.position().y, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(kid.position().z, 0);
  a.release();
  EXPECT_TRUE(CamEntranceMoveLock::CamMove);
}

// Released at `dist` above the open roster: back into the slot, or onto the ground line.
template <class Ctl, class Drag>
void expect_release(float dist, bool returns) {
  Area<Ctl, Drag> a(2);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.drag(kid, {-3, kRosterY + dist, 0});
  if (returns) {
    EXPECT_EQ(kid.parent()->name(), "PKid0");
    EXPECT_EQ(kid.local_position(), eng::Vec3{});
    EXPECT_EQ(kid.local_scale(), eng::Vec3::one());
    EXPECT_FALSE(Ctl::Pop);
  } else {
    EXPECT_EQ(kid.parent(), a.container);
    EXPECT_FLOAT_EQ(kid.local_position().y, Ctl::kContainer == kBeachContainer ? -2.46f : -2.72f);
    run(a.w, 0.5f);
    EXPECT_TRUE(Ctl::Pop);
    EXPECT_EQ(a.ctl->Chracters_on_ground.size(), 1u);
  }
}

TEST(ChrctrRelease, ReturnThresholdsPerArea) {
  {
    SCOPED_TRACE("entrance 1.19");
    expect_release<EntranceObj, Entrance_ChrctrDrag>(1.19f, true);
  }
  {
    SCOPED_TRACE("entrance 1.21");
    expect_release<EntranceObj, Entrance_ChrctrDrag>(1.21f, false);
  }
  {
    SCOPED_TRACE("entrance 1.21 below the roster");
    expect_release<EntranceObj, Entrance_ChrctrDrag>(-1.21f, false);
  }
  {
    SCOPED_TRACE("wardrobe 0.9");
    expect_release<ClothCSceneObj, ClothCScene_ChrctrDrag>(0.9f, false);
  }
  {
    SCOPED_TRACE("underwater 0.9");
    expect_release<UnderWaterObj, UW_ChrctrDrag>(0.9f, true);
  }
  {
    SCOPED_TRACE("beach 0.9");
    expect_release<BeachSceneObj, BeachScene_ChrctrDrag>(0.9f, false);
  }
}

// Released exactly at the return distance: the entrance lands the character at once and
// leaves the roster open; the other areas close the roster behind it.
template <class Ctl, class Drag>
void expect_release_at_exact_distance(float dist, bool closes) {
  using A = Area<Ctl, Drag>;
  A a(2);
  a.open_roster();
  a.panel->set_local_position({0, 0, 0});  // the roster's height is 0, so Dist is exact
  eng::Object& kid = *a.chars[0];
  a.press(kid);
  a.move({2, 1, 0});
  kid.set_position({2, dist, 0});  // the release frame dispatches the release before any move
  a.release();
  ASSERT_EQ(kid.get<Drag>()->Dist, dist);
  EXPECT_EQ(kid.parent(), a.container);
  EXPECT_EQ(a.ctl->Chracters_on_ground.size(), closes ? 1u : 0u);
  EXPECT_EQ(A::layer_of(kid), closes ? "UWchrctrClick" : "Default");
  run(a.w, 0.5f);
  EXPECT_EQ(Ctl::Pop, closes);
  EXPECT_EQ(A::layer_of(kid), "Default");
}

TEST(ChrctrRelease, ExactlyAtTheReturnDistance) {
  {
    SCOPED_TRACE("entrance 1.2");
    expect_release_at_exact_distance<EntranceObj, Entrance_ChrctrDrag>(1.2f, false);
  }
  {
    SCOPED_TRACE("wardrobe 0.8");
    expect_release_at_exact_distance<ClothCSceneObj, ClothCScene_ChrctrDrag>(0.8f, true);
  }
  {
    SCOPED_TRACE("underwater 1.0");
    expect_release_at_exact_distance<UnderWaterObj, UW_ChrctrDrag>(1.0f, true);
  }
}

// A part of the character destroyed while it is carried (a prop eaten off its hand, say) is
// skipped when the placed layer is set, at once or at the end of the roster's slide.
TEST(ChrctrRelease, PartsDestroyedWhileCarriedAreSkipped) {
  for (bool roster_open : {false, true}) {
    SCOPED_TRACE(roster_open ? "roster open" : "roster closed");
    EntranceArea a(1);
    eng::Object& kid = *a.chars[0];
    eng::Object& food = a.w.create("Food", &kid);
    food.add<eng::SpriteRenderer>();
    food.add<eng::SpriteMesh>();
    if (roster_open) a.open_roster();
    a.press(kid);
    a.w.destroy(food);
    a.move({1, 1.5f, 0});
    a.release();
    run(a.w, 0.5f);
    EXPECT_EQ(EntranceArea::layer_of(kid), "Default");
    EXPECT_EQ(EntranceArea::mesh_layer_of(kid), "Default");
  }
}

TEST(ChrctrRelease, IntoTheAreaClosesTheRosterAndLeavesThePanelActive) {
  EntranceArea a(2);
  eng::BoxCollider& prop = a.add_picked_item();
  a.open_roster();
  eng::Object& kid = *a.chars[1];
  a.drag(kid, {1.5f, 1.5f, 0});
  EXPECT_FLOAT_EQ(kid.local_position().x, 1.5f);
  EXPECT_FLOAT_EQ(kid.local_position().y, -2.72f);
  EXPECT_EQ(kid.local_scale(), (eng::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(EntranceArea::layer_of(kid), "UWchrctrClick") << "still carried-looking during the slide";
  EXPECT_FALSE(EntranceObj::Pop);
  run(a.w, 0.5f);
  EXPECT_TRUE(EntranceObj::Pop);
  EXPECT_EQ(EntranceArea::layer_of(kid), "Default");
  EXPECT_EQ(EntranceArea::mesh_layer_of(kid), "Default");
  EXPECT_TRUE(prop.enabled());
  EXPECT_TRUE(a.panel->active_self());
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -6.51f);
  EXPECT_TRUE(kid.get<eng::Animator>()->enabled());

  // The next roster press slides the panel up again.
  a.open_roster();
  EXPECT_FALSE(EntranceObj::Pop);
  EXPECT_FLOAT_EQ(a.panel->local_position().y, -3.02f);
}

TEST(ChrctrRelease, WithTheRosterClosedLandsAtOnceWithoutBookkeeping) {
  EntranceArea a(2);
  eng::BoxCollider& prop = a.add_picked_item();
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.drag(kid, {0, 1.5f, 0});
  run(a.w, 0.5f);
  prop.set_enabled(false);
  a.drag(kid, {2, 1, 0});
  EXPECT_FLOAT_EQ(kid.local_position().y, -2.72f);
  EXPECT_FLOAT_EQ(kid.local_position().x, 2);
  EXPECT_EQ(EntranceArea::layer_of(kid), "Default");
  EXPECT_TRUE(prop.enabled());
  EXPECT_EQ(a.ctl->Chracters_on_ground.size(), 1u);
}

TEST(ChrctrRelease, DoubleEntryOnTheGroundAndOneRemovalOnReturn) {
  EntranceArea a(2);
  eng::Object& kid = *a.chars[0];
  for (int i = 0; i < 2; ++i) {
    a.open_roster();
    a.drag(kid, {-2, 1.5f, 0});
    run(a.w, 0.5f);
  }
  ASSERT_EQ(a.ctl->Chracters_on_ground.size(), 2u);
  EXPECT_EQ(a.ctl->Chracters_on_ground[0].get(), &kid);
  EXPECT_EQ(a.ctl->Chracters_on_ground[1].get(), &kid);
  a.open_roster();
  a.drag(kid, {-3, kRosterY, 0});
  EXPECT_EQ(kid.parent()->name(), "PKid0");
  EXPECT_EQ(a.ctl->Chracters_on_ground.size(), 1u);
}

TEST(ChrctrRelease, PlaceCollidersOnAtEveryPickUpAndOffAfterAReturn) {
  EntranceArea a(3);
  eng::BoxCollider& prop = a.add_picked_item();
  a.open_roster();
  eng::Object& placed = *a.chars[0];
  a.drag(placed, {-2, 1.5f, 0});  // stands in the area
  run(a.w, 0.5f);
  a.open_roster();
  eng::Object& kid = *a.chars[2];
  a.press(kid);
  for (eng::Object* c : a.chars) EXPECT_TRUE(EntranceArea::place_of(*c)->enabled());
  a.move({1, kRosterY + 0.5f, 0});
  a.release();
  EXPECT_EQ(kid.parent()->name(), "PKid2");
  EXPECT_EQ(EntranceArea::layer_of(kid), "UWchrctrPop");
  EXPECT_EQ(EntranceArea::mesh_layer_of(kid), "UWchrctrPop");
  EXPECT_FALSE(kid.get<eng::Animator>()->enabled());
  EXPECT_FALSE(prop.enabled());
  // Off for every character, the one standing in the area included, until the next pick-up.
  for (eng::Object* c : a.chars) EXPECT_FALSE(EntranceArea::place_of(*c)->enabled()) << c->name();
  a.press(placed);
  for (eng::Object* c : a.chars) EXPECT_TRUE(EntranceArea::place_of(*c)->enabled()) << c->name();
  a.release();
}

TEST(ChrctrRelease, SlideEndActionStillRunsAfterANewPickUp) {
  EntranceArea a(2);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.drag(kid, {-2, 1.5f, 0});
  run(a.w, 0.1f);
  a.press(kid);  // picked up again while the roster is still sliding shut
  EXPECT_EQ(EntranceArea::layer_of(kid), "UWchrctrClick");
  run(a.w, 0.4f);
  EXPECT_TRUE(EntranceObj::Pop);
  EXPECT_EQ(EntranceArea::layer_of(kid), "Default") << "the slide's end action sets the placed layer";
  a.release();
}

TEST(ChrctrRelease, UnderwaterBubblesStopWhileCarriedAndPlayWhenPlaced) {
  Area<UnderWaterObj, UW_ChrctrDrag> a(1);
  eng::Object& kid = *a.chars[0];
  auto& bubbles = a.w.create("Bubbles", &kid).add<eng::ParticleSystem>();
  bubbles.play();
  a.open_roster();
  a.press(kid);
  EXPECT_FALSE(bubbles.is_playing());
  EXPECT_FALSE(CamUnderWaterMoveLock::CamMove);
  a.move({0, 1.5f, 0});
  a.release();
  EXPECT_FALSE(bubbles.is_playing()) << "the closing slide starts them at its end";
  run(a.w, 0.5f);
  EXPECT_TRUE(bubbles.is_playing());
  a.drag(kid, {1, 1, 0});  // roster closed: at once
  EXPECT_TRUE(bubbles.is_playing());
  EXPECT_TRUE(CamUnderWaterMoveLock::CamMove);
}

TEST(ChrctrRelease, MissingSlotAndNoControllerDoNotCrash) {
  EntranceArea a(1);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  kid.parent()->set_name("Elsewhere");  // the slot can no longer be found
  a.drag(kid, {-3, kRosterY, 0});
  EXPECT_EQ(kid.parent(), a.container);  // no slot to go back to: it lands on the floor
  EXPECT_EQ(kid.local_scale(), (eng::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_FLOAT_EQ(kid.local_position().y, -2.72f);

  EntranceObj::instance.reset();  // an area whose controller never started
  a.drag(kid, {0, 1, 0});
  EXPECT_FLOAT_EQ(kid.local_position().y, -2.72f);
}

// Characters of an area with no controller, no container, no roster and no camera: pick-up
// and every release case run without crashing, and the lock still follows the press.
TEST(ChrctrRelease, BareCharacterDoesNotCrash) {
  reset_statics();
  eng::World w;
  eng::Object& kid = w.create("Kid");
  auto& entrance = kid.add<Entrance_ChrctrDrag>();
  auto& beach = kid.add<BeachScene_ChrctrDrag>();
  auto& under = kid.add<UW_ChrctrDrag>();
  w.step(kFrame);
  for (bool open : {false, true}) {
    EntranceObj::Pop = BeachSceneObj::Pop = UnderWaterObj::Pop = !open;
    entrance.pick_up();
    EXPECT_FALSE(CamEntranceMoveLock::CamMove);
    entrance.release();
    EXPECT_TRUE(CamEntranceMoveLock::CamMove);
    beach.pick_up();
    beach.release();
    under.pick_up();
    under.release();
  }
  entrance.return_to_roster();
  EXPECT_EQ(kid.local_scale(), eng::Vec3::one());
  run(w, 0.5f);
}

TEST(ChrctrOnEnableFalse, RemovesTheDragAndColliderAndScalesBack) {
  EntranceArea a(1);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.drag(kid, {0, 1, 0});
  run(a.w, 0.5f);
  EXPECT_TRUE(kid.send_message("OnEnableFalse"));
  run(a.w, 0.1f);
  EXPECT_NEAR(kid.local_scale().x, 0.95f, 1e-3f) << "out-quad, half of 0.2 s: 3/4 of the way back";
  run(a.w, 0.2f);
  EXPECT_EQ(kid.get<Entrance_ChrctrDrag>(), nullptr);
  EXPECT_EQ(kid.get<eng::BoxCollider>(), nullptr);
  EXPECT_NE(EntranceArea::place_of(kid), nullptr) << "only its own collider goes";
  EXPECT_NEAR(kid.local_scale().x, 1.0f, 1e-4f);
  const eng::Vec3 at = kid.position();
  a.w.input().mouse_press(a.screen(at + eng::Vec3{0, -0.5f, 0}));
  a.w.step(kFrame);
  a.move({3, 2, 0});
  a.release();
  EXPECT_EQ(kid.position(), at);
}

TEST(BeachPickUp, LeavesTheDrumsStandsUprightNotesPropsAndHidesTheShadow) {
  using BeachArea = Area<BeachSceneObj, BeachScene_ChrctrDrag>;
  BeachArea a(1);
  eng::Object& kid = *a.chars[0];
  auto* drag = kid.get<BeachScene_ChrctrDrag>();
  eng::Object& drums = a.w.create("DrumsObj", a.container);
  drums.set_local_position({0, 0.5f, 0});
  kid.set_parent(&drums, false);
  kid.set_local_position({0, 0, 0});
  kid.set_local_euler({0, 0, 20});
  kid.get<eng::Animator>()->add_parameter("DrumPos", true);
  a.w.audio().add_clip({"drum", 44100, std::vector<float>(44100 * 2, 0.1f)});
  eng::Object& drum_sound = a.w.create("DrumSound", a.root);
  auto& src = drum_sound.add<eng::AudioSource>();
  src.clip = "drum";
  src.loop = true;
  src.play();
  eng::Object& ball = a.w.create("Ball", &kid);
  eng::Object& shadow = a.w.create("Shadow", &kid);  // the last direct child
  auto& shadow_sprite = shadow.add<eng::SpriteRenderer>();
  ASSERT_TRUE(src.is_playing());

  a.press(kid);
  EXPECT_FALSE(kid.get<eng::Animator>()->get_bool("DrumPos"));
  EXPECT_FALSE(src.is_playing());
  EXPECT_EQ(kid.parent(), a.container);
  EXPECT_EQ(kid.local_euler(), eng::Vec3{});
  EXPECT_TRUE(drag->Guitar);
  EXPECT_FALSE(shadow_sprite.enabled());
  EXPECT_FALSE(CamBeachMoveLock::CamMove);
  a.move({1, 1, 0});
  a.release();
  EXPECT_FLOAT_EQ(kid.local_position().y, -2.46f);
  EXPECT_EQ(BeachArea::layer_of(kid), "DLayer");
  EXPECT_TRUE(CamBeachMoveLock::CamMove);

  // Without a carried prop the flag is cleared at the next pick-up.
  a.w.destroy(ball);
  a.w.step(kFrame);
  a.press(kid);
  EXPECT_FALSE(drag->Guitar);
  a.release();
}


TEST(ChrctrDragLock, TakenOutOfPlayMidCarryGivesTheCameraBack) {
  EntranceArea a(1);
  eng::Object& kid = *a.chars[0];
  a.press(kid);
  EXPECT_FALSE(CamEntranceMoveLock::CamMove);
  EXPECT_TRUE(kid.send_message("OnEnableFalse"));
  a.w.step(kFrame);  // the drag is gone before the finger lifts
  a.release();
  EXPECT_TRUE(CamEntranceMoveLock::CamMove) << "the area must be able to pan again";
}

}  // namespace
}  // namespace ts::test
