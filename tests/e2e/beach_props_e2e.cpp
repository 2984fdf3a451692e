// The beach's props in the real game through the headless runner: a child's play with the
// ball, the guitar, a hat, rubbish and a burger (beach_props.txt puts the characters down, the
// test aims at their places from its dump), and every drop row of the two beach members as a
// table of scripted releases, each checked from its dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

const std::string kBeach = "BeachScene/BeachController/";
constexpr const char* kRightHand = "/Hip/Spine/Chest/RightUpperArm/RightLowerArm/CollectablePlace";
constexpr const char* kLeftHand = "/Hip/Spine/Chest/LeftUpperArm/LeftLowerArm/CollectablePlace";
constexpr const char* kHat = "/Hip/Spine/Chest/Neck/Head/HatPlace";
constexpr const char* kMouth = "/Hip/Spine/Chest/Neck/Head/FoodPlace";

struct Pt {
  float x, y;
};

Pt world_of(const Result& r, const std::string& dump, const std::string& path) {
  const json* o = r.object(dump, path);
  if (!o) return {NAN, NAN};
  return {(*o)["world"][0].get<float>(), (*o)["world"][1].get<float>()};
}

// The object at `path` showing `picture` (props share their names).
const json* showing(const Result& r, const std::string& dump, const std::string& path, const std::string& picture) {
  auto d = r.dumps.find(dump);
  if (d == r.dumps.end()) return nullptr;
  for (const auto& o : d->second["objects"])
    if (o["path"] == path && o.value("picture", "") == picture) return &o;
  return nullptr;
}

// The first object of the beach showing `picture`.
const json* any_showing(const Result& r, const std::string& dump, const std::string& picture) {
  auto d = r.dumps.find(dump);
  if (d == r.dumps.end()) return nullptr;
  for (const auto& o : d->second["objects"])
    if (o.value("picture", "") == picture && o["path"].get<std::string>().starts_with("BeachScene/")) return &o;
  return nullptr;
}

bool has_component(const json& o, const char* name) {
  if (!o.contains("components")) return false;
  for (const auto& c : o["components"])
    if (c == name) return true;
  return false;
}

bool heard(const Result& r, const std::string& dump, const std::string& event) {
  const json& s = r.dumps.at(dump)["sounds"];
  return std::find(s.begin(), s.end(), event) != s.end();
}

// Writes script lines; keeps track of where the camera is, so that pans are exact swipes of
// the sky (the pan follows the finger exactly once it is held still).
class Script {
 public:
  explicit Script(std::string base = {}, float cam = 0) : cam_(cam) { s_ << base; }
  void pan_to(float x) {
    x = std::clamp(x, -74.785f, 6.56f);
    while (std::fabs(x - cam_) > 1e-4f) {
      const float d = std::clamp(x - cam_, -8.0f, 8.0f);
      s_ << "press " << cam_ + d / 2 << " 1.8\nmove " << cam_ - d / 2 << " 1.8 0.5\nwait 1\nrelease\n";
      cam_ += d;
    }
  }
  void drag(Pt a, Pt b) { s_ << "drag " << a.x << " " << a.y << " " << b.x << " " << b.y << " 0.5\n"; }
  // The same by way of `via`.
  void drag(Pt a, Pt via, Pt b) {
    s_ << "press " << a.x << " " << a.y << "\nmove " << via.x << " " << via.y << " 0.3\nmove " << b.x << " " << b.y
       << " 0.5\nrelease\n";
  }
  void line(const std::string& l) { s_ << l << "\n"; }
  std::string text() const { return s_.str(); }

 private:
  std::ostringstream s_;
  float cam_;
};

