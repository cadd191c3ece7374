/*
 * Answers progress questions from the shell's state and copies single keys into the in-memory
 * player-state record. Nothing here calls `SaveData`, so a caller that wants a change in the file
 * must do that afterwards.
 */
#include "panels/level_map/map_progress.h"

#include <algorithm>
#include <string>

#include "panels/level_map/level_map_tables.h"
#include "progress/save_keys.h"
#include "runtime/log.h"

namespace bc::level_map {

bool isFinished(const ShellState& state, int level) {
  if (!state.sharedobj) return false;
  const RecordPtr map = state.sharedobj->get("data").asRecord();
  if (!map) return false;
  const Value done = map->get("Game" + std::to_string(level));
  // Only a stored boolean true counts: a number 1 under "Game12" reads as unfinished.
  return done.isBool() && done.asBool();
}

bool isOpen(const ShellState& state, int level) {
  // The flags are indexed by the level number itself, so this range check must come before the
  // access.
  if (level < 1 || level > kLevelCount) return false;
  return state.isWaitingTimeRemove_level[static_cast<std::size_t>(level)];
}

bool firstMapFinished(const ShellState& state) {
  return std::all_of(kSections.begin(), kSections.end(),
                     [&](const Section& s) { return isFinished(state, s.last); });
}

void noteSaved(ShellState& state, std::string_view key) {
  if (Status s = writeKey(state, SaveRecord::PlayerState, key); !s) log::error("level map: " + s.error());
}

void noteForeign(ShellState& state, std::string_view key, bool value) {
  if (!state.sharedobj3) state.sharedobj3 = makeRecord();
  state.sharedobj3->set(key, Value(value));
}

}  // namespace bc::level_map
