// The desktop host in a real window, on an X server of its own (Xvfb), and its fallback to
// the headless demo where no window can open.
#include "app/host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "app/runner.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"
#include "platform/store/store.h"
#include "tests/app/demo_scene.h"
#include "tools/promo-server/server.h"

extern char** environ;

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, restoring the old value after.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return {};
}

// An X server on a display number it picks itself (-displayfd), so that parallel tests never
// collide; stopped by its PID.
class Xvfb {
 public:
  bool start(std::string& why) {
    const std::string bin = find_program("Xvfb");
    if (bin.empty()) {
      why = "Xvfb is not installed";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {bin.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                          nullptr};
    const int rc = posix_spawn(&pid_, bin.c_str(), &fa, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = -1;
      why = "Xvfb did not start";
      return false;
    }
    // The server writes its display number and a newline once it accepts connections.
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (got.find('\n') == std::string::npos) {
      why = "Xvfb gave no display number";
      return false;
    }
    display_ = ":" + got.substr(0, got.find('\n'));
    return true;
  }

  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs `f` in a child process and returns its result, or -1 when it crashed or hung. The
// window lives there because the system's X, D-Bus and GL libraries keep memory until exit,
// which the leak checker would count against this test; the child leaves with _exit.
int in_child(const std::function<int()>& f, int timeout_s = 60) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int rc = f();
    std::fflush(nullptr);
    _exit(rc);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!xvfb_.start(why)) GTEST_SKIP() << why;
    display_.emplace("DISPLAY", xvfb_.display().c_str());
  }

  app::HostOptions options() {
    app::HostOptions o;
    o.seed = 1;
    o.build = build_demo_scene;
    return o;
  }

  Xvfb xvfb_;
  // The window must use X even where the environment asks for SDL's headless drivers.
  EnvVar video_{"SDL_VIDEODRIVER", "x11"};
  EnvVar audio_{"SDL_AUDIODRIVER", "dummy"};
  std::optional<EnvVar> display_;
};

TEST_F(Host, OpensAWindowAndQuitsWhenTheGameAsks) {
  // Exit codes: 0 fine, 10 run_window failed, 11 wrong frame count, 12 wrong view size.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    long last = -1;
    int w = 0, h = 0;
    o.on_frame = [&](eng::World& world, long frame) {
      last = frame;
      w = world.screen_width();
      h = world.screen_height();
      if (frame == 20) world.app().quit_requested = true;
      return true;
    };
    if (app::run_window(o) != 0) return 10;
    if (last != 20) return 11;
    return w == 1200 && h == 800 ? 0 : 12;  // a 1200 x 800 window is all view, no bars
  });
  EXPECT_EQ(rc, 0);
}

TEST_F(Host, KeepsTheGameSettingsInItsStoreFile) {
  const fs::path file = fs::temp_directory_path() / ("ts_host_store_" + std::to_string(getpid())) / "store.txt";
  fs::remove_all(file.parent_path());
  // Exit codes: 0 fine, 10 run_window failed.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    o.store_file = file;
    o.build = [](eng::World& world) { world.store().set_int("rate", 3); };
    o.on_frame = [](eng::World&, long frame) { return frame < 2; };
    return app::run_window(o) == 0 ? 0 : 10;
  });
  ASSERT_EQ(rc, 0);
  eng::Log log;
  EXPECT_EQ(eng::FileStore(file, log).get_int("rate"), 3);
  fs::remove_all(file.parent_path());
}

TEST_F(Host, TheCloseButtonQuitsCleanly) {
  for (bool software : {false, true}) {
    // Exit codes: 0 fine, 10 run_window failed, 11 the close did not end the loop at once.
    const int rc = in_child([&] {
      app::HostOptions o = options();
        o.software = software;
      long last = -1;
      o.on_frame = [&](eng::World&, long frame) {
        last = frame;
        if (frame == 5) eng::sdl::Window::post_close();
        return frame < 200;  // a safety net: the close must end the loop long before this
      };
      if (app::run_window(o) != 0) return 10;
      return last == 5 ? 0 : 11;
    });
    EXPECT_EQ(rc, 0) << (software ? "software" : "accelerated");
  }
}

