// The clip classes of the level map, registered by name before the LEVELS panel package loads
// (its symbol "LevelMapClip" links to the class of that name).
#pragma once

namespace bc {

class ClassRegistry;

void registerLevelMapClasses(ClassRegistry& classes);

}  // namespace bc
