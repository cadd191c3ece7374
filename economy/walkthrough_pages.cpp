/*
 * Builds two address tables from one base address and looks pages up in them. The lookups go
 * through bounds-checked helpers that turn a missing list or a bad index into an empty result, so
 * they can be called before `build` has run. Each `build` replaces both tables.
 */
#include "economy/walkthrough_pages.h"

#include "progress/shell_state.h"

namespace bc {

namespace {

std::string textAt(const ListPtr& list, int index) {
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return "";
  const Value& v = list->at(static_cast<std::size_t>(index));
  return std::string(v.asText());  // "" unless text
}

ListPtr listAt(const ListPtr& list, int index) {
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
  return list->at(static_cast<std::size_t>(index)).asList();
}

}  // namespace

int WalkthroughPages::puzzlesOf(int level) {
  if (level < 1 || level > kLevelCount) return 0;
  return level <= kLastTwoPuzzleLevel ? 2 : 3;
}

void WalkthroughPages::build(std::string_view baseUrl) {
  const std::string base(baseUrl);
  arrWalkthroughUrl = makeList({Value("")});
  ListPtr levels = makeList({Value("")});
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string level = std::to_string(n);
    arrWalkthroughUrl->push(Value(base + "mox-" + level));
    ListPtr puzzles = makeList({Value("")});
    for (int p = 1; p <= puzzlesOf(n); ++p) puzzles->push(Value(base + "mox-l" + level + "p" + std::to_string(p)));
    levels->push(Value(puzzles));
  }
  arrskipvideoUrl = makeList({Value(""), Value(levels)});
}

std::string WalkthroughPages::levelPage(int level) const { return textAt(arrWalkthroughUrl, level); }

std::string WalkthroughPages::puzzlePage(int level, int puzzle) const {
  // A null from either `listAt` ends as "" in `textAt`. Puzzle 3 of level 70 gives "": its list
  // holds 3 entries, so index 2 is the last.
  return textAt(listAt(listAt(arrskipvideoUrl, 1), level), puzzle);
}

}  // namespace bc
