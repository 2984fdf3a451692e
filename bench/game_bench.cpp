// The game's update (logic, tweens, contacts; no drawing) with a prop carried through a
// crowded play area, one frame per iteration at 60 frames per second:
//   BM_CarryThroughCrowdedArea  a hand-built entrance: six characters with all their places,
//                               forty props, the pan, one prop swept over every character
//   BM_CarryInBusiestArea       the real scene's area with the most props, one of them carried
//   BM_DressInWardrobe          the real wardrobe, its four characters placed, a shirt carried
//                               onto one after the other: each change and the thrown-off
//                               shirt's fall; reports the slowest frame too
//   BM_BusiestBeachFrame        the real beach at its busiest: six characters placed, posing,
//                               one seated in the rocking boat, a duck rocking on the water, the
//                               ball falling and bouncing again and again, 200 ice creams from
//                               the machine, and a toy figure carried over the characters
// All report the heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "characters/beach_landings.h"
#include "characters/chrctr_drags.h"
#include "common/names.h"
#include "common/scene_util.h"
#include "effects/beach_collectable.h"
#include "effects/collectables.h"
#include "effects/dress_up.h"
#include "objects/beach_zones.h"
#include "objects/obj_drags.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "props/scenery_tap.h"
#include "platform/scene/world.h"
#include "props/boat_anims.h"
#include "props/cam_move.h"
#include "scene/builder.h"
#include "scene/game.h"
#include "scene/rig.h"
#include "scene/screens.h"

#include "bench/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::Object& trigger(eng::World& w, const std::string& name, eng::Object* parent, eng::Vec3 at, eng::Vec3 size) {
  eng::Object& o = w.create(name, parent);
  o.set_local_position(at);
  auto& box = o.add<eng::BoxCollider>();
  box.is_trigger = true;
  box.size = size;
  return o;
}