TEST(BeachPropsE2e, AChildPlaysWithTheBeachsProps) {
  test::reset_statics();
  const std::string base = read_script("beach_props.txt");
  const Result placed = run(base, "beach_props_placed");
  ASSERT_EQ(placed.exit_code, 0) << placed.errors;
  const std::string nora = kBeach + "Nora", max = kBeach + "Max", eli = kBeach + "Eli";
  const Pt nora_hand = world_of(placed, "01_placed.json", nora + kRightHand);
  const Pt nora_hat = world_of(placed, "01_placed.json", nora + kHat);
  const Pt max_hand = world_of(placed, "01_placed.json", max + kRightHand);
  const Pt eli_mouth = world_of(placed, "01_placed.json", eli + kMouth);
  ASSERT_FALSE(std::isnan(nora_hand.x) || std::isnan(max_hand.x) || std::isnan(eli_mouth.x)) << "a character is missing";
  std::filesystem::remove_all(placed.dir);

  Script s(base, -11);
  s.drag({-14.3f, -1.75f}, nora_hat);  // the cap on Nora's head
  s.line("wait 0.3\ndump 02_hat.json");
  s.drag({-8.3f, -1.75f}, nora_hand);  // the ball into Nora's hands
  s.line("wait 0.3\nshot 03_ball.png\ndump 03_ball.json");
  s.drag({-15.2f, -1.6f}, max_hand);  // the guitar to Max, who plays it
  s.line("wait 0.3\nshot 04_guitar.png\ndump 04_guitar.json");
  s.drag({-12.6f, -1.75f}, {-11.8f, -2.35f});  // the banana into the organic bin
  s.line("wait 0.2\nshot 05_trash.png\ndump 05_trash.json\nwait 1.3\ndump 06_trashed.json");
  s.pan_to(4.7f);
  s.drag({9.05f, -0.16f}, eli_mouth);  // the burger to Eli
  s.line("wait 0.3\nshot 07_eating.png\ndump 07_eating.json\nwait 1.5\nshot 08_eaten.png\ndump 08_eaten.json");
  const Result r = run(s.text(), "beach_props");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  // The cap sits on Nora's head.
  const json* cap = showing(r, "02_hat.json", nora + kHat + "/Hats", "Cap");
  ASSERT_TRUE(cap) << "the cap is not on Nora's head";
  EXPECT_NEAR((*cap)["local"][1].get<float>(), -0.08f, 1e-4f);

  // The ball in both hands, in front of her body; the markers in her hands, the pose on.
  const json* ball = showing(r, "03_ball.json", nora + "/BallHolder/Ball", "BeachBall");
  ASSERT_TRUE(ball) << "the ball is not in Nora's hands";
  EXPECT_EQ((*ball)["sortingOrder"].get<int>(), 758);
  EXPECT_EQ((*ball)["sortingLayer"], "DLayer");
  EXPECT_TRUE(r.object("03_ball.json", nora + kRightHand + "/DummR"));
  EXPECT_TRUE(r.object("03_ball.json", nora + kLeftHand + "/DummL"));

  // The guitar in Max's right hand, turned to play, and its sound.
  const json* guitar = showing(r, "04_guitar.json", max + kRightHand + "/Guitar", "Guitar");
  ASSERT_TRUE(guitar) << "Max does not hold the guitar";
  EXPECT_NEAR((*guitar)["rotation"][2].get<float>(), 81, 1e-3f);
  EXPECT_TRUE(heard(r, "04_guitar.json", "play GuitarSound"));
  EXPECT_TRUE(r.object("04_guitar.json", max + kLeftHand + "/Dumm"));

  // The banana in the bin, then gone.
  EXPECT_TRUE(showing(r, "05_trash.json", kBeach + "OrgCol/Organic", "Banana"));
  EXPECT_TRUE(heard(r, "05_trash.json", "play TrashSound"));
  EXPECT_FALSE(any_showing(r, "06_trashed.json", "Banana"));

  // The burger at Eli's mouth, then back on its spot, whole.
  EXPECT_TRUE(showing(r, "07_eating.json", eli + kMouth + "/Eat", "Burger"));
  EXPECT_TRUE(heard(r, "07_eating.json", "play EatingSound"));
  const json* back = showing(r, "08_eaten.json", kBeach + "Eat", "Burger");
  ASSERT_TRUE(back) << "the burger did not come back";
  EXPECT_NEAR((*back)["local"][0].get<float>(), 9.05f, 1e-3f);
  EXPECT_NEAR((*back)["local"][1].get<float>(), -0.16f, 1e-3f);
  EXPECT_NEAR((*back)["scale"][0].get<float>(), 1, 1e-4f);
  std::filesystem::remove_all(r.dir);
}

// One scripted release: with the camera at `cam`, the prop showing `picture` is carried from
// `from` and let go at `to`; after `wait` seconds it rests at `end` (local to the container,
// which sits at the origin).
struct Release {
  const char* what;
  float cam;
  const char* picture;
  Pt from, to, end;
  bool rocks = false;
  float wait = 0.6f;
  Pt via{NAN, NAN};  // a point the finger passes first
};

