#include "level_engine/puzzles/register_puzzle_classes.h"

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"

namespace bc {

void registerPuzzleClasses(ClassRegistry& classes) {
  classes.add<MovieClip>("WheelTilePuzzle");
  classes.add<MovieClip>("SlideTokenPuzzle");
}

}  // namespace bc
