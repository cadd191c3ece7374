/*
 * Computes moves on a bit set of tokens, without touching the display.
 */
#include "level_engine/puzzles/slide_token_board.h"

namespace bc {

SlideTokenBoard::SlideTokenBoard(int cells, std::vector<std::vector<int>> lines,
                                 std::vector<std::vector<std::vector<int>>> ahead)
    : cells_(cells), lines_(std::move(lines)), ahead_(std::move(ahead)) {}

SlideTokenBoard::Tokens SlideTokenBoard::move(Tokens tokens, int k) const {
  if (k < 1 || k > lineCount()) return tokens;
  const auto& ahead = ahead_[static_cast<std::size_t>(k - 1)];
  for (int cell : line(k)) {
    if (!holds(tokens, cell)) continue;
    for (int next : ahead[static_cast<std::size_t>(cell)]) {
      if (holds(tokens, next)) continue;
      tokens &= ~(Tokens{1} << cell);
      tokens |= Tokens{1} << next;
      break;
    }
  }
  return tokens;
}

SlideTokenBoard::Tokens SlideTokenBoard::tokensOf(const std::vector<int>& cells) {
  Tokens t = 0;
  for (int c : cells) {
    // Numbers outside 1 to 31 are dropped, which keeps the shift within 32 bits.
    if (c >= 1 && c <= kMostCells) t |= Tokens{1} << c;
  }
  return t;
}

}  // namespace bc
