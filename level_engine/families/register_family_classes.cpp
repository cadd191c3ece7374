/*
 * Binds the class-name strings used by level packages to the C++ types that implement them, in the
 * registry passed in. StagedHotspot has no entry of its own, being abstract with readStages left
 * pure. Packages refer to the strings, so renaming a C++ class must leave its string unchanged.
 */
#include "level_engine/families/register_family_classes.h"

#include "level_engine/families/clue_marker.h"
#include "level_engine/families/clue_paper_view.h"
#include "level_engine/families/dial_lock.h"
#include "level_engine/families/item_pickup.h"
#include "level_engine/families/item_use_hotspot.h"
#include "level_engine/families/multi_stage_hotspot.h"
#include "level_engine/families/openable_holder.h"
#include "level_engine/families/reward_holder.h"
#include "level_engine/families/state_view.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerFamilyClasses(ClassRegistry& classes) {
  classes.add<ItemUseHotspot>("ItemUseHotspot");
  classes.add<MultiStageHotspot>("MultiStageHotspot");
  classes.add<DialLock>("DialLock");
  classes.add<ItemPickup>("ItemPickup");
  classes.add<RewardHolder>("RewardHolder");
  classes.add<OpenableHolder>("OpenableHolder");
  classes.add<StateView>("StateView");
  classes.add<CluePaperView>("CluePaperView");
  classes.add<ClueMarker>("ClueMarker");
}

}  // namespace bc