TEST_F(Host, MouseEscapeFocusAndFullScreenReachTheGame) {
  using S = eng::sdl::Window::Synthetic;
  // Exit codes: 0 fine; 10 + the number of the first check that failed.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    int failed = 0;
    const auto check = [&](bool ok, int n) {
      if (!ok && !failed) failed = n;
    };
    long fullscreen_at = -1;
    o.on_frame = [&](eng::World& world, long frame) {
      eng::Input& in = world.input();
      switch (frame) {
        case 2:
          eng::sdl::Window::post(S::MouseDown, 300, 200);
          break;
        case 3:  // window y 200 of 800 is view y 600, counted from the bottom
          check(in.mouse_button(0) && in.mouse_position().x == 300 && in.mouse_position().y == 600, 1);
          eng::sdl::Window::post(S::MouseMove, 900, 700);
          break;
        case 4:
          check(in.mouse_position().x == 900 && in.mouse_position().y == 100, 2);
          eng::sdl::Window::post(S::MouseUp, 900, 700);
          break;
        case 5:
          check(!in.mouse_button(0), 3);  // the frame's edges are over by now: look at the state
          eng::sdl::Window::post(S::EscapeDown);
          break;
        case 6:
          check(in.key(eng::Key::Back), 4);
          eng::sdl::Window::post(S::EscapeUp);
          break;
        case 7:
          check(!in.key(eng::Key::Back), 5);
          eng::sdl::Window::post(S::FocusLost);
          break;
        case 8:
          check(world.audio().paused(), 6);
          eng::sdl::Window::post(S::FocusGained);
          break;
        case 9:
          check(!world.audio().paused(), 7);
          eng::sdl::Window::post(S::F11);
          fullscreen_at = frame;
          break;
        default:
          break;
      }
      // Full screen on the 1280 x 1024 display: the view is letterboxed to 1280 x 853 at once,
      // and F11 again brings back the 1200 x 800 window (there is no window manager here).
      if (fullscreen_at > 0 && frame == fullscreen_at + 1) {
        check(world.screen_width() == 1280 && world.screen_height() == 853, 8);
        eng::sdl::Window::post(S::F11);
      }
      if (fullscreen_at > 0 && frame == fullscreen_at + 2) {
        check(world.screen_width() == 1200 && world.screen_height() == 800, 10);
        return false;
      }
      if (frame > 300) {
        check(false, 9);
        return false;
      }
      return true;
    };
    if (app::run_window(o) != 0) return 99;
    return failed ? 10 + failed : 0;
  });
  EXPECT_EQ(rc, 0) << "exit code 1x: check x failed";
}

TEST_F(Host, EscapeShowsTheExitDialogAndYesClosesTheWindow) {
  using S = eng::sdl::Window::Synthetic;
  // Exit codes: 0 fine; 10 run_window failed; 11 the dialog did not come in; 12 yes did not
  // end the loop; 13 the game did not say it was leaving.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    o.build = {};  // the real game
    bool dialog_in = false, said = false;
    long last = -1;
    o.on_frame = [&](eng::World& world, long frame) {
      last = frame;
      said = said || world.log().contains("shell: leaving the game");
      if (frame == 2) eng::sdl::Window::post(S::EscapeDown);
      if (frame == 3) eng::sdl::Window::post(S::EscapeUp);
      if (frame == 40) {
        dialog_in = world.find("ExitDialog") && world.find("ExitDialog")->local_position().x == 0;
        // Yes sits left of the middle and a little below it: (-150, -50) in the 1200 x 800 view.
        eng::sdl::Window::post(S::MouseDown, 450, 450);
      }
      if (frame == 41) eng::sdl::Window::post(S::MouseUp, 450, 450);
      return frame < 300;
    };
    if (app::run_window(o) != 0) return 10;
    if (!dialog_in) return 11;
    if (last >= 299) return 12;
    return said ? 0 : 13;
  });
  EXPECT_EQ(rc, 0) << "exit code 1x: check x failed";
}

TEST_F(Host, SigtermQuitsCleanlyWithTheSettingsSaved) {
  const fs::path file = fs::temp_directory_path() / ("ts_host_signal_" + std::to_string(getpid())) / "store.txt";
  fs::remove_all(file.parent_path());
  // Exit codes: the host's (143 after SIGTERM); 11 the loop went on after the signal.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    o.store_file = file;
    std::ostringstream err;
    o.err = &err;
    long after = 0;
    o.on_frame = [&](eng::World& world, long frame) {
      if (frame == 3) {
        world.store().set_int("rate", 4);
        std::raise(SIGTERM);
      }
      if (frame > 3) ++after;
      return frame < 300;
    };
    const int code = app::run_window(o);
    if (after > 1) return 11;
    return err.str().find("quitting on SIGTERM") == std::string::npos ? 12 : code;
  });
  EXPECT_EQ(rc, 143);
  eng::Log log;
  EXPECT_EQ(eng::FileStore(file, log).get_int("rate"), 4);
  fs::remove_all(file.parent_path());
}

