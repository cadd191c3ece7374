// The content families level packages place in their scenes, registered by class name.
#pragma once

namespace bc {

class ClassRegistry;

void registerFamilyClasses(ClassRegistry& classes);

}  // namespace bc
