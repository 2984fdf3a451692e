// The headless runner driven in-process: scripts in, screenshots and dumps out.
#include "app/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "app/cli.h"
#include "app/dump.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "tests/app/demo_scene.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Reports what reaches it in the device log, and plays its object's sound when pressed.
class Probe : public eng::Behaviour {
  // Takes no part in hit testing itself: the world picks the pressed object, and the tests read
  // back what this component wrote to the log. The static type name given here is the one that
  // shows in a dump's component list and that a script's call command looks for.
  ENG_COMPONENT(Probe)
 public:
  void pointer_down() override {
    // Each press starts its own count, so the number logged at release covers that press alone.
    drags = 0;
    world().log().info("down " + object().name());
    if (auto* a = object().get<eng::AudioSource>()) a->play();
  }
  void pointer_drag() override { ++drags; }
  void pointer_up() override {
    // The position is a float that went through screen and world coordinates, so it is rounded to
    // a whole number before printing; 1.9999 and 2.0001 both log as 2.
    world().log().info("up " + object().name() + " after " + std::to_string(drags) + " drags at x " +
                       std::to_string(static_cast<int>(std::lround(object().position().x))));
  }
  void update() override {
    if (world().input().key_down(eng::Key::Back)) world().log().info("back");
    // Follows the pointer while it is held, as a drag component would.
    if (world().pressed_object() == &object()) {
      // Only x and y follow the pointer. The object keeps its own z, because the point from the
      // camera need not lie at the object's depth.
      const eng::Vec3 p = world().main_camera()->screen_to_world(world().input().pointer_position());
      object().set_position({p.x, p.y, object().position().z});
    }
  }
  // Returning false tells the caller that the operation is not known here. A call without a number
  // is logged as -1, so "call Probe Ping" gives "Ping -1" and can be told from "Ping 7".
  bool receive(std::string_view op, std::optional<int> arg) override {
    if (op != "Ping") return false;
    world().log().info("Ping " + std::to_string(arg.value_or(-1)));
    return true;
  }
  int drags = 0;
};

// Extends the demo scene, which has to be built first because the lookups below dereference what
// they find. The crab gets a live Probe and a sound, the sea a disabled Probe, so the tests can
// tell that a disabled component is dumped but not called.
void build_probe_scene(eng::World& w) {
  build_demo_scene(w);
  eng::Object* crab = w.find_any("Crab");
  crab->add<Probe>();
  auto& sound = crab->add<eng::AudioSource>();
  sound.clip = "Pop";
  eng::Object* sea = w.find_any("Sea");
  sea->add<Probe>().set_enabled(false);
  eng::ClipData pop;
  pop.name = "Pop";
  pop.samples.assign(4410, 0.25f);
  w.audio().add_clip(pop);
  // Added to the button's handlers rather than replacing them. The handler holds the world by
  // reference, which works because the button lives inside that same world.
  w.find_any("PlayButton")->get<eng::Button>()->on_click_code.push_back([&w] { w.log().info("play clicked"); });
}

