/*
 * Decides whether an address may be opened and passes accepted ones to a launcher. Opener::open
 * runs check, which logs the reason address_refusal gives, and calls launch only if there was
 * none. SystemOpener starts a program with the address as its argument and keeps the process id
 * until the child is collected; RecordingOpener only stores the address. Log lines show addresses
 * through loggable.
 */
#include "platform/open/opener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/log/log.h"

// POSIX leaves this declaration to the program; it lets the child inherit the environment.
extern char** environ;

namespace eng {

namespace {

constexpr std::size_t kLoggedLength = 200;  // an address in a log line is cut to this

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The address as a log line may show it: printable ASCII only, cut short.
std::string loggable(std::string_view address) {
  std::string out;
  for (char c : address.substr(0, kLoggedLength)) {
    const auto u = static_cast<unsigned char>(c);
    // A line break becomes '?', so an address cannot spread over several log lines.
    out += u > 0x20 && u < 0x7f ? c : '?';
  }
  if (address.size() > kLoggedLength) out += "...";
  return out;
}

// Host with an optional port: letters, digits, dots and hyphens, then ":digits".
bool plausible_authority(std::string_view a) {
  const std::size_t colon = a.find(':');
  // Without a colon, substr takes the whole string. A bracketed IPv6 address is refused, since '['
  // is not among the allowed characters.
  const std::string_view host = a.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  if (!std::all_of(host.begin(), host.end(), [](char c) { return is_alpha(c) || is_digit(c) || c == '.' || c == '-'; }))
    return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = a.substr(colon + 1);
  return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), is_digit);
}

}  // namespace

// Returns the reason for refusing, or an empty string to accept. The scheme is lowered before it
// is compared, so entries in `store_schemes` must be lower case and have no colon.
std::string address_refusal(std::string_view address, const std::vector<std::string>& store_schemes) {
  if (address.empty()) return "the address is empty";
  if (address.size() > kMaxAddressLength) return "the address is too long";
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u == ' ') return "the address has a space";
    if (u < 0x20 || u == 0x7f) return "the address has a control character";
    if (u >= 0x80) return "the address has a byte outside ASCII";
    // Browsers commonly read a backslash as a slash, so the host found here could differ from the
    // one they open.
    if (c == '\\') return "the address has a backslash";
  }
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(address.front())) return "the address has no scheme";
  std::string scheme;
  for (char c : address.substr(0, colon)) {
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return "the address has no scheme";
    scheme += lower(c);
  }
  const std::string_view rest = address.substr(colon + 1);
  if (scheme == "https" || scheme == "http") {
    if (!rest.starts_with("//")) return "a web address needs //";
    const std::string_view after = rest.substr(2);
    const std::string_view authority = after.substr(0, after.find_first_of("/?#"));
    // A user part ("trusted.example@other.example") would hide which host is really opened.
    if (authority.find('@') != std::string_view::npos) return "the address names a user";
    if (!plausible_authority(authority)) return "the address has no valid host";
    return {};
  }
  // For a store scheme, what follows the colon only has to be non-empty; its form is left to the
  // program that opens it.
  if (std::find(store_schemes.begin(), store_schemes.end(), scheme) != store_schemes.end()) {
    if (rest.empty()) return "the store address is empty";
    return {};
  }
  return "the scheme " + scheme + ": is not opened";
}

bool Opener::check(std::string_view address, Log& log) const {
  const std::string why = address_refusal(address, store_schemes_);
  if (why.empty()) return true;
  log.warn("open: refused " + loggable(address) + ": " + why);
  return false;
}

bool Opener::open(std::string_view address, Log& log) {
  return check(address, log) && launch(std::string(address), log);
}

// ---- the desktop -----------------------------------------------------------------------------

SystemOpener::~SystemOpener() { reap(); }

// Collects finished children without waiting. waitpid gives 0 for one still running, which stays
// listed; ECHILD means there is nothing left to collect, so the id is dropped.
void SystemOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

// Blocks until every listed child has ended and returns how many exited with status 0. Children
// already collected by reap are not counted, nor are those ended by a signal.
int SystemOpener::wait_for_children() {
  int ok = 0;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t r;
    do {
      // A signal may interrupt the wait; without the retry a running child would be forgotten.
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++ok;
  }
  children_.clear();
  return ok;
}

bool SystemOpener::launch(const std::string& address, Log& log) {
  // Collecting earlier children here keeps them from piling up as zombies while more addresses are
  // opened.
  reap();
  // The child starts with default signal handling and nothing blocked, whatever the game set.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  // Without these flags the signal set and mask placed above would be ignored.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // argv needs writable strings, hence the copies. No shell is involved, so characters such as &
  // or ; in the address remain part of one argument.
  std::string program = program_;
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // The error is returned, not left in errno. Zero means that a child was created, not that the
  // address was opened.
  const int err = ::posix_spawnp(&pid, program_.c_str(), nullptr, &attr, argv, environ);
  // Released before the result is tested, so both outcomes free it.
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    log.warn("open: cannot start " + program_ + ": " + std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  log.info("open: " + loggable(address));
  return true;
}

// ---- tests and the headless runner -------------------------------------------------------------

bool RecordingOpener::launch(const std::string& address, Log& log) {
  // The address is stored whole; only the log line is shortened.
  opened_.push_back(address);
  log.info("open: " + loggable(address) + " (recorded)");
  return true;
}

}  // namespace eng
