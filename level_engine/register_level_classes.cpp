/*
 * Enters the level engine's classes in the given registry, two directly under their symbol names
 * and the families, puzzles and hints through the functions that register each group.
 */
#include "level_engine/register_level_classes.h"

#include "level_engine/families/register_family_classes.h"
#include "level_engine/game_mc.h"
#include "level_engine/hints/register_hint_classes.h"
#include "level_engine/level_root.h"
#include "level_engine/puzzles/register_puzzle_classes.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerLevelClasses(ClassRegistry& classes) {
  classes.add<LevelRoot>("LevelRoot");
  classes.add<GameMc>("GameMc");
  registerFamilyClasses(classes);
  registerPuzzleClasses(classes);
  registerHintClasses(classes);
}

}  // namespace bc
