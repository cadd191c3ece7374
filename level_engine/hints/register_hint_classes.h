// The hint buttons level packages place in their scenes, registered by class name.
#pragma once

namespace bc {

class ClassRegistry;

void registerHintClasses(ClassRegistry& classes);

}  // namespace bc
