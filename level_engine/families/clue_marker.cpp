/*
 * Entering frame 1 stops the clip and sets the flag.
 */
#include "level_engine/families/clue_marker.h"

namespace bc {

void ClueMarker::frameEntered(int frame) {
  if (frame != 1) return;
  stop();
  setFlag(flag_);
}

}  // namespace bc