// Gives each test its own output folder and captured streams. A test normally passes script text
// to run(), then reads the dump that the script wrote and searches it with object() and logged().
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps tests apart and the process id keeps parallel processes apart. The
    // folder is only cleared, not made: the run creates it, and a test that needs files in it
    // beforehand has to create it itself.
    dir_ = fs::temp_directory_path() /
           ("ts_runner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The options come by value, so a caller's copy stays as it was. The output folder and both
  // streams are overwritten, while a scene builder set by the caller is kept. The streams are not
  // cleared between runs, so text from an earlier run in the same test is still in err_.
  int run(const std::string& script, app::RunOptions o = {}) {
    o.out_dir = dir_;
    if (!o.build) o.build = build_probe_scene;
    o.out = &out_;
    o.err = &err_;
    return app::run_script(script, o);
  }
  json read_dump(const std::string& name) {
    std::ifstream f(dir_ / name);
    // A non-fatal check, since the fatal ones cannot be used in a function that returns a value.
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw.
    EXPECT_TRUE(f) << name;
    return json::parse(f, nullptr, false);
  }
  // The result points into the dump, so the dump must outlive it. It is null when no object has
  // exactly this path, which is why callers assert on it before reading fields.
  static const json* object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  // Matches a part of a line, not the whole: looking for "Ping 7" would also accept "Ping 70".
  static bool logged(const json& dump, const std::string& line) {
    for (const json& l : dump["log"])
      if (l.get<std::string>().find(line) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

// The PNG's width and height from its header.
bool png_size(const fs::path& p, int& w, int& h) {
  std::ifstream f(p, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
  // so the width begins at byte 16 and the height at byte 20: 24 bytes are enough.
  unsigned char head[24] = {};
  if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return false;
  // Both numbers are stored with the highest byte first. A width of 1200 is 00 00 04 B0, which
  // gives 4 * 256 + 176.
  w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
  h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
  return true;
}

TEST_F(Runner, TwoLineScriptWritesAScreenshotAndTheDumpHasItsShape) {
  ASSERT_EQ(run("wait 1\nshot a.png\ndump shots/a.json\n"), app::kExitOk) << err_.str();
  int w = 0, h = 0;
  ASSERT_TRUE(png_size(dir_ / "a.png", w, h));
  // No size is set in the options, so this is the runner's default.
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 800);
  EXPECT_NE(out_.str().find("a.png"), std::string::npos);

  const json d = read_dump("shots/a.json");
  ASSERT_TRUE(d.is_object());
  std::vector<std::string> keys;
  for (const auto& [k, v] : d.items()) keys.push_back(k);
  // The JSON type keeps keys in file order, so this checks the order of the sections as well as
  // their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "realTime", "timeScale", "objects", "state", "log", "sounds"}));
  // The tolerance is far below one frame of 1/60 s, so a single frame too many or too few would
  // fail here.
  EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-3);
  EXPECT_NEAR(d["realTime"].get<double>(), 1.0, 1e-3);
  EXPECT_EQ(d["timeScale"], 1.0);
  EXPECT_TRUE(d["state"].is_object());

  const json* crab = object(d, "DemoScene/Crab");
  ASSERT_TRUE(crab);
  EXPECT_EQ((*crab)["name"], "Crab");
  EXPECT_EQ((*crab)["active"], true);
  EXPECT_EQ((*crab)["activeInHierarchy"], true);
  EXPECT_EQ((*crab)["tag"], "Untagged");
  EXPECT_EQ((*crab)["layer"], 0);
  EXPECT_EQ((*crab)["world"], json::array({2.0, 1.0, 0.0}));
  EXPECT_EQ((*crab)["local"], json::array({2.0, 1.0, 0.0}));
  EXPECT_EQ((*crab)["scale"], json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ((*crab)["rotation"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ((*crab)["sortingLayer"], "Default");
  EXPECT_EQ((*crab)["sortingOrder"], 3);
  EXPECT_EQ((*crab)["enabled"], true);
  EXPECT_EQ((*crab)["components"], json::array({"Probe"}));  // engine parts are not listed
  EXPECT_EQ((*crab)["collider"]["center"], json::array({2.0, 1.0, 0.0}));
  // Numbers are compared exactly. A float 1.2 widened to double is about 1.20000005 and would not
  // match, so the dump has to write the short decimal.
  EXPECT_EQ((*crab)["collider"]["size"], json::array({1.2, 1.2, 1.0}));
  EXPECT_EQ((*crab)["collider"]["enabled"], true);
  EXPECT_EQ((*crab)["collider"]["trigger"], false);

  const json* sea = object(d, "DemoScene/Sea");
  ASSERT_TRUE(sea);
  EXPECT_EQ((*sea)["sortingLayer"], "Background");
  EXPECT_EQ((*sea)["components"], json::array({"Probe (disabled)"}));
  // An object without a collider has no such key at all, rather than a null value.
  EXPECT_FALSE(sea->contains("collider"));

  // Objects that draw nothing have no sorting fields; UI graphics are on the UI layer.
  const json* root = object(d, "DemoScene");
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->contains("sortingLayer"));
  EXPECT_FALSE(root->contains("enabled"));
  const json* label = object(d, "Canvas/PlayButton/Label");
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["sortingLayer"], "UI");
  EXPECT_EQ((*label)["enabled"], true);
  // Hierarchy order: a parent comes before its children.
  EXPECT_EQ(d["objects"][0]["path"], "Main Camera");
}

TEST_F(Runner, InactiveObjectsAndScaledCollidersAreDumpedAsTheyAre) {
  app::RunOptions o;
  // Moves and doubles the parent so that local and world values differ, and hides one child. The
  // only command is a dump, so the scene is seen as it was built.
  o.build = [](eng::World& w) {
    build_probe_scene(w);
    eng::Object* scene = w.find_any("DemoScene");
    scene->set_local_position({1, 0, 0});
    scene->set_local_scale({2, 2, 2});
    w.find_any("Fish")->set_active(false);
  };
  ASSERT_EQ(run("dump d.json", o), app::kExitOk) << err_.str();
  const json d = read_dump("d.json");
  const json* fish = object(d, "DemoScene/Fish");
  ASSERT_TRUE(fish);
  EXPECT_EQ((*fish)["active"], false);
  // The parent is still active; the object's own switch is enough to turn this off.
  EXPECT_EQ((*fish)["activeInHierarchy"], false);
  EXPECT_EQ((*fish)["rotation"], json::array({0.0, 180.0, 0.0}));
  const json* crab = object(d, "DemoScene/Crab");
  // The parent's scale applies before its offset: x is 1 + 2 * 2 = 5 and y is 0 + 2 * 1 = 2. The
  // local position stays 2, 1.
  EXPECT_EQ((*crab)["world"], json::array({5.0, 2.0, 0.0}));
  EXPECT_EQ((*crab)["local"], json::array({2.0, 1.0, 0.0}));
  EXPECT_EQ((*crab)["collider"]["center"], json::array({5.0, 2.0, 0.0}));
  // The collider's size is given in world units: 1.2 * 2 = 2.4 on the sides and 1 * 2 = 2 in
  // depth.
  EXPECT_EQ((*crab)["collider"]["size"], json::array({2.4, 2.4, 2.0}));
}

TEST_F(Runner, ABadLineStopsTheRunBeforeAnythingHappens) {
  bool built = false;
  app::RunOptions o;
  // Records whether the scene was ever built. The whole script must be parsed before that, so an
  // error on the last line also stops the good lines above it.
  o.build = [&](eng::World& w) {
    built = true;
    build_probe_scene(w);
  };
  o.script_name = "beach.txt";
  EXPECT_EQ(run("wait 1\nshot a.png\n\nwiat 2\n", o), app::kExitBadInput);
  EXPECT_NE(err_.str().find("beach.txt:4: unknown command 'wiat'"), std::string::npos) << err_.str();
  EXPECT_FALSE(built);
  EXPECT_FALSE(fs::exists(dir_ / "a.png"));
}

TEST_F(Runner, PointerCommandsAimAtWorldPointsOfTheCurrentView) {
  app::RunOptions o;
  o.build = [](eng::World& w) {
    build_probe_scene(w);
    // A camera moved off the origin: world points still land where they say.
    w.find_any("Main Camera")->set_local_position({1, 0, -10});
  };
  // Each step relies on where the last one left the crab: the drag carries it from 2, 1 to -2, -1,
  // so the next press has to aim there to hit it. The final press hits nothing and must add
  // neither a log line nor a sound.
  ASSERT_EQ(run("tap 2 1\n"
                "drag 2 1 -2 -1 0.5\n"
                "press -2 -1\nmove 0 -1\nmove 3 -1 0.25\nrelease\n"
                "press 4.7 3.1\nrelease\n"  // nothing there
                "dump d.json\n",
                o),
            app::kExitOk)
      << err_.str();
  const json d = read_dump("d.json");
  EXPECT_TRUE(logged(d, "down Crab"));
  // A tap: down and a drag in one frame, up in the next.
  EXPECT_TRUE(logged(d, "up Crab after 1 drags at x 2")) << d["log"].dump();
  // The drag: the press frame and 30 frames of moves, then up where it ended.
  EXPECT_TRUE(logged(d, "up Crab after 31 drags at x -2"));
  // One drag in the press frame, one for the move without a time, and 0.25 s * 60 = 15 for the
  // timed move.
  EXPECT_TRUE(logged(d, "up Crab after 17 drags at x 3"));
  EXPECT_EQ(d["sounds"], json::array({"play Crab", "play Crab", "play Crab"}));
  // 2 + (1 + 30 + 1) + (1 + 1 + 15 + 1) + 2 frames.
  EXPECT_NEAR(d["realTime"].get<double>(), 54.0 / 60.0, 1e-3);
}

TEST_F(Runner, ClickCallKeyAndNetCommands) {
  // The wait after the key gives Probe::update() frames in which to see it. The last three targets
  // cannot be served, yet the run still has to end with the success code.
  ASSERT_EQ(run("click PlayButton\n"
                "call Probe Ping 7\ncall Probe Ping\n"
                "key back\nwait 0.1\n"
                "net offline\nnet online\n"
                "click Nobody\nclick DemoScene\ncall NoSuchClass Ping\n"
                "dump d.json\n"),
            app::kExitOk)
      << err_.str();
  const json d = read_dump("d.json");
  EXPECT_TRUE(logged(d, "play clicked"));
  EXPECT_TRUE(logged(d, "Ping 7"));
  EXPECT_TRUE(logged(d, "Ping -1"));
  EXPECT_TRUE(logged(d, "back"));
  EXPECT_TRUE(logged(d, "net: offline"));
  EXPECT_TRUE(logged(d, "net: online"));
  // Targets that are not there are reported, and the run goes on.
  EXPECT_TRUE(logged(d, "line 8: click Nobody: no active object of that name"));
  EXPECT_TRUE(logged(d, "line 9: click DemoScene: the object has no button"));
  EXPECT_TRUE(logged(d, "line 10: call NoSuchClass Ping: no active component"));
  EXPECT_NE(err_.str().find("script:8: click Nobody"), std::string::npos);
  // The disabled Probe on the sea takes no calls: one Ping each.
  std::size_t pings = 0;
  // Finding the word at position 0 means the line starts with it. The warning about NoSuchClass
  // also contains "Ping", but further in, so it is not counted.
  for (const json& l : d["log"]) pings += l.get<std::string>().rfind("Ping", 0) == 0 ? 1 : 0;
  EXPECT_EQ(pings, 2u);
}

TEST_F(Runner, TimeIsFixedAndRandomNumbersFollowTheSeed) {
  // Runs the same scene with the given seed and returns the logged roll. The number is drawn while
  // the scene is being built, so the seed must already be in effect by then.
  auto draw = [&](std::uint32_t seed) {
    app::RunOptions o;
    o.seed = seed;
    o.build = [](eng::World& w) {
      build_probe_scene(w);
      w.clock().set_time_scale(0.5f);
      w.log().info("roll " + std::to_string(w.random_int(0, 1 << 30)));
    };
    EXPECT_EQ(run("wait 2\ndump d.json\n", o), app::kExitOk);
    const json d = read_dump("d.json");
    // A wait counts real seconds: at half speed, 2 s of waiting move the game time by only 1 s.
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(d["realTime"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(d["timeScale"], 0.5);
    for (const json& l : d["log"])
      if (l.get<std::string>().rfind("roll", 0) == 0) return l.get<std::string>();
    // Reached only when no roll was logged. The check for an empty result below matters because
    // two empty strings would otherwise pass as equal rolls.
    return std::string();
  };
  const std::string a = draw(1), b = draw(1), c = draw(2);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(Runner, UnwritableOutputFailsTheRun) {
  fs::create_directories(dir_);
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // run. A plain file in place of a folder blocks the write for any user, which permission bits
  // would not do for root.
  std::ofstream(dir_ / "taken") << "a file where a folder should go";
  EXPECT_EQ(run("shot taken/a.png\nwait 1\n"), app::kExitFailed);
  EXPECT_NE(err_.str().find("script:1:"), std::string::npos) << err_.str();
}

TEST_F(Runner, CommandLine) {
  std::ostringstream out, err;
  // Adds the program name as the first argument and empties both streams, so each check sees only
  // its own call. No null pointer follows the last argument, so main_entry has to go by the count.
  auto cli = [&](std::vector<const char*> args) {
    args.insert(args.begin(), "tinyshores");
    out.str("");
    err.str("");
    return app::main_entry(static_cast<int>(args.size()), args.data(), out, err);
  };
  // Kept in a variable because the argument lists below hold pointers into it.
  const std::string d = dir_.string();
  struct Bad {
    std::vector<const char*> args;
    const char* reason;
  };
  // Each row must give the bad-input code and name its reason. Giving both --script and --demo is
  // refused with the same words as giving neither.
  const Bad bad[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless"}, "either --script FILE or --demo"},
      {{"--headless", "--script", "s.txt"}, "--script needs --out DIR"},
      {{"--headless", "--demo", "--script", "s.txt"}, "either --script FILE or --demo"},
      {{"--demo"}, "add --headless"},
      {{"--headless", "--demo", "--seed", "-1"}, "--seed needs a whole number"},
      {{"--headless", "--demo", "--size", "1200"}, "--size needs WxH"},
      {{"--headless", "--demo", "--size", "0x800"}, "--size needs WxH"},
      {{"--headless", "--demo", "--size", "99999x800"}, "--size needs WxH"},
      {{"--out"}, "--out needs a folder"},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(cli(b.args), app::kExitBadInput) << b.reason;
    EXPECT_NE(err.str().find(b.reason), std::string::npos) << err.str();
  }
  EXPECT_EQ(cli({"--headless", "--script", "/no/such/script.txt", "--out", d.c_str()}), app::kExitBadInput);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);

  // The demo runs headless and says where its screenshots are.
  ASSERT_EQ(cli({"--headless", "--demo", "--out", d.c_str(), "--size", "900x900"}), app::kExitOk) << err.str();
  EXPECT_NE(out.str().find("demo screenshots are in"), std::string::npos);
  int w = 0, h = 0;
  // The size asked for on the command line has to reach the picture itself.
  ASSERT_TRUE(png_size(dir_ / "demo_01_menu.png", w, h));
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 900);
  EXPECT_TRUE(fs::exists(dir_ / "demo.json"));

  fs::create_directories(dir_);
  // Blanks around and between the words must not end up in the file name: the result is plain
  // x.png.
  std::ofstream(dir_ / "s.txt") << "wait 0.5\n  shot  x.png  \n";
  // The temporary path lives until the end of the full expression, so the pointer taken from it
  // stays valid during the call.
  ASSERT_EQ(cli({"--headless", "--script", (dir_ / "s.txt").c_str(), "--out", d.c_str(), "--seed", "7"}), app::kExitOk)
      << err.str();
  EXPECT_TRUE(fs::exists(dir_ / "x.png"));
}

// Sends its process a signal on the tenth frame, and counts the frames after it.
class Raiser : public eng::Behaviour {
  ENG_COMPONENT(Raiser)
 public:
  // Static because the component is created inside the run, where the test has no hold on it. The
  // values outlast a run, so each case has to set them again.
  static inline int signal = 0, frames = 0, after = 0;
  void update() override {
    // Tested before the increment. In the eleventh frame the counter is still 10 and nothing is
    // counted; a twelfth frame would be the first to add to the total.
    if (frames > 10) ++after;
    if (++frames == 10) std::raise(signal);
  }
};

TEST_F(Runner, SigintAndSigtermStopAtTheNextFrameWithALine) {
  struct Case {
    int signal;
    int code;
    const char* line;
  };
  // The codes follow the shell's habit of 128 plus the signal number: 128 + 2 for SIGINT and 128 +
  // 15 for SIGTERM.
  for (const Case& c : {Case{SIGINT, 130, "script:3: stopped by SIGINT"}, Case{SIGTERM, 143, "script:3: stopped by SIGTERM"}}) {
    Raiser::signal = c.signal;
    Raiser::frames = Raiser::after = 0;
    err_.str("");
    app::RunOptions o;
    o.build = [](eng::World& w) {
      build_probe_scene(w);
      w.find_any("Crab")->add<Raiser>();
    };
    EXPECT_EQ(run("wait 0.05\ndump before.json\nwait 600\nshot after.png\n", o), c.code);
    EXPECT_NE(err_.str().find(c.line), std::string::npos) << err_.str();
    EXPECT_EQ(Raiser::after, 0) << "frames ran after the signal";
    EXPECT_TRUE(fs::exists(dir_ / "before.json"));
    EXPECT_FALSE(fs::exists(dir_ / "after.png"));
  }
  // Outside a run the signals are the process's own again.
  struct sigaction now {};
  // With no new action given, this only reads the current one.
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// A full disk (here: a file size limit) fails the run with exit 1, and neither a truncated
// screenshot nor an empty dump is left; a file of an earlier run stays whole.
TEST_F(Runner, AFullDiskFailsShotAndDumpAndLeavesNoPartFile) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "old.png") << "an earlier screenshot";
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going past the limit raises this signal, which ends the process by default. When it is
  // ignored, the write fails with an error instead, as it does on a full disk.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
  // afterwards without special rights.
  small.rlim_cur = 2048;
  setrlimit(RLIMIT_FSIZE, &small);
  // The results are stored and checked later because the limit holds for every file the process
  // writes, including a log that the test's own output may go to.
  const int shot = run("shot old.png\n");
  const int dump = run("dump new.json\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(shot, app::kExitFailed);
  EXPECT_EQ(dump, app::kExitFailed);
  EXPECT_NE(err_.str().find("script:1:"), std::string::npos) << err_.str();
  std::ifstream f(dir_ / "old.png");
  std::string kept((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(kept, "an earlier screenshot");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  // The folder must hold nothing else, so a temporary file left under some other name fails the
  // test too.
  EXPECT_EQ(left, std::vector<std::string>{"old.png"});
}

TEST_F(Runner, ASymbolicLinkInsideTheOutputFolderIsRefused) {
  const fs::path outside = dir_.string() + "_outside";
  fs::create_directories(outside);
  fs::create_directories(dir_ / "real");
  fs::create_directory_symlink(outside, dir_ / "linked");
  // The target does not exist, so writing through this link would create it in the outside folder.
  fs::create_symlink(outside / "target.json", dir_ / "file.json");
  EXPECT_EQ(run("dump linked/a.json\n"), app::kExitFailed);
  EXPECT_EQ(run("dump file.json\n"), app::kExitFailed);
  // Here the link is followed by a folder that does not exist yet; creating it would already be a
  // change outside.
  EXPECT_EQ(run("shot linked/deeper/a.png\n"), app::kExitFailed);
  EXPECT_TRUE(fs::is_empty(outside)) << "written outside the output folder";
  EXPECT_NE(err_.str().find("symbolic link"), std::string::npos) << err_.str();
  EXPECT_EQ(run("dump real/a.json\n"), app::kExitOk) << err_.str();  // real folders are fine
  // This folder lies beside the test's own one, so TearDown() does not remove it.
  fs::remove_all(outside);
  // The output folder itself may be a link.
  const fs::path via = dir_.string() + "_via";
  fs::create_directory_symlink(dir_ / "real", via);
  app::RunOptions o;
  // Set by hand and passed straight to run_script, because run() would put dir_ back as the output
  // folder.
  o.out_dir = via;
  o.build = build_probe_scene;
  o.out = &out_;
  o.err = &err_;
  EXPECT_EQ(app::run_script("dump b.json\n", o), app::kExitOk) << err_.str();
  EXPECT_TRUE(fs::exists(dir_ / "real" / "b.json"));
  // Removes the link itself, not the folder it points to.
  fs::remove(via);
}

TEST_F(Runner, AScriptThatCannotBeReadIsABadInput) {
  fs::create_directories(dir_ / "scripts");
  app::RunOptions o;
  o.out_dir = dir_ / "out";
  o.err = &err_;
  o.out = &out_;
  EXPECT_EQ(app::run_script_file(dir_ / "scripts", o), app::kExitBadInput);
  EXPECT_NE(err_.str().find("is a folder, not a script"), std::string::npos) << err_.str();
  // The input is refused before the output folder is created.
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(Runner, RunnerWarningsEchoNamesEscaped) {
  EXPECT_EQ(run("click No\x1b[2JSuch\n"), app::kExitOk);
  // The name goes in with a real escape byte and must come out as the four visible characters
  // \x1b.
  EXPECT_NE(err_.str().find("click No\\x1b[2JSuch: no active object"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace ts::test
