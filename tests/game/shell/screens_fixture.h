// The running shell brought to the title, with a player's taps and the parts of the screens.
#pragma once

#include <initializer_list>
#include <string_view>

#include "panels/views/view_parts.h"
#include "runtime/display/text_field.h"
#include "tests/game/shell/shell_test_fixture.h"

namespace bc::testing {

class ScreensFixture : public ShellFixture {
 protected:
  // A first run (permission granted, nothing saved) on the title; `before` may change the state
  // once the save files have been read, before the title is built.
  void toTitle(const std::function<void(ShellState&)>& before = {},
               const std::function<void(ShellHostOptions&)>& configure = {}) {
    start(configure);
    answer(true);
    throughLogo();
    if (before) before(shell().state());
    // To the millisecond the title is entered, so that its timings count from there.
    for (int ms = 0; ms < 3000 && label() != "title1"; ++ms) loop.advance(1);
    ASSERT_EQ(label(), "title1");
  }

  DisplayObject* at(std::string_view holder, std::initializer_list<std::string_view> path) {
    auto* h = shell().child<DisplayContainer>(holder);
    if (h == nullptr || h->numChildren() == 0) return nullptr;
    auto* panel = h->childAt(0)->asContainer();
    return panel ? partAt(*panel, path) : nullptr;
  }
  DisplayObject* title(std::initializer_list<std::string_view> path) { return at("titlemc", path); }

  // A player's tap: the part (or a child of it) must be what the pointer finds at its centre.
  bool tap(DisplayObject* part) {
    if (part == nullptr) return false;
    const DisplayObject* top = stage.topmostAt(*part);
    while (top != nullptr && top != part) top = top->parent();
    if (top == nullptr) return false;
    Point c = part->bounds().centre();
    stage.pointerPress(c);
    stage.pointerRelease(c);
    return true;
  }

  static int frameOf(DisplayObject* part) {
    MovieClip* clip = part ? part->asMovieClip() : nullptr;
    return clip ? clip->currentFrame() : 0;
  }
  static std::string textOf(DisplayObject* part) {
    auto* field = dynamic_cast<TextField*>(part);
    return field ? field->text() : "<none>";
  }
  static bool shown(const DisplayObject* part) {
    for (const DisplayObject* p = part; p != nullptr; p = p->parent())
      if (!p->visible()) return false;
    return part != nullptr;
  }
};

}  // namespace bc::testing
