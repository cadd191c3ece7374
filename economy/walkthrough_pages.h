// The walkthrough site's pages: one page per level and one video page per puzzle of a level.
//
// Both tables are built from the site's base address (a setting) each time the shell makes its
// help dialogs. Entry 0 of every list is "", so a level or puzzle number indexes its page directly:
//  - `arrWalkthroughUrl[n]` is the page of level n (1 to 101): base + "mox-<n>";
//  - `arrskipvideoUrl[1][n][p]` is the video page of puzzle p of level n: base + "mox-l<n>p<p>".
//    Levels 1 to 70 have puzzles 1 and 2, levels 71 to 101 puzzles 1 to 3.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace bc {

class WalkthroughPages {
 public:
  static constexpr int kLastTwoPuzzleLevel = 70;

  // The number of puzzles with a video page on `level` (0 outside 1 to 101).
  static int puzzlesOf(int level);

  // Builds both tables over `baseUrl`.
  void build(std::string_view baseUrl);

  // The page of level `level`, "" when there is none (a level outside 1 to 101, or no tables yet).
  std::string levelPage(int level) const;
  // The video page of `puzzle` on `level`, "" when that puzzle has none.
  std::string puzzlePage(int level, int puzzle) const;

  ListPtr arrWalkthroughUrl;  // 102 texts
  ListPtr arrskipvideoUrl;    // "", then the list of levels' puzzle lists
};

}  // namespace bc
