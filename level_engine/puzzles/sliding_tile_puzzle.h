// The sliding tile puzzle: numbered tiles on a board of cells. The player selects a tile and
// presses a direction; the tile slides cell by cell, one cell per step, until a tile or the edge
// stops it. The puzzle is solved when every cell shows its target at the end of a slide.
//
// Row of the level's "puzzles" table (by the puzzle's symbol name):
//   "holder"      child clip holding the parts (frame 1 on every showing)
//   "cells"       number of cells i1..iN; a cell's frame is its content
//   "empty"       the frame of an empty cell
//   "start", "target"  the frame of every cell at the start and in the solved board
//   "stepMs"      the time of one step, also from the direction press to the first (300)
//   "glow"        the selection's glow ({"color", "alpha", "blur"}; puzzles' glows)
//   "solvedFlag", "delayMs", "result": what solving does (puzzle_outcome.h)
//
// Parts: cells i<c>, each with four probes n1..n4 reaching into its neighbour in each direction;
// direction buttons h1..h4 (button d slides along the probe n<d>); the reset button rest. Cells and
// buttons act on pointer-down. Which cell lies in a direction is the art's: the first empty cell,
// in the order i1..iN, that the tile's probe overlaps.
//
// A direction press while a slide is pending or running is ignored, and the steps are timers of
// the puzzle: leaving the close-up or the level drops them. The direction buttons take presses
// only after the first press on a cell. Every showing starts from the start board; only the
// solved flag is saved. A puzzle whose flag is set (solved or skipped) shows the target and takes
// no presses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/look.h"
#include "runtime/display/movie_clip.h"

namespace bc {

struct SlidingTileTable {
  std::string holder;
  int cells = 0;
  int empty = 0;
  std::vector<int> start, target;  // index c - 1 for cell i<c>
  double stepMs = 300;
  std::optional<GlowFilter> glow;
  PuzzleOutcome outcome;

  static Result<SlidingTileTable> read(const Value& row);
};

class SlidingTilePuzzle : public MovieClip {
 public:
  static constexpr int kDirections = 4;

  bool configured() const { return table_.has_value(); }
  const std::optional<SlidingTileTable>& table() const { return table_; }
  // The frame of every cell, i1 first.
  std::vector<int> board() const;
  // The cells the probe of direction d (1..4) of cell c overlaps, in order; read from the art.
  const std::vector<int>& ahead(int c, int d) const;
  // The selected cell (0: none) and whether a slide is pending or under way.
  int selected() const { return selected_; }
  bool sliding() const { return sliding_; }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  void setup();
  void pressCell(int c);
  void pressDirection(int d);
  void slideStep();
  void check();
  void armDirections();
  void clearGlows();
  void setPartsInput(bool on);
  void later(void (SlidingTilePuzzle::*step)());
  Status build();
  DisplayContainer* parts() const;
  MovieClip* cell(int c) const;
  DisplayObject* part(const std::string& name) const;

  std::optional<SlidingTileTable> table_;
  std::vector<std::vector<std::vector<int>>> ahead_;  // [c][d]
  int selected_ = 0;    // p1mc
  int direction_ = 0;   // p1str1
  bool sliding_ = false;
  bool armed_ = false;
  std::string scene_;   // the scene the puzzle was shown on
};

}  // namespace bc
