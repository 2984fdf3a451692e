// A promotion server in-process on a free loopback port, serving a small folder that each test
// fills; and a helper that polls a client until its requests have finished.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/net/http.h"
#include "tools/promo-server/server.h"

namespace net_test {

namespace fs = std::filesystem;

// A PNG file's first bytes: signature and header chunk, claiming `w` x `h` pixels. Enough for
// the size check, which comes before any decoding.
inline std::string png_header(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string(64, '\0');  // no real image data follows
  return s;
}

// A real 2 x 1 PNG (a red and a blue pixel), written out byte by byte.
inline std::string tiny_png() {
  static const unsigned char bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
      0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
      0xfd, 0x98, 0x79, 0xd7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ts_net_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    server.stop();
    fs::remove_all(dir);
  }

  void put(const std::string& rel, const std::string& bytes) {
    const fs::path p = dir / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  void serve() {
    promo_server::Options o;
    o.folder = dir;
    std::string error;
    ASSERT_TRUE(server.start(o, error)) << error;
  }

  std::string url(const std::string& path) const { return server.url(path); }

  // Polls until `done` holds, sleeping a little between polls; at most `limit` seconds.
  template <class Pred>
  static bool poll_until(eng::net::Http& http, Pred done, double limit = 10, bool online = true) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      http.poll(online);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  static bool settle(eng::net::Http& http, double limit = 10) {
    return poll_until(http, [&] { return http.in_flight() == 0; }, limit);
  }

  fs::path dir;
  promo_server::PromoServer server;
};

}  // namespace net_test
