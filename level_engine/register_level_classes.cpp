#include "level_engine/register_level_classes.h"

#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerLevelClasses(ClassRegistry& classes) {
  classes.add<LevelRoot>("LevelRoot");
  classes.add<GameMc>("GameMc");
}

}  // namespace bc
