/*
 * Brings a level up in two steps. The script on frame 1 finds the engine clip, stops it and fills
 * in a blank record and the number from its symbol name; the attach then replaces both with the
 * shell's own and sends the engine to "empty". The attach refuses to start while `gameMc` is null,
 * so the frame script has to come first.
 */
#include "level_engine/level_root.h"

#include <cctype>
#include <string>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"

namespace bc {

namespace {

// The package's own level number, from the engine's symbol name "GameMc_<n>" (0 if none).
std::int32_t numberOfEngineSymbol(const std::string& symbol) {
  const std::size_t underscore = symbol.rfind('_');
  if (underscore == std::string::npos || underscore + 1 >= symbol.size()) return 0;
  std::int32_t n = 0;
  for (std::size_t i = underscore + 1; i < symbol.size(); ++i) {
    // Tested before the multiplication, so `n` never passes 1000009 and cannot overflow.
    // "GameMc_12" goes 0, 1, 12; "GameMc_1a" gives 0.
    if (!std::isdigit(static_cast<unsigned char>(symbol[i])) || n > 100000) return 0;
    n = n * 10 + (symbol[i] - '0');
  }
  return n;
}

}  // namespace

void LevelRoot::onSymbolApplied() {
  addFrameScript(1, [this] {
    gameMc = child<GameMc>("gameMc");
    if (gameMc == nullptr) {
      log::error("level root: no engine clip 'gameMc' of an engine class on the root");
      return;
    }
    gameMc->stop();
    parentContainer = nullptr;
    bbj = makeRecord();
    WalkThrough_url_no = numberOfEngineSymbol(gameMc->symbolName());
  });
}

void LevelRoot::getAccess(LevelHost* shell, RecordPtr stateObject, std::int32_t levelNo) {
  if (gameMc == nullptr) {
    log::error("level root: attached without an engine clip; nothing to start");
    return;
  }
  gameMc->objCommon = objCommon;
  parentContainer = shell;
  obj = std::move(stateObject);
  WalkThrough_url_no = levelNo;
  bbj = shell != nullptr ? shell->gameRecord(levelNo) : makeRecord();
  // The jump comes last, so whatever runs on "empty" finds the host, number and record already
  // set.
  gameMc->gotoAndStop("empty");
}

}  // namespace bc
