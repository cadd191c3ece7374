/*
 * Looks up display objects by name and formats numbers for text fields. The path lookups take one
 * exact child per step, while `findDescendant` searches the whole tree when the place is unknown.
 */
#include "economy/display_text.h"

#include <cmath>
#include <cstdio>

#include "runtime/display/movie_clip.h"

namespace bc {

DisplayObjectPtr childAtPath(const DisplayContainer* root, std::initializer_list<std::string_view> path) {
  DisplayObjectPtr at;
  const DisplayContainer* container = root;
  for (std::string_view name : path) {
    if (!container) return nullptr;
    at = container->childPtrByName(name);
    if (!at) return nullptr;
    container = at->asContainer();
  }
  // An empty path gives null, not `root`.
  return at;
}

TextField* textAtPath(const DisplayContainer* root, std::initializer_list<std::string_view> path) {
  DisplayObjectPtr found = childAtPath(root, path);
  return found ? found->asTextField() : nullptr;
}

DisplayObject* findDescendant(const DisplayContainer* root, std::string_view name) {
  if (!root) return nullptr;
  // All direct children are compared before any subtree is entered, so a direct match wins over a
  // deeper one under an earlier sibling.
  for (const DisplayObjectPtr& child : root->children()) {
    if (child->name() == name) return child.get();
  }
  for (const DisplayObjectPtr& child : root->children()) {
    if (DisplayObject* found = findDescendant(child->asContainer(), name)) return found;
  }
  return nullptr;
}

std::string wholeNumberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
  std::string text = buffer;
  // Truncating -0.4 gives negative zero, which prints as "-0".
  return text == "-0" ? "0" : text;
}

void setNumber(TextField* text, double value) {
  if (text) text->setText(wholeNumberText(value));
}

void toFrame(DisplayObject* object, int frame) {
  if (MovieClip* clip = object != nullptr ? object->asMovieClip() : nullptr) clip->gotoAndStop(frame);
}

}  // namespace bc
