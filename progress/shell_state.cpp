/*
 * Builds the starting state in two steps that must run in order on a new state. The first sets the
 * save paths, the permission flag and the game-data record. The second fills a separate bare
 * state, carries those four fields over and moves the result into place, so running it alone
 * resets everything else.
 */
#include "progress/shell_state.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace bc {

namespace {

// "" followed by the given numbers. The entries are built in place: moving temporary text values
// into a list trips a false uninitialised-use warning of the optimiser.
ListPtr listAfterEmpty(std::initializer_list<int> numbers) {
  std::vector<Value> items;
  items.reserve(numbers.size() + 1);
  // The empty text takes index 0, so the numbers start at index 1.
  items.emplace_back("");
  for (int n : numbers) items.emplace_back(n);
  return makeList(std::move(items));
}

RecordPtr recordWithEmptyData() {
  RecordPtr r = makeRecord();
  r->set("data", Value(makeRecord()));
  return r;
}

}  // namespace

void ShellState::reset() {
  initFrame1();
  initFrame2();
}

void ShellState::initFrame1() {
  UserStr = kPlayerStatePath;
  UserStr1 = kGameDataPath;
  permitCheck = false;
  SaveObj = recordWithEmptyData();
}

void ShellState::initFrame2() {
  // The default constructor calls `reset()`, which leads back here, so using it would recurse
  // without end.
  ShellState fresh{Bare{}};
  fresh.UserStr = std::move(UserStr);
  fresh.UserStr1 = std::move(UserStr1);
  fresh.permitCheck = permitCheck;
  fresh.SaveObj = std::move(SaveObj);

  // Each level gets a record of its own; a shared one would mix their progress.
  for (int n = 1; n <= kLevelCount; ++n) fresh.Game[n] = makeRecord();
  for (int n : kLevelsOpenAtStart) fresh.isWaitingTimeRemove_level[n] = true;

  fresh.StarArray = listAfterEmpty({});
  // Grows the list from its single "" to 102 entries, with a 0 for each of levels 1 to 101.
  fresh.StarArray->items.resize(kLevelCount + 1, Value(0));
  fresh.AchieveShow1 = makeList();
  fresh.TAchieveShow1 = makeList();

  fresh.Arr = listAfterEmpty({});
  fresh.GArr = listAfterEmpty({0, 0});
  fresh.TreArray1 = listAfterEmpty({4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48,
                                    52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96});

  fresh.sharedobj = recordWithEmptyData();
  fresh.sharedobj3 = recordWithEmptyData();
  *this = std::move(fresh);
}

}  // namespace bc
