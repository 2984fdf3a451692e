/*
 * Looks for a running non-loopback interface with an IPv4 or IPv6 address and caches the answer
 * between timed looks.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace eng {

bool device_has_network() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface may be listed without an address, and its family cannot be read then.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

void Reachability::follow_device() {
  follow_device_ = true;
  online_ = device_has_network();
  // A negative time makes the next refresh look again, whatever its clock reads.
  looked_at_ = -1;
}

void Reachability::refresh(double real_time) {
  if (!follow_device_) return;
  if (looked_at_ >= 0 && real_time - looked_at_ < kLookEverySeconds) return;
  looked_at_ = real_time;
  online_ = device_has_network();
}

}  // namespace eng
