/*
 * Fetches web addresses through libcurl's multi interface, driven by poll on the caller's thread.
 * get builds a Transfer and returns a Request; both share a State, through which the answer goes
 * out and a cancel comes in. poll finishes abandoned, refused and offline transfers, lets libcurl
 * advance the rest, hands pictures to the Decoder thread and collects its results in the same or a
 * later poll, then removes what is finished and runs the callbacks. Transfers advance only inside
 * poll, so it must be called regularly.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/image.h"
#include "platform/net/url.h"

namespace eng::net {

// Shared by the handle and its Transfer. The flags are plain bools without a lock, so handles, get
// and poll belong on one thread; the decoder thread does not touch them.
struct Request::State {
  Response response;
  bool done = false;
  bool detached = false;
  bool cancelled = false;
  Done on_done;
};

namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::shared_ptr<Request::State> state;
  BodyKind kind = BodyKind::Text;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = kTextCap;
  bool too_large = false;
  std::string failure;  // set before the transfer ran (a refused address); finished in the next poll
  char errbuf[CURL_ERROR_SIZE] = {};

  // Nobody holds the handle any more (and it was not detached), or it was cancelled.
  bool abandoned() const { return state->cancelled || (!state->detached && state.use_count() == 1); }
};

std::size_t on_body(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * n;
  // The test comes before the append, so body never holds more than cap bytes.
  if (t->body.size() + bytes > t->cap) {
    t->too_large = true;
    return 0;  // aborts the transfer with a write error
  }
  t->body.append(data, bytes);
  return bytes;
}

std::string cap_text(std::size_t cap) {
  // 1048576 gives "1 MiB" and 65536 gives "64 KiB"; a cap that is no whole number of KiB is
  // rounded down.
  return cap % (1024 * 1024) == 0 ? std::to_string(cap / (1024 * 1024)) + " MiB" : std::to_string(cap / 1024) + " KiB";
}

}  // namespace

std::string Response::describe() const {
  if (!error.empty()) return error;
  return "HTTP " + std::to_string(status);
}

// ---- the handle ---------------------------------------------------------------------------

Request& Request::operator=(Request&& o) noexcept {
  if (this != &o) {
    cancel();
    state_ = std::move(o.state_);
  }
  return *this;
}

Request::~Request() { cancel(); }

bool Request::done() const { return state_ && state_->done; }

const Response& Request::response() const {
  static const Response none;
  return state_ ? state_->response : none;
}

void Request::detach() {
  // The flag is set before the reference goes, or abandoned would see a use count of 1 and the
  // transfer would be dropped.
  if (state_) state_->detached = true;
  state_.reset();
}

// Only marks the transfer; poll later frees it without running the callback. A finished request is
// not marked, and a second call does nothing because state_ is empty by then.
void Request::cancel() {
  if (state_ && !state_->detached && !state_->done) state_->cancelled = true;
  state_.reset();
}

// ---- the client ---------------------------------------------------------------------------

// Pictures are decoded one after another on a thread of their own, so that a large one never
// holds up a frame.
class Decoder {
 public:
  struct Job {
    // Only carried through to the Result; the thread never reads what it points at.
    Transfer* transfer;
    std::string bytes;
  };
  struct Result {
    Transfer* transfer;
    std::shared_ptr<Texture> image;
    std::string error;
  };

  ~Decoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void queue(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

  std::vector<Result> take() {
    std::lock_guard lock(mutex_);
    std::vector<Result> out = std::move(results_);
    results_.clear();
    return out;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      // Decoding runs unlocked, so queue and take on the polling thread do not wait for it.
      lock.unlock();
      Result r{job.transfer, nullptr, {}};
      r.image = decode_image(job.bytes, r.error);
      lock.lock();
      results_.push_back(std::move(r));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Result> results_;
  bool stop_ = false;
  std::thread thread_;
};

struct Http::Impl {
  CURLM* multi = nullptr;
  // Held by pointer, so that a Transfer keeps its address while the vector grows: libcurl and the
  // decoder keep raw pointers to it.
  std::vector<std::unique_ptr<Transfer>> transfers;  // running, refused, or being decoded
  std::vector<Transfer*> decoding;
  double timeout = kDefaultTimeoutSeconds;
  std::unique_ptr<Decoder> decoder;

  ~Impl() {
    decoder.reset();  // joins the thread before the transfers it points at go
    for (auto& t : transfers) release(*t);
    if (multi) curl_multi_cleanup(multi);
  }

  // Does nothing on a second call, since easy is null by then. The easy handle leaves the multi
  // handle before it is cleaned up, the order libcurl requires.
  void release(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  bool is_decoding(const Transfer* t) const {
    return std::find(decoding.begin(), decoding.end(), t) != decoding.end();
  }

  CURL* make_easy(Transfer& t, const std::string& url) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so an answer cannot send the request on to, say, a
    // file address.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // any the library decodes; the cap counts decoded bytes
    const long ms = static_cast<long>(timeout * 1000);
    // libcurl reads 0 as no limit or as its own default, so a timeout of 0.0004 s becomes 1 ms
    // rather than 0.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(ms, 1L));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(ms, 1L));
    // A server that states a length above the cap is refused before the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return e;
  }

  std::string transfer_error(const Transfer& t, CURLcode code) const {
    // The abort in on_body arrives as a plain write error, so the flag is tested ahead of the
    // code.
    if (t.too_large || code == CURLE_FILESIZE_EXCEEDED)
      return "the answer is larger than " + cap_text(t.cap);
    switch (code) {
      case CURLE_OPERATION_TIMEDOUT: return "timed out";
      case CURLE_COULDNT_CONNECT: return "could not connect";
      case CURLE_PARTIAL_FILE: return "the answer was cut short";
      case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
      case CURLE_UNSUPPORTED_PROTOCOL: return "an address that is not http or https";
      default: break;
    }
    return t.errbuf[0] ? std::string(t.errbuf) : std::string(curl_easy_strerror(code));
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {}
Http::~Http() = default;

// Zero, a negative number or NaN restores the default. Transfers already started keep the limit
// they were given.
void Http::set_timeout(double seconds) { impl_->timeout = seconds > 0 ? seconds : kDefaultTimeoutSeconds; }
double Http::timeout() const { return impl_->timeout; }

std::size_t Http::in_flight() const { return impl_->transfers.size(); }

// Runs no callback itself: a request that cannot start is stored with its failure text, and the
// next poll reports it like any other outcome. So the caller has its handle before the callback
// can run.
Request Http::get(std::string url, BodyKind kind, Request::Done done) {
  Impl& m = *impl_;
  auto t = std::make_unique<Transfer>();
  t->state = std::make_shared<Request::State>();
  t->state->on_done = std::move(done);
  t->kind = kind;
  t->cap = kind == BodyKind::Image ? kImageCap : kTextCap;
  Request handle(t->state);
  if (!is_web_address(url)) {
    t->failure = "an address that is not http or https";
  } else {
    global_init();
    if (!m.multi) m.multi = curl_multi_init();
    t->easy = m.multi ? m.make_easy(*t, url) : nullptr;
    if (!t->easy || curl_multi_add_handle(m.multi, t->easy) != CURLM_OK) {
      m.release(*t);
      t->failure = "the request could not be started";
    }
  }
  m.transfers.push_back(std::move(t));
  return handle;
}

void Http::poll(bool online) {
  Impl& m = *impl_;
  if (m.transfers.empty()) return;
  std::vector<Transfer*> finished;

  for (auto& t : m.transfers) {
    if (t->abandoned()) {
      finished.push_back(t.get());
    } else if (!t->failure.empty()) {
      t->state->response.error = t->failure;
      finished.push_back(t.get());
    } else if (!online && !m.is_decoding(t.get())) {
      t->state->response.error = "offline";
      finished.push_back(t.get());
    }
  }
  // Released before curl_multi_perform, so that no more work goes into them.
  for (Transfer* t : finished) m.release(*t);

  if (m.multi && std::any_of(m.transfers.begin(), m.transfers.end(), [](const auto& t) { return t->easy; })) {
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      Response& r = t->state->response;
      long status = 0;
      // Status and result code are read before release, which frees the easy handle and
      // invalidates msg.
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      const CURLcode code = msg->data.result;
      m.release(*t);
      if (code != CURLE_OK) {
        r.error = m.transfer_error(*t, code);
        r.status = static_cast<int>(status);
        finished.push_back(t);
        continue;
      }
      r.status = static_cast<int>(status);
      // A picture request answered with, say, 404 is not decoded: its body is passed on as it came
      // and error stays empty, so describe gives "HTTP 404".
      if (t->kind == BodyKind::Image && r.status == 200) {
        if (!m.decoder) m.decoder = std::make_unique<Decoder>();
        m.decoding.push_back(t);
        m.decoder->queue({t, std::move(t->body)});
        t->body.clear();
      } else {
        r.body = std::move(t->body);
        finished.push_back(t);
      }
    }
  }

  if (m.decoder && !m.decoding.empty()) {
    for (Decoder::Result& d : m.decoder->take()) {
      std::erase(m.decoding, d.transfer);
      Response& r = d.transfer->state->response;
      r.image = std::move(d.image);
      if (!r.image) r.error = d.error.empty() ? "not an image" : d.error;
      finished.push_back(d.transfer);
    }
  }
  if (finished.empty()) return;

  // Take the finished transfers out before any callback runs: a callback may start requests.
  std::vector<std::unique_ptr<Transfer>> done;
  for (auto it = m.transfers.begin(); it != m.transfers.end();) {
    // A transfer abandoned during decoding stays until its result comes in, since the decoder's
    // Job or Result still points at it.
    if (std::find(finished.begin(), finished.end(), it->get()) != finished.end() && !m.is_decoding(it->get())) {
      done.push_back(std::move(*it));
      it = m.transfers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& t : done) {
    // Asked again, because a callback earlier in this loop may have cancelled or dropped this
    // request.
    if (t->abandoned()) continue;
    // Set before the callback, so that done() is true inside it and dropping the handle there does
    // not count as a cancel.
    t->state->done = true;
    if (t->state->on_done) {
      // Moved to a local, so that what it captured is released after the call even if a handle
      // keeps the state alive.
      Request::Done fn = std::move(t->state->on_done);
      fn(t->state->response);
    }
  }
}

}  // namespace eng::net
