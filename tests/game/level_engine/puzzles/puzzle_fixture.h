// Level 1's puzzle close-ups on the level stage: a new game shown on a puzzle's scene, the puzzle
// found on the engine clip by its class, presses where a player presses.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "level_engine/puzzles/slide_token_puzzle.h"
#include "level_engine/puzzles/wheel_tile_puzzle.h"
#include "tests/game/level_engine/level_fixture.h"

namespace bc::test {

struct PuzzleStage : LevelStage {
  // A new game, the level's flags of `flagsSet` set (a puzzle skipped), then the scene (as its
  // button in the room leads there).
  void openScene(const std::string& scene, const std::vector<std::string>& flagsSet = {}) {
    host.game1 = makeRecord();
    newGame();
    for (const std::string& f : flagsSet) Data_1().set(f, true);
    engine().gotoAndStop(scene);
    ASSERT_EQ(label(), scene);
  }

  // A new game shown on the scene and its puzzle of that class, set up from its table row.
  template <class T>
  void openPuzzle(const std::string& scene, T*& out, const std::vector<std::string>& flagsSet = {}) {
    openScene(scene, flagsSet);
    out = puzzle<T>();
    ASSERT_NE(out, nullptr) << "no puzzle on " << scene;
    ASSERT_TRUE(out->configured()) << "the puzzle on " << scene << " refused its table row";
  }

  // The puzzle of that class on the scene shown, or null.
  template <class T>
  T* puzzle() {
    for (std::size_t i = 0; i < engine().numChildren(); ++i) {
      if (auto* p = dynamic_cast<T*>(engine().childAt(i))) return p;
    }
    return nullptr;
  }

  DisplayObject& part(const DisplayContainer& puzzle, const std::string& name) {
    DisplayObject* o = puzzle.childByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A press at the centre of a part, which the part must be what the player hits there.
  void press(const DisplayContainer& puzzle, const std::string& name) { tapObject(part(puzzle, name)); }
  // A press at the centre of a part, whatever takes it (a part whose input is off).
  void pressAnyway(const DisplayContainer& puzzle, const std::string& name) {
    const Point p = part(puzzle, name).bounds().centre();
    stage->pointerPress(p);
    stage->pointerRelease(p);
  }

  int reports() { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "AchieveFun1")); }
  int clicks() {
    int n = 0;
    for (const SoundLogEntry& e : host.soundSystem.log()) n += e.kind != SoundLogEntry::Kind::Stop && e.className == "arrowsnd_2" ? 1 : 0;
    return n;
  }
};

}  // namespace bc::test
