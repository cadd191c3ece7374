// The score and stars of a finished level, from the seconds it took.
//
// Finishing within `OverAllTime` earns the full score; after it the score drops a point a second
// from 1000 and never goes below 300. The star bands are scored against those values, so a
// finished level shows three stars or one: no finishing time falls in the two-star band.
#pragma once

#include <cstdint>

namespace bc {

inline constexpr std::int32_t OverAllTime = 600;       // seconds within which the full score is earned
inline constexpr std::int32_t kFullScore = 5000;
inline constexpr std::int32_t kLateScoreBase = 1000;   // the score one second after `OverAllTime`, + 1
inline constexpr std::int32_t kLowestScore = 300;
inline constexpr std::int32_t kOneStarBelow = 2000;    // a score up to here earns one star
inline constexpr std::int32_t kTwoStarsBelow = 4000;   // ... up to here two, above it three

// The score of a level finished after `seconds` of play (negative counts as 0).
std::int32_t levelScore(std::int32_t seconds);
// One to three stars for a score.
std::int32_t starsForScore(std::int32_t score);

}  // namespace bc
