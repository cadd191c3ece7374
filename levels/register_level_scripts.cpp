#include "levels/register_level_scripts.h"

#include <memory>

#include "level_engine/level_script.h"
#include "levels/level1/level1_script.h"
#include "levels/level2/level2_script.h"

namespace bc {

void registerLevelScripts() {
  // Each shipped level with code of its own adds its script here.
  LevelScripts::add(1, [] { return std::make_unique<Level1Script>(); });
  LevelScripts::add(2, [] { return std::make_unique<Level2Script>(); });
}

}  // namespace bc
