// The puzzle families level packages place in their puzzle close-ups, registered by class name.
#pragma once

namespace bc {

class ClassRegistry;

void registerPuzzleClasses(ClassRegistry& classes);

}  // namespace bc
