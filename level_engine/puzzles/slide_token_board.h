// The rules of the slide token board as data: which cell a token moves into when its line is
// pushed. The puzzle builds it once from its art (slide_token_puzzle.h), by which connectors of
// the cells touch; a move is then a pure function of the tokens, so the board's tests can search
// it.
#pragma once

#include <cstdint>
#include <vector>

namespace bc {

class SlideTokenBoard {
 public:
  // Bit c set: cell c holds a token (cells from 1 to 31).
  using Tokens = std::uint32_t;
  static constexpr int kMostCells = 31;

  // `lines[k - 1]`: the cells of line k, the front (where its tokens go) first. `ahead[k - 1][c]`:
  // the cells that touch cell c on the side line k pushes towards, in order of number.
  SlideTokenBoard(int cells, std::vector<std::vector<int>> lines, std::vector<std::vector<std::vector<int>>> ahead);

  int cells() const { return cells_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<int>& line(int k) const { return lines_[static_cast<std::size_t>(k - 1)]; }

  // Walks line k from its front: each token moves into the first empty cell ahead of it, so a
  // token moves at most one cell and a run with room ahead advances as a whole.
  Tokens move(Tokens tokens, int k) const;

  static Tokens tokensOf(const std::vector<int>& cells);
  static bool holds(Tokens tokens, int cell) { return (tokens >> cell & 1U) != 0; }

 private:
  int cells_;
  std::vector<std::vector<int>> lines_;
  std::vector<std::vector<std::vector<int>>> ahead_;
};

}  // namespace bc
