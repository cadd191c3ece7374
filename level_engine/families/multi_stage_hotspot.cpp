/*
 * Collects the stages in list order and ends on the row's end frame, or the clip's last one.
 */
#include "level_engine/families/multi_stage_hotspot.h"

namespace bc {

void MultiStageHotspot::readStages(RowReader& row, std::vector<HotspotStage>& stages, HotspotEnd& end) {
  for (RowReader& stage : row.records("stages")) stages.push_back(readStage(stage, "frame", 0));
  end.frame = frameOf(row, "end", row.frame("end", totalFrames()));
}

}  // namespace bc
