/*
 * Holds the steps the puzzles share: engineOf finds the engine above a piece, puzzleRow fetches
 * the piece's table row, read turns that row into an outcome, and solve carries it out when the
 * puzzle is won.
 */
#include "level_engine/puzzles/puzzle_outcome.h"

#include <memory>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

Result<PuzzleOutcome> PuzzleOutcome::read(const Value& row) {
  PuzzleOutcome o;
  o.solvedFlag = row.get("solvedFlag").toText();
  o.result = row.get("result").toText();
  const Value delay = row.get("delayMs");
  if (!delay.isUndefined() && !delay.isNumeric()) return fail("'delayMs' must be a number of milliseconds");
  o.delayMs = delay.isNumeric() ? delay.toNumber() : 0;
  // The type is tested besides the text, since toText alone would not tell a text from another
  // value turned into one.
  if (!row.get("solvedFlag").isText() || o.solvedFlag.empty()) return fail("'solvedFlag' names no flag");
  if (!row.get("result").isText() || o.result.empty()) return fail("'result' names no scene");
  // The negated form also refuses NaN.
  if (!(o.delayMs >= 0)) return fail("'delayMs' must not be negative");
  return o;
}

bool PuzzleOutcome::solved(const GameMc& engine) const { return engine.data().flag(solvedFlag); }

void PuzzleOutcome::solve(MovieClip& puzzle, GameMc& engine) const {
  LevelHost* host = engine.host();
  if (host != nullptr && engine.objCommon && engine.objCommon->isMobilePlatform) host->AchieveFun1();
  // The flag is kept at once: a player who leaves during the delay keeps the solution.
  engine.data().set(solvedFlag, true);
  engine.store(solvedFlag, true);
  // Here the engine moves within the call, so the puzzle may be off the timeline when solve
  // returns.
  if (delayMs <= 0 || host == nullptr) {
    engine.gotoAndStop(result);
    return;
  }
  const std::string scene = engine.currentLabel();
  std::weak_ptr<DisplayObject> weakEngine = engine.weak_from_this();
  host->loop().setTimeout(
      delayMs,
      [weakEngine, scene, label = result] {
        auto alive = std::dynamic_pointer_cast<GameMc>(weakEngine.lock());
        if (alive && alive->currentLabel() == scene) alive->gotoAndStop(label);
      },
      puzzle.owner());
}

// The search starts at the parent and stops at the nearest engine.
GameMc* engineOf(const DisplayObject& piece) {
  for (DisplayObject* at = piece.parent(); at != nullptr; at = at->parent()) {
    if (auto* engine = dynamic_cast<GameMc*>(at)) return engine;
  }
  return nullptr;
}

Result<Value> puzzleRow(const GameMc& engine, const DisplayObject& piece) {
  LevelHost* host = engine.host();
  if (host == nullptr) return fail("puzzle '" + piece.symbolName() + "': no shell holds the level's tables");
  const Value row = host->levelTables().get("puzzles").get(piece.symbolName());
  if (!row.isRecord()) return fail("puzzle '" + piece.symbolName() + "': no row in the 'puzzles' table");
  return row;
}

}  // namespace bc
