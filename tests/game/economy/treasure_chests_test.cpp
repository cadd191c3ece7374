// The chest screen's chests over a fake host on virtual time with a settable wall clock, the
// shipped chest screen on the stage: each kind's countdown and notification, the resume after a
// restart, the video's 300 s, the timer message, the opening with its one save and the slide of
// the chests behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/treasure_chests.h"
#include "tests/game/economy/help_fixture.h"

namespace bc {
namespace {

// Stands in for the shell around the chests and records what they ask for: screens, messages,
// videos and notifications. Saves are passed on to the economy fake, so chest and wallet saves can
// be counted in one list, and tweens come from the loop, so the slide runs on the same virtual
// time as the countdown.
struct FakeChestHost : ChestHost {
  explicit FakeChestHost(test::FakeEconomyHost& saves, Loop& loop) : saves_(saves), loop_(loop) {}
  Status SaveData() override { return saves_.SaveData(); }
  Status storeData1() override { return saves_.storeData1(); }
  void btnSoundFun() override {}
  TweenEngine& tweens() override { return loop_.tweens(); }
  std::string screenLabel() const override { return label; }
  void showScreen(std::string_view to) override { screens.emplace_back(to); }
  std::shared_ptr<MovieClip> chestScreen() override { return screen; }
  // With no popup on hand, the chest code has to get through an opening without one.
  std::shared_ptr<TreGet_mc> chestPopup() override { return nullptr; }
  void TimePopUp() override { ++timerMessages; }
  void displayIncentivizedAd() override { ++videos; }
  void blockPointerInput(bool b) override { blocked = b; }
  void scheduleChestNotification(const ChestNotice& n) override { scheduled.push_back(n); }
  void cancelChestNotification(int id) override { cancelled.push_back(id); }

  std::string label = "TreasureBg";
  std::shared_ptr<MovieClip> screen;
  std::vector<std::string> screens;
  int timerMessages = 0, videos = 0;
  bool blocked = false;
  std::vector<ChestNotice> scheduled;
  std::vector<int> cancelled;

 private:
  // Held by reference and not owned, so the economy fake and the loop must outlive this host.
  test::FakeEconomyHost& saves_;
  Loop& loop_;
};

// Builds the chest screen from the shipped package with six chests held. Tests tap slots through
// onclickFun, move time with advanceSeconds and read slots, state and recorded calls. The host is
// declared before the chests because members are initialised in that order and the chests are
// handed the host.
struct Chests : test::EconomyStage {
  FakeChestHost chestHost{host, loop};
  std::unique_ptr<TreasureChests> chests = std::make_unique<TreasureChests>(state, loop, wallet(), chestHost);

