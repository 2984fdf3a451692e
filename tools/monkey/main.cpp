// The toddler monkey: random toddler play through the headless runner, checked at every dump.
//
//   monkey [--areas all|entrance,wardrobe,beach,underwater] [--seeds N|A-B] [--minutes M]
//          [--jobs J] [--out DIR]
//       runs every area with every seed, J at a time, each in a process of its own, and prints
//       the minutes of play on each screen, each time the game quit (that seed then goes on in
//       a fresh game) and every failure with its seed; exit 1 on any failure
//       --promo DIR: each run also has promotion servers with the content of DIR (DIR/promo:
//       the icon list and the image panel; DIR/ads: house ads); the tree's content/ is a sample
//   monkey --one --area A --seed S [--minutes M] [--promo DIR] --out DIR
//       one run, as the command above runs it: replays a failing seed exactly
//   monkey --print --area A --seed S [--minutes M]
//       the script itself (tinyshores --headless --script plays it without the checks)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "scene/promo_panels.h"
#include "tools/promo-server/server.h"
#include "tools/monkey/checker.h"
#include "tools/monkey/generator.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace ts::monkey;

namespace {

struct Options {
  std::vector<AreaId> areas{std::begin(kAreas), std::end(kAreas)};
  std::uint64_t seed_lo = 1, seed_hi = 4;
  float minutes = 1;
  int jobs = 4;
  fs::path out = fs::temp_directory_path() / "tinyshores-monkey";
  bool one = false, print = false;
  std::string promo;  // the promotion server's content folder; empty: no promotion
};

bool number(std::string_view s, std::uint64_t& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parse(int argc, char** argv, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--one") {
      o.one = true;
    } else if (a == "--print") {
      o.print = true;
    } else if (a == "--area" || a == "--areas") {
      const std::string v(value());
      o.areas.clear();
      if (v == "all") {
        o.areas.assign(std::begin(kAreas), std::end(kAreas));
        continue;
      }
      std::stringstream s(v);
      for (std::string item; std::getline(s, item, ',');) {
        AreaId id;
        if (!parse_area(item, id)) return why = "unknown area '" + item + "'", false;
        o.areas.push_back(id);
      }
    } else if (a == "--seed" || a == "--seeds") {
      const std::string_view v = value();
      const std::size_t dash = v.find('-');
      std::uint64_t lo = 0, hi = 0;
      if (dash == std::string_view::npos) {
        if (!number(v, hi) || hi == 0) return why = "--seeds needs N or A-B", false;
        lo = a == "--seed" ? hi : 1;
      } else if (!number(v.substr(0, dash), lo) || !number(v.substr(dash + 1), hi) || lo > hi) {
        return why = "--seeds needs N or A-B", false;
      }
      o.seed_lo = lo;
      o.seed_hi = hi;
    } else if (a == "--minutes") {
      o.minutes = std::strtof(std::string(value()).c_str(), nullptr);
      if (!(o.minutes > 0 && o.minutes <= 600)) return why = "--minutes needs a number from 0 to 600", false;
    } else if (a == "--jobs") {
      std::uint64_t j = 0;
      if (!number(value(), j) || j == 0 || j > 64) return why = "--jobs needs 1 to 64", false;
      o.jobs = static_cast<int>(j);
    } else if (a == "--promo") {
      o.promo = std::string(value());
      if (o.promo.empty() || !fs::is_directory(o.promo)) return why = "--promo needs a content folder", false;
      o.promo = fs::absolute(o.promo).string();
    } else if (a == "--out") {
      o.out = std::string(value());
    } else {
      return why = "unknown option '" + std::string(a) + "'", false;
    }
  }
  return true;
}

constexpr int kMaxParts = 20;          // a seed that quits again and again still ends
constexpr float kShortestPart = 10;    // seconds: less play left than this is not started

Plan plan_of(AreaId area, std::uint64_t seed, float minutes) {
  Plan p;
  p.area = area;
  p.seed = seed;
  p.play_seconds = minutes * 60;
  return p;
}

struct Part {
  int code = 0;
  bool quit = false;
  int quit_line = 0;
  double played = 0;  // seconds of play from the first dump to the run's end
};

