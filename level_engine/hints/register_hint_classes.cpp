/*
 * Ties the names "HintButton" and "HintContainer" to their C++ types, so that packages can ask for
 * them by name.
 */
#include "level_engine/hints/register_hint_classes.h"

#include "level_engine/hints/hint_button.h"
#include "level_engine/hints/hint_container.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerHintClasses(ClassRegistry& classes) {
  classes.add<HintButton>("HintButton");
  classes.add<HintContainer>("HintContainer");
}

}  // namespace bc
