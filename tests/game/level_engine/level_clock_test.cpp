// The level clock, the score and stars of a finished level, and the completion frame.
#include "level_engine/level_score.h"
#include "level_fixture.h"
#include "panels/views/game_cong.h"

namespace bc::test {
namespace {

TEST(LevelScore, TimeToScoreAndStars) {
  struct Case {
    std::int32_t seconds, score, stars;
  };
  // Up to 600 s the score is 5000. From 601 s it is 1600 less the seconds, as in 1600 - 601 = 999
  // and 1600 - 1299 = 301, and from 1300 s it stays at 300. The largest time checks that the
  // subtraction does not upset that floor.
  for (const Case c : {Case{0, 5000, 3}, Case{600, 5000, 3}, Case{601, 999, 1}, Case{1000, 600, 1}, Case{1299, 301, 1},
                       Case{1300, 300, 1}, Case{5000, 300, 1}, Case{INT32_MAX, 300, 1}}) {
    EXPECT_EQ(levelScore(c.seconds), c.score) << c.seconds << " s";
    EXPECT_EQ(starsForScore(levelScore(c.seconds)), c.stars) << c.seconds << " s";
  }
}

TEST(LevelScore, NoFinishingTimeEarnsTwoStars) {
  // The score jumps from 5000 at 600 s to 999 at 601 s, right over the two-star band. The range
  // runs past 1300 s, where the score stops changing.
  for (std::int32_t t = 0; t <= 2000; ++t) EXPECT_NE(starsForScore(levelScore(t)), 2) << t << " s";
  // The band exists for the score itself.
  EXPECT_EQ(starsForScore(2001), 2);
  EXPECT_EQ(starsForScore(4000), 2);
  EXPECT_EQ(starsForScore(4001), 3);
}

TEST(LevelClockText, MinutesAndSecondsWithTwoDigitsEach) {
  EXPECT_EQ(clockText(0), "00:00");
  EXPECT_EQ(clockText(65), "01:05");
  EXPECT_EQ(clockText(126), "02:06");
  // Minutes do not roll over into hours: 6000 / 60 = 100, so two digits are a minimum width.
  EXPECT_EQ(clockText(6000), "100:00");
}

struct LevelClockTest : LevelStage {
  LevelClockTest() { host.game1 = makeRecord(); }
  std::int32_t counted() { return LevelData::of(1).timeCount; }
  // Null when there is no completion view or it is of another class, so a test checks it before
  // use.
  fgameCong* congView() { return dynamic_cast<fgameCong*>(engine().mcGameCong.get()); }
  // The level's exit, as its hotspot ends the level once it opened: the engine's listeners
  // dropped, then the completion frame.
  void leaveByTheExit() {
    engine().removel();
    engine().gotoAndStop("cong");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(label(), "cong");
  }
};

TEST_F(LevelClockTest, CountsSecondsOfPlayAndSavesThem) {
  newGame();
  // The display's text before the first tick, not the two-digit form that clockText gives.
  EXPECT_EQ(clockShown(), "0:0");
  play(65);
  EXPECT_EQ(counted(), 65);
  EXPECT_EQ(clockShown(), "01:05");
  EXPECT_EQ(host.game1->get("timeCount").toInt32(), 65);
  EXPECT_EQ(host.game1->get("saved").toText(), "saved");
  auto* slot = dynamic_cast<MovieClip*>(childAtPath(*engine().mcGamePlayUI, "timeSlot"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->currentFrame(), slot->totalFrames());
}

TEST_F(LevelClockTest, StopsWhileThePauseFlagHoldsTheLevel) {
  newGame();
  play(3);
  CommonCode::getInstance()->pausevar = true;
  play(10);
  EXPECT_EQ(counted(), 3);
  EXPECT_EQ(clockShown(), "00:03");
  CommonCode::getInstance()->pausevar = false;
  play(1);
  // 3 + 1: the ten seconds spent paused are not made up afterwards.
  EXPECT_EQ(counted(), 4);
}

TEST_F(LevelClockTest, AReplayDoesNotMakeTheClockRunTwiceAsFast) {
  newGame();
  leaveByTheExit();
  tapObject(*childAtPath(*engine().mcGameCong, "playagnbtn1"));
  ASSERT_EQ(label(), "start");
  tap("playbt");
  ASSERT_EQ(label(), "main1");
  // The replay has started the clock a second time. If the first timer were still running, five
  // seconds would count as ten.
  play(5);
  EXPECT_EQ(counted(), 5);
}

TEST_F(LevelClockTest, AGameResumedAt125SecondsShows0206AfterItsFirstTick) {
  host.game1->set("saved", "saved");
  host.game1->set("timeCount", 125);
  host.game1->set("labelname", "main2");
  attach();
  tap("loadbt");
  ASSERT_EQ(label(), "main2");
  // Until the first tick the display shows its own text.
  EXPECT_EQ(clockShown(), "00:00");
  // One tick takes 125 to 126 seconds, which is 2 * 60 + 6.
  play(1);
  EXPECT_EQ(clockShown(), "02:06");
}

TEST_F(LevelClockTest, TheExitShowsTheScoreAndRecordsTheCompletion) {
  newGame();
  play(700);
  leaveByTheExit();
  ASSERT_NE(congView(), nullptr);
  EXPECT_EQ(congView()->parent(), childAtPath(engine(), "congUI"));
  EXPECT_EQ(congView()->currentFrame(), 2);
  auto* score = dynamic_cast<TextField*>(childAtPath(*engine().mcGameCong, "score1"));
  ASSERT_NE(score, nullptr);
  // 1600 - 700 = 900, which earns one star.
  EXPECT_EQ(score->text(), "900");
  EXPECT_EQ(host.starCount, 1);
  EXPECT_EQ(host.timeValue, 700);
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "shared_object 1"), host.calls.end());
  // The next play starts afresh, with the tutorial left behind.
  ASSERT_TRUE(host.game1);
  EXPECT_FALSE(host.game1->has("saved"));
  EXPECT_TRUE(host.game1->get("skip1").toBoolean());
  // The counter is cleared on completion, yet the host received 700, so the time has to be handed
  // over before the reset.
  EXPECT_EQ(counted(), 0);
  // No more counting on the completion frame.
  EXPECT_FALSE(engine().clockRunning());
  play(10);
  EXPECT_EQ(counted(), 0);
  EXPECT_EQ(score->text(), "900");
}

TEST_F(LevelClockTest, StarsPlayUpToThoseEarned) {
  struct Case {
    int seconds;
    bool st2, st3;
  };
  for (const Case c : {Case{30, true, true}, Case{900, false, false}}) {
    // Each case needs a fresh record, because the previous completion replaced the host's record
    // and left its own entries there.
    host.game1 = makeRecord();
    newGame();
    play(c.seconds);
    leaveByTheExit();
    MovieClip* star = congView() != nullptr ? congView()->starClip() : nullptr;
    ASSERT_NE(star, nullptr);
    loop.advance(3000);  // the whole star animation
    // The animation ends on the same label whatever was earned; only the visibility of st2 and st3
    // differs. 30 s scores 5000 for three stars, 900 s scores 700 for one.
    EXPECT_EQ(star->currentLabel(), "s4") << c.seconds;
    EXPECT_EQ(star->childByName("st2")->visible(), c.st2) << c.seconds;
    EXPECT_EQ(star->childByName("st3")->visible(), c.st3) << c.seconds;
  }
}

TEST_F(LevelClockTest, ALevelEndedByThePaidSkipShowsItsScoreWithoutStars) {
  host.paidSkip = true;
  newGame();
  play(40);
  leaveByTheExit();
  MovieClip* star = congView()->starClip();
  EXPECT_FALSE(star->visible());
  // The stars are hidden on screen, but the three that 40 s earns are still reported to the host.
  EXPECT_EQ(host.starCount, 3);
  EXPECT_EQ(host.timeValue, 40);
  EXPECT_EQ(dynamic_cast<TextField*>(childAtPath(*engine().mcGameCong, "score1"))->text(), "5000");
}

TEST_F(LevelClockTest, NextLeavesTheLevelAndEntersTheNextOne) {
  newGame();
  leaveByTheExit();
  // Drops the calls made by starting and finishing the level, so the exact comparison below covers
  // the button alone.
  host.calls.clear();
  tapObject(*childAtPath(*engine().mcGameCong, "next_btn"));
  // The fake host appends its current level number, so the 2 shows that the number was raised from
  // 1 before GameLoadfun was called.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"MainMenu", "GameLoadfun 2"}));
}

}  // namespace
}  // namespace bc::test
