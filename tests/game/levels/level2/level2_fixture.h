// Level 2's package (assets/packages/Caskel_2) on the level stage, with the help views its
// puzzles' skip buttons need; a new game, moves between scenes as a button leads there, and the
// selection of a held item by a tap on its cell.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "levels/register_level_scripts.h"
#include "tests/game/level_engine/hints/help_fixture.h"

namespace bc::test {

struct Level2Stage : LevelHelpStage {
  Level2Stage() {
    registerLevelScripts();
    loadLevel(std::filesystem::path(BC_BINARY_DIR) / "packages" / "Caskel_2.json", "Caskel_2");
    // The stand-in shell keeps one record; the level's own flags are level 2's all the same.
    host.game1 = makeRecord();
  }
  LevelData& d() { return LevelData::of(2); }
  // The object at the path from the engine clip; a missing one fails the test.
  DisplayObject& at(const std::string& path) {
    DisplayObject* o = childAtPath(engine(), path);
    if (o == nullptr) throw std::runtime_error("no object at " + path);
    return *o;
  }
  MovieClip& clip(const std::string& path) {
    MovieClip* c = at(path).asMovieClip();
    if (c == nullptr) throw std::runtime_error(path + " is no clip");
    return *c;
  }
  bool shown(const std::string& path) { return childAtPath(engine(), path) != nullptr && at(path).visible(); }
  void go(const std::string& scene) {
    engine().gotoAndStop(scene);
    ASSERT_EQ(label(), scene);
  }
  void set(std::initializer_list<const char*> flags) {
    for (const char* f : flags) d().set(f, true);
  }
  // Selects the held item of that frame, as a tap on its cell does.
  void select(std::int32_t frame) { selectHeld(frame); }
  // Selects the item and taps the object with it, then lets its animation run.
  void use(std::int32_t frame, const std::string& path, double ms = 1000) {
    select(frame);
    tap(path);
    loop.advance(ms);
  }
  bool holds(std::int32_t frame) {
    for (std::int32_t f : held()) {
      if (f == frame) return true;
    }
    return false;
  }
  bool saved(const std::string& key) { return saveRecord()->get(key).toBoolean(); }
};

}  // namespace bc::test