// A character to the rig's shape, with every place.
void character(eng::World& w, eng::Object& container, int i) {
  eng::Object& c = w.create("Kid" + std::to_string(i), &container);
  c.set_local_position({-4.0f + 1.6f * static_cast<float>(i), -2.7f, 0});
  c.add<eng::BoxCollider>().size = {1, 2.3f, 1.2f};
  eng::Object& parts = w.create("Parts", &c);
  for (int p = 0; p < 9; ++p) w.create("Part" + std::to_string(p), &parts).add<eng::SpriteMesh>().sorting_order = 2 * p;
  w.create("Collar", &w.create("NeckGroup", &c)).add<eng::SpriteMesh>().sorting_order = 7;
  eng::Object& hip = w.create("Hip", &c);
  hip.set_local_position({0, 1, 0});
  eng::Object& chest = w.create("Chest", &w.create("Spine", &hip));
  eng::Object& lower = w.create("RightLowerArm", &w.create("RightUpperArm", &chest));
  trigger(w, "CollectablePlace", &lower, {0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
  eng::Object& lower_l = w.create("LeftLowerArm", &w.create("LeftUpperArm", &chest));
  trigger(w, "CollectablePlace", &lower_l, {-0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
  eng::Object& neck = w.create("Neck", &chest);
  trigger(w, "MalaPlace", &neck, {0, 0.3f, 0}, {0.4f, 0.2f, 0.3f});
  eng::Object& head = w.create("Head", &neck);
  head.set_local_position({0, 0.6f, 0});
  for (const char* p : {"HatPlace", "GlassesPlace", "FoodPlace"})
    trigger(w, p, &head, {0, p[0] == 'H' ? 0.4f : p[0] == 'G' ? 0.1f : -0.2f, 0}, {0.4f, 0.2f, 0.3f});
  w.create("LeftLeg", &hip);
  trigger(w, "ShoePlace", &w.create("RightLeg", &hip), {0, -0.9f, 0}, {0.4f, 0.2f, 0.3f});
}

void crowded_entrance(eng::World& w) {
  w.begin_build();
  eng::Object& cam = w.create("Camera");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  cam.add<ts::CamEntranceMove>();
  eng::Object& root = w.create("EntranceScene");
  eng::Object& container = w.create("EntranceController", &root);
  w.create("Controller", &root).add<ts::EntranceObj>();
  for (const char* s : {"DownSound", "UpSound", "EatingSound"}) w.create(s, &root).add<eng::AudioSource>();
  for (int i = 0; i < 6; ++i) character(w, container, i);
  static const char* const kNames[] = {"Hat", "Glass", "Mala", "Food", "Collecter", "Can", "Fish", "Book"};
  for (int i = 0; i < 40; ++i) {
    const char* name = kNames[i % 8];
    eng::Object& p = trigger(w, name, &container, {-4.5f + 0.23f * static_cast<float>(i), i % 2 ? 2.6f : -2.9f, 0},
                             {0.4f, 0.4f, 2});
    p.add<eng::SpriteRenderer>().sorting_order = 20 + i;
    if (i % 5 == 4) {
      p.add<ts::ClothEntrance_ObjDrag>();
    } else {
      p.add<ts::Entrance_ObjDrag>();
      p.add<ts::Entrance_CollectableObj>();
    }
  }
  w.end_build();
}

// Presses `prop` (if the pointer reaches it) and returns whether it is now carried.
bool pick_up(eng::World& w, eng::Object& prop) {
  eng::Camera* cam = w.main_camera();
  if (!cam) return false;
  eng::Vec3 s = cam->world_to_screen(prop.position());
  s.z = 0;
  w.input().mouse_release();
  w.step(kFrame);
  w.input().mouse_press(s);
  w.step(kFrame);
  return w.pressed_object() == &prop;
}

// Sweeps the held pointer across the middle of the screen, over the characters.
void sweep(eng::World& w, long frame) {
  const float t = static_cast<float>(frame) * kFrame;
  const float sw = static_cast<float>(w.screen_width());
  const float sh = static_cast<float>(w.screen_height());
  w.input().mouse_move({sw * (0.5f + 0.42f * std::sin(t * 1.3f)), sh * (0.45f + 0.2f * std::sin(t * 3.1f)), 0});
}

void measure(benchmark::State& state, eng::World& w) {
  long frame = 0;
  for (int i = 0; i < 120; ++i) {  // reach steady state
    sweep(w, frame++);
    w.step(kFrame);
  }
  const long before = bench::allocations();
  long frames = 0;
  for (auto _ : state) {
    sweep(w, frame++);
    w.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::allocations() - before) / static_cast<double>(frames) : 0.0;
  state.counters["colliders"] = static_cast<double>(w.physics().collider_count());
  state.counters["tweens"] = static_cast<double>(w.tweens().count());
}

void BM_CarryThroughCrowdedArea(benchmark::State& state) {
  ts::EntranceObj::instance.reset();
  eng::World w;
  crowded_entrance(w);
  w.step(kFrame);
  eng::Object* fish = w.find("Fish");  // no place takes a fish: it stays in the finger
  if (!fish || !pick_up(w, *fish)) {
    state.SkipWithError("could not pick the fish up");
    return;
  }
  measure(state, w);
  state.counters["props"] = 40;
}
BENCHMARK(BM_CarryThroughCrowdedArea)->Unit(benchmark::kMicrosecond);

// The root (screen) an object belongs to.
eng::Object* root_of(eng::Object& o) {
  eng::Object* r = &o;
  while (r->parent()) r = r->parent();
  return r;
}

void BM_CarryInBusiestArea(benchmark::State& state) {
  eng::World w;
  ts::build_game(w);
  std::map<eng::Object*, std::vector<eng::Object*>> props;
  for (ts::ObjDragCore* d : w.find_components<ts::ObjDragCore>(true)) props[root_of(d->object())].push_back(&d->object());
  eng::Object* busiest = nullptr;
  for (const auto& [root, list] : props)
    if (!busiest || list.size() > props[busiest].size()) busiest = root;
  if (!busiest) {
    state.SkipWithError("the scene has no props yet");
    return;
  }
  for (const auto& r : w.roots()) r->set_active(r.get() == busiest);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  bool carried = false;
  for (eng::Object* p : props[busiest])
    if (p->active_in_hierarchy() && (carried = pick_up(w, *p))) break;
  if (!carried) {
    state.SkipWithError("no prop of the busiest area could be picked up");
    return;
  }
  state.SetLabel(busiest->name());
  measure(state, w);
  state.counters["props"] = static_cast<double>(props[busiest].size());
}
BENCHMARK(BM_CarryInBusiestArea)->Unit(benchmark::kMicrosecond);

// Moves the held pointer to a world point.
void point_at(eng::World& w, eng::Vec3 at) {
  eng::Vec3 s = w.main_camera()->world_to_screen(at);
  s.z = 0;
  w.input().mouse_move(s);
}

void BM_DressInWardrobe(benchmark::State& state) {
  eng::World w;
  ts::build_game(w);
  eng::Object* room = nullptr;
  for (const auto& r : w.roots())
    if (r->name() == ts::scene::kClothRoot) room = r.get();
  for (const auto& r : w.roots()) r->set_active(r.get() == room || r->get<ts::ClothsControl>());
  eng::Object* container = w.find(ts::kClothContainer);
  if (!room || !container) {
    state.SkipWithError("no wardrobe");
    return;
  }
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  std::vector<eng::Object*> kids;
  for (ts::ShirtChange* c : w.find_components<ts::ShirtChange>()) kids.push_back(&c->object());
  for (std::size_t i = 0; i < kids.size(); ++i) {
    kids[i]->set_parent(container, false);
    kids[i]->set_local_position({-2.6f + 1.5f * static_cast<float>(i), -2.7f, 0});
  }
  eng::Object* shirt = nullptr;
  for (ts::ClothCScene_ObjDrag* d : w.find_components<ts::ClothCScene_ObjDrag>())
    if (d->object().layer() == ts::kObjLayerShirt && d->object().active_in_hierarchy()) shirt = &d->object();
  if (kids.empty() || !shirt) {
    state.SkipWithError("no characters or no shirt on display");
    return;
  }
  // One cycle: pick the shirt up, carry it onto the next character in 12 frames (it is
  // exchanged on the way), hold, let go, and wait until the thrown-off shirt has landed.
  constexpr int kCycle = 48;
  long frame = 0, changes = 0, missed = 0;
  std::string worn = shirt->name();
  double worst = 0;
  for (auto _ : state) {
    const int phase = static_cast<int>(frame % kCycle);
    eng::Object& kid = *kids[static_cast<std::size_t>(frame / kCycle) % kids.size()];
    if (phase == 0) {
      state.PauseTiming();
      if (!pick_up(w, *shirt)) ++missed;
      state.ResumeTiming();
    }
    if (phase < 12) {
      const float t = static_cast<float>(phase + 1) / 12.0f;
      const eng::Vec3 from = shirt->position(), to = kid.position() + eng::Vec3{0, 1.2f, 0};
      point_at(w, from + (to - from) * t);
    }
    if (phase == 16) w.input().mouse_release();
    const auto t0 = std::chrono::steady_clock::now();
    w.step(kFrame);
    worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (shirt->name() != worn) ++changes;  // exchanged on whichever character it met first
    worn = shirt->name();
    ++frame;
  }
  state.counters["worst_frame_us"] = worst;
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["missed_pickups"] = static_cast<double>(missed);
  state.counters["characters"] = static_cast<double>(kids.size());
}
BENCHMARK(BM_DressInWardrobe)->Unit(benchmark::kMicrosecond);

// The loose beach prop showing `picture`, or null.
eng::Object* beach_prop(eng::World& w, const char* picture) {
  for (ts::ObjDragCore* d : w.find_components<ts::ObjDragCore>()) {
    const auto* s = d->object().get<eng::SpriteRenderer>();
    if (s && s->sprite && s->sprite->name == picture) return &d->object();
  }
  return nullptr;
}

void BM_BusiestBeachFrame(benchmark::State& state) {
  constexpr int kIceCreams = 200;
  ts::BeachSceneObj::instance.reset();
  eng::World w;
  ts::build_game(w);
  eng::Object* beach = nullptr;
  for (const auto& r : w.roots())
    if (r->name() == ts::scene::kBeachRoot) beach = r.get();
  for (const auto& r : w.roots()) r->set_active(r.get() == beach);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  ts::BeachSceneObj* ctl = ts::BeachSceneObj::instance.get();
  eng::Object* container = w.find(ts::kBeachContainer);
  eng::Object* camera = w.main_camera() ? &w.main_camera()->object() : nullptr;
  eng::Object* seat = w.find("Boat_Child");
  eng::Object* boat = w.find("Boat");
  eng::Object* ball = w.find(ts::kBeachBall);
  eng::Object* duck = beach_prop(w, "Duck");
  eng::Object* doll = beach_prop(w, "Doll");
  if (!ctl || !container || !camera || !seat || !boat || !ball || !duck || !doll) {
    state.SkipWithError("the beach lacks its controller, camera, boat, ball or props");
    return;
  }
  // The bay by the boat (camera at x -31.5): the characters on the sand and in the boat.
  camera->set_position({-31.5f, 0, -10});
  const auto& kids = ctl->CharactersPrefab;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    eng::Object* k = kids[i].get();
    if (!k) continue;
    k->set_parent(i == 0 ? seat : container, false);
    k->set_local_position(i == 0 ? eng::Vec3{} : eng::Vec3{-28.0f + 1.2f * static_cast<float>(i), -2.46f, 0});
    ts::set_sorting_layer<eng::SpriteMesh>(*k, ts::kLayerD);
  }
  // Two more characters built to the beach's rig, so that six stand about, every one of them
  // placed as a release leaves it: its animation on (its puppet posing), its parts on the
  // placed layer, its places on; the seated one small.
  std::vector<eng::Object*> placed;
  for (const auto& k : kids)
    if (eng::Object* o = k.get()) placed.push_back(o);
  ts::scene::Builder b(w);
  const std::vector<ts::scene::CharacterDef> looks = ts::scene::beach_characters();
  for (std::size_t i = 0; i < 2 && i < looks.size(); ++i) {
    ts::scene::CharacterDef def = looks[i];
    def.name += "Twin";
    eng::Object* twin = ts::scene::build_character(b, *container, def).root;
    twin->add<ts::BeachScene_ChrctrDrag>();
    twin->set_local_position({-30.5f + 1.2f * static_cast<float>(i), -2.46f, 0});
    placed.push_back(twin);
  }
  for (eng::Object* k : placed) {
    if (k != kids[0].get()) k->set_local_scale({0.8f, 0.8f, 0.8f});
    if (auto* anim = k->get<eng::Animator>()) anim->set_enabled(true);
    ts::set_sorting_layer<eng::SpriteMesh>(*k, ts::kLayerD);
    ts::set_sorting_layer<eng::SpriteRenderer>(*k, ts::kLayerD);
    ts::set_place_colliders(*k, true);
  }
  if (eng::Object* seated = kids[0].get()) seated->set_local_scale(ts::beach_chrctr::kSeatedScale);
  boat->get_or_add<ts::BoatAnims>();
  duck->set_position({-36.0f, -1.63f, 0});
  duck->get_or_add<ts::BoatAnims>();
  // 200 ice creams: from the machine where it gives them out, else as copies of a cone laid
  // where the machine's ice creams land.
  const std::size_t props_before = w.find_components<ts::BeachScene_CollectableObj>().size();
  for (int i = 0; i < kIceCreams; ++i) ctl->receive("VendingTouch", std::nullopt);
  for (int i = 0; i < 60; ++i) w.step(kFrame);  // the ice creams' jumps end
  if (eng::Object* cone = beach_prop(w, "Cone");
      cone && w.find_components<ts::BeachScene_CollectableObj>().size() < props_before + kIceCreams) {
    for (int i = 0; i < kIceCreams; ++i)
      w.instantiate(*cone, container).set_local_position({-68.78f + 0.01f * static_cast<float>(i % 50), -2.51f, 0});
    for (int i = 0; i < 5; ++i) w.step(kFrame);
  }
  if (!pick_up(w, *doll)) {
    state.SkipWithError("could not pick the toy figure up");
    return;
  }
  // The ball goes up again every 40 frames and falls back down: glide, then one bounce.
  const auto throw_ball = [&] {
    ball->set_position({-29.0f, 1.5f, 0});
    ts::ball_fall(*ball, {ball->local_position().x, ts::beach::kFloorY, 0}, 1);
  };
  long frame = 0;
  for (int i = 0; i < 120; ++i) {
    if (frame % 40 == 0) throw_ball();
    sweep(w, frame++);
    w.step(kFrame);
  }
  const long before = bench::allocations();
  long frames = 0;
  for (auto _ : state) {
    if (frame % 40 == 0) throw_ball();
    sweep(w, frame++);
    w.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::allocations() - before) / static_cast<double>(frames) : 0.0;
  state.counters["characters"] = static_cast<double>(placed.size());
  state.counters["beach_props"] = static_cast<double>(w.find_components<ts::BeachScene_CollectableObj>().size());
  state.counters["colliders"] = static_cast<double>(w.physics().collider_count());
}
BENCHMARK(BM_BusiestBeachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Every scenery reaction of one area playing at once, each started again as soon as it ends:
// the area's whole scenery wiggling, bouncing and opening, frame after frame.
void BM_EveryReactionAtOnce(benchmark::State& state) {
  static const char* const kAreas[] = {"EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"};
  eng::World w;
  ts::build_game(w);
  eng::Object* root = w.find_any(kAreas[state.range(0)]);
  eng::Object* taps = root ? root->find_child("SceneryTaps") : nullptr;
  ts::SceneryTap* tap = taps ? taps->get<ts::SceneryTap>() : nullptr;
  eng::Object* scenery = root ? root->find_child("Scenery") : nullptr;
  if (!tap || !scenery) {
    state.SkipWithError("no scenery reactions in this area");
    return;
  }
  for (const auto& r : w.roots()) r->set_active(r.get() == root);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  std::vector<eng::Object*> pieces;
  for (std::size_t i = 0; i < scenery->child_count(); ++i) pieces.push_back(scenery->child(i));
  const long before = bench::allocations();
  long frames = 0;
  std::size_t playing = 0;
  for (auto _ : state) {
    for (eng::Object* p : pieces) tap->react(*p);  // the idle ones start again
    w.step(kFrame);
    ++frames;
    playing = tap->playing_count();
  }
  state.SetLabel(root->name());
  state.counters["playing"] = static_cast<double>(playing);
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::allocations() - before) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_EveryReactionAtOnce)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
