// A shipped level's package (Caskel_<N> of build/packages) on the stand-in shell with the common
// help views: a fresh record, ways to reach a scene on given flags, to select a held item by its
// frame, and to continue a saved game from the level's save record as the title's continue button
// does.
#pragma once

#include <string>
#include <vector>

#include "levels/register_level_scripts.h"
#include "tests/game/level_engine/hints/help_fixture.h"

namespace bc::test {

template <int N>
struct ShippedLevelStage : LevelHelpStage {
  ShippedLevelStage() {
    registerLevelScripts();
    const std::string name = "Caskel_" + std::to_string(N);
    loadLevel(std::filesystem::path(BC_BINARY_DIR) / "packages" / (name + ".json"), name);
    // The stand-in shell keeps one record; the level's own flags are level N's all the same.
    host.game1 = makeRecord();
    d().resets();
  }
  LevelData& d() { return LevelData::of(N); }
  void setFlags(const std::vector<const char*>& flags) {
    for (const char* f : flags) d().set(f, true);
  }
  MovieClip* clip(const std::string& path) {
    DisplayObject* o = childAtPath(engine(), path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? o->asMovieClip() : nullptr;
  }
  int frameOf(const std::string& path) {
    MovieClip* c = clip(path);
    return c != nullptr ? c->currentFrame() : 0;
  }
  bool shown(const std::string& path) {
    DisplayObject* o = childAtPath(engine(), path);
    return o != nullptr && o->visible();
  }
  // Enters `scene` anew (by way of another one), so its entry runs on the flags as set.
  void go(const std::string& scene) {
    engine().gotoAndStop(scene == "main1" ? "main2" : "main1");
    engine().gotoAndStop(scene);
    ASSERT_EQ(label(), scene);
  }
  void select(std::int32_t frame) { selectHeld(frame); }
  // A new game from an empty save, also after a game in this test saved its progress.
  void freshGame() {
    host.game1 = makeRecord();
    newGame();
  }
  // A saved game of these keys (Booleans true) resumed on `scene` through the continue button.
  void resume(const std::string& scene, const std::vector<const char*>& flags) {
    host.game1 = makeRecord();
    host.game1->set("saved", "saved");
    host.game1->set("labelname", scene);
    for (const char* f : flags) host.game1->set(f, true);
    attach();
    tap("loadbt");
  }
  // The level's save record as the shell would write it now, resumed by a fresh attach.
  void resumeFromSave() {
    host.game1 = Value(saveRecord()).deepCopy().asRecord();
    attach();
    tap("loadbt");
  }
};

}  // namespace bc::test
