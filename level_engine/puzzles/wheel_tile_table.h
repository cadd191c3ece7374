// The settings of one member of the tile-exchange puzzle family, read from its row of the level's
// "puzzles" table. Every member moves pictures along groups of tiles the same way; what differs is
// data:
//
//   "holder"        child clip that holds the parts ("" or absent: the puzzle clip itself)
//   "tiles"         number of tiles a1..aN; tile i shows picture p as its frame p
//   "groups"        per button n1..nK, the tiles it moves, in order: the pictures pass from each
//                   tile to the next and from the last to the first (two tiles: an exchange)
//   "start"         picture of each tile on every showing and after a reset
//   "target"        picture of each tile that solves the puzzle
//   "movement"      "meet": the group's tiles fly to the button's mark f<k>; "cycle": each tile
//                   flies to the next tile's place, the last to the first's
//   "seconds"       length of the flights; "ease": "default" or "strongInOut"
//   "glow"          glow of the moving tiles ({"color", "alpha", "blur", "inner", "kept"}; "kept":
//                   it stays until the next press instead of going at the end of the move); absent:
//                   no glow
//   "lamps"         lamps v1..vN: lamp i lit while tile i shows its target picture
//   "unlocksLevel"  the level's input is switched on after every move
//   "disarmOnSolve" the buttons stop taking presses once the puzzle is solved
//   "startsAfresh"  a puzzle solved before (or skipped) shows its start pictures again and can be
//                   solved again; absent or false: it shows its target and takes no presses
//   "solvedFlag", "delayMs", "result": what solving does (puzzle_outcome.h)
#pragma once

#include <optional>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/look.h"
#include "runtime/result.h"
#include "runtime/tween/easing.h"
#include "runtime/value.h"

namespace bc {

struct WheelTileTable {
  enum class Movement { Meet, Cycle };

  std::string holder;                   // "" : the parts are the puzzle's own children
  int tiles = 0;
  std::vector<std::vector<int>> groups;  // index k - 1 for button k; tile numbers from 1
  std::vector<int> start;                // index i - 1 for tile i
  std::vector<int> target;
  Movement movement = Movement::Meet;
  double seconds = 0.5;
  Ease ease = Ease::Default;
  std::optional<GlowFilter> glow;        // none: the tiles move without a glow
  bool glowKept = false;
  bool lamps = false;
  bool unlocksLevel = false;
  bool disarmOnSolve = false;
  bool startsAfresh = false;
  PuzzleOutcome outcome;

  // A row that is not a consistent member is refused with a message naming what is wrong.
  static Result<WheelTileTable> read(const Value& row);
};

// "#RRGGBB" as 0xRRGGBB; none for anything else.
std::optional<std::uint32_t> parseColour(const Value& v);

// A glow of a puzzle row: {"color": "#RRGGBB", "alpha", "blur", "inner"}; none when absent.
Result<std::optional<GlowFilter>> readGlow(const Value& glow);

}  // namespace bc
