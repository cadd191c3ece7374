/*
 * Builds the stage list from the optional waits, in row order, followed by one item stage read
 * from the row's own fields.
 */
#include "level_engine/families/item_use_hotspot.h"

namespace bc {

void ItemUseHotspot::readStages(RowReader& row, std::vector<HotspotStage>& stages, HotspotEnd& end) {
  for (RowReader& wait : row.records("waits")) {
    HotspotStage s = readStage(wait, "frame", 0);
    if (s.kind != HotspotStage::Kind::Wait) wait.refuse("until", "is missing");
    stages.push_back(std::move(s));
  }
  HotspotStage rest = readStage(row, "rest", 1);
  if (rest.kind != HotspotStage::Kind::Item) row.refuse("item", "is missing");
  // The row says what to keep and the stage what to drop, hence the negation.
  rest.dropListener = !row.boolean("keepListener", true);
  stages.push_back(std::move(rest));
  end.frame = totalFrames();
}

}  // namespace bc
