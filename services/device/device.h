// Device services: network reachability and its changes, local notifications, the device's
// details and the light system theme.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "services/common/call_log.h"
#include "services/common/event_slot.h"
#include "services/common/player_notices.h"

namespace bc::services {

struct LocalNotification {
  int id = 0;
  double fireTimeMs = 0;  // wall-clock milliseconds since 1970
  std::string ticker, title, body;
  Value payload;          // a record; nothing in the game reads it back
};

struct DeviceDetails {
  std::string os, manufacturer, model;  // "" when unknown
};

struct DeviceEvents {
  std::function<void(bool reachable)> onReachabilityChanged;
  std::function<void(const LocalNotification&)> onNotification;
};

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  virtual bool isSupported() const = 0;
  virtual void create() = 0;
  virtual bool isNetworkReachable() const = 0;
  virtual void registerForNotifications() = 0;
  // Scheduling an id that is pending replaces it.
  virtual void scheduleNotification(const LocalNotification& n) = 0;
  virtual void cancelNotification(int id) = 0;
  virtual void setLightTheme() = 0;
  virtual DeviceDetails deviceDetails() const = 0;

  void setEvents(DeviceEvents events, Owner owner = {}) { events_.set(std::move(events), std::move(owner)); }

 protected:
  EventSlot<DeviceEvents> events_;
};

// The desktop: reachable while a network interface other than loopback is up; notifications are
// shown as notices (player_notices.h) and logged when scheduled, cancelled and when they fall due.
// The app calls `poll` now and then (once a second is plenty): it reports reachability changes and
// delivers due notifications.
class DesktopDevice : public DeviceService {
 public:
  using Probe = std::function<bool()>;
  // `probe` answers "is the network reachable" (default: the system's interfaces).
  explicit DesktopDevice(Probe probe = {}, PlayerNotices notices = printNotices(stdout));
  bool isSupported() const override { return true; }
  void create() override {}
  bool isNetworkReachable() const override { return probe_(); }
  void registerForNotifications() override {}
  void scheduleNotification(const LocalNotification& n) override;
  void cancelNotification(int id) override;
  void setLightTheme() override {}
  DeviceDetails deviceDetails() const override;

  void poll(double nowMs);
  const std::map<int, LocalNotification>& pending() const { return pending_; }

  static bool systemHasNetwork();

 private:
  void announce(const char* what, const LocalNotification& n);

  Probe probe_;
  PlayerNotices notices_;
  bool lastReachable_;
  std::map<int, LocalNotification> pending_;
};

class FakeDevice : public DeviceService {
 public:
  bool isSupported() const override { return supported; }
  void create() override { log.add("create"); }
  bool isNetworkReachable() const override { return reachable; }
  void registerForNotifications() override { log.add("registerForNotifications"); }
  void scheduleNotification(const LocalNotification& n) override {
    log.add("schedule", n.id, static_cast<long long>(n.fireTimeMs), n.ticker, n.title, n.body);
    scheduled.push_back(n);
  }
  void cancelNotification(int id) override { log.add("cancel", id); }
  void setLightTheme() override { log.add("setLightTheme"); }
  DeviceDetails deviceDetails() const override { return details; }

  const EventSlot<DeviceEvents>& events() const { return events_; }

  bool supported = true;
  bool reachable = true;
  DeviceDetails details{"Android 13", "Maker", "Model X"};
  std::vector<LocalNotification> scheduled;
  CallLog log;
};

class UnsupportedDevice : public DeviceService {
 public:
  bool isSupported() const override { return false; }
  void create() override {}
  bool isNetworkReachable() const override { return false; }
  void registerForNotifications() override {}
  void scheduleNotification(const LocalNotification&) override {}
  void cancelNotification(int) override {}
  void setLightTheme() override {}
  DeviceDetails deviceDetails() const override { return {}; }
};

}  // namespace bc::services
