/*
 * Looks up named children of the map's views and switches their input on and off. A lookup that
 * finds nothing gives null, which the lookups and tap functions accept, so calls can be chained
 * without checks. Taps and presses share one listener key, so replacing or dropping them leaves
 * listeners under other keys alone.
 */
#include "panels/level_map/map_view_helpers.h"

#include <charconv>

#include "runtime/display/display_container.h"
#include "runtime/display/text_field.h"

namespace bc::level_map {

namespace {
constexpr const char* kTapKey = "levelMapTap";
}  // namespace

DisplayObject* anyChild(const DisplayObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  const DisplayContainer* container = parent->asContainer();
  return container ? container->childByName(name) : nullptr;
}

MovieClip* clipChild(const DisplayObject* parent, std::string_view name) {
  DisplayObject* child = anyChild(parent, name);
  return child ? child->asMovieClip() : nullptr;
}

int numberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole remainder must be a number: with prefix "a", "a12" gives 12, while "a12b" stops
  // early and "a99999999999" overflows, so both give 0. `from_chars` accepts a minus sign, hence
  // the check that turns "a-3" away.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 0) return 0;
  return n;
}

void setCaption(const DisplayObject* button, const std::string& text) {
  DisplayObject* child = anyChild(button, "txt");
  if (TextField* field = child ? child->asTextField() : nullptr) field->setText(text);
}

void showPointers(const DisplayObject* button, bool shown) {
  setShown(anyChild(button, "Hand"), shown);
  setShown(anyChild(button, "Hand1"), shown);
}

void takeTaps(DisplayObject* object, std::function<void()> fn) {
  if (!object) return;
  // Drops both event types first, so a tap handler also replaces an earlier press handler and one
  // touch cannot run both.
  dropTaps(object);
  object->addEventListener(EventType::Click, kTapKey, [fn = std::move(fn)](Event&) { fn(); });
}

void takePresses(DisplayObject* object, std::function<void()> fn) {
  if (!object) return;
  dropTaps(object);
  object->addEventListener(EventType::Press, kTapKey, [fn = std::move(fn)](Event&) { fn(); });
}

void dropTaps(DisplayObject* object) {
  if (!object) return;
  object->removeEventListener(EventType::Click, kTapKey);
  object->removeEventListener(EventType::Press, kTapKey);
}

bool takesTaps(const DisplayObject* object) {
  return object && (object->hasEventListener(EventType::Click, kTapKey) ||
                    object->hasEventListener(EventType::Press, kTapKey));
}

}  // namespace bc::level_map
