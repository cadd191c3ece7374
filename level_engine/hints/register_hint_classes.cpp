#include "level_engine/hints/register_hint_classes.h"

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerHintClasses(ClassRegistry& classes) {
  classes.add<MovieClip>("HintButton");
}

}  // namespace bc
