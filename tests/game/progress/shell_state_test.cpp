/*
 * Checks the values a newly built ShellState holds and what its start-up steps reset. Fields are
 * read by their text names through readField and compared by content, while identity checks on the
 * record handles show which records are separate objects and which survive a step. initFrame2 and
 * initFrame1 reset different parts of the state, so one test runs them in turn and looks after
 * each. The last test covers the 32-bit wrapping arithmetic of the counters.
 */
#include "progress/shell_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "progress/shell_fields.h"

namespace bc {
namespace {

// "" then the numbers, built in place (moving temporary text values into a list trips a false
// uninitialised-use warning of the optimiser).
ListPtr afterEmpty(const std::vector<int>& numbers) {
  // The empty text takes index 0, so the numbers count from index 1: afterEmpty({0, 0}) has three
  // items, and afterEmpty({}) still has one.
  std::vector<Value> items;
  items.reserve(numbers.size() + 1);
  items.emplace_back("");
  for (int n : numbers) items.emplace_back(n);
  return makeList(std::move(items));
}

TEST(ShellStateTest, InitialValuesOfAFirstStart) {
  ShellState s;
  RecordPtr withData = makeRecord();
  withData->set("data", Value(makeRecord()));
  std::vector<int> every4th;
  // Gives 4, 8, ... 96, which is 24 numbers, the same count as TotalBox. With the leading text in
  // place, index 1 holds 4 and index 24 holds 96.
  for (int k = 4; k <= 96; k += 4) every4th.push_back(k);
  ListPtr chestLevels = afterEmpty(every4th);
  // 101 zeros behind the empty text make 102 items, the size checked at the end of this test.
  ListPtr stars = afterEmpty(std::vector<int>(101, 0));

  struct Case {
    const char* name;
    Value expected;
  };
  const Case cases[] = {
      {"totalCoins", Value(0)}, {"totalGems", Value(0)}, {"TotalHintCount", Value(0.0)},
      {"TotalSkipCount", Value(0.0)}, {"TotalWalkCount", Value(0.0)}, {"selectedState", Value(0)},
      {"effctsound", Value(true)}, {"bgsoundon", Value(true)}, {"keySound", Value(false)},
      {"isFacebookAvaiable", Value(true)}, {"GtaotalRtime", Value(86401.0)}, {"GTotalWaitingT", Value(86401.0)},
      {"GtotalReduce", Value(86401.0)}, {"GofferTimeFinish", Value(true)}, {"GsaveTime", Value(0.0)},
      {"TotalBox", Value(24)}, {"PromoCount", Value(1)}, {"news_version", Value("1")}, {"CurChange", Value("1")},
      {"name_select", Value("")}, {"frame_select", Value(0)}, {"ssst", Value(0)}, {"MissionCount", Value(0)},
      {"UserStr", Value("/mnt/sdcard/Dravik/SavedGame/brindlecove.conf")},
      {"UserStr1", Value("/mnt/sdcard/Dravik/SavedGame/gamedata.conf")}, {"permitCheck", Value(false)},
      {"BgnGameData", Value(false)}, {"Arr", Value(afterEmpty({}))},
      {"GArr", Value(afterEmpty({0, 0}))}, {"FArr", Value::null()},
      {"TreArray1", Value(chestLevels)}, {"StarArray", Value(stars)}, {"AchieveShow1", Value(makeList())},
      {"TAchieveShow1", Value(makeList())}, {"sharedobj", Value(withData)}, {"sharedobj3", Value(withData)},
      {"SaveObj", Value(withData)}, {"sharedobj.data", Value(makeRecord())}, {"Game1", Value(makeRecord())},
      {"Game101", Value(makeRecord())}, {"puzzleskip_7", Value(0)}, {"hintUse_101", Value(0)},
      {"isAllreadyEnter_level_1", Value(false)}, {"isWalkthroughEnabled_level_id_3", Value(false)},
      {"achieveFin1", Value(false)}, {"isAchieveGet_30", Value(false)}, {"treaOpen4", Value(false)},
      {"TreasureAchieve96", Value(false)}, {"puzzlevideoVar11", Value()}, {"idleVar", Value(false)},
  };
  for (const Case& c : cases) {
    Result<Value> got = readField(s, c.name);
    // An unreadable name must stop the test here, because the next line dereferences the result. A
    // wrong value only fails its own case and the loop goes on.
    ASSERT_TRUE(got.ok()) << c.name;
    EXPECT_TRUE(got->deepEquals(c.expected)) << c.name << " is " << got->debugString();
  }

  // Collecting the numbers in a set makes a failure print exactly which levels are open. Levels
  // count from 1, so slot 0 is not looked at.
  std::set<int> open;
  for (int n = 1; n <= kLevelCount; ++n) {
    if (s.isWaitingTimeRemove_level[n]) open.insert(n);
  }
  EXPECT_EQ(open, (std::set<int>{1, 6, 11, 16, 20, 24, 28, 33, 38, 43}));
  EXPECT_EQ(s.StarArray->size(), 102u);
}

TEST(ShellStateTest, EachLevelGetsARecordOfItsOwn) {
  ShellState s;
  // Equal contents would not show whether two levels share one record, so one record is marked and
  // the other searched for the mark. The checks below compare the handles themselves for the same
  // reason.
  s.Game[1]->set("obj_taken1", Value(true));
  EXPECT_FALSE(s.Game[2]->has("obj_taken1"));
  ShellState other;
  EXPECT_NE(other.Game[1], s.Game[1]);
  EXPECT_NE(s.sharedobj3->get("data").asRecord(), s.SaveObj->get("data").asRecord());
}

TEST(ShellStateTest, SecondStartUpStepKeepsWhatTheFirstSet) {
  ShellState s;
  s.permitCheck = true;
  RecordPtr gameData = s.SaveObj;
  gameData->set("effctsound", Value(false));
  s.totalCoins = 40;
  s.isWaitingTimeRemove_level[2] = true;
  // The old handles are kept so that the checks can tell a replaced record from one that was
  // merely changed.
  RecordPtr oldPlayer = s.sharedobj3;

  // This step alone puts the coins back from 40 to 0, closes level 2 again and makes a new player
  // record. permitCheck and the game-data record are left to initFrame1, which resets both below.
  s.initFrame2();
  EXPECT_TRUE(s.permitCheck);
  EXPECT_EQ(s.SaveObj, gameData);
  EXPECT_EQ(s.UserStr, ShellState::kPlayerStatePath);
  EXPECT_EQ(s.totalCoins, 0);
  EXPECT_FALSE(s.isWaitingTimeRemove_level[2]);
  EXPECT_NE(s.sharedobj3, oldPlayer);

  s.initFrame1();
  EXPECT_FALSE(s.permitCheck);
  EXPECT_NE(s.SaveObj, gameData);
}

TEST(ShellStateTest, CountersWrapLikeTheScriptingIntegers) {
  std::int32_t c = std::numeric_limits<std::int32_t>::max();
  // 2147483647 + 1 must become -2147483648. A plain signed addition would be undefined behaviour
  // at this point, so the wrap has to come from the helper.
  wrapAdd(c, 1);
  EXPECT_EQ(c, std::numeric_limits<std::int32_t>::min());
  wrapAdd(c, -1);
  EXPECT_EQ(c, std::numeric_limits<std::int32_t>::max());
  // 2^32 has only zeros in its low 32 bits, so nothing is left after the cut.
  EXPECT_EQ(wrapInt32(std::int64_t{1} << 32), 0);
}

}  // namespace
}  // namespace bc
