// What every puzzle of a level does once it is solved, and the few look-ups a puzzle makes of the
// engine it sits in.
//
// A solved puzzle reports itself to the shell (hosted runs only), sets its solved flag and saves
// it, then shows its result close-up, at once or after a delay. The delayed move is a timer of the
// puzzle itself: when the player leaves the puzzle's scene (the timeline takes the puzzle away) or
// the level (the engine goes), it never fires, and it moves only while the engine still shows the
// scene the puzzle was solved on.
#pragma once

#include <string>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class DisplayObject;
class GameMc;
class MovieClip;

struct PuzzleOutcome {
  std::string solvedFlag;  // the level's flag set and saved on solving ("puzzlesolved62")
  double delayMs = 0;      // 0: the result close-up is shown at once
  std::string result;      // the label shown after solving ("zoom24")

  // Reads "solvedFlag", "delayMs" and "result" of a puzzle's table row.
  static Result<PuzzleOutcome> read(const Value& row);

  bool solved(const GameMc& engine) const;
  // Report, flag, save, then the move to `result` (owned by `puzzle`).
  void solve(MovieClip& puzzle, GameMc& engine) const;
};

// The engine clip a placed piece lies in, or null.
GameMc* engineOf(const DisplayObject& piece);

// The row of the level's "puzzles" table kept under the piece's symbol name; a refusal names the
// symbol when there is no engine, no table or no row.
Result<Value> puzzleRow(const GameMc& engine, const DisplayObject& piece);

}  // namespace bc
