// The promotion server: serves a folder of promotion content over HTTP, as the game's
// cross-promotion and house ads read it (see routes.h for what is served where), with fault
// switches for testing the game against a broken server. Runs its own threads; every member
// may be called from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace promo_server {

// What goes wrong with an answer. Several may be combined.
struct Fault {
  int status = 0;               // answer with this status (and a short text body) instead
  double delay_seconds = 0;     // wait this long before answering (longer than the client's timeout: no answer)
  bool truncate = false;        // announce the whole length, send half of the body, then hang up
  double trickle_bytes_per_second = 0;  // send the body this slowly
  std::size_t pad_to_bytes = 0; // make the body this long (padded with spaces), sent without a length

  bool any() const { return status || delay_seconds > 0 || truncate || trickle_bytes_per_second > 0 || pad_to_bytes; }
};

struct Options {
  std::filesystem::path folder;   // the content
  std::filesystem::path ads_folder;  // the house ads, served under /ads/; empty: from folder/ads
  std::string host = "127.0.0.1"; // where to listen
  int port = 0;                   // 0: any free port (see PromoServer::port)
  Fault fault;                    // for every request whose path starts with `fault_path`
  std::string fault_path;         // empty: every request
};

class PromoServer {
 public:
  PromoServer();
  ~PromoServer();  // stops
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // Listens and serves on threads of its own; false with `error` when the folder is missing
  // or the port cannot be had.
  bool start(const Options& options, std::string& error);
  void stop();

  int port() const;
  // The server's own address with `path` ("/icon-ads.json" gives http://127.0.0.1:PORT/icon-ads.json).
  std::string url(std::string_view path = "") const;

  // Faults for requests whose path starts with `path` (the longest matching prefix wins).
  void set_fault(const std::string& path, const Fault& fault);
  void clear_faults();
  // The fault that applies to a request for `path` (none: a fault with nothing set).
  Fault fault_for(std::string_view path) const;

  // Requests seen so far whose path (without the query) is `path`.
  int hits(std::string_view path) const;
  void count_hit(std::string_view path);
  // The header lines ("Name: value") of the last request for `path`.
  std::string last_headers(std::string_view path) const;
  void record_headers(std::string_view path, std::string headers);

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& ads_folder() const { return ads_folder_; }
  // True once stop() began: slow answers give up.
  bool stopping() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path folder_, ads_folder_;
  mutable std::mutex mutex_;
  std::map<std::string, Fault, std::less<>> faults_;
  std::map<std::string, int, std::less<>> hits_;
  std::map<std::string, std::string, std::less<>> headers_;
};

}  // namespace promo_server
