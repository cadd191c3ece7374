#include "progress/shell_state.h"

#include <utility>

namespace bc {

namespace {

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
  ShellState fresh{Bare{}};
  fresh.UserStr = std::move(UserStr);
  fresh.UserStr1 = std::move(UserStr1);
  fresh.permitCheck = permitCheck;
  fresh.SaveObj = std::move(SaveObj);

  for (int n = 1; n <= kLevelCount; ++n) fresh.Game[n] = makeRecord();
  for (int n : kLevelsOpenAtStart) fresh.isWaitingTimeRemove_level[n] = true;

  fresh.StarArray = makeList({Value("")});
  for (int n = 1; n <= kLevelCount; ++n) fresh.StarArray->push(Value(0));
  fresh.AchieveShow1 = makeList();
  fresh.TAchieveShow1 = makeList();

  fresh.Arr = makeList({Value("")});
  fresh.GArr = makeList({Value(""), Value(0), Value(0)});
  fresh.TreArray1 = makeList({Value("")});
  for (int k = kChestLevelStep; k <= kLastChestLevel; k += kChestLevelStep) fresh.TreArray1->push(Value(k));

  fresh.sharedobj = recordWithEmptyData();
  fresh.sharedobj3 = recordWithEmptyData();
  *this = std::move(fresh);
}

}  // namespace bc
