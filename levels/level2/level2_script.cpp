/*
 * Works out, on each scene entry, whether the instances named by that scene's rows are visible,
 * from the level's flags.
 */
#include "levels/level2/level2_script.h"

#include "level_engine/game_mc.h"
#include "levels/level2/level2_tables.h"

namespace bc {

void Level2Script::sceneEntered(GameMc& engine, const std::string& label) {
  for (const level2::ShownRule& rule : level2::kShownRules) {
    if (label != rule.scene) continue;
    DisplayObject* o = engine.childByName(rule.instance);
    if (o == nullptr) continue;
    bool all = true;
    for (const char* f : rule.when) {
      const bool wanted = f[0] != '!';
      // For "!obj_taken4" the flag read is "obj_taken4" and the wanted value is false.
      if (engine.data().flag(wanted ? f : f + 1) != wanted) all = false;
    }
    o->setVisible(all != rule.hiddenWhile);
  }
}

}  // namespace bc