// One part of a run: its script, the runner, the checker at each dump. Passed dumps are
// removed; the failing ones stay beside the script for a look.
Part run_part(const Plan& plan, const fs::path& dir, const std::string& promo, std::ofstream& result) {
  const std::string script = generate(plan);
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::ofstream(dir / "script.txt") << script;
  Checker checker;
  std::ostringstream out, err;
  ts::app::RunOptions run;
  run.out_dir = dir;
  run.seed = static_cast<std::uint32_t>(plan.seed + static_cast<std::uint64_t>(plan.part) * 7919);
  run.script_name = "script.txt";
  run.out = &out;
  run.err = &err;
  run.on_dump = [&](eng::World& w, const fs::path& file) {
    const std::size_t before = checker.failures().size();
    checker.check(w, file);
    std::error_code e;
    if (checker.failures().size() == before) fs::remove(file, e);
  };
  // The promotion server of this part (DIR/promo) and the house ads' (DIR, which serves
  // /ads/...), each on a port of its own.
  promo_server::PromoServer promotion, ads;
  if (!promo.empty()) {
    std::string why;
    promo_server::Options po, ao;
    po.folder = fs::path(promo) / "promo";
    ao.folder = promo;
    if (!promotion.start(po, why) || !ads.start(ao, why)) {
      result << "failure the promotion server did not start: " << why << "\n";
      return Part{ts::app::kExitFailed};
    }
    ts::scene::set_promo_addresses(promotion.url("/icon-ads.json"), promotion.url());
    run.ad_server = ads.url();
  }
  double end_time = 0;
  run.inspect = [&](eng::World& w) { end_time = w.clock().real_time(); };
  Part part;
  part.code = ts::app::run_script(script, run);
  part.played = checker.first_time() >= 0 ? end_time - checker.first_time() : 0;
  const std::string said = out.str();
  if (const std::size_t at = said.find(": the game quit"); at != std::string::npos) {
    part.quit = true;
    const std::size_t colon = said.rfind(':', at - 1);
    part.quit_line = std::atoi(said.c_str() + (colon == std::string::npos ? 0 : colon + 1));
  }
  const std::string where = plan.part > 0 ? "part " + std::to_string(plan.part + 1) + " " : "";
  for (const auto& [screen, sec] : checker.seconds_per_screen()) result << "screen " << screen << " " << sec << "\n";
  result << "dumps " << checker.dumps() << "\n";
  for (const std::string& f : checker.failures()) result << "failure " << where << f << "\n";
  if (part.code != ts::app::kExitOk)
    result << "failure " << where << "the runner ended with exit " << part.code << ": " << err.str().substr(0, 400) << "\n";
  std::ofstream(dir / "runner.txt") << said << err.str();
  if (part.code == ts::app::kExitOk && checker.failures().empty()) {
    // Nothing to look at: keep the folder small.
    for (const char* f : {"script.txt", "runner.txt"}) fs::remove(dir / f, ec);
  }
  return part;
}

// One run as the many-run command starts it. When the game quits before the play time is up (a
// toddler's back key, then Yes), the same seed goes on in a fresh game with random numbers of
// its own, until the area has had all its minutes; each quit is told in the result.
int run_one(const Options& o) {
  Plan plan = plan_of(o.areas.front(), o.seed_lo, o.minutes);
  std::error_code ec;
  fs::create_directories(o.out, ec);
  std::ofstream result(o.out / "result.txt");
  const float total = plan.play_seconds;
  float left = total;
  bool failed = false;
  for (int k = 0; k < kMaxParts && left >= kShortestPart; ++k) {
    plan.part = k;
    plan.play_seconds = left;
    const Part p = run_part(plan, k == 0 ? o.out : o.out / ("part-" + std::to_string(k + 1)), o.promo, result);
    failed = failed || p.code != ts::app::kExitOk;
    if (!p.quit) break;
    result << "quit part " << (k + 1) << " line " << p.quit_line << " after " << p.played << " s\n";
    left -= static_cast<float>(std::max(p.played, 1.0));
  }
  result << "exit " << (failed ? 1 : 0) << "\n";
  result.close();
  std::ifstream back(o.out / "result.txt");
  for (std::string line; std::getline(back, line);)
    if (line.rfind("failure ", 0) == 0) failed = true;
  return failed ? 1 : 0;
}

struct Task {
  AreaId area;
  std::uint64_t seed;
  fs::path dir;
  pid_t pid = -1;
};

std::string replay_line(const Task& t, float minutes, const std::string& promo) {
  char m[32];
  std::snprintf(m, sizeof m, "%g", static_cast<double>(minutes));
  return "monkey --one --area " + std::string(area_name(t.area)) + " --seed " + std::to_string(t.seed) + " --minutes " + m +
         (promo.empty() ? "" : " --promo " + promo) + " --out " + t.dir.string();
}

