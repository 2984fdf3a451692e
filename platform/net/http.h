// Asynchronous HTTP GET on libcurl's multi interface. The world polls it once per frame (its
// completions phase), so a transfer never blocks a frame; everything here is called on the
// frame's thread. Images are decoded on a thread of the client's own, by the decoder that the
// SDL layer installs (platform/net/image.h), and handed back through the same poll.
//
// What every request keeps to: GET only, http and https only (also through redirects, at most
// three), TLS certificates verified, a timeout per request (10 s), a body cap per kind checked
// while the body arrives (so a server that sends no length, or lies about it, is cut off too),
// the game's own user agent and no cookies, referrers or identifiers of the device.
//
// A request lives as long as its handle: dropping the handle (a component destroyed, a timed
// sequence stopped) aborts the transfer and its answer is never looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/picture.h"

namespace eng::net {

enum class BodyKind { Text, Image };

inline constexpr std::size_t kTextCap = 256 * 1024;        // bytes of a text answer
inline constexpr std::size_t kImageCap = 4 * 1024 * 1024;  // bytes of an image file
inline constexpr double kDefaultTimeoutSeconds = 10;       // per request, connection included
inline constexpr int kMaxRedirects = 3;
inline constexpr const char* kUserAgent = "TinyShores/1.0";

struct Response {
  int status = 0;                    // the server's status code; 0 when there was no answer
  std::string error;                 // empty when the transfer completed (whatever the status)
  std::string body;                  // text answers (and the raw bytes of a failed image)
  std::shared_ptr<Texture> image;    // image answers, decoded; null unless ok()
  // A complete answer with status 200 (and, for images, a picture).
  bool ok() const { return error.empty() && status == 200; }
  // "HTTP 404", or the transport's error: what a log line says about a failure.
  std::string describe() const;
};

class Http;

// The caller's handle on one request. Move-only; see the note at the top on dropping it.
class Request {
 public:
  using Done = std::function<void(const Response&)>;

  Request() = default;
  Request(Request&&) noexcept = default;
  Request& operator=(Request&& o) noexcept;
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  ~Request();

  // False for an empty handle; true from the poll that finished the transfer on.
  bool done() const;
  // The answer; meaningful once done().
  const Response& response() const;
  explicit operator bool() const { return static_cast<bool>(state_); }
  // Lets the transfer run to its end without a handle (a click report nobody reads).
  void detach();
  // Aborts the transfer now; the handle becomes empty.
  void cancel();

  struct State;

 private:
  friend class Http;
  explicit Request(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

class Http {
 public:
  Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;
  ~Http();

  // Starts a GET. An address that is not http(s), or any later failure, is reported through
  // the response (error set) by a later poll, never at once. `done`, if given, runs in the
  // poll that finishes the request, while the handle is held (or detached).
  Request get(std::string url, BodyKind kind, Request::Done done = {});

  // Advances every transfer without waiting and finishes those that ended. While `online` is
  // false every transfer fails at once with the error "offline", as a device without a
  // network would see it.
  void poll(bool online = true);

  // Requests not yet finished, decoding included (the runner's `net settle` waits on this).
  std::size_t in_flight() const;

  // The timeout for requests started from now on; tests shorten it.
  void set_timeout(double seconds);
  double timeout() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::net
