// The fixed tables of the level map: the ten sections of the first map with their levels and final
// levels, the strip positions that bring each section into view (`placeArray`), and the two
// cross-promotion tiles of map 2.
#pragma once

#include <array>
#include <string_view>

namespace bc::level_map {

inline constexpr int kFirstMapLast = 45;   // levels 1-45 are on the first map's strip
inline constexpr int kSecondMapFirst = 46; // levels 46-101 are on map 2
inline constexpr int kSectionCount = 10;

struct Section {
  int first;
  int last;  // also the section's final level
};

// Sections 1-10 (index 0 is section 1).
inline constexpr std::array<Section, kSectionCount> kSections = {{
    {1, 5}, {6, 10}, {11, 15}, {16, 19}, {20, 23}, {24, 27}, {28, 32}, {33, 37}, {38, 42}, {43, 45},
}};

// The strip's x for section k is kPlaceX[k - 1]. `placeArray` of the map holds "" then these.
inline constexpr std::array<double, kSectionCount> kPlaceX = {0,     -800,  -1596, -2308, -3188,
                                                              -4000, -4796, -5596, -6396, -7196};

// The section of a level of the first map; 0 for a level outside 1-45.
constexpr int sectionOf(int level) {
  for (int k = 0; k < kSectionCount; ++k) {
    if (level >= kSections[k].first && level <= kSections[k].last) return k + 1;
  }
  return 0;
}

// A cross-promotion tile of map 2: its instance name, the index of its store page in the shell's
// `linkArr1` and the label its analytics event carries.
struct PromoTile {
  std::string_view button;
  int link;
  std::string_view label;
};
inline constexpr std::array<PromoTile, 2> kPromoTiles = {{
    {"play_now", 1, "LevelMap_MoreGame1"},
    {"play_now1", 2, "LevelMap_MoreGame2"},
}};

}  // namespace bc::level_map
