// A scene object worked in several steps in a fixed order: each stage takes one item or a plain
// tap, and each finished stage plays on to the next one. On the end frame it shows the finished
// object, hides the scene's hint button and offers its reward.
//
// Row ("members" table, keyed by the symbol name):
//   "stages": [                          in frame order
//     {"frame": "s1", "item": 6, "flag": "i_hit6", "target": "hit1", "lockFrom": 2,
//      "dropListener": true, "hand": false, "marks": "i_hit31", "pointers": [...],
//      "consume": "item" | "unit" | "none", "playFrom": 2},   what the use takes, where it plays from
//     {"frame": "s2", "tap": true, "flag": "puzzlesolved3", "target": "hit2", "animate": false},
//     {"frame": "a1", "until": "hint_view", "pointers": [...]}   a waiting stage
//   ],
//   "end": "s4"                          the end frame (the clip's last frame)
//   "hint", "hintOn", "reward", "then", "tutorial", "endPointers" as for item-use hotspots.
// A stage's animation runs from its resting frame to the next one; with "lockFrom" input is off
// from that frame until the next resting frame.
#pragma once

#include "level_engine/families/staged_hotspot.h"

namespace bc {

class MultiStageHotspot : public StagedHotspot {
 protected:
  void readStages(RowReader& row, std::vector<HotspotStage>& stages, HotspotEnd& end) override;
};

}  // namespace bc
