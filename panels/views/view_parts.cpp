/*
 * Lets views work with art that lacks a part: each helper accepts a null part or a missing step,
 * and only `wireTap` logs it.
 */
#include "panels/views/view_parts.h"

#include <string>
#include <utility>

#include "runtime/display/display_container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/log.h"

namespace bc {

// Takes one name per step: {"coinT", "earn_btn"} finds `coinT` in `from`, then `earn_btn` in
// `coinT`. An empty path gives null.
DisplayObject* partAt(const DisplayContainer& from, std::initializer_list<std::string_view> path) {
  const DisplayContainer* in = &from;
  DisplayObject* at = nullptr;
  for (std::string_view step : path) {
    // Null here means the previous part was found but is no container while steps remain; as the
    // last step, such a part is returned.
    if (in == nullptr) return nullptr;
    at = in->childByName(step);
    if (at == nullptr) return nullptr;
    in = at->asContainer();
  }
  return at;
}

bool wireTap(const DisplayObject& view, DisplayObject* part, std::string_view key, Listener handler) {
  if (part == nullptr) {
    log::warn(view.className() + ": no button " + std::string(key) + " to wire");
    return false;
  }
  // A repeated wiring keeps the first listener (same key), so a view shown again is not doubled.
  part->addEventListener(EventType::Click, std::string(key), std::move(handler));
  // True means that the part exists, not that a new listener was added.
  return true;
}

void showFrame(DisplayObject* part, int frame) {
  if (MovieClip* clip = part != nullptr ? part->asMovieClip() : nullptr) clip->gotoAndStop(frame);
}

void setVisibleIfAny(DisplayObject* part, bool visible) {
  if (part != nullptr) part->setVisible(visible);
}

}  // namespace bc
