#include "levels/register_level_scripts.h"

#include "level_engine/level_script.h"
#include "levels/level2/level2_script.h"

namespace bc {

void registerLevelScripts() {
  // Each shipped level with code of its own adds its script here.
  LevelScripts::add(2, [] { return std::make_unique<Level2Script>(); });
}

}  // namespace bc
