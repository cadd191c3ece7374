// Level 1's own code on the common engine: the first room's tutorial, the close-ups of its three
// first items, the four lock buttons, the skip-tutorial scene and the tutorial's moves of its two
// hotspots on a hint view and on an item selection. Everything the scene table can say (back
// buttons, "seen" flags, close-up buttons hidden once their item is taken) stays in the package's
// tables; this file holds what differs in behaviour.
#pragma once

#include <cstdint>
#include <string>

#include "level_engine/level_script.h"

namespace bc {

class Level1Script : public LevelScript {
 public:
  void sceneEntered(GameMc& engine, const std::string& label) override;
  void hintShown(GameMc& engine, std::int32_t id) override;
  void itemSelected(GameMc& engine, std::int32_t frame) override;
};

}  // namespace bc