int run_many(const Options& o, const char* self) {
  std::vector<Task> tasks;
  for (std::uint64_t s = o.seed_lo; s <= o.seed_hi; ++s)
    for (AreaId a : o.areas) tasks.push_back({a, s, o.out / (std::string(area_name(a)) + "-" + std::to_string(s))});
  std::map<std::string, double> seconds;
  std::vector<std::string> failures, quits;
  std::set<std::size_t> quit_runs;
  std::size_t next = 0, running = 0, done = 0;
  std::map<pid_t, std::size_t> by_pid;
  const std::string minutes = std::to_string(o.minutes);
  while (done < tasks.size()) {
    while (running < static_cast<std::size_t>(o.jobs) && next < tasks.size()) {
      Task& t = tasks[next];
      fs::remove_all(t.dir);
      fs::create_directories(t.dir);
      const std::string area(area_name(t.area)), seed = std::to_string(t.seed), dir = t.dir.string(),
          log = (t.dir / "run.log").string();
      std::vector<const char*> argv = {self, "--one", "--area", area.c_str(), "--seed", seed.c_str(), "--minutes",
                                       minutes.c_str(), "--out", dir.c_str(), nullptr, nullptr, nullptr};
      if (!o.promo.empty()) {
        argv[argv.size() - 3] = "--promo";
        argv[argv.size() - 2] = o.promo.c_str();
      }
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      posix_spawn_file_actions_adddup2(&fa, 1, 2);
      if (posix_spawn(&t.pid, self, &fa, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) t.pid = -1;
      posix_spawn_file_actions_destroy(&fa);
      if (t.pid > 0) {
        by_pid[t.pid] = next;
        ++running;
      } else {
        failures.push_back(std::string(area_name(t.area)) + " seed " + seed + ": could not start");
        ++done;
      }
      ++next;
    }
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) break;
    auto it = by_pid.find(pid);
    if (it == by_pid.end()) continue;
    const std::size_t it_index = it->second;
    const Task& t = tasks[it_index];
    by_pid.erase(it);
    --running;
    ++done;
    const std::string who = std::string(area_name(t.area)) + " seed " + std::to_string(t.seed);
    std::ifstream r(t.dir / "result.txt");
    bool any = false;
    for (std::string line; std::getline(r, line);) {
      any = true;
      std::istringstream ls(line);
      std::string word;
      ls >> word;
      if (word == "screen") {
        std::string screen;
        double s = 0;
        ls >> screen >> s;
        seconds[screen] += s;
      } else if (word == "failure") {
        failures.push_back(who + ": " + line.substr(8) + "\n    replay: " + replay_line(t, o.minutes, o.promo));
      } else if (word == "quit") {
        quits.push_back(who + ": " + line.substr(5));
        quit_runs.insert(it_index);
      }
    }
    if (!any || !WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1))
      failures.push_back(who + ": the run crashed (" +
                         (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit " + std::to_string(WEXITSTATUS(status))) +
                         "), see " + (t.dir / "run.log").string() + "\n    replay: " + replay_line(t, o.minutes, o.promo));
    std::fprintf(stderr, "\r%zu of %zu runs done", done, tasks.size());
  }
  std::fprintf(stderr, "\n");
  std::printf("toddler monkey: %zu runs (%zu seeds x %zu areas), %.2f game minutes each\n", tasks.size(),
              static_cast<std::size_t>(o.seed_hi - o.seed_lo + 1), o.areas.size(), static_cast<double>(o.minutes));
  std::printf("game minutes per screen:\n");
  for (const auto& [screen, s] : seconds) std::printf("  %-16s %8.1f\n", screen.c_str(), s / 60);
  if (quits.empty()) {
    std::printf("the game never quit\n");
  } else {
    // A back key and then Yes ends the game, as it should; the seed went on in a fresh game.
    std::printf("the game quit %zu times in %zu of %zu runs (each went on in a fresh game):\n", quits.size(),
                quit_runs.size(), tasks.size());
    for (const std::string& q : quits) std::printf("  %s\n", q.c_str());
  }
  if (failures.empty()) {
    std::printf("no failures\n");
    return 0;
  }
  std::printf("%zu failures:\n", failures.size());
  for (const std::string& f : failures) std::printf("  %s\n", f.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string why;
  if (!parse(argc, argv, o, why) || o.areas.empty()) {
    std::cerr << "monkey: " << (why.empty() ? "no area" : why) << "\n";
    return 2;
  }
  if (o.print) {
    std::cout << generate(plan_of(o.areas.front(), o.seed_lo, o.minutes));
    return 0;
  }
  if (o.one) return run_one(o);
  return run_many(o, "/proc/self/exe");
}
