// Every C++ class the game's packages may link to by name: the panels and popups, the common
// in-level views, the level map and the level engine. Registered once, before the first package loads.
#pragma once

namespace bc {

class ClassRegistry;

void registerGameClasses(ClassRegistry& classes);

}  // namespace bc
