// Level 2's own code on the common engine. Its pickups, hotspots, the code lock, the chess board,
// the openable box and clue paper and the rooms' copies are rows of the package's members table;
// its two puzzles are rows of its puzzles table. What stays here: the buttons and hint buttons a
// scene shows by more than one flag (level2_tables.h).
#pragma once

#include <string>

#include "level_engine/level_script.h"

namespace bc {

class Level2Script : public LevelScript {
 public:
  void sceneEntered(GameMc& engine, const std::string& label) override;
};

}  // namespace bc
