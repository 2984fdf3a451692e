// promo-server: serves a folder of promotion content for the game (see routes.h).
//
//   promo-server --folder DIR [--ads-folder DIR] [--host H] [--port N] [--status CODE] [--delay S] [--truncate]
//                [--trickle BYTES_PER_S] [--pad BYTES] [--fault-path PREFIX]
//
// Port 0 (the default) takes any free port. The first line written is "listening on
// http://HOST:PORT", so that a script can read the chosen port. Runs until it is sent
// SIGINT or SIGTERM.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "tools/promo-server/server.h"

namespace {

constexpr const char* kUsage =
    "usage: promo-server --folder DIR [--ads-folder DIR] [--host H] [--port N] [--status CODE] [--delay S] [--truncate]\n"
    "                    [--trickle BYTES_PER_S] [--pad BYTES] [--fault-path PREFIX]\n";

volatile std::sig_atomic_t g_stop = 0;
void on_signal(int) { g_stop = 1; }

bool number(const char* s, double lo, double hi, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && *end == '\0' && end != s && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  promo_server::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    double n = 0;
    const auto need = [&](double lo, double hi) {
      if (!v || !number(v, lo, hi, n)) {
        std::cerr << "promo-server: " << a << " needs a number from " << lo << " to " << hi << "\n" << kUsage;
        std::exit(2);
      }
      ++i;
      return n;
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--folder" && v) {
      o.folder = v;
      ++i;
    } else if (a == "--ads-folder" && v) {
      o.ads_folder = v;
      ++i;
    } else if (a == "--host" && v) {
      o.host = v;
      ++i;
    } else if (a == "--fault-path" && v) {
      o.fault_path = v;
      ++i;
    } else if (a == "--port") {
      o.port = static_cast<int>(need(0, 65535));
    } else if (a == "--status") {
      o.fault.status = static_cast<int>(need(100, 599));
    } else if (a == "--delay") {
      o.fault.delay_seconds = need(0, 3600);
    } else if (a == "--trickle") {
      o.fault.trickle_bytes_per_second = need(1, 1e9);
    } else if (a == "--pad") {
      o.fault.pad_to_bytes = static_cast<std::size_t>(need(0, 1e10));
    } else if (a == "--truncate") {
      o.fault.truncate = true;
    } else {
      std::cerr << "promo-server: unknown or incomplete option '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (o.folder.empty()) {
    std::cerr << "promo-server: --folder is needed\n" << kUsage;
    return 2;
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  promo_server::PromoServer server;
  std::string error;
  if (!server.start(o, error)) {
    std::cerr << "promo-server: " << error << "\n";
    return 1;
  }
  std::cout << "listening on " << server.url() << std::endl;
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.stop();
  return 0;
}
