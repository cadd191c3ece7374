// The panel classes that the common UI package's symbols link to, registered by name before the
// packages load.
#pragma once

namespace bc {

class ClassRegistry;

void registerPanelClasses(ClassRegistry& classes);

}  // namespace bc
