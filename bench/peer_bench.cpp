// The peer workload: a fixed 2D scene close to one busy area of the game times four, rebuilt
// node for node from a general engine's version so that the two engines' costs per frame
// compare as a ratio. Four areas, each with five 25-node character rigs, five prop sprites and
// ten trigger boxes (ten of the forty move); sixty endlessly restarted tweens on the rigs; a
// script on 100 rig nodes reading world positions; one find by name per frame.
//
// One frame is one physics step (frame time = the fixed step), then the updates (the movers
// are placed for the next step, the lookup, the 100 watchers), then the tweens.
//
//   peer_bench                      checks the counts of 10,000 frames, then runs the benchmarks
//   peer_bench --frames=N [--mode=full|empty]
//                                   builds, runs N frames, prints the counts and exits (for
//                                   callgrind: two runs of different N, difference / frames)
// Counts that are off print "COUNT MISMATCH" and exit with status 1.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

#include "bench/alloc_counter.h"

namespace {

constexpr float kFrame = eng::kFixedStep;  // one physics step per frame
constexpr int kAreas = 4;
constexpr int kRigsPerArea = 5;
constexpr int kCharacters = kAreas * kRigsPerArea;
constexpr int kTweens = 60;
constexpr int kMovers = 10;
constexpr float kDegPerRad = 180.0f / 3.14159265358979f;

struct Counts {
  long enters = 0, exits = 0, lookups = 0, flips = 0, restarts = 0;
};

// ---- the rig ------------------------------------------------------------------------------

struct RigNode {
  const char* name;
  int parent;  // index in the table, -1 for the area
  bool sprite;
  float x, y;
};

constexpr RigNode kRig[] = {
    {"root", -1, false, 0, 0},        {"body", 0, true, 0, -40},        {"torso", 1, true, 0, -20},
    {"neck", 2, false, 0, -20},       {"head", 3, true, 0, -16},        {"eye_l", 4, true, -5, -2},
    {"eye_r", 4, true, 5, -2},        {"mouth", 4, true, 0, 6},         {"arm_l", 2, false, -14, -14},
    {"upper_arm_l", 8, true, -4, 6},  {"lower_arm_l", 9, true, 0, 10},  {"hand_l", 10, true, 0, 10},
    {"held_l", 11, false, 0, 6},      {"arm_r", 2, false, 14, -14},     {"upper_arm_r", 13, true, 4, 6},
    {"lower_arm_r", 14, true, 0, 10}, {"hand_r", 15, true, 0, 10},      {"held_r", 16, false, 0, 6},
    {"shirt", 2, true, 0, 0},         {"pelvis", 1, true, 0, 10},       {"leg_l", 19, true, -6, 12},
    {"foot_l", 20, true, 0, 14},      {"leg_r", 19, true, 6, 12},       {"foot_r", 22, true, 0, 14},
    {"trousers", 19, true, 0, 6},
};
constexpr int kRoot = 0, kHead = 4, kHandL = 11, kArmR = 13, kHandR = 16, kFootL = 21;
constexpr int kWatched[] = {kRoot, kHead, kHandL, kHandR, kFootL};

// Frames per tween run: 0.4 + 0.1 (i mod 8) seconds at 60 frames a second.
int tween_frames(int i) { return 24 + 6 * (i % 8); }

// ---- components ---------------------------------------------------------------------------

// Counts the contacts of its trigger; both sides of a pair count.
class TriggerCounter : public eng::Behaviour {
  ENG_COMPONENT(TriggerCounter)
 public:
  Counts* counts = nullptr;
  void trigger_enter(eng::BoxCollider&) override { ++counts->enters; }
  void trigger_exit(eng::BoxCollider&) override { ++counts->exits; }
};

// Reads its world x every frame and counts the changes of "x > limit".
class Watcher : public eng::Behaviour {
  ENG_COMPONENT(Watcher)
 public:
  Counts* counts = nullptr;
  float limit_x = 0;
  bool flag = false;
  void update() override {
    const bool now = object().position().x > limit_x;
    if (now != flag) {
      flag = now;
      ++counts->flips;
    }
  }
};

// One animated property, run from its current value to the other end point and restarted at once.
class TweenLoop : public eng::Behaviour {
  ENG_COMPONENT(TweenLoop)
 public:
  enum class Prop { Position, Scale, Rotation };
  Counts* counts = nullptr;
  eng::Object* target = nullptr;
  Prop prop = Prop::Position;
  eng::Vec3 a, b;
  float seconds = 1;
  bool toward_b = true;

