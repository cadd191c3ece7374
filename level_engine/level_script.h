// What a level adds to the common engine in code: the scene scripts and handlers that differ from
// one level to another (a tutorial, a level's own pickups and lock buttons). Everything that the
// families and tables can say stays data; a level's script holds only the rest.
//
// The engine makes the script of its level once it is configured and calls it at fixed moments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bc {

class GameMc;

class LevelScript {
 public:
  virtual ~LevelScript() = default;

  // A scene frame of the level was entered; runs after the engine's own entry step, so the
  // scene's placed objects exist and the scene is recorded.
  virtual void sceneEntered(GameMc& engine, const std::string& label) {
    (void)engine;
    (void)label;
  }
  // A hint button showed hint `id` (after the engine recorded and showed it).
  virtual void hintShown(GameMc& engine, std::int32_t id) {
    (void)engine;
    (void)id;
  }
  // The player selected the item on inventory frame `frame` (after the engine's own selection).
  virtual void itemSelected(GameMc& engine, std::int32_t frame) {
    (void)engine;
    (void)frame;
  }
};

using LevelScriptFactory = std::function<std::unique_ptr<LevelScript>()>;

// The scripts by level number. Levels register theirs before a level package loads; a level
// without one runs on the common engine alone.
class LevelScripts {
 public:
  static void add(std::int32_t level, LevelScriptFactory factory);
  // A new script for `level`, or null when it has none.
  static std::unique_ptr<LevelScript> make(std::int32_t level);
};

}  // namespace bc
