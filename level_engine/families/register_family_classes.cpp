#include "level_engine/families/register_family_classes.h"

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerFamilyClasses(ClassRegistry& classes) {
  classes.add<MovieClip>("ItemUseHotspot");
  classes.add<MovieClip>("MultiStageHotspot");
  classes.add<MovieClip>("DialLock");
  classes.add<MovieClip>("ItemPickup");
  classes.add<MovieClip>("RewardHolder");
  classes.add<MovieClip>("OpenableHolder");
  classes.add<MovieClip>("StateView");
}

}  // namespace bc
