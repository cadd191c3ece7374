// The completion screen `fgameCong`, made into the holder `congUI` of a level's frame "cong".
//
// Frame 1 (where it stops) is the form of a level run by itself: `score2` and `playagnbtn`.
// Frame 2 is the form under the shell: the score `score1`, the stars `congMc.star`, `next_btn`,
// `playagnbtn1` and the holder `mccs` of the shell's promotion strip. The engine wires the
// buttons; `showResult` writes the score and plays the stars.
//
// The star clip's labels: "s1" goes on from "s11" (the first star); "s2" and "s3" go on from
// "s22" / "s33" while the stars reach two / three, else to "s4"; "s4" stops and hides `st2`
// and `st3` beyond the stars earned.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/display/movie_clip.h"

namespace bc {

class fgameCong : public MovieClip {
 public:
  // Frame 2 with `score` in `score1`. With `animateStars` the star clip plays up to `stars`
  // (1 to 3); without (a level finished by a paid skip) it is hidden on its frame 1.
  void showResult(std::int32_t score, int stars, bool animateStars);
  // The star clip `congMc.star`, null when the frame lacks it.
  MovieClip* starClip() const;

 protected:
  void onSymbolApplied() override;

 private:
  void wireStars(MovieClip& star, int stars);
};

}  // namespace bc
