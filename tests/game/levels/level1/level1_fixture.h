// Level 1 on the stand-in shell with its own script: a fresh record (the tutorial on), and ways to
// reach a scene with a given progress as a player would find it.
#pragma once

#include <initializer_list>
#include <string>

#include "level_engine/families/dial_lock.h"
#include "levels/register_level_scripts.h"
#include "tests/game/level_engine/level_fixture.h"

namespace bc::test {

struct Level1Stage : LevelStage {
  Level1Stage() {
    registerLevelScripts();
    host.game1 = makeRecord();
    // `skip1` outlives a new game by design; every test starts before the tutorial.
    LevelData::of(1).set("skip1", false);
    LevelData::of(1).resets();
  }

  LevelData& data() { return LevelData::of(1); }
  void setFlags(std::initializer_list<const char*> flags) {
    for (const char* f : flags) data().set(f, true);
  }
  // Enters `label` anew (by way of another scene), so its entry script runs on the flags as set.
  void enter(const std::string& label) {
    engine().gotoAndStop(label == "main3" ? "main4" : "main3");
    engine().gotoAndStop(label);
    ASSERT_EQ(this->label(), label);
  }
  bool shown(const std::string& name) {
    DisplayObject* o = engine().childByName(name);
    return o != nullptr && o->visible();
  }
  MovieClip* clip(const std::string& name) { return dynamic_cast<MovieClip*>(engine().childByName(name)); }
  // Selects the item in cell k as a tap on the cell does.
  void select(std::int32_t k) { tapObject(*inv().cell(k)); }
};

}  // namespace bc::test
