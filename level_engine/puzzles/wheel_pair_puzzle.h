// The wheel pair puzzle: two wheels turned by buttons, and a check button that lights a pair of
// lamps when both wheels stand on one of the row's target pairs; the puzzle is solved once every
// pair is lit. It stays inert (no presses, no reset) until the row's clue flag is set.
//
// Row of the level's "puzzles" table (by the puzzle's symbol name):
//   "holder"      child clip holding the parts (frame 1 on every showing)
//   "wheels"      the two wheel clips whose frames the check reads, ["b1", "b2"]
//   "turns"       per button n1..nK, the clips it steps: {"b1": -1, "r1": -1, "b2": 1}; +1 steps
//                 a clip on (after its last frame back to 1), -1 back (from frame 1 to its last)
//   "pairs"       the target pairs in the order the check tests them, [[1, 1], [4, 4], [2, 2]];
//                 pair k lights the lamps m<k> and t<k> (frame 1 off, 2 lit)
//   "clue"        the flag that makes the puzzle live
//   "checkUpMs"   how long the check button shows its pressed frame 2 after a lit pair (100)
//   "solvedFlag", "delayMs", "result": what solving does (puzzle_outcome.h)
//
// Parts: the clips the turns name, the lamps, the buttons n<k>, the check button ck and
// reset_btn, all inside the holder. The buttons act on pointer-down. Every showing starts with
// every clip on frame 1 and every lamp off; only the solved flag is saved. A puzzle whose flag is
// already set (solved or skipped) shows every lamp lit and takes no presses.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/movie_clip.h"

namespace bc {

struct WheelPairTable {
  std::string holder;
  std::vector<std::string> wheels;                 // the two clips the check reads
  std::vector<std::map<std::string, int>> turns;   // index k - 1 for button n<k>
  std::vector<std::pair<int, int>> pairs;          // index k - 1 for the lamps m<k>, t<k>
  std::string clue;
  double checkUpMs = 100;
  PuzzleOutcome outcome;

  static Result<WheelPairTable> read(const Value& row);
  // Every clip the turns step, each once, in name order.
  std::vector<std::string> turned() const;
};

class WheelPairPuzzle : public MovieClip {
 public:
  bool configured() const { return table_.has_value(); }
  const std::optional<WheelPairTable>& table() const { return table_; }
  // The frame of a part inside the holder; 0 when absent.
  int frameOf(const std::string& part) const;
  // The number of the last turn button pressed (0 since the last showing).
  int nval() const { return nval_; }
  // Whether the puzzle takes presses (its clue is set and it is not solved).
  bool live() const { return live_; }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  void setup();
  void turn(int button);
  void check();
  void lightAll();
  MovieClip* clip(const std::string& name) const;
  DisplayContainer* parts() const;
  Status partsPresent() const;

  std::optional<WheelPairTable> table_;
  int nval_ = 0;
  bool live_ = false;
};

}  // namespace bc
