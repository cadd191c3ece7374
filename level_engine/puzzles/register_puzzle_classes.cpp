/*
 * Ties each puzzle class to the name under which the registry finds it.
 */
#include "level_engine/puzzles/register_puzzle_classes.h"

#include "level_engine/puzzles/pair_match_puzzle.h"
#include "level_engine/puzzles/paired_dial_puzzle.h"
#include "level_engine/puzzles/slide_token_puzzle.h"
#include "level_engine/puzzles/sliding_tile_puzzle.h"
#include "level_engine/puzzles/turntable_slide_puzzle.h"
#include "level_engine/puzzles/wheel_pair_puzzle.h"
#include "level_engine/puzzles/wheel_tile_puzzle.h"
#include "runtime/package/class_registry.h"

namespace bc {

// The name is a separate string: renaming a class leaves its registered name as it was until the
// string is changed too. A new puzzle needs its include above and its own entry here.
void registerPuzzleClasses(ClassRegistry& classes) {
  classes.add<WheelTilePuzzle>("WheelTilePuzzle");
  classes.add<SlideTokenPuzzle>("SlideTokenPuzzle");
  classes.add<WheelPairPuzzle>("WheelPairPuzzle");
  classes.add<SlidingTilePuzzle>("SlidingTilePuzzle");
  classes.add<TurntableSlidePuzzle>("TurntableSlidePuzzle");
  classes.add<PairMatchPuzzle>("PairMatchPuzzle");
  classes.add<PairedDialPuzzle>("PairedDialPuzzle");
}

}  // namespace bc
