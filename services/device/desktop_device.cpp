/*
 * Answers device queries from the system's interface list, uname and the DMI files under /sys, and
 * keeps scheduled notifications in pending_ by id. No timer runs here: poll compares the network
 * state with lastReachable_ and delivers what has fallen due, so nothing is delivered unless it is
 * called.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <fstream>

#include "runtime/log.h"
#include "services/device/device.h"

namespace bc::services {

namespace {

// A file that cannot be opened leaves the line empty, which DeviceDetails uses for "unknown".
std::string firstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

void DesktopDevice::announce(const char* what, const LocalNotification& n) {
  notices_(std::string("Notification ") + what + ": #" + std::to_string(n.id) + " \"" + n.title + "\" - " + n.body);
  log::info(std::string("notification ") + what + ": #" + std::to_string(n.id) + " " + n.title + " / " + n.body);
}

DesktopDevice::DesktopDevice(Probe probe, PlayerNotices notices)
    : probe_(probe ? std::move(probe) : Probe(&DesktopDevice::systemHasNetwork)), notices_(std::move(notices)) {
  // Takes the starting state as known, so the first poll reports a change since construction and
  // not the state itself.
  lastReachable_ = probe_();
}

bool DesktopDevice::systemHasNetwork() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface with no address; such an entry does not count as a network.
    if (!a->ifa_addr) continue;
    const unsigned flags = a->ifa_flags;
    // IFF_UP says the interface is enabled and IFF_RUNNING that it is operational, so an enabled
    // port with its cable unplugged normally fails the test.
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

void DesktopDevice::scheduleNotification(const LocalNotification& n) {
  pending_[n.id] = n;
  announce("scheduled", n);
}

void DesktopDevice::cancelNotification(int id) {
  // An id that is unknown or already delivered gives no notice.
  if (!pending_.erase(id)) return;
  notices_("Notification cancelled: #" + std::to_string(id));
  log::info("notification cancelled: #" + std::to_string(id));
}

DeviceDetails DesktopDevice::deviceDetails() const {
  DeviceDetails d;
  utsname u{};
  if (::uname(&u) == 0) d.os = std::string(u.sysname) + " " + u.release;
  d.manufacturer = firstLine("/sys/class/dmi/id/sys_vendor");
  d.model = firstLine("/sys/class/dmi/id/product_name");
  return d;
}

void DesktopDevice::poll(double nowMs) {
  bool reachable = probe_();
  if (reachable != lastReachable_) {
    lastReachable_ = reachable;
    events_.emit(&DeviceEvents::onReachabilityChanged, reachable);
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Due means at or before nowMs: at 5000, a time of 5000 fires and 5001 waits. Those due
    // together go out in order of id, not of time.
    if (it->second.fireTimeMs > nowMs) {
      ++it;
      continue;
    }
    // Taken out of the map before the handler runs, so a handler that schedules the same id again
    // adds a fresh entry, which waits for the next poll.
    LocalNotification n = std::move(it->second);
    it = pending_.erase(it);
    announce("due", n);
    events_.emit(&DeviceEvents::onNotification, n);
  }
}

}  // namespace bc::services
