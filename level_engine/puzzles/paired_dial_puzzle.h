// The paired dial puzzle: dials in rows, the dials of one column always turned together, one
// position on or back per press. Each row must show its first code and then its second; a display
// per row shows how far it has come, and the puzzle is solved once every row has shown its second
// code after its first.
//
// Row of the level's "puzzles" table (by the puzzle's symbol name):
//   "holder"     child clip holding the dials, the buttons and the displays (kept on frame 1)
//   "rows"       per row of dials, top first: {"first": [4, 5, 1], "second": [2, 3, 5],
//                "display": "dp2"}; the codes are dial positions, left to right, one per column
//   "seconds"    length of a column's turn (0.4); the dials fade back over the same time after it
//   "solvedFlag", "delayMs", "result": what solving does (puzzle_outcome.h)
//
// Parts: dials n1..n<rows * columns> (row after row), each with one frame per position; forward
// buttons l1..l<columns> and back buttons l<columns + 1>..l<2 * columns>; the displays (frame 1
// nothing, 2 first code found, 3 second code found), all inside the holder; the reset button rs on
// the puzzle itself, so a reset is taken also during a turn.
//
// A forward button is hidden while its column stands on the last position, a back button while it
// stands on the first. A row that shows its first code again falls back to "first code found".
// Every showing starts afresh, all dials on position 1 and no progress, whether or not the puzzle
// was solved (or skipped) before; only the solved flag is saved. During a turn the holder takes no
// taps. Once solved the buttons take no presses; the puzzle shows its frame 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/movie_clip.h"

namespace bc {

struct PairedDialTable {
  struct DialRow {
    std::vector<int> first;
    std::vector<int> second;
    std::string display;
  };
  std::string holder;
  std::vector<DialRow> rows;
  double seconds = 0.4;
  PuzzleOutcome outcome;

  std::size_t columns() const { return rows.empty() ? 0 : rows.front().first.size(); }
  static Result<PairedDialTable> read(const Value& row);
};

class PairedDialPuzzle : public MovieClip {
 public:
  // The position of every column (dials of row 1), column 1 first; empty before the set-up.
  std::vector<int> positions() const;
  // Per row: 0 nothing, 1 first code found, 2 second code found.
  const std::vector<int>& progress() const { return progress_; }
  bool turning() const { return turning_; }
  bool configured() const { return table_.has_value(); }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  void setup();
  void move(int button);
  void turnEnded();
  void showButtons();
  void checkCodes();

  DisplayContainer* parts() const;
  MovieClip* part(const std::string& name) const;
  MovieClip* dial(std::size_t row, std::size_t column) const;
  Status partsPresent() const;
  std::vector<int> rowShows(std::size_t row) const;

  std::optional<PairedDialTable> table_;
  std::vector<int> progress_;
  int nval_ = 0;  // the last button pressed
  bool turning_ = false;
  bool live_ = false;
};

}  // namespace bc