  Chests() {
    // Failures are reported with EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor does not allow.
    auto package = parsePackage(test::shippedPackageJson("TREASURE_panel"), "TREASURE_panel", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      EXPECT_TRUE(domain.define(package.value()).ok());
    }
    // Must come before build(), which reads the held count and the ordinals.
    hold(6);
    build();
  }
  // `n` chests held, slots drawn with the ordinals 1 to 24.
  void hold(int n) {
    // Both lists start with a blank so that slot numbers index them from 1. Six chests therefore
    // give an Arr of 7 entries.
    state.Arr = makeList();
    state.Arr->push(Value(""));
    for (int i = 0; i < n; ++i) state.Arr->push(Value(1));
    state.FArr = makeList();
    state.FArr->push(Value(""));
    for (int k = 1; k <= 24; ++k) state.FArr->push(Value(k));
  }
  // The chest screen as the shell builds it: the held chests shown, each on its ordinal.
  void build() {
    // A new clip is made on each call, and the helpers below read whichever screen the host holds
    // now.
    chestHost.screen = make<MovieClip>("Treasure_mc");
    if (!chestHost.screen) return;
    shell->addChild(chestHost.screen);
    for (int i = 1; i <= 24; ++i) {
      MovieClip* chest = slot(i);
      if (chest == nullptr) continue;
      chest->setVisible(i <= chests->held());
      // The ordinal in FArr is used as the frame number, so slot i shows the chest its entry
      // names.
      chest->gotoAndStop(state.FArr->at(static_cast<std::size_t>(i)).toInt32());
    }
    // Called last, once the slots have their visibility and frames.
    chests->screenBuilt();
  }
  MovieClip* slot(int i) { return chestHost.screen->child<MovieClip>("b" + std::to_string(i)); }
  std::string countdown(int i) { return test::textOf(slot(i), {"textBox", "time"}); }
  bool countdownShown(int i) { return slot(i)->childByName("textBox")->visible(); }
  bool videoShown(int i) { return chestHost.screen->childByName("addbtn" + std::to_string(i))->visible(); }
  // Imitates closing and reopening the game: the running object goes, while the state, loop, host
  // and screen stay. The old one is reset first because make_unique would otherwise build the new
  // one while it still exists.
  void restart() {
    chests.reset();
    chests = std::make_unique<TreasureChests>(state, loop, wallet(), chestHost);
  }
};

TEST_F(Chests, EachKindCountsDownFromItsLengthNotifiesAndUnlocksAtZero) {
  struct Case {
    int ordinal;
    int seconds;
    const char* shownAtTap;
    bool video;
    int id;
    const char* text;
    const char* type;
  };
  // The notification id is the chest's length in minutes: 60 s gives 1, 900 s gives 15, 3600 s
  // gives 60. The 60 s chest is the one that offers no video.
  const Case cases[] = {
      {1, 60, "00:59", false, 1, "Wooden Treasure Chest is unlocked", "MINUTE"},
      {3, 900, "14:59", true, 15, "Silver Treasure Chest is unlocked", "MINUTE"},
      {5, 1800, "29:59", true, 30, "Golden Treasure Chest is unlocked", "MINUTE"},
      {7, 3600, "00:59:59", true, 60, "Very Rare Treasure Chest is unlocked", "HOUR"},
  };
  for (const Case& c : cases) {
    state = ShellState();
    hold(4);
    state.FArr->items[2] = Value(c.ordinal);
    // Built again because the ordinal of slot 2 has just changed and the screen still draws the
    // old one.
    build();
    chestHost.scheduled.clear();
    chestHost.cancelled.clear();
    chests->onclickFun(2);
    ASSERT_TRUE(state.Treatime) << c.ordinal;
    ASSERT_EQ(chestHost.scheduled.size(), 1u);
    EXPECT_EQ(chestHost.scheduled[0].id, c.id);
    EXPECT_DOUBLE_EQ(chestHost.scheduled[0].delaySeconds, c.seconds);
    // The three texts in the order the device takes them.
    EXPECT_EQ(chestHost.scheduled[0].ticker, "Treasure Chest Unlocked!!");
    EXPECT_EQ(chestHost.scheduled[0].title, c.text);
    EXPECT_EQ(chestHost.scheduled[0].body, "Go grab your gifts!");
    EXPECT_EQ(chestHost.scheduled[0].type, c.type);
    // The first second is taken at the tap, so 60 s shows 00:59 at once. The hour-long chest uses
    // the longer form, 00:59:59.
    EXPECT_EQ(countdown(2), c.shownAtTap) << c.ordinal;
    EXPECT_TRUE(countdownShown(2));
    EXPECT_EQ(videoShown(2), c.video) << c.ordinal;
    // The length and the wall time of the tap are what a restart needs to work out the time left.
    EXPECT_DOUBLE_EQ(host.lastStored("OverallTime").toNumber(), c.seconds);
    EXPECT_DOUBLE_EQ(host.lastStored("TGsaveTime").toNumber(), loop.wallMs());

    // For 60 s: 59 left at the tap, 58 s later 1 is left, and one more second unlocks the chest.
    advanceSeconds(c.seconds - 2);
    EXPECT_FALSE(state.treaOpen[2]) << c.ordinal;
    EXPECT_EQ(countdown(2), c.seconds == 3600 ? "00:00:01" : "00:01");
    advanceSeconds(1);
    EXPECT_TRUE(state.treaOpen[2]) << c.ordinal;
    EXPECT_FALSE(state.Treatime);
    // The chest unlocked while the game was running, so the pending notification is withdrawn.
    EXPECT_EQ(chestHost.cancelled, std::vector<int>{c.id});
    EXPECT_EQ(slot(2)->child<MovieClip>("mc")->currentFrame(), 2);
    EXPECT_FALSE(countdownShown(2));
    EXPECT_TRUE(host.lastSaved("treaOpen2").toBoolean());
    // GArr entry 1 holds the slot being timed; 0 means none.
    EXPECT_EQ(host.lastSaved("GArr").asList()->at(1).toInt32(), 0);
  }
}

TEST_F(Chests, ARestartResumesFromTheWallClockAndAClockSetBackCountsAsNoTime) {
  state.FArr->items[1] = Value(3);  // silver, 900 s
  chests->onclickFun(1);
  const double started = loop.wallMs();
  advanceSeconds(30);
  struct Case {
    double wallAtRestart;
    int left;
    const char* shown;
  };
  // 100 s after the tap leaves 900 - 100 - 1 = 799, or 13:19. A clock 50 s behind the start counts
  // as 0 elapsed, so 899 are left. The extra 400 ms of the last case cost no second. Each case is
  // measured from the first tap, so resuming must not move the stored start.
  for (const Case& c : {Case{started + 100'000, 799, "13:19"}, Case{started - 50'000, 899, "14:59"},
                        Case{started + 100'400, 799, "13:19"}}) {
    restart();
    loop.setWallMs(c.wallAtRestart);
    build();
    chests->Gifttimer1();
    EXPECT_EQ(state.timeCount, c.left);
    EXPECT_EQ(countdown(1), c.shown);
  }
  chestHost.cancelled.clear();
  restart();
  // One second beyond the 900 s length, so the resume finds the timer over and unlocks at once.
  loop.setWallMs(started + 901'000);
  chests->Gifttimer1();
  EXPECT_TRUE(state.treaOpen[1]) << "ended while the game was closed";
  EXPECT_FALSE(state.Treatime);
  EXPECT_TRUE(chestHost.cancelled.empty()) << "its notification has fired already";
}

TEST_F(Chests, AVideoTakesThreeHundredSecondsOffAndUnlocksWithLessLeft) {
  state.FArr->items[1] = Value(7);  // very rare, 3600 s
  chests->onclickFun(1);
  // One second went at the tap, so 3600 - 1 - 2599 = 1000 are left.
  advanceSeconds(2599);  // 1000 s left
  ASSERT_EQ(state.timeCount, 1000);
  // This call asks the host for the video and takes no time off. The reduction comes with
  // WatchVideoAction.
  chests->videoWatched();
  EXPECT_EQ(chestHost.videos, 1);
  chests->WatchVideoAction();
  EXPECT_EQ(state.timeCount, 700);
  // The remaining time and the present moment are stored as a new start; with the old pair, a
  // restart would lose the 300 s.
  EXPECT_DOUBLE_EQ(host.lastStored("OverallTime").toNumber(), 700);
  EXPECT_DOUBLE_EQ(host.lastStored("TGsaveTime").toNumber(), loop.wallMs());
  EXPECT_TRUE(chestHost.cancelled.empty()) << "the notification keeps its time";
  advanceSeconds(10);
  restart();
  loop.setWallMs(loop.wallMs() + 40'000);
  chests->Gifttimer1();
  // The 10 s played and the 40 s closed both count on the wall clock, and resuming takes its first
  // second: 700 - 50 - 1 = 649.
  EXPECT_EQ(state.timeCount, 700 - 50 - 1);

  // 649 - 450 = 199, less than the 300 s a video takes off, so the timer ends instead of going
  // below zero.
  advanceSeconds(450);  // 199 s left
  chests->WatchVideoAction();
  EXPECT_TRUE(state.treaOpen[1]);
  EXPECT_EQ(chestHost.cancelled, std::vector<int>{60}) << "ended early: its notification is cancelled";

  // Both kinds of save are counted, so the late calls below are shown to write nothing.
  const std::size_t saves = host.saved.size() + host.stored.size();
  chests->WatchVideoAction();  // the timer ended while the video played
  chests->videoWatched();
  EXPECT_EQ(host.saved.size() + host.stored.size(), saves);
  EXPECT_EQ(chestHost.videos, 1) << "no video without a running timer";
  // Index 0 is unused, and the late reward must not unlock a further slot.
  EXPECT_EQ(state.treaOpen, (std::array<bool, 5>{false, true, false, false, false}));
}

TEST_F(Chests, WhileATimerRunsAnotherLockedChestShowsTheMessageAndStartsNothing) {
  chests->onclickFun(1);
  chests->onclickFun(3);
  EXPECT_EQ(chestHost.timerMessages, 1);
  EXPECT_EQ(state.GArr->at(1).toInt32(), 1);
  // A tap on the chest being timed must neither show the message again nor restart its countdown.
  chests->onclickFun(1);
  EXPECT_EQ(chestHost.timerMessages, 1) << "the timed chest itself: nothing";
  EXPECT_EQ(chestHost.scheduled.size(), 1u);
  chests->onclickFun(5);
  EXPECT_EQ(state.GArr->at(1).toInt32(), 1) << "chests waiting beyond the active slots never start";
}

TEST_F(Chests, BlockedNotificationsScheduleNoneForLaterTimersWhichRunAsUsual) {
  chests->blockNotifications();
  EXPECT_TRUE(state.NotificationBlocked);
  EXPECT_TRUE(host.lastSaved("NotificationBlocked").toBoolean());
  EXPECT_EQ(chestHost.screen->child<MovieClip>("cancelNOTIFICATION")->currentFrame(), 2);
  chests->onclickFun(1);
  EXPECT_TRUE(chestHost.scheduled.empty());
  advanceSeconds(60);
  EXPECT_TRUE(state.treaOpen[1]);
  // The same call switches the block off again.
  chests->blockNotifications();
  EXPECT_FALSE(state.NotificationBlocked);
}

TEST_F(Chests, OpeningPaysOnceSavesEverythingTogetherAndTheChestsBehindMoveUp) {
  // Slot 1 unlocked, slot 2 unlocked (silver, ordinal 3), slot 3 timing.
  state.FArr->items[2] = Value(3);
  state.treaOpen[1] = state.treaOpen[2] = true;
  chests->onclickFun(3);
  ASSERT_TRUE(state.Treatime);
  state.totalCoins = 100;
  state.totalGems = 1;
  // Taken after slot 3 has started its timer, so those saves are not counted as part of the
  // opening.
  const std::size_t before = host.saved.size();
  chests->onclickFun(2);
  ASSERT_EQ(host.saved.size(), before + 1) << "one save for reward and slots";
  const RecordPtr saved = host.saved.back();
  // This silver chest pays 15 coins and 10 gems: 100 + 15 = 115 and 1 + 10 = 11.
  EXPECT_EQ(saved->get("tcoin").toInt32(), 115);
  EXPECT_EQ(saved->get("totalGems").toInt32(), 11);
  EXPECT_EQ(saved->get("h").toInt32(), 1);
  EXPECT_EQ(saved->get("TotalBox").toInt32(), 23);
  // Seven entries, the blank and six chests, become six.
  EXPECT_EQ(saved->get("Arr").asList()->size(), 6u);
  EXPECT_EQ(saved->get("GArr").asList()->at(1).toInt32(), 2) << "the timing chest moved to slot 2";
  EXPECT_TRUE(saved->get("treaOpen1").toBoolean()) << "slot 1 keeps its mark";
  EXPECT_FALSE(saved->get("treaOpen2").toBoolean());
  EXPECT_EQ(saved->get("FArr").asList()->at(2).toInt32(), 3) << "slot 2 now draws the chest of slot 3";
  // The slots drew 1, 3, 3, 4, 5, 6. With slot 2 taken out, slot 5 draws what slot 6 drew.
  EXPECT_EQ(saved->get("FArr").asList()->at(5).toInt32(), 6);
  EXPECT_EQ(chestHost.screens, std::vector<std::string>{"imageBg"});

  // The screen built again; the slide runs, taps are off until it ends, the tick waits for it.
  build();
  const int left = state.timeCount;
  // Starts the slide and blocks input until it ends. Slot 1 is unlocked, so without the block the
  // tap below would open it.
  chests->CoinTakenFun();
  EXPECT_TRUE(chestHost.blocked);
  chests->onclickFun(1);
  EXPECT_EQ(state.h, 1) << "no second opening during the slide";
  advanceSeconds(0.5);
  EXPECT_FALSE(chestHost.blocked);
  EXPECT_EQ(slot(2)->x(), 245);
  EXPECT_LE(state.timeCount, left);
  advanceSeconds(3);
  // The timer followed its chest, so the countdown now has to be drawn in slot 2.
  EXPECT_EQ(countdown(2).empty(), false);
  EXPECT_TRUE(countdownShown(2)) << "the timing chest goes on timing in slot 2";

  // Input is free again, so the same tap now opens slot 1. Wooden pays 10 coins, 115 + 10 = 125,
  // and the timed chest moves from slot 2 to slot 1.
  chests->onclickFun(1);
  EXPECT_EQ(state.h, 2);
  EXPECT_EQ(state.totalCoins, 125) << "ordinal 1 is wooden";
  EXPECT_EQ(state.GArr->at(1).toInt32(), 1);
}

}  // namespace
}  // namespace bc
