// What network reachability reports: online or not. Each World keeps one. Until told
// otherwise it reports what it was last set to (online at first), so tests stay independent of
// the machine; the hosts make it follow the device (online while a network interface other
// than loopback is up, looked at every few seconds of real time), and the headless runner's
// `net online|offline` sets it again, from then on.
#pragma once

namespace eng {

class Reachability {
 public:
  bool online() const { return online_; }
  // Reports `on` from now on, whatever the device's interfaces say.
  void set_online(bool on) {
    online_ = on;
    follow_device_ = false;
  }
  // Reports the device's answer from now on, looking at once.
  void follow_device();
  bool follows_device() const { return follow_device_; }
  // Called once a frame with the real time; looks again when the last look is old enough.
  void refresh(double real_time);

  static constexpr double kLookEverySeconds = 2;

 private:
  bool online_ = true;
  bool follow_device_ = false;
  double looked_at_ = -1;
};

// Whether any network interface other than loopback is up and running (getifaddrs).
bool device_has_network();

}  // namespace eng