  void run() {
    const eng::Vec3 to = toward_b ? b : a;
    eng::TweenManager& tw = world().tweens();
    eng::Tween& t = prop == Prop::Position ? tw.local_move(*target, to, seconds)
                    : prop == Prop::Scale  ? tw.scale(*target, to, seconds)
                                           : tw.local_rotate(*target, to, seconds, eng::RotateMode::Linear);
    t.on_complete([this] {
      ++counts->restarts;
      toward_b = !toward_b;
      run();
    });
  }
};

// Places the movers for the next physics step and finds one hand by name.
class MainScript : public eng::Behaviour {
  ENG_COMPONENT(MainScript)
 public:
  Counts* counts = nullptr;
  std::array<eng::Object*, kMovers> movers{};
  std::array<std::string, kCharacters> names;
  long frame = 0;

  // Area-local x of mover m at frame f.
  static float mover_x(int m, long f) {
    const double period = 240.0 + 60.0 * m;
    return static_cast<float>(1000.0 + 960.0 * std::sin(2.0 * 3.14159265358979 * static_cast<double>(f) / period + 0.7 * m));
  }
  void place_movers(long f) {
    for (int m = 0; m < kMovers; ++m) {
      eng::Object& o = *movers[static_cast<std::size_t>(m)];
      eng::Vec3 p = o.local_position();
      p.x = mover_x(m, f);
      o.set_local_position(p);
    }
  }

