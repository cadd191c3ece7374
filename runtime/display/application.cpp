/*
 * Turns key presses, activation changes, permission results, exit requests and idle time into
 * AppEvents and passes them to the registered listeners through send. State flags change before
 * the event goes out, so a listener that calls back in meets the new state and cannot trigger the
 * same event again. Idle time is judged only from the times the caller passes in.
 */
#include "runtime/display/application.h"

#include <utility>

namespace bc {

ApplicationOptions DefaultApplicationOptions() { return ApplicationOptions{}; }

Application::Application(ApplicationOptions options) : options_(options) {}

bool Application::addListener(AppEventType type, std::string key, AppListener fn) {
  return listeners_.add(type, std::move(key), std::move(fn));
}

bool Application::removeListener(AppEventType type, std::string_view key) { return listeners_.remove(type, key); }

void Application::send(AppEvent& e) { listeners_.call(e.type, e); }

bool Application::keyDown(AppKey key) {
  noteInput();
  AppEvent e;
  e.type = AppEventType::KeyDown;
  e.key = key;
  send(e);
  // Listeners get the event by reference, so a defaultPrevented set by one of them is read here.
  return !e.defaultPrevented;
}

void Application::deactivate() {
  if (!active_) return;
  active_ = false;
  AppEvent e;
  e.type = AppEventType::Deactivate;
  send(e);
}

void Application::activate() {
  if (active_) return;
  active_ = true;
  AppEvent e;
  e.type = AppEventType::Activate;
  send(e);
}

void Application::storagePermissionResult(std::string status) {
  AppEvent e;
  e.type = AppEventType::StoragePermission;
  e.status = std::move(status);
  send(e);
}

void Application::exit() {
  if (exitRequested_) return;
  exitRequested_ = true;
  AppEvent e;
  e.type = AppEventType::Exit;
  send(e);
}

void Application::advanceTime(double nowMs) {
  // The first call, and the first after input, only restarts the count: with a threshold of 1000,
  // input picked up at 5000 gives UserIdle from 6000 on.
  if (!clockStarted_ || inputSeen_) {
    clockStarted_ = true;
    if (inputSeen_) idleSent_ = false;
    inputSeen_ = false;
    lastInputMs_ = nowMs;
    return;
  }
  if (idleSent_ || nowMs - lastInputMs_ < options_.idleThresholdMs) return;
  sendIdle();
}

void Application::passIdleThreshold(double nowMs) {
  advanceTime(nowMs);
  // The call above may already have sent the event, or cleared the flag for pending input.
  if (!idleSent_) sendIdle();
}

void Application::sendIdle() {
  idleSent_ = true;
  AppEvent e;
  e.type = AppEventType::UserIdle;
  send(e);
}

}  // namespace bc
