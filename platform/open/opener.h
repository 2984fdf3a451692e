// Opening an address outside the game (a browser, the store app). Only web addresses
// (https://, http://) and the schemes of the platform's own store are opened; anything else,
// an empty address, or one with a space, a control character or a non-ASCII byte is refused
// with one log line. The address never passes through a shell: the desktop opener starts its
// program directly, with the address as its one argument.
//
// The game reaches an opener only through the parental gate, which owns it; the layer rule
// keeps every other folder of the game from including this header.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace eng {

class Log;

// Longest address opened; a longer one is refused.
inline constexpr std::size_t kMaxAddressLength = 2048;

// Why `address` may not be opened; empty when it may. `store_schemes` are the extra schemes
// (without ':') of the platform's store, e.g. {"market"}.
std::string address_refusal(std::string_view address, const std::vector<std::string>& store_schemes);

class Opener {
 public:
  explicit Opener(std::vector<std::string> store_schemes = {}) : store_schemes_(std::move(store_schemes)) {}
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;
  virtual ~Opener() = default;

  bool accepts(std::string_view address) const { return address_refusal(address, store_schemes_).empty(); }
  // As accepts(), and a refusal is logged as open() logs it.
  bool check(std::string_view address, Log& log) const;
  // Checks the address and hands it on. False, with one log line, when it is refused or could
  // not be handed on; true when the platform took it.
  bool open(std::string_view address, Log& log);
  const std::vector<std::string>& store_schemes() const { return store_schemes_; }

 protected:
  virtual bool launch(const std::string& address, Log& log) = 0;

 private:
  std::vector<std::string> store_schemes_;
};

// The desktop's: runs `program` (xdg-open unless told otherwise) with the address as its one
// argument, found on PATH, without a shell and without waiting for it; finished children are
// reaped on later opens and when the opener goes.
class SystemOpener final : public Opener {
 public:
  explicit SystemOpener(std::string program = "xdg-open", std::vector<std::string> store_schemes = {})
      : Opener(std::move(store_schemes)), program_(std::move(program)) {}
  ~SystemOpener() override;

  // Waits for every child started so far; returns how many ended with status 0 (tests).
  int wait_for_children();

 protected:
  bool launch(const std::string& address, Log& log) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

// Opens nothing: keeps each accepted address and logs it (tests and the headless runner).
class RecordingOpener final : public Opener {
 public:
  using Opener::Opener;
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool launch(const std::string& address, Log& log) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace eng
