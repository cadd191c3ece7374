// The pair match puzzle: two grids of face-down tiles, a grey one and a green one of four pairs
// each. The player opens tiles two at a time; a pair of the same number stays open, anything else
// turns back. Opening all four green pairs solves the puzzle. The grey grid sets the price of a
// wrong green pair: until every grey pair is found, a wrong green pair closes both grids (grey pairs
// found before included); once the grey grid is complete, only the green tiles close.
//
// Parts it expects: `grey` holding tiles a1..a4 and b1..b4 (a<k> pairs with b<k>), `green` holding
// s1..s4 and n1..n4 (s<k> pairs with n<k>), the restart button `rest1`. A tile shows frame 1 closed
// and frame 2 open; the puzzle shows frame 1 while played and frame 2 once solved. Its row of the
// level's "puzzles" table gives only what solving does (puzzle_outcome.h).
//
// Every showing starts afresh: nothing of the tiles is saved, only the solved flag. A pair's
// second tap (and a tap that mixes the grids) settles 300 ms later; until it has settled no tile
// takes a tap, so no new attempt can begin on a tile that the settling step then turns. The
// steps are timers of the puzzle: leaving the close-up drops them.
#pragma once

#include <optional>
#include <string>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;

class PairMatchPuzzle : public MovieClip {
 public:
  static constexpr int kPairs = 4;
  static constexpr double kSettleMs = 300;

  // The set-up found its table row and every part.
  bool configured() const { return outcome_.has_value(); }
  // A 300 ms step is still to come (tile taps are refused meanwhile).
  bool settling() const { return pending_ > 0; }
  bool greyComplete() const { return grey_.complete; }

 protected:
  void onSymbolApplied() override;

 private:
  // One grid's attempt under way: its taps (0, 1 or 2), the first and the last tile tapped, and
  // the pair numbers of the tapped tiles one after the other.
  struct Grid {
    std::string holder;       // "grey" or "green"
    char first = 'a';         // tile names: <first><k> pairs with <second><k>
    char second = 'b';
    int taps = 0;
    std::string firstTile;
    std::string lastTile;
    std::string text;
    bool complete = false;    // grey only: every grey pair found
    void clearAttempt() {
      taps = 0;
      firstTile.clear();
      lastTile.clear();
      text.clear();
    }
  };

  static Grid makeGrid(const char* holder, char first, char second) {
    Grid g;
    g.holder = holder;
    g.first = first;
    g.second = second;
    return g;
  }
  void setUp();
  void greyStart();
  void greenStart();
  void restart();
  void tapped(Grid& grid, const std::string& tile);
  void greyPair(bool found, const std::string& a, const std::string& b);
  void greenPair(bool found, const std::string& a, const std::string& b);
  void fullReset();
  void solved();
  // Runs `step` 300 ms from now, while the puzzle is still shown in its level.
  template <class F>
  void later(F step);

  MovieClip* tile(const Grid& grid, const std::string& name) const;
  template <class F>
  void eachTile(const Grid& grid, F f) const;
  bool allOpen(const Grid& grid) const;
  void listen(Grid& grid, bool on);

  std::optional<PuzzleOutcome> outcome_;
  Grid grey_ = makeGrid("grey", 'a', 'b');
  Grid green_ = makeGrid("green", 's', 'n');
  int pending_ = 0;
  bool done_ = false;
};

}  // namespace bc
