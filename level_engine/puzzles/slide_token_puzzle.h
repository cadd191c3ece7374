// Level 1's slide token puzzle: tokens on a board of cells, buttons that push every token of a
// row or column one cell towards one end. Its lines, start, target and what solving does are its
// row of the level's "puzzles" table ("lines", "start", "target", "solvedFlag", "delayMs",
// "result").
//
// Parts it expects: cells q<c> (frame 1 a token, frame 2 empty), each with four connectors, n1 on
// its left, n3 on its right, n4 above and n2 below; buttons n<k>, one per line, acting on
// pointer-down; reset_btn. Which cell lies ahead of a token is the art's: the cell whose opposite
// connector overlaps the token cell's connector on the side the line pushes towards (the side runs
// from a line's second cell to its first). Where no connectors meet (a place without a cell in
// between), a token stops.
//
// Every showing starts from the start tokens; only the solved flag is saved. A puzzle whose flag
// is already set shows its target and takes no presses.
#pragma once

#include <optional>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "level_engine/puzzles/slide_token_board.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class SlideTokenPuzzle : public MovieClip {
 public:
  // The cells holding a token now, in order of number.
  std::vector<int> tokenCells() const;
  // The set-up found a consistent table row and the parts it names.
  bool configured() const { return board_.has_value(); }
  // The board read from the art; none before the set-up or when the table or art was refused.
  const std::optional<SlideTokenBoard>& board() const { return board_; }
  SlideTokenBoard::Tokens startTokens() const { return start_; }
  SlideTokenBoard::Tokens targetTokens() const { return target_; }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  // "add": the start tokens and the buttons armed; "remove": the buttons disarmed.
  void z43listen(bool add);
  void z4movfun(int k);
  void z43checkans();
  void asas();
  void show(SlideTokenBoard::Tokens tokens);
  SlideTokenBoard::Tokens tokens() const;
  // Reads the table row and the art; a message when either does not make a board.
  Status build(const Value& row);

  MovieClip* cell(int c) const;
  DisplayObject* button(int k) const;

  std::optional<SlideTokenBoard> board_;
  PuzzleOutcome outcome_;
  SlideTokenBoard::Tokens start_ = 0, target_ = 0;
  int z4num = 0;  // the last button pressed
};

}  // namespace bc
