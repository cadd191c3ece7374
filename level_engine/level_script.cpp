/*
 * Keeps one script factory per level number in a shared table; adding a level again replaces its
 * factory, and `make` runs the factory on each call.
 */
#include "level_engine/level_script.h"

#include <map>
#include <utility>

namespace bc {

namespace {
// The table is built on first use, so a level may register even during static initialisation.
std::map<std::int32_t, LevelScriptFactory>& factories() {
  static std::map<std::int32_t, LevelScriptFactory> table;
  return table;
}
}  // namespace

void LevelScripts::add(std::int32_t level, LevelScriptFactory factory) {
  factories()[level] = std::move(factory);
}

std::unique_ptr<LevelScript> LevelScripts::make(std::int32_t level) {
  const auto it = factories().find(level);
  if (it == factories().end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace bc
