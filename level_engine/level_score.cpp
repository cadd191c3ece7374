#include "level_engine/level_score.h"

namespace bc {

std::int32_t levelScore(std::int32_t seconds) {
  if (seconds <= OverAllTime) return kFullScore;
  // In 64 bits: a clock that ran for years must still come out at the floor.
  const std::int64_t late = std::int64_t{kLateScoreBase} - (std::int64_t{seconds} - OverAllTime);
  return late <= kLowestScore ? kLowestScore : static_cast<std::int32_t>(late);
}

std::int32_t starsForScore(std::int32_t score) {
  if (score <= kOneStarBelow) return 1;
  if (score <= kTwoStarsBelow) return 2;
  return 3;
}

}  // namespace bc
