// Events of the application as a whole: the device keys (BACK, menu, search), deactivation and
// activation, the player being idle, the storage-permission result and exit. The app front end
// (or the headless driver) reports these; the game listens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/keyed_listeners.h"

namespace bc {

enum class AppEventType { KeyDown, Deactivate, Activate, UserIdle, StoragePermission, Exit };
enum class AppKey { None, Back, Menu, Search };

struct AppEvent {
  AppEventType type = AppEventType::KeyDown;
  AppKey key = AppKey::None;  // KeyDown
  std::string status;         // StoragePermission: "granted" or "denied"

  // KeyDown: the key's default action (BACK leaves the application) does not happen.
  void preventDefault() { defaultPrevented = true; }
  bool defaultPrevented = false;
};

using AppListener = std::function<void(AppEvent&)>;

struct ApplicationOptions {
  double idleThresholdMs = 300000;  // the player counts as idle after this long without input
};
ApplicationOptions DefaultApplicationOptions();

class Application {
 public:
  explicit Application(ApplicationOptions options = DefaultApplicationOptions());

  // Same identity rule as display listeners: (type, key) registers once.
  bool addListener(AppEventType type, std::string key, AppListener fn);
  bool removeListener(AppEventType type, std::string_view key);
  bool hasListener(AppEventType type) const { return listeners_.has(type); }

  // A device key went down. Returns whether its default action should happen (no listener
  // prevented it); the caller performs it.
  bool keyDown(AppKey key);
  void deactivate();
  void activate();
  bool active() const { return active_; }
  void storagePermissionResult(std::string status);
  // Sends Exit once and records that the application should end.
  void exit();
  bool exitRequested() const { return exitRequested_; }

  // Idle watch. `noteInput()` is called on every pointer or key input; `advanceTime(now)` by the
  // loop with its clock in milliseconds. UserIdle is sent once when the threshold has passed
  // since the last input, and again only after new input.
  void setIdleThreshold(double ms) { options_.idleThresholdMs = ms; }
  double idleThreshold() const { return options_.idleThresholdMs; }
  void noteInput() { inputSeen_ = true; }
  void advanceTime(double nowMs);
  // The idle watch as if the threshold had just passed since the last input (the headless
  // driver's `app idle`): input the watch has not looked at yet counts as that last input, so it
  // fires right after a tap too. Sends UserIdle unless it was sent already since the last input.
  void passIdleThreshold(double nowMs);

 private:
  void send(AppEvent& e);
  void sendIdle();

  ApplicationOptions options_;
  KeyedListeners<AppEventType, AppEvent> listeners_;
  bool active_ = true;
  bool exitRequested_ = false;
  bool inputSeen_ = false;
  bool idleSent_ = false;
  bool clockStarted_ = false;
  double lastInputMs_ = 0;
};

}  // namespace bc
