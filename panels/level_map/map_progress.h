// What the level map reads of a player's progress, and the map's saved writes.
#pragma once

#include <string_view>

#include "progress/shell_state.h"

namespace bc::level_map {

// The completion flag of a level (`Game<n>` true in the completion map `sharedobj.data`).
bool isFinished(const ShellState& state, int level);
// The open flag of a level (`isWaitingTimeRemove_level_<n>`).
bool isOpen(const ShellState& state, int level);
// All ten section finals of the first map are finished.
bool firstMapFinished(const ShellState& state);

// Copies the field of `key` into the player-state record `sharedobj3` (an unknown key is logged).
void noteSaved(ShellState& state, std::string_view key);
// Sets a key of the player-state record that no field keeps ("TutorialVar2").
void noteForeign(ShellState& state, std::string_view key, bool value);

}  // namespace bc::level_map
