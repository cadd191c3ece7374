// A scene object that accepts exactly one inventory item: the player selects the item and taps
// the object, which records its step, lets the engine consume the item and plays on to its last
// frame, where it shows the finished object, hides the scene's hint button, offers its reward and
// runs its follow-up (a move to another scene, or the end of the level).
//
// Row ("members" table, keyed by the symbol name):
//   "item": 5, "flag": "i_hit5"         the item it needs and its step flag (both required)
//   "target": "hit"                     the child that takes the tap ("" or absent: the clip)
//   "rest": 1                           the resting frame (number or label; 1)
//   "lockFrom": 2                       the played frame that turns input off (absent: none);
//                                       the last frame turns it on again
//   "keepListener": true                the tap listener stays after acceptance (true)
//   "consume": "item" | "unit" | "none" the use takes the selected item, one unit of its stack,
//                                       or nothing ("item")
//   "playFrom": 2                       the frame the acceptance plays from (the resting frame)
//   "hint": "mcHint_03", "hintOn": "end" | "start"
//   "reward": {"child": "obj6", "item": 6, "flag": "obj_taken6"}
//   "then": {"goto": "main1", "when": ["i_hit2"]} | {"exit": true}
//   "waits": [{"frame": "k1", "until": "hint_view1", "pointers": [...]}, ...]
//                                       waiting stages before the resting frame
//   "tutorial": "skip1", "marks": "i_hit33", "pointers": [...], "endPointers": [...]
#pragma once

#include "level_engine/families/staged_hotspot.h"

namespace bc {

class ItemUseHotspot : public StagedHotspot {
 protected:
  void readStages(RowReader& row, std::vector<HotspotStage>& stages, HotspotEnd& end) override;
};

}  // namespace bc