  void update() override {
    place_movers(frame + 1);  // the physics step comes first in a frame
    if (world().find(names[static_cast<std::size_t>(frame % kCharacters)])) ++counts->lookups;
    ++frame;
  }
};

// ---- the scene ----------------------------------------------------------------------------

std::vector<eng::PictureRef> textures() {
  std::vector<eng::PictureRef> out;
  for (int i = 0; i < 8; ++i) {
    // Hue i/8 at full saturation and value.
    const float h = static_cast<float>(i) / 8.0f * 6.0f;
    const float f = h - std::floor(h);
    const int sector = static_cast<int>(h);
    const float rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    auto tex = std::make_shared<eng::Texture>();
    tex->width = tex->height = 16;
    tex->rgba.resize(16 * 16 * 4);
    for (std::size_t p = 0; p < 16 * 16; ++p) {
      for (int c = 0; c < 3; ++c) tex->rgba[p * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(rgb[sector][c] * 255.0f);
      tex->rgba[p * 4 + 3] = 255;
    }
    out.push_back(eng::Picture::make_texture("hue" + std::to_string(i), tex, 16, 16));
  }
  return out;
}

struct Peer {
  eng::World world;
  Counts counts;
  std::vector<eng::PictureRef> pictures = textures();
  std::size_t next_picture = 0;
  std::array<std::array<eng::Object*, std::size(kRig)>, kCharacters> rigs{};
  std::array<std::array<eng::Object*, 10>, kAreas> triggers{};
  MainScript* main = nullptr;

  eng::Object& node(const std::string& name, eng::Object* parent, eng::Vec3 at, bool sprite) {
    eng::Object& o = world.create(name, parent);
    o.set_local_position(at);
    if (sprite) o.add<eng::SpriteRenderer>().sprite = pictures[next_picture++ % pictures.size()];
    return o;
  }

  void rig(eng::Object& area, int a, int c) {
    auto& nodes = rigs[static_cast<std::size_t>(kRigsPerArea * a + c)];
    const std::string prefix = "a" + std::to_string(a) + "_c" + std::to_string(c) + "_";
    for (std::size_t i = 0; i < std::size(kRig); ++i) {
      const RigNode& n = kRig[i];
      eng::Object* parent = n.parent < 0 ? &area : nodes[static_cast<std::size_t>(n.parent)];
      const eng::Vec3 at = n.parent < 0 ? eng::Vec3{200.0f + 300.0f * static_cast<float>(c), 600} : eng::Vec3{n.x, n.y};
      nodes[i] = &node(prefix + n.name, parent, at, n.sprite);
    }
  }

  void area(eng::Object& world_node, int a) {
    eng::Object& root = node("area" + std::to_string(a), &world_node, {2000.0f * static_cast<float>(a), 0}, false);
    for (int c = 0; c < kRigsPerArea; ++c) rig(root, a, c);
    const std::string prefix = "a" + std::to_string(a) + "_";
    for (int p = 0; p < 5; ++p)
      node(prefix + "prop" + std::to_string(p), &root, {150.0f + 320.0f * static_cast<float>(p), 900}, true);
    for (int t = 0; t < 10; ++t) {
      eng::Object& trig = node(prefix + "trig" + std::to_string(t), &root, {100.0f + 200.0f * static_cast<float>(t), 300}, false);
      node("CollisionShape2D", &trig, {}, false);
      auto& box = trig.add<eng::BoxCollider>();
      box.is_trigger = true;
      box.size = {80, 80, 1};
      trig.add<TriggerCounter>().counts = &counts;
      triggers[static_cast<std::size_t>(a)][static_cast<std::size_t>(t)] = &trig;
    }
  }

  void tweens(eng::Object& holder) {
    for (int i = 0; i < kTweens; ++i) {
      eng::Object& o = node("tween" + std::to_string(i), &holder, {}, false);
      auto& loop = o.add<TweenLoop>();
      const auto& nodes = rigs[static_cast<std::size_t>(i / 3)];
      loop.counts = &counts;
      loop.seconds = static_cast<float>(tween_frames(i)) * kFrame;
      switch (i % 3) {
        case 0:
          loop.target = nodes[kRoot];
          loop.a = loop.target->local_position();
          loop.b = loop.a + eng::Vec3{40, -20};
          break;
        case 1:
          loop.target = nodes[kHead];
          loop.prop = TweenLoop::Prop::Scale;
          loop.a = {1, 1, 1};
          loop.b = {1.2f, 0.85f, 1};
          break;
        default:
          loop.target = nodes[kArmR];
          loop.prop = TweenLoop::Prop::Rotation;
          loop.a = {0, 0, -0.5f * kDegPerRad};
          loop.b = {0, 0, 0.5f * kDegPerRad};
      }
    }
  }

  explicit Peer(bool full) {
    world.begin_build();
    eng::Object& root = node("Main", nullptr, {}, false);
    if (!full) {  // the empty scene: the root alone
      world.end_build();
      return;
    }
    main = &root.add<MainScript>();
    main->counts = &counts;
    eng::Object& world_node = node("World", &root, {}, false);
    for (int a = 0; a < kAreas; ++a) area(world_node, a);
    tweens(node("Tweens", &root, {}, false));
    world.end_build();
    for (int m = 0; m < kMovers; ++m) {
      eng::Object& mover = *triggers[static_cast<std::size_t>(m % 4)][static_cast<std::size_t>(m / 4)];
      auto& body = mover.add<eng::Body>();
      body.use_gravity = false;
      body.is_kinematic = true;
      main->movers[static_cast<std::size_t>(m)] = &mover;
    }
    main->place_movers(0);
    for (int q = 0; q < kCharacters; ++q) {
      main->names[static_cast<std::size_t>(q)] = "a" + std::to_string(q / kRigsPerArea) + "_c" + std::to_string(q % kRigsPerArea) + "_hand_l";
      for (int n : kWatched) {
        eng::Object& o = *rigs[static_cast<std::size_t>(q)][static_cast<std::size_t>(n)];
        auto& w = o.add<Watcher>();
        w.counts = &counts;
        w.limit_x = o.position().x + 10;
      }
    }
    for (TweenLoop* t : world.find_components<TweenLoop>()) t->run();
  }

  void frames(long n) {
    for (long i = 0; i < n; ++i) world.step(kFrame);
  }
};

// ---- the check ----------------------------------------------------------------------------

// The restarts and flips the description's timing gives: each tween run takes its frames, or
// one more where the sum of the frame times falls just short of the duration (the peer fires
// its completion a frame late, so it takes one more throughout); watchers read the values of
// the previous frame's tween step.
struct Model {
  long restarts = 0, restarts_late = 0, flips = 0;
};

float out_quad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Value of an end-to-end run (0 at `a`, 1 at `b`) after `f` tween steps; the first run goes to b.
float leg_value(long f, int frames) {
  const long leg = f / frames;
  const float t = static_cast<float>(f % frames) / static_cast<float>(frames);
  const float from = leg % 2 == 0 ? 0.0f : 1.0f;
  return from + (1.0f - 2.0f * from) * out_quad(t);
}

Model model(long frames) {
  Model m;
  for (int i = 0; i < kTweens; ++i) {
    m.restarts += frames / tween_frames(i);
    m.restarts_late += frames / (tween_frames(i) + 1);
  }
  const auto hand_r_x = [](float rad) { return 4.0f * std::cos(rad) - 26.0f * std::sin(rad); };
  for (int q = 0; q < kCharacters; ++q) {
    const int pos_frames = tween_frames(3 * q), rot_frames = tween_frames(3 * q + 2);
    bool flag_body = false, flag_hand = false;
    for (long f = 0; f < frames; ++f) {
      const float off = 40.0f * leg_value(f, pos_frames);
      const float rot = leg_value(f, rot_frames);  // 0 at the start value 0, 1 at +0.5
      const float rad = f < rot_frames ? 0.5f * rot : -0.5f + rot;
      const bool body = off > 10.0f;
      const bool hand = off + hand_r_x(rad) - hand_r_x(0) > 10.0f;
      if (body != flag_body) m.flips += 4, flag_body = body;  // root, head, hand_l, foot_l
      if (hand != flag_hand) m.flips += 1, flag_hand = hand;
    }
  }
  return m;
}

// Within `share` of `want`, give or take one flip for a fifth of the watchers at the run's end.
bool near(long got, long want, double share) {
  return std::fabs(static_cast<double>(got - want)) <= share * static_cast<double>(want) + 20.0;
}

// Prints the counts of a full run of `frames` frames; false when they do not match the work.
bool report(const Counts& c, long frames) {
  const Model m = model(frames);
  std::printf("frames %ld: trigger_enter %ld, trigger_exit %ld, lookups_found %ld, watcher_flips %ld (model %ld), "
              "tween_restarts %ld (model %ld to %ld)\n",
              frames, c.enters, c.exits, c.lookups, c.flips, m.flips, c.restarts, m.restarts_late, m.restarts);
  bool ok = c.lookups == frames && near(c.flips, m.flips, 0.03) && c.restarts <= m.restarts &&
            c.restarts >= m.restarts_late - kTweens;
  if (frames == 10000) ok = ok && c.enters == 7000 && c.exits == 6990;
  if (!ok) std::printf("COUNT MISMATCH: the work does not match the peer workload\n");
  return ok;
}

// ---- benchmarks ---------------------------------------------------------------------------

void run_frames(benchmark::State& state, bool full) {
  Peer peer(full);
  peer.frames(120);  // steady state
  long frames = 0;
  const long before = bench::allocations();
  for (auto _ : state) {
    peer.world.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::allocations() - before) / static_cast<double>(frames) : 0.0;
}

void BM_PeerFrame(benchmark::State& state) { run_frames(state, true); }
void BM_PeerEmptyFrame(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_PeerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerEmptyFrame)->Unit(benchmark::kMicrosecond);

long flag_value(std::string_view arg, std::string_view name) {
  if (arg.substr(0, name.size()) != name) return -1;
  return std::atol(std::string(arg.substr(name.size())).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  bool full = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (long n = flag_value(arg, "--frames="); n >= 0) frames = n;
    if (arg == "--mode=empty") full = false;
  }
  if (frames >= 0) {
    Peer peer(full);
    peer.frames(frames);
    return !full || report(peer.counts, frames) ? 0 : 1;
  }
  {
    Peer peer(true);
    peer.frames(10000);
    if (!report(peer.counts, 10000)) return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
