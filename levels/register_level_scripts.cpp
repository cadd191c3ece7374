#include "levels/register_level_scripts.h"

namespace bc {

void registerLevelScripts() {
  // Each shipped level with code of its own adds its script here.
}

}  // namespace bc