constexpr Release kReleases[] = {
    // BeachDup_ObjDrag, rows in order.
    {"burger spot 1", 4.7f, "Burger", {9.05f, -0.16f}, {9.2f, 0.0f}, {9.2f, -0.16f}},
    {"a drink on burger spot 2", 4.7f, "Juice", {7.9f, -0.1f}, {7.6f, 0.3f}, {7.6f, -0.1f}},
    {"the collector on burger spot 2", 4.7f, "Lollipop", {1.5f, -0.62f}, {8.2f, 0.6f}, {8.2f, -0.1f}},
    {"burger spot 3", 4.7f, "Fries", {5.3f, 0.346f}, {5.5f, 0.5f}, {5.5f, 0.346f}},
    {"the collector on burger spot 3 falls through", 4.7f, "Lollipop", {8.2f, -0.1f}, {5.1f, 0.6f}, {5.1f, -2.8f}},
    {"burger spot 4", 4.7f, "Soda", {4.28f, 0.46f}, {4.5f, 1.0f}, {4.5f, 0.46f}},
    {"the collector on burger spot 4", 4.7f, "Lollipop", {5.1f, -2.8f}, {3.95f, 1.2f}, {3.95f, 0.46f}},
    {"collector spot 1", 0, "Lollipop", {3.95f, 0.46f}, {1.2f, 0.5f}, {1.2f, -0.62f}},
    {"collector spot 2", 0, "Teddy", {-1.5f, -0.62f}, {-1.2f, 0.3f}, {-1.2f, -0.62f}},
    {"a drink on collector spot 1 falls through", 0, "Soda", {4.5f, 0.46f}, {1.0f, 0.0f}, {1.0f, -2.8f}},
    {"the cone stand: home", -4, "Cone", {-5.46f, 0.72f}, {-5.0f, 1.2f}, {-5.46f, 0.72f}},
    {"anywhere else: the floor at once", -11, "Cap", {-14.3f, -1.75f}, {-14.0f, 0.5f}, {-14.0f, -2.8f}, false, 0.02f},
    {"the collector on the deck", -31.5f, "FishingRod", {-27.2f, -1.75f}, {-31.5f, 0.5f}, {-31.5f, -1.63f}},
    {"a toy figure on the deck", -31.5f, "Doll", {-28.9f, -1.75f}, {-32.3f, 0.0f}, {-32.3f, -1.63f}},
    {"anything else on the deck rocks", -31.5f, "Duck", {-28.2f, -1.75f}, {-33.2f, 0.2f}, {-33.2f, -1.63f}, true},
    {"the water beside the deck", -31.5f, "Duck", {-33.2f, -1.63f}, {-36.0f, -3.0f}, {-36.0f, -1.63f}, true},
    {"the bay: home", -40, "Duck", {-36.0f, -1.63f}, {-42.0f, 0.0f}, {-28.2f, -1.75f}},
    // BeachDup2_ObjDrag at the far left end.
    {"the ice-cream zone: its height", -66, "BubbleTea", {-62.5f, -1.15f}, {-64.5f, 0.5f}, {-64.5f, -1.15f}},
    {"the watermelon spot", -66, "Watermelon", {-67.53f, 0.58f}, {-67.3f, 1.0f}, {-67.3f, 0.58f}},
    {"a watermelon in the ice-cream zone falls through", -66, "Watermelon", {-67.3f, 0.58f}, {-65.0f, 0.5f}, {-65.0f, -2.8f}},
    // Lifted first, clear of the sand pile beside it, which would take the spade.
    {"dragged right it stays at -54, then goes back to -55", -57, "Spade", {-60.5f, -1.0f}, {-53.0f, 0.8f}, {-55.0f, -2.8f},
     false, 0.6f, {-60.5f, 0.8f}},
};

TEST(BeachPropsE2e, EveryDropRowOfBothMembersInTheRealScene) {
  test::reset_statics();
  Script s("click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n");
  int n = 0;
  for (const Release& c : kReleases) {
    s.pan_to(c.cam);
    if (std::isnan(c.via.x)) {
      s.drag(c.from, c.to);
    } else {
      s.drag(c.from, c.via, c.to);
    }
    s.line("wait " + std::to_string(c.wait) + "\ndump r" + std::to_string(n++) + ".json");
  }
  // The ball let go in the air glides down and bounces.
  s.pan_to(-11);
  s.drag({-8.3f, -1.75f}, {-8.0f, 1.5f});
  s.line("wait 0.1\ndump ball_gliding.json\nwait 0.6\ndump ball_down.json");
  const Result r = run(s.text(), "beach_drops");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  n = 0;
  for (const Release& c : kReleases) {
    SCOPED_TRACE(c.what);
    const std::string dump = "r" + std::to_string(n++) + ".json";
    const json* o = any_showing(r, dump, c.picture);
    ASSERT_TRUE(o);
    EXPECT_EQ((*o)["path"].get<std::string>().rfind(kBeach, 0), 0u) << "loose in the beach";
    EXPECT_NEAR((*o)["local"][0].get<float>(), c.end.x, 0.02f);
    EXPECT_NEAR((*o)["local"][1].get<float>(), c.end.y, 1e-3f);
    EXPECT_EQ((*o)["sortingOrder"].get<int>(), 1);
    EXPECT_EQ(has_component(*o, "BoatAnims"), c.rocks);
  }
  // The cone's cherry goes when it is home.
  EXPECT_FALSE(shown(r, "r10.json", kBeach + "Eat/Cherry"));
  const json* gliding = any_showing(r, "ball_gliding.json", "BeachBall");
  const json* down = any_showing(r, "ball_down.json", "BeachBall");
  ASSERT_TRUE(gliding && down);
  const float y = (*gliding)["local"][1].get<float>();
  EXPECT_LT(y, 1.0f);
  EXPECT_GT(y, -2.7f) << "still on its way down";
  EXPECT_NEAR((*down)["local"][1].get<float>(), -2.8f, 1e-3f);
  std::filesystem::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
