#include "economy/day_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/economy/economy_fixture.h"

namespace bc {
namespace {

using test::EconomyStage;
using test::textOf;

constexpr double kDayMs = 86'400'000;

struct DayClockTest : EconomyStage {
  DayClockTest() {
    // Days of virtual time: one frame a second keeps them quick; the clock ticks on its own timer.
    loop.setFrameRate(1);
    buildEarnPanel();
    buildMissionList();
  }

  std::string shownOnEarnPanel() const {
    const DisplayContainer* free = childAtPath(host.earn.get(), {"freepanel"})->asContainer();
    return textOf(free, {"Ttxt1"}) + ":" + textOf(free, {"Ttxt2"}) + ":" + textOf(free, {"Ttxt3"});
  }
  std::string shownInList() const {
    const DisplayContainer* row = childAtPath(host.list.get(), {"panel", "clock"})->asContainer();
    return textOf(row, {"Ttxt1"}) + ":" + textOf(row, {"Ttxt2"}) + ":" + textOf(row, {"Ttxt3"});
  }

  // A day in progress with counters, tokens and marks that the reset must or must not touch.
  void fillTheDay() {
    state.SkipUseCount = 4;
    state.HintUseCount = 7;
    state.TotalstarCount = 12;
    state.ReplyUseCount = 2;
    state.TotalPuzzCompleteCount = 3;
    state.TotalObjCollectCount = 40;
    state.TotalHintCount = 5;
    state.TotalSkipCount = 2;
    state.TotalWalkCount = 9;
    state.totalCoins = 321;
    state.totalGems = 12;
    state.achieveFin[1] = true;
    state.sharedobj3->set("achieveFin1", true);
    state.AchieveShow1 = makeList({Value(4), Value(5)});
    state.TAchieveShow1 = makeList({Value(4)});
  }
  void expectDayCleared() {
    for (auto counter : {&ShellState::SkipUseCount, &ShellState::HintUseCount, &ShellState::TotalstarCount,
                         &ShellState::ReplyUseCount, &ShellState::TotalPuzzCompleteCount,
                         &ShellState::TotalObjCollectCount}) {
      EXPECT_EQ(state.*counter, 0);
    }
    EXPECT_EQ(state.TotalHintCount, 0);
    EXPECT_EQ(state.TotalSkipCount, 0);
    EXPECT_EQ(state.TotalWalkCount, 0);
    EXPECT_EQ(host.lastSaved("TotalWalkCount").toNumber(), 0);
    EXPECT_EQ(host.lastSaved("SkipUseCount").toNumber(), 0);
    EXPECT_TRUE(state.TAchieveShow1->empty());
    // Coins, gems, missions done and the run of levels carry over.
    EXPECT_EQ(state.totalCoins, 321);
    EXPECT_EQ(state.totalGems, 12);
    EXPECT_TRUE(state.achieveFin[1]);
    EXPECT_EQ(state.AchieveShow1->size(), 2u);
  }
};

TEST_F(DayClockTest, ANewDayReadsTwentyFourHoursThenCountsDownEachSecond) {
  const double startWall = loop.wallMs();
  missions().beginCycle();
  EXPECT_TRUE(state.GlobalTimerOn);
  EXPECT_EQ(state.MissionCount, 1);
  EXPECT_EQ(host.lastSaved("MissionCount").asInt(), 1);
  EXPECT_EQ(host.lastSaved("GlobalTimerOn").asBool(), true);
  EXPECT_DOUBLE_EQ(state.GsaveTime, startWall);
  EXPECT_DOUBLE_EQ(host.lastStored("GsaveTime").toNumber(), startWall);
  EXPECT_EQ(shownOnEarnPanel(), "24:00:00");
  EXPECT_EQ(shownInList(), "24:00:00");

  advanceSeconds(1);
  EXPECT_EQ(shownOnEarnPanel(), "23:59:59");
  advanceSeconds(3600 + 60 + 8);
  EXPECT_EQ(shownOnEarnPanel(), "22:58:51");
  EXPECT_DOUBLE_EQ(state.SaveObj->get("GtaotalRtime").toNumber(), 82731);

  // A second press of a title button begins nothing; a second start keeps one tick.
  missions().beginCycle();
  missions().Gifttimer();
  advanceSeconds(1);
  EXPECT_EQ(shownOnEarnPanel(), "22:58:50");
}

TEST_F(DayClockTest, ClockTextsWaitForTheirScreens) {
  host.frame = 2;  // the preloader
  missions().Gifttimer();
  EXPECT_EQ(shownOnEarnPanel(), "::");
  host.frame = 3;
  host.list->gotoAndStop(2);  // the list is being rebuilt
  advanceSeconds(1);
  EXPECT_EQ(shownOnEarnPanel(), "23:59:59");
  EXPECT_EQ(shownInList(), "::");
  host.earn.reset();
  advanceSeconds(1);
  EXPECT_DOUBLE_EQ(state.GtaotalRtime, 86398);  // the count goes on
}

TEST_F(DayClockTest, TheDayEndsAfterADayOfTicksAndTheNextBeginsAtOnce) {
  missions().beginCycle();
  fillTheDay();
  advanceSeconds(86'399);
  EXPECT_EQ(state.MissionCount, 1);
  EXPECT_EQ(shownOnEarnPanel(), "00:00:01");

  const std::size_t stores = host.stored.size();
  advanceSeconds(1);
  EXPECT_EQ(state.MissionCount, 2);
  EXPECT_EQ(host.lastSaved("MissionCount").asInt(), 2);
  expectDayCleared();
  EXPECT_EQ(host.list->currentFrame(), 2);  // the list is rebuilt for the new day
  // The new day began at the moment the old one ended.
  EXPECT_DOUBLE_EQ(state.GsaveTime, loop.wallMs());
  EXPECT_GT(host.stored.size(), stores);
  EXPECT_DOUBLE_EQ(host.lastStored("GsaveTime").toNumber(), loop.wallMs());
  EXPECT_EQ(host.lastStored("GofferTimeFinish").asBool(), true);
  EXPECT_EQ(shownOnEarnPanel(), "24:00:00");
  advanceSeconds(1);
  EXPECT_EQ(shownOnEarnPanel(), "23:59:59");
}

TEST_F(DayClockTest, SixthDayIsFollowedByTheFirstAndDoneMissionsStayDone) {
  missions().beginCycle();
  state.MissionCount = 6;
  state.achieveFin[27] = true;
  state.sharedobj3->set("achieveFin27", true);
  advanceSeconds(86'400);
  EXPECT_EQ(state.MissionCount, 1);
  EXPECT_EQ(host.lastSaved("MissionCount").asInt(), 1);
  EXPECT_TRUE(state.achieveFin[27]);
  EXPECT_TRUE(host.lastSaved("achieveFin27").asBool());
}

TEST_F(DayClockTest, ResetTakesTheMarksBackFromTheSavedRecord) {
  missions().beginCycle();
  state.hintUse_var[12] = true;  // set in memory but never written: the record wins
  state.sharedobj3->set("hintUse_var_12", false);
  state.sharedobj3->set("puzzleskip_40", 2);
  state.sharedobj3->set("isAchieve_3", "not a flag");  // of the wrong kind: not taken
  missions().ResetAllVar();
  EXPECT_FALSE(state.hintUse_var[12]);
  EXPECT_EQ(state.puzzleskip[40], 2);
  EXPECT_FALSE(state.isAchieve[3]);
  EXPECT_EQ(state.MissionCount, 1);  // a reset alone does not move the day
}

// A restart: a new economy over a state whose day began `agoMs` before the wall clock.
struct Restart {
  const char* what;
  double agoMs;
  int dayAfter;
  const char* shown;
  bool newDayFromNow;
};

TEST_F(DayClockTest, ARestartResumesTheDayFromTheWallClock) {
  const Restart cases[] = {
      {"an hour later", 3'600'000, 3, "23:00:00", false},
      {"half a second later", 500, 3, "24:00:00", false},
      {"the wall clock set back before the day began", -7'200'000, 3, "24:00:00", false},
      {"one second before the end", kDayMs - 1000, 3, "00:00:01", false},
      {"exactly a day later", kDayMs, 4, "24:00:00", true},
      {"three days later", 3 * kDayMs + 5000, 4, "24:00:00", true},
      {"a year later", 365 * kDayMs, 4, "24:00:00", true},
  };
  for (const Restart& c : cases) {
    SCOPED_TRACE(c.what);
    state.GlobalTimerOn = true;
    state.MissionCount = 3;
    fillTheDay();
    state.GsaveTime = loop.wallMs() - c.agoMs;
    const double dayStart = state.GsaveTime;
    restart();
    missions().Gifttimer();
    EXPECT_EQ(state.MissionCount, c.dayAfter);
    EXPECT_EQ(shownOnEarnPanel(), c.shown);
    if (c.newDayFromNow) {
      expectDayCleared();
      EXPECT_DOUBLE_EQ(state.GsaveTime, loop.wallMs());
    } else {
      EXPECT_DOUBLE_EQ(state.GsaveTime, dayStart);
      EXPECT_EQ(state.SkipUseCount, 4);
    }
    // However long the game was away, the clock now ticks once a second.
    advanceSeconds(2);
    EXPECT_EQ(state.MissionCount, c.newDayFromNow || c.agoMs < kDayMs - 2000 ? c.dayAfter : c.dayAfter + 1);
  }
}

TEST_F(DayClockTest, PartsAndTheirTexts) {
  struct Case {
    double left;
    const char* text;
  };
  const Case cases[] = {{86400, "24:00:00"}, {86399, "23:59:59"}, {3600 * 19 + 61, "19:01:01"},
                        {600, "00:10:00"},   {0, "00:00:00"},     {-5, "00:00:00"}};
  for (const Case& c : cases) {
    const ClockParts p = clockPartsOf(c.left);
    EXPECT_EQ(clockPartText(p.Gho) + ":" + clockPartText(p.Gmi) + ":" + clockPartText(p.Gse), c.text) << c.left;
  }
}

}  // namespace
}  // namespace bc
