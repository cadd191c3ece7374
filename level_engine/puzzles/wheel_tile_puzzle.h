// The tile-exchange puzzle family: picture tiles, one button per group of tiles, a press moves the
// group's pictures one place along the group with a short flight of the tiles. One class for
// every member; a member's tiles, groups, start, target and looks are its row of the level's
// "puzzles" table (wheel_tile_table.h), found by the puzzle's symbol name.
//
// Parts it expects (inside the holder clip the row names, or on the puzzle itself): tiles a<i>,
// buttons n<k> (frame 1 plain, frame 2 pressed), marks f<k> for a "meet" movement, lamps v<i>
// (frame 1 off, frame 2 lit) for a member with lamps, and reset_btn.
//
// Every showing starts from the start pictures: nothing of the tiles is saved, only the solved
// flag. A puzzle whose flag is already set (solved, or skipped) shows its target pictures and
// takes no presses. During a move the parts take no taps, so a second press or a reset cannot
// start until the tiles are home.
#pragma once

#include <optional>
#include <vector>

#include "level_engine/puzzles/wheel_tile_table.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;

class WheelTilePuzzle : public MovieClip {
 public:
  // The picture each tile shows, tile 1 first; empty before the set-up.
  std::vector<int> pictures() const;
  // A move is under way (its flights have not all ended).
  bool moving() const { return !group_.empty(); }
  // The set-up found a consistent table row and the parts it names.
  bool configured() const { return table_.has_value(); }
  // The member's settings; none when its row was refused (the puzzle then does nothing).
  const std::optional<WheelTileTable>& table() const { return table_; }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  void puzz84init();
  void rotatefun(int button);
  void tweenEndFun3();
  void tweenEndFun23();
  void checkfun1();
  void check1();
  void resetfun();
  void showSolved();
  void disarm();
  void setPartsInput(bool on);
  void clearGlow();

  DisplayContainer* parts() const;
  MovieClip* tile(int i) const;
  MovieClip* button(int k) const;
  MovieClip* lamp(int i) const;
  DisplayObject* mark(int k) const;
  // Whether the parts the member needs are all there.
  bool partsPresent() const;

  std::optional<WheelTileTable> table_;
  std::vector<Point> home_;   // index i - 1: where tile i rests
  std::vector<int> group_;    // the tiles of the move under way
  int lastPicture_ = 0;       // the picture of the group's last tile when the move began
  std::size_t flights_ = 0;   // flights of the move that have ended
};

}  // namespace bc
