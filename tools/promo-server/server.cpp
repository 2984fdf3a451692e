/*
 * Runs an HTTP listener on a thread of its own and answers GET requests through one handler, which
 * records the hit and headers, looks up the fault, asks route for the answer and hands both to
 * deliver. Hits, headers and faults are shared by the handlers and outside callers under one
 * mutex. A separate atomic flag lets sleeping answers notice a stop. The folders are set before
 * the listener starts, and stop joins its thread.
 */
#include "tools/promo-server/server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tools/promo-server/routes.h"

namespace promo_server {

namespace {

// Sleeps in short steps, giving up when the server stops; false then.
bool nap(const PromoServer& server, double seconds) {
  // The steady clock keeps the wait right when the system time is changed.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (server.stopping()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !server.stopping();
}

// Faults apply in a fixed order: delay, status, padding, then the way of sending. Padding
// therefore also lengthens the short body of a status fault.
void deliver(const PromoServer& server, const Fault& fault, Answer a, httplib::Response& res) {
  if (fault.delay_seconds > 0 && !nap(server, fault.delay_seconds)) return;
  // Replaces the whole answer, so a redirect loses its Location as well.
  if (fault.status) a = Answer::text(fault.status, "fault " + std::to_string(fault.status) + "\n");
  // The test matters, because resize would otherwise cut a body longer than the padding.
  if (fault.pad_to_bytes > a.body.size()) a.body.resize(fault.pad_to_bytes, ' ');
  res.status = a.status;
  if (!a.location.empty()) res.set_header("Location", a.location);
  if (!fault.truncate && fault.trickle_bytes_per_second <= 0 && !fault.pad_to_bytes) {
    res.set_content(std::move(a.body), a.type.c_str());
    return;
  }
  // The provider runs after this function has returned, so it must share ownership of the body.
  // Its copies all point to the same string.
  auto body = std::make_shared<std::string>(std::move(a.body));
  const double rate = fault.trickle_bytes_per_second;
  const std::size_t send = fault.truncate ? body->size() / 2 : body->size();
  auto provide = [&server, body, rate, send](std::size_t offset, httplib::DataSink& sink) {
    if (offset >= send) return false;  // a cut body: hang up before the announced length
    std::size_t n = std::min<std::size_t>(send - offset, 64 * 1024);
    if (rate > 0) {
      // About ten writes a second, of at least one byte: at 1000 bytes/s, 100 bytes every 0.1 s;
      // at 5 bytes/s, rate / 10 rounds to 0, so one byte every 0.2 s.
      n = std::max<std::size_t>(1, std::min<std::size_t>(n, static_cast<std::size_t>(rate / 10)));
      if (!nap(server, static_cast<double>(n) / rate)) return false;
    }
    return sink.write(body->data() + offset, n);
  };
  if (fault.pad_to_bytes && !fault.truncate) {
    // No length announced: only the client's own count can stop it. Sent as it is, not
    // compressed (a compressor would take far longer than the client waits).
    res.set_chunked_content_provider("application/octet-stream", [provide, send](std::size_t offset, httplib::DataSink& sink) {
      // Without a length, done() is what marks the end of the body. This must come before provide,
      // which returns false at that point and would break the connection off.
      if (offset >= send) {
        sink.done();
        return true;
      }
      return provide(offset, sink);
    });
  } else {
    // Announces the full size even when `send` is half of it, so that the client can tell the body
    // was cut.
    res.set_content_provider(body->size(), a.type.c_str(), [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      return provide(offset, sink);
    });
  }
}

}  // namespace

struct PromoServer::Impl {
  httplib::Server http;
  std::thread thread;
  std::atomic<bool> stopping{false};
  // Set once listening returns, for whatever reason, so that start does not wait for a loop that
  // has already finished.
  std::atomic<bool> ended{false};
  std::string host;
  int port = 0;
};

PromoServer::PromoServer() : impl_(std::make_unique<Impl>()) {}

// Destroying a thread that is still joinable would end the program.
PromoServer::~PromoServer() { stop(); }

bool PromoServer::stopping() const { return impl_->stopping.load(); }

bool PromoServer::start(const Options& o, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(o.folder, ec)) {
    error = o.folder.string() + ": not a folder";
    return false;
  }
  if (!o.ads_folder.empty() && !std::filesystem::is_directory(o.ads_folder, ec)) {
    error = o.ads_folder.string() + ": not a folder";
    return false;
  }
  // Written before the listening thread exists, which is why the handlers can read the folders
  // without the lock.
  folder_ = o.folder;
  ads_folder_ = o.ads_folder;
  // Set ahead of listening, so that even the first request meets the fault.
  if (o.fault.any()) set_fault(o.fault_path, o.fault);
  Impl& m = *impl_;
  m.host = o.host;
  // One request a connection: a stop never waits on an idle connection kept open.
  m.http.set_keep_alive_max_count(1);
  m.http.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    // Counted before any delay or fault, so a request that gets no proper answer still shows up in
    // hits().
    count_hit(req.path);
    std::string headers;
    for (const auto& [k, v] : req.headers) headers += k + ": " + v + "\n";
    record_headers(req.path, std::move(headers));
    Params params;
    // emplace keeps the first of repeated names: "?id=1&id=2" gives 1.
    for (const auto& [k, v] : req.params) params.emplace(k, v);
    deliver(*this, fault_for(req.path), route(*this, req.path, params), res);
  });
  if (o.port == 0) {
    m.port = m.http.bind_to_any_port(o.host.c_str());
  } else {
    m.port = m.http.bind_to_port(o.host.c_str(), o.port) ? o.port : -1;
  }
  // Both ways of binding give a negative port on failure. It is put back to 0 so that port() does
  // not report it.
  if (m.port <= 0) {
    error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
    m.port = 0;
    return false;
  }
  // The port is bound before the thread starts, so a failure can be returned to the caller and
  // url() is right from the first request on.
  m.thread = std::thread([&m] {
    m.http.listen_after_bind();
    m.ended = true;
  });
  // A stop before the loop runs would be missed, and the loop would then never end.
  while (!m.http.is_running() && !m.ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// Does nothing if the server never started or was already stopped. The flag goes up before the
// join, because a handler in a long delay would otherwise hold it up for the whole delay.
void PromoServer::stop() {
  Impl& m = *impl_;
  if (!m.thread.joinable()) return;
  m.stopping = true;
  m.http.stop();
  m.thread.join();
}

int PromoServer::port() const { return impl_->port; }

// `path` is appended as it is and needs its own leading slash. With the default, the address has
// no trailing slash, which is the form put in place of "{server}".
std::string PromoServer::url(std::string_view path) const {
  return "http://" + impl_->host + ":" + std::to_string(impl_->port) + std::string(path);
}

void PromoServer::set_fault(const std::string& path, const Fault& fault) {
  const std::lock_guard lock(mutex_);
  faults_[path] = fault;
}

void PromoServer::clear_faults() {
  const std::lock_guard lock(mutex_);
  faults_.clear();
}

// An empty prefix matches every path. With faults for "" and "/ads/", "/ads/x.json" gets the
// second; an unset fault on a longer prefix thus exempts those paths from a general one. The copy
// stays valid after the lock is released.
Fault PromoServer::fault_for(std::string_view path) const {
  const std::lock_guard lock(mutex_);
  const Fault* best = nullptr;
  std::size_t best_len = 0;
  for (const auto& [prefix, f] : faults_)
    if (path.substr(0, prefix.size()) == prefix && (!best || prefix.size() >= best_len)) {
      best = &f;
      best_len = prefix.size();
    }
  return best ? *best : Fault{};
}

void PromoServer::record_headers(std::string_view path, std::string headers) {
  const std::lock_guard lock(mutex_);
  headers_[std::string(path)] = std::move(headers);
}

std::string PromoServer::last_headers(std::string_view path) const {
  const std::lock_guard lock(mutex_);
  const auto it = headers_.find(path);
  return it == headers_.end() ? std::string() : it->second;
}

int PromoServer::hits(std::string_view path) const {
  const std::lock_guard lock(mutex_);
  const auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

// The key string is built only for a path's first request; later ones are found by the view
// itself.
void PromoServer::count_hit(std::string_view path) {
  const std::lock_guard lock(mutex_);
  const auto it = hits_.find(path);
  if (it == hits_.end()) {
    hits_.emplace(std::string(path), 1);
  } else {
    ++it->second;
  }
}

}  // namespace promo_server
