/*
 * Exercises the daily mission rules by writing counters, level marks and the day into the shell
 * state, running a check, and reading back the done flags, the saved record and the message popup.
 * The checks take the day from the state, so a day is set before the check that should complete
 * something. Table tests start each row from a fresh state so that no progress leaks into the next
 * one. Counter, completion and run checks are called directly, while timed missions are reached by
 * starting the clock and advancing virtual time.
 */
#include "economy/daily_missions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/economy/economy_fixture.h"

namespace bc {
namespace {

using test::EconomyStage;

struct MissionsTest : EconomyStage {
  // Day `day` of a cycle that has begun, the clock not running (its ticks are tested apart).
  void onDay(int day) {
    // Both fields matter: a fresh state without them completes nothing, as the test for the time
    // before the cycle shows.
    state.GlobalTimerOn = true;
    state.MissionCount = day;
  }
  // Mission numbers start at 1, so slot 0 is skipped. The result is in ascending order and can be
  // compared with a literal list.
  std::vector<int> doneMissions() const {
    std::vector<int> out;
    for (int n = 1; n <= kAchievementCount; ++n) {
      if (state.achieveFin[static_cast<std::size_t>(n)]) out.push_back(n);
    }
    return out;
  }
  // The popup must exist here, so a test that drops it has to check the state and the record
  // instead.
  bool messageShown() const { return host.popup->visible() && host.popup->currentFrame() == 1; }
};

TEST_F(MissionsTest, TheTableOffersFiveMissionsADay) {
  int number = 0;
  for (const MissionDef& m : missionTable()) {
    // The counter is raised before comparing, so the table must run 1, 2, 3 and so on without gaps
    // or repeats.
    EXPECT_EQ(m.number, ++number);
    EXPECT_GE(m.number, firstMissionOfDay(m.day));
    EXPECT_LE(m.number, lastMissionOfDay(m.day));
  }
  EXPECT_EQ(number, kAchievementCount);
  // A counter row carries its own copy of the day. If it differed from the table, a mission could
  // complete on a day whose list does not offer it.
  for (const CounterRow& row : helpUseRows()) EXPECT_EQ(findMission(row.mission)->day, row.day) << row.mission;
  for (const CounterRow& row : puzzleReportRows()) EXPECT_EQ(findMission(row.mission)->day, row.day) << row.mission;
}

// One counter raised step by step on one day: which mission its check completes.
struct CounterCase {
  const char* what;
  int day;
  // Pointers to members let one loop drive different counters and checks from the same table.
  std::int32_t ShellState::*counter;
  std::int32_t steps;               // reports made, one unit each
  void (DailyMissions::*check)();  // the check that runs after each step
  std::vector<int> done;
};

TEST_F(MissionsTest, AMissionIsCompletedByItsCounterOnItsDayOnly) {
  // Near misses sit beside the hits: four puzzles fall one short on day 1, and twenty puzzles
  // complete mission 16 on day 4 but nothing on day 3.
  const CounterCase cases[] = {
      {"five puzzles on day 1", 1, &ShellState::PuzzCompleteCount, 5, &DailyMissions::AchieveFun1, {1}},
      {"four puzzles on day 1", 1, &ShellState::PuzzCompleteCount, 4, &DailyMissions::AchieveFun1, {}},
      {"ten puzzles on day 2", 2, &ShellState::PuzzCompleteCount, 10, &DailyMissions::AchieveFun1, {6}},
      {"twenty puzzles on day 3", 3, &ShellState::PuzzCompleteCount, 20, &DailyMissions::AchieveFun1, {}},
      {"twenty puzzles on day 4", 4, &ShellState::PuzzCompleteCount, 20, &DailyMissions::AchieveFun1, {16}},
      {"100 items on day 3", 3, &ShellState::ObjCollectCount, 100, &DailyMissions::AchieveFun17, {15}},
      {"100 items on day 2", 2, &ShellState::ObjCollectCount, 100, &DailyMissions::AchieveFun17, {}},
      {"five skips on day 1", 1, &ShellState::SkipUseCount, 5, &DailyMissions::AchievementFun, {2}},
      {"twenty skips on day 4", 4, &ShellState::SkipUseCount, 20, &DailyMissions::AchievementFun, {17}},
      {"fifty hints on day 5", 5, &ShellState::HintUseCount, 50, &DailyMissions::AchievementFun, {22}},
      {"100 hints on day 6", 6, &ShellState::HintUseCount, 100, &DailyMissions::AchievementFun, {29}},
      {"three level skips on day 2", 2, &ShellState::levelSkipCount, 3, &DailyMissions::AchievementFun, {9}},
      {"one level skip on day 1", 1, &ShellState::levelSkipCount, 1, &DailyMissions::AchievementFun, {5}},
      {"two replays on day 3", 3, &ShellState::ReplyUseCount, 2, &DailyMissions::AchievementFun, {12}},
      {"five walkthroughs on day 6", 6, &ShellState::VideoUseCount, 5, &DailyMissions::AchievementFun, {27}},
      {"ten puzzle videos on day 6", 6, &ShellState::PuzzVideoUseCount, 10, &DailyMissions::AchievementFun, {28}},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.what);
    state = ShellState();
    // The popup belongs to the host, so resetting the state does not hide a message left by the
    // previous row.
    host.popup->hide();
    onDay(c.day);
    for (std::int32_t i = 0; i < c.steps; ++i) {
      // The two kinds of counter are fed differently. Five skips make the counter read 1 to 5 over
      // five checks, whereas ten puzzles are ten reports of 1 that the check adds to its own
      // total.
      if (c.check == &DailyMissions::AchievementFun) {
        state.*c.counter += 1;  // the help operations raise the counter themselves
      } else {
        state.*c.counter = 1;   // a level reports one unit at a time
      }
      (missions().*c.check)();
    }
    EXPECT_EQ(doneMissions(), c.done);
    EXPECT_EQ(messageShown(), !c.done.empty());
    for (int n : c.done) EXPECT_TRUE(host.lastSaved("achieveFin" + std::to_string(n)).asBool()) << n;
  }
}

TEST_F(MissionsTest, ReportedCountsAreKeptAndItemsCountOnDayThreeOnly) {
  onDay(2);
  state.ObjCollectCount = 1;
  missions().AchieveFun17();
  EXPECT_EQ(state.TotalObjCollectCount, 0);
  onDay(3);
  // The report is still 1 from day 2. That earlier call dropped it rather than holding it back, so
  // the total becomes 1 and not 2.
  missions().AchieveFun17();
  EXPECT_EQ(state.TotalObjCollectCount, 1);
  EXPECT_EQ(host.lastSaved("TotalObjCollectCount").asInt(), 1);
  state.PuzzCompleteCount = 1;
  missions().AchieveFun1();
  EXPECT_EQ(state.PuzzCompleteCount, 1);  // the report value is the level's
  EXPECT_EQ(host.lastSaved("TotalPuzzCompleteCount").asInt(), 1);
}

TEST_F(MissionsTest, ExactCountsMissWhenTheyPassTheTarget) {
  onDay(3);
  state.TotalstarCount = 29;
  missions().AchievementFun();
  // The count jumps from 29 to 32 between two checks, so neither call sees the exact number
  // mission 11 waits for.
  state.TotalstarCount = 32;  // a three-star completion
  missions().AchievementFun();
  EXPECT_FALSE(state.achieveFin[11]);
  // Mission 18 asks for 50 or more.
  onDay(4);
  state.TotalstarCount = 52;
  missions().AchievementFun();
  EXPECT_TRUE(state.achieveFin[18]);
}

TEST_F(MissionsTest, TheHelpUseCheckCompletesOneMissionPerCallAndNeverTwice) {
  onDay(4);
  state.SkipUseCount = 20;
  state.HintUseCount = 20;
  // Both missions 17 and 19 are met at once. The first call takes 17, and the next passes over it
  // because it is done and takes 19.
  missions().AchievementFun();
  EXPECT_EQ(doneMissions(), std::vector<int>{17});
  missions().AchievementFun();
  EXPECT_EQ(doneMissions(), (std::vector<int>{17, 19}));
  const std::size_t saves = host.saved.size();
  host.popup->hide();
  missions().AchievementFun();
  EXPECT_EQ(host.saved.size(), saves);  // nothing left to complete: no save, no message
  EXPECT_FALSE(host.popup->visible());
}

TEST_F(MissionsTest, NothingCompletesBeforeTheCycleBegins) {
  // On day 1 these values would complete missions 2 and 5, so the empty result comes from the
  // cycle not having begun.
  state.SkipUseCount = 5;
  state.levelSkipCount = 1;
  state.PuzzCompleteCount = 5;
  missions().AchieveFun1();
  missions().AchievementFun();
  EXPECT_TRUE(doneMissions().empty());
}

TEST_F(MissionsTest, TheMessageSlidesIn) {
  onDay(1);
  state.levelSkipCount = 1;
  missions().AchievementFun();
  EXPECT_TRUE(messageShown());
  loop.advance(400);
  EXPECT_DOUBLE_EQ(host.popup->y(), 584);
  host.popup.reset();  // before the title made the popup: the mission is still done and saved
  state.levelSkipCount = 3;
  onDay(2);
  missions().AchievementFun();
  EXPECT_TRUE(state.achieveFin[9]);
  EXPECT_TRUE(host.lastSaved("achieveFin9").asBool());
}

// ---- completions ----

struct LevelPlay {
  const char* what;
  int day;
  std::int32_t level;
  bool walkthrough, skipped, hinted;
  std::int32_t hints, skips;
  std::vector<int> done;
};

TEST_F(MissionsTest, CompletionTestsReadTheLevelsUseMarks) {
  // A hint spoils missions 4 and 10, and level 70 is the last that counts for mission 14. One call
  // can complete several missions here, as ten hints with one skip give both 21 and 25, unlike the
  // help use check.
  const LevelPlay cases[] = {
      {"walkthrough only, day 1", 1, 8, true, false, false, 0, 0, {4}},
      {"walkthrough and a hint, day 1", 1, 8, true, false, true, 1, 0, {}},
      {"no hint, day 2", 2, 8, false, true, false, 0, 1, {10}},
      {"a hint, day 2", 2, 8, false, false, true, 1, 0, {}},
      {"two skips on level 70, day 3", 3, 70, false, true, false, 0, 2, {14}},
      {"two skips on level 71, day 3", 3, 71, false, true, false, 0, 2, {}},
      {"one skip, day 5", 5, 30, false, true, false, 0, 1, {21}},
      {"ten hints, day 5", 5, 30, false, false, true, 10, 0, {25}},
      {"ten hints and one skip, day 5", 5, 30, false, true, true, 10, 1, {21, 25}},
      {"clean play, day 6", 6, 90, false, false, false, 0, 0, {26}},
      {"walkthrough and five hints, day 6", 6, 90, true, false, true, 5, 0, {30}},
  };
  for (const LevelPlay& c : cases) {
    SCOPED_TRACE(c.what);
    state = ShellState();
    onDay(c.day);
    state.ssst = c.level;
    // Marks and counts are kept per level, so they must be written at the slot of the level that
    // ssst names.
    const auto n = static_cast<std::size_t>(c.level);
    state.VideoUse_var[n] = c.walkthrough;
    state.puzzleskip_var[n] = c.skipped;
    state.hintUse_var[n] = c.hinted;
    state.hintUse[n] = c.hints;
    state.puzzleskip[n] = c.skips;
    missions().completionTests();
    EXPECT_EQ(doneMissions(), c.done);
  }
}

TEST_F(MissionsTest, TheRunOfConsecutiveLevels) {
  onDay(4);
  // Being attached with the label "cong" is what makes this a completion screen; with another
  // label the run is not touched.
  host.attached = true;
  host.engineLabel = "cong";
  state.AchieveShow1 = makeList({Value(5), Value(6), Value(7)});
  auto finish = [&](std::int32_t level) {
    state.ssst = level;
    state.timeValue = 2000;
    missions().TimecheckArr();
  };
  auto run = [&] {
    std::vector<std::int32_t> out;
    for (const Value& v : state.AchieveShow1->items) out.push_back(v.toInt32());
    return out;
  };
  // Level 8 follows 7, so the run grows to four levels and completes mission 20.
  finish(8);
  EXPECT_EQ(run(), (std::vector<std::int32_t>{5, 6, 7, 8}));
  EXPECT_TRUE(state.achieveFin[20]);
  // The record holds its own copy.
  const Value saved = host.lastSaved("AchieveShow1");
  ASSERT_TRUE(saved.isList());
  EXPECT_EQ(saved.asList()->size(), 4u);
  // A shared list would let the next finished level change the record before it is saved.
  EXPECT_NE(state.sharedobj3->get("AchieveShow1").asList(), state.AchieveShow1);

  // A level already in the run changes nothing. Level 2 is neither in it nor next after 8, so it
  // empties the run without being recorded itself, and level 9 then starts a new one.
  finish(6);
  EXPECT_EQ(run(), (std::vector<std::int32_t>{5, 6, 7, 8}));
  finish(2);
  EXPECT_TRUE(run().empty());
  finish(9);
  EXPECT_EQ(run(), std::vector<std::int32_t>{9});

  // Outside a completion screen the run is left alone.
  host.engineLabel = "main1";
  finish(10);
  EXPECT_EQ(run(), std::vector<std::int32_t>{9});
}

TEST_F(MissionsTest, SevenInARowOnDayFive) {
  onDay(5);
  host.attached = true;
  host.engineLabel = "cong";
  // The run starts empty and reaches seven at level 17. It passes four at level 14, but mission 20
  // belongs to day 4.
  for (std::int32_t level = 11; level <= 17; ++level) {
    state.ssst = level;
    state.timeValue = 1000;
    missions().TimecheckArr();
    EXPECT_EQ(state.achieveFin[24], level == 17) << level;
  }
  EXPECT_FALSE(state.achieveFin[20]);  // a day-4 mission
}

TEST_F(MissionsTest, AQuickLevelOnDayOne) {
  struct Case {
    std::int32_t seconds;
    int day;
    bool done;
  };
  // The limit of 900 s is inclusive and 0 counts, while a negative time is refused.
  const Case cases[] = {{0, 1, true}, {900, 1, true}, {901, 1, false}, {-1, 1, false}, {300, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s on day " + std::to_string(c.day));
    state = ShellState();
    onDay(c.day);
    state.ssst = 12;
    state.timeValue = c.seconds;
    missions().TimecheckArr();
    EXPECT_EQ(state.achieveFin[3], c.done);
    EXPECT_EQ(state.TAchieveShow1->size(), c.done ? 1u : 0u);
    if (c.done) {
      EXPECT_EQ(host.lastSaved("TAchieveShow1").asList()->size(), 1u);
    }
  }
}

TEST_F(MissionsTest, ALevelSkipMeetsNoCompletionOrFinishedLevelMission) {
  host.attached = true;
  host.engineLabel = "cong";
  for (int day : {1, 2, 4, 6}) {
    SCOPED_TRACE(day);
    state = ShellState();
    onDay(day);
    // This flag marks the level as skipped. Without it, 10 s would be quick enough for mission 3
    // on day 1, and level 5 would extend the run 1 to 4.
    state.levelComplete = true;
    state.ssst = 5;
    state.timeValue = 10;
    state.AchieveShow1 = makeList({Value(1), Value(2), Value(3), Value(4)});
    missions().completionTests();
    missions().TimecheckArr();
    EXPECT_TRUE(doneMissions().empty());
    EXPECT_EQ(state.AchieveShow1->size(), 4u);
  }
}

// ---- the tick check ----

TEST_F(MissionsTest, TimedMissionsCompleteAtTheirFirstSecond) {
  loop.setFrameRate(1);
  // Mission 8: the first second that shows 22 hours or fewer and 30 minutes or fewer is
  // 22:30:59, 5,341 s into the day.
  onDay(2);
  missions().Gifttimer();
  // After 5,340 s the clock shows 22:31:00, still one minute too many; the next second brings
  // 22:30:59.
  advanceSeconds(5'340);
  EXPECT_FALSE(state.achieveFin[8]);
  advanceSeconds(1);
  EXPECT_TRUE(state.achieveFin[8]);
  EXPECT_TRUE(host.lastSaved("achieveFin8").asBool());

  // Mission 13: hours 20 from 20:59:59 on, 10,801 s into the day.
  state = ShellState();
  onDay(3);
  // The first part left a clock running, so the economy is rebuilt over the new state before the
  // timer is started again.
  restart();
  missions().Gifttimer();
  // 86,400 less 10,800 leaves 75,600 s, which is 21:00:00, so the hour turns to 20 one second
  // later.
  advanceSeconds(10'800);
  EXPECT_FALSE(state.achieveFin[13]);
  advanceSeconds(1);
  EXPECT_TRUE(state.achieveFin[13]);
}

}  // namespace
}  // namespace bc
