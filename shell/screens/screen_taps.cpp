/*
 * Turns an action without parameters into an event listener on a display part; the public
 * functions differ only in the event they wait for and in whether the listener stays after its
 * first run.
 */
#include "shell/screens/screen_taps.h"

#include <string>
#include <utility>

#include "runtime/log.h"

namespace bc {

namespace {

void wire(EventType type, std::string_view screen, DisplayObject* part, std::string_view key,
          std::function<void()> fn) {
  if (part == nullptr) {
    log::warn(std::string(screen) + ": no button " + std::string(key));
    return;
  }
  part->addEventListener(type, std::string(key), [fn = std::move(fn)](Event&) { fn(); });
}

}  // namespace

void onPress(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn) {
  wire(EventType::Press, screen, part, key, std::move(fn));
}

void onClick(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn) {
  wire(EventType::Click, screen, part, key, std::move(fn));
}

void onFirstPress(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn) {
  // `part` is not null when this lambda runs: for a missing part wire() returns before adding a
  // listener.
  onPress(screen, part, key, [part, k = std::string(key), fn = std::move(fn)] {
    part->removeEventListener(EventType::Press, k);
    fn();
  });
}

}  // namespace bc
