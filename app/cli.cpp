/*
 * Turns the command line into a window run or a headless run and returns the exit code. main_entry
 * reads the options in one pass into local values, then checks which of them go together, and only
 * then starts a run. A headless run goes to run_script_file or run_demo with a RunOptions.
 * Otherwise run_window gets a HostOptions, and if it fails the demo runs with the RunOptions
 * filled in earlier. A mistake in the arguments prints a reason and the usage text to err.
 */
#include "app/cli.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/host.h"
#include "app/runner.h"
#include "platform/store/store.h"
#include "scene/promo_panels.h"

namespace ts::app {

namespace {

constexpr const char* kUsage =
    "usage: tinyshores [--seed N] [--software] [PROMOTION]\n"
    "       tinyshores --headless --script FILE --out DIR [--seed N] [--size WxH] [PROMOTION]\n"
    "       tinyshores --headless --demo [--out DIR] [--seed N] [--size WxH] [PROMOTION]\n"
    "PROMOTION: --promo-url URL (the icon list) --image-ad-url URL (the image-ad server) --ad-server URL (house ads);\n"
    "           none without them\n";
constexpr int kMaxSide = 8192;

// from_chars skips no spaces, and the end check refuses trailing text: "12" passes, while "", "
// 12" and "12x" fail. A number too large for T fails through ec, and so does "-1" when T is
// unsigned.
template <class T>
bool parse_number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails on the text left
// after 600. w and h may have changed even when the result is false.
bool parse_size(std::string_view s, int& w, int& h) {
  const std::size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parse_number(s.substr(0, x), w) && parse_number(s.substr(x + 1), h) && w > 0 && h > 0 && w <= kMaxSide &&
         h <= kMaxSide;
}

// The error_code form does not throw. Without a temporary folder the demo goes under the current
// one.
std::filesystem::path default_demo_dir() {
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = ".";
  return tmp / "tinyshores-demo";
}

}  // namespace

int main_entry(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  bool headless = false, demo = false, software = false;
  std::optional<std::string> script, out_dir;
  std::string ad_server;  // house ads from this server; none when empty
  std::optional<std::uint32_t> seed;
  std::string promo_url, image_ad_url;  // empty: no promotion
  int width = 1200, height = 800;
  const auto bad = [&](const std::string& why) {
    err << "tinyshores: " << why << "\n" << kUsage;
    return kExitBadInput;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Steps i past the value it takes, so the loop does not read it again as an option. Call it
    // once per option.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return kExitOk;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--software") {
      software = true;
    } else if (a == "--script") {
      auto v = value();
      if (!v) return bad("--script needs a file");
      script = std::string(*v);
    } else if (a == "--out") {
      auto v = value();
      if (!v) return bad("--out needs a folder");
      out_dir = std::string(*v);
    } else if (a == "--promo-url" || a == "--image-ad-url") {
      auto v = value();
      if (!v) return bad(std::string(a) + " needs an address");
      (a == "--promo-url" ? promo_url : image_ad_url) = std::string(*v);
    } else if (a == "--seed") {
      auto v = value();
      std::uint32_t s = 0;
      if (!v || !parse_number(*v, s)) return bad("--seed needs a whole number from 0 to 4294967295");
      seed = s;
    } else if (a == "--ad-server") {
      auto v = value();
      if (!v || v->empty()) return bad("--ad-server needs the house-ad server's address");
      ad_server = std::string(*v);
    } else if (a == "--size") {
      auto v = value();
      if (!v || !parse_size(*v, width, height)) return bad("--size needs WxH, each side 1 to 8192");
    } else {
      return bad("unknown option '" + std::string(a) + "'");
    }
  }

  scene::set_promo_addresses(promo_url, image_ad_url);
  RunOptions run;
  run.ad_server = ad_server;
  // Headless runs without --seed all share seed 1. The window gets the optional itself, so it can
  // tell that none was given.
  run.seed = seed.value_or(1);
  run.width = width;
  run.height = height;
  run.out = &out;
  run.err = &err;
  if (headless) {
    // One comparison refuses two cases: true == true means both were given, false == false means
    // neither was.
    if (demo == script.has_value()) return bad("--headless needs either --script FILE or --demo");
    if (script && !out_dir) return bad("--script needs --out DIR");
    run.out_dir = out_dir ? std::filesystem::path(*out_dir) : default_demo_dir();
    return demo ? run_demo(run) : run_script_file(*script, run);
  }
  if (demo || script) return bad("--demo and --script run headless: add --headless");

  HostOptions host;
  host.seed = seed;
  host.ad_server = ad_server;
  host.software = software;
  host.err = &err;
  host.store_file = eng::FileStore::default_path("tinyshores");
  // Only kExitFailed leads to the fallback; a clean quit or a stop by signal returns its own code.
  if (const int code = run_window(host); code != kExitFailed) return code;
  err << "tinyshores: no window could be opened; running the headless demo instead\n";
  run.out_dir = out_dir ? std::filesystem::path(*out_dir) : default_demo_dir();
  return run_demo(run);
}

}  // namespace ts::app
