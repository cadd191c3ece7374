/*
 * Binds the name "LevelMapClip" to its C++ class in the registry given.
 */
#include "panels/level_map/register_level_map_classes.h"

#include "panels/level_map/level_map_clip.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerLevelMapClasses(ClassRegistry& classes) { classes.add<LevelMapClip>("LevelMapClip"); }

}  // namespace bc