TEST_F(Host, AFailedSettingsSaveIsToldOnStderrOnce) {
  const fs::path dir = fs::temp_directory_path() / ("ts_host_nosave_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "taken") << "a file where the settings folder should be";
  // Exit codes: 0 fine, 10 run_window failed, 11 + the count of echoed lines when not one.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    o.store_file = dir / "taken" / "store.txt";
    std::ostringstream err;
    o.err = &err;
    o.on_frame = [](eng::World& world, long frame) {
      world.store().set_int("rate", static_cast<int>(frame));  // a save every frame, each failing
      return frame < 10;
    };
    if (app::run_window(o) != 0) return 10;
    std::size_t n = 0;
    for (std::size_t at = 0; (at = err.str().find("store: cannot write store.txt", at)) != std::string::npos; ++at) ++n;
    return n == 1 ? 0 : static_cast<int>(11 + std::min<std::size_t>(n, 50));
  });
  EXPECT_EQ(rc, 0);
  fs::remove_all(dir);
}

TEST(HostFallback, WithoutADisplayTheHeadlessDemoRuns) {
  const fs::path dir = fs::temp_directory_path() / ("ts_host_fallback_" + std::to_string(getpid()));
  fs::remove_all(dir);
  EnvVar video("SDL_VIDEODRIVER", "no-such-driver");
  EnvVar audio("SDL_AUDIODRIVER", "dummy");
  std::ostringstream out, err;
  const std::string d = dir.string();
  const char* argv[] = {"tinyshores", "--out", d.c_str()};
  EXPECT_EQ(app::main_entry(3, argv, out, err), app::kExitOk) << err.str();
  EXPECT_NE(err.str().find("running the headless demo"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("demo screenshots are in"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(dir / "demo_01_menu.png"));
  fs::remove_all(dir);
}

// House ads in the window, from the promotion server on loopback: after the first-run notice
// the banner comes up; Play brings the loading screen's interstitial, whose close button (a
// real click on it) takes it away; the facade hides the banner.
TEST_F(Host, HouseAdsShowAndCloseInTheWindow) {
  using S = eng::sdl::Window::Synthetic;
  // Exit codes: 0 fine; 9 no server; 10 run_window failed; 20 + the step that did not come in
  // time. The server starts in the child: a fork while its threads run could copy a held lock.
  const int rc = in_child([&] {
    promo_server::PromoServer server;
    promo_server::Options so;
    so.folder = fs::path(TS_SOURCE_DIR) / "content/promo";
    so.ads_folder = fs::path(TS_SOURCE_DIR) / "content/ads";
    std::string error;
    if (!server.start(so, error)) return 9;
    app::HostOptions o = options();
    o.build = {};  // the real game
    o.ad_server = server.url();
    int step = 0;
    long since = 0;
    const auto shown = [](eng::Object* obj) { return obj && obj->active_in_hierarchy(); };
    // A real click at the middle of a button, every half second until the step moves on.
    const auto click = [&](eng::World& world, eng::Object* obj, long frame) {
      eng::ScreenRect r;
      if (!obj || (frame - since) % 30 != 29 || !eng::ui_screen_rect(world, *obj, r)) return;
      const int x = static_cast<int>(r.x + r.w / 2), y = world.screen_height() - static_cast<int>(r.y + r.h / 2);
      eng::sdl::Window::post(S::MouseDown, x, y);
      eng::sdl::Window::post(S::MouseUp, x, y);
    };
    o.on_frame = [&](eng::World& world, long frame) {
      eng::Object* banners = world.find("AdBanners");
      eng::Object* banner = banners ? banners->find_child("Banner") : nullptr;
      eng::Object* full = world.find("FullScreenAd");
      const auto next = [&] {
        ++step;
        since = frame;
      };
      switch (step) {
        case 0:  // the notice's OK starts the ads
          click(world, world.find("PrivacyOkBtn"), frame);
          if (!world.find("PrivacyOkBtn")) next();
          break;
        case 1:  // the banner, and the interstitial loaded behind it
          if (shown(banner) && world.http().in_flight() == 0) next();
          break;
        case 2:
          click(world, world.find("PlayBtn"), frame);
          if (shown(full)) next();
          break;
        case 3:  // the close button comes within seconds; a click on it ends the ad
          if (eng::Object* x = world.find("CloseAd")) click(world, x, frame);
          if (!shown(full) && world.log().contains("HandleInterstitialClosed event received")) next();
          break;
        case 4:
          world.send_to_class("AdsCallingScript", "HideBanner", std::nullopt);
          next();
          break;
        case 5:
          if (!shown(banner)) return false;
          break;
        default:
          break;
      }
      return frame - since < 1200;  // 20 s a step at the most
    };
    if (app::run_window(o) != 0) return 10;
    return step == 5 ? 0 : 20 + step;
  }, 120);
  EXPECT_EQ(rc, 0) << "exit code 2x: step x did not come";
}

// Frames drawn and presented only where they changed leave the window showing exactly the
// whole frame: after pictures moved, turned and sparkled and came to rest, the X server's copy
// of the window (read with ImageMagick's import) matches the frame drawn whole off screen.
TEST_F(Host, TheWindowShowsTheWholeFrameAfterPartsWereRedrawn) {
  if (find_program("import").empty()) GTEST_SKIP() << "ImageMagick's import is not installed";
  const fs::path shot = fs::temp_directory_path() / ("ts_window_" + std::to_string(getpid()) + ".ppm");
  // Exit codes: 0 fine; 10 run_window failed; 11 no read-back; 12 the pixels differ; 13 never checked.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    o.software = true;
    int result = 13;
    o.on_frame = [&](eng::World& world, long frame) {
      eng::Object* fish = world.find("Fish");
      eng::Object* hat = world.find("Hat");
      if (!fish || !hat) return false;
      if (frame < 100) {
        fish->set_local_position({3.5f - 0.03f * static_cast<float>(frame), -0.5f, 0});
        hat->set_local_euler({0, 0, 30 + 2.0f * static_cast<float>(frame)});
      }
      if (frame == 60) world.find("Sparkles")->get<eng::ParticleSystem>()->stop();
      if (frame < 200) return true;
      // The window holds the last frame drawn; nothing has changed since well before it.
      const std::string cmd = "import -window 'Tiny Shores' -depth 8 ppm:'" + shot.string() + "' 2>/dev/null";
      std::ifstream in;
      if (std::system(cmd.c_str()) == 0) in.open(shot, std::ios::binary);
      std::string magic;
      int w = 0, h = 0, depth = 0;
      in >> magic >> w >> h >> depth;
      in.get();
      std::vector<unsigned char> rgb(static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 3);
      in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
      if (!in || magic != "P6" || depth != 255 || w != 1200 || h != 800) {
        result = 11;
        return false;
      }
      eng::sdl::Offscreen whole(w, h);
      whole.draw(world);
      long wrong = 0;
      int x0 = w, y0 = h, x1 = -1, y1 = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
          const std::uint32_t shown = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
          if (shown == whole.pixel(x, y) >> 8) continue;
          if (wrong++ == 0) std::fprintf(stderr, "at %d, %d the window shows %06x, the whole frame %06x\n", x, y, shown, whole.pixel(x, y) >> 8);
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
      if (wrong > 0) std::fprintf(stderr, "%ld pixels differ, within %d, %d .. %d, %d\n", wrong, x0, y0, x1, y1);
      result = wrong == 0 ? 0 : 12;
      return false;
    };
    if (app::run_window(o) != 0) return 10;
    return result;
  }, 120);
  std::error_code ec;
  fs::remove(shot, ec);
  EXPECT_EQ(rc, 0) << "11: no read-back of the window; 12: it shows other pixels; 13: never checked";
}

// Where the machine has no GPU to draw with, OpenGL would be drawn on the CPU: the window asks
// for an accelerated renderer and gets SDL's software one, with its cheap frames drawn in parts.
TEST_F(Host, WithoutAGpuTheWindowDrawsWithTheSoftwareRenderer) {
  std::error_code ec;
  bool gpu = fs::exists("/dev/nvidia0", ec);
  for (const auto& e : fs::directory_iterator("/dev/dri", ec)) gpu = gpu || e.path().filename().string().rfind("renderD", 0) == 0;
  if (gpu) GTEST_SKIP() << "this machine has a GPU";
  // Exit codes: 0 fine; 10 run_window failed; 11 another renderer.
  const int rc = in_child([&] {
    app::HostOptions o = options();
    bool software = false;
    o.on_frame = [&](eng::World& world, long frame) {
      software = world.log().contains("video: software renderer") && world.log().contains("(OpenGL here is drawn on the CPU)");
      return frame < 5;
    };
    if (app::run_window(o) != 0) return 10;
    return software ? 0 : 11;
  });
  EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace ts::test
