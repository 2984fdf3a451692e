// What network reachability reports: online or not. Each World keeps one; the desktop host
// leaves it online, the headless runner's `net online|offline` sets it, so that scripts can
// test offline paths.
#pragma once

namespace eng {

class Reachability {
 public:
  bool online() const { return online_; }
  void set_online(bool on) { online_ = on; }

 private:
  bool online_ = true;
};

}  // namespace eng
