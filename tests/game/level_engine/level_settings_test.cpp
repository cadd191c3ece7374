// The settings panel of a level in play, pause, the paid level skip, the music loop and the
// tear-down of a level in play.
#include "level_fixture.h"
#include "panels/views/pause_ui.h"

namespace bc::test {
namespace {

struct LevelSettingsTest : LevelStage {
  LevelSettingsTest() { host.game1 = makeRecord(); }
  std::int32_t counted() { return LevelData::of(1).timeCount; }
  DisplayContainer& panel() { return *engine().mcSettings->asContainer(); }
  bool panelOpen() { return engine().mcSettings->parent() == &engine(); }
  void openSettings() {
    tapObject(*childAtPath(*engine().mcGamePlayUI, "settings_btn"));
    ASSERT_TRUE(panelOpen());
  }
  void tapPanel(std::string_view part) { tapObject(*childAtPath(panel(), part)); }
  // Music loops playing now.
  int musicLoops() {
    std::set<ChannelId> on;
    for (const SoundLogEntry& e : host.soundSystem.log()) {
      if (e.kind == SoundLogEntry::Kind::Play && e.className == "soundBg_2" && host.soundSystem.isPlaying(e.channel)) {
        on.insert(e.channel);
      }
    }
    return static_cast<int>(on.size());
  }
};

TEST_F(LevelSettingsTest, TheClockStopsWhileTheSettingsAreOpen) {
  newGame();
  play(2);
  openSettings();
  play(30);
  EXPECT_EQ(counted(), 2);
  tapPanel("close_sound");
  EXPECT_FALSE(panelOpen());
  play(1);
  EXPECT_EQ(counted(), 3);
}

TEST_F(LevelSettingsTest, PauseHoldsTheClockUntilTheOverlayIsTapped) {
  newGame();
  openSettings();
  host.calls.clear();
  tapPanel("pause_btn");
  PauseUI* overlay = engine().pauseOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->paused());
  EXPECT_FALSE(panelOpen());
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "soundOff"), host.calls.end());
  play(20);
  EXPECT_EQ(counted(), 0);
  // The shell's idle popup closing now keeps the engine paused.
  engine().soundreset();
  EXPECT_TRUE(engine().pausevar);
  tapObject(*overlay);
  EXPECT_FALSE(overlay->paused());
  engine().soundreset();
  EXPECT_FALSE(engine().pausevar);
  play(1);
  EXPECT_EQ(counted(), 1);
}

TEST_F(LevelSettingsTest, TheTogglesShowFrameOneForOn) {
  newGame();
  CommonCode::getInstance()->effctsound = false;
  openSettings();
  auto frame = [this](std::string_view name) { return dynamic_cast<MovieClip*>(childAtPath(panel(), name))->currentFrame(); };
  EXPECT_EQ(frame("btnMute"), 2);
  EXPECT_EQ(frame("btnMute1"), 1);
  tapPanel("btnMute1");
  EXPECT_EQ(frame("btnMute1"), 2);
  EXPECT_EQ(musicLoops(), 0);
  tapPanel("btnMute1");
  EXPECT_EQ(frame("btnMute1"), 1);
  EXPECT_EQ(musicLoops(), 1);
}

TEST_F(LevelSettingsTest, TheMusicNeverPlaysTwice) {
  newGame();
  EXPECT_EQ(musicLoops(), 1);
  // A rewarded video during play: the shell asks for the music again, twice.
  engine().gamesound();
  engine().gamesound();
  EXPECT_EQ(musicLoops(), 1);
  const SoundLogEntry& last = host.soundSystem.log().back();
  EXPECT_EQ(last.loops, kLoopForever);
  EXPECT_DOUBLE_EQ(last.volume, 0.5);
  // And music off stops the one loop there is.
  CommonCode::getInstance()->bgsoundon = false;
  engine().gamesound();
  EXPECT_EQ(musicLoops(), 0);
}

TEST_F(LevelSettingsTest, APaidLevelSkipEndsTheLevel) {
  newGame();
  play(50);
  CommonCode::getInstance()->coins = 400;
  openSettings();
  tapPanel("Levelskip");
  ASSERT_EQ(shell->calls.back(), "deductSkiplevelkeys 2");
  CommonCode::getInstance()->coins = 300;  // the dialog took its price
  shell->pendingPayment(true);
  EXPECT_EQ(label(), "cong");
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(engine().clockRunning());
  EXPECT_EQ(host.timeValue, 50);
  EXPECT_EQ(dynamic_cast<TextField*>(childAtPath(*engine().mcGamePlayUI, "coinT.txtCoins"))->text(), "300");
  // The settings' hold on the clock ends with the level: a replay counts again.
  tapObject(*childAtPath(*engine().mcGameCong, "playagnbtn1"));
  tap("playbt");
  play(3);
  EXPECT_EQ(counted(), 3);
}

TEST_F(LevelSettingsTest, ClosingTheSkipDialogKeepsTheLevelInPlay) {
  newGame();
  openSettings();
  tapPanel("Levelskip");
  ASSERT_TRUE(shell->pendingPayment);
  shell->pendingPayment(false);
  engine().recall_Supfun();
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(label(), "main1");
  // The per-frame update is back: a selected item is found in its cell again.
  tapPanel("close_sound");
  pick(3, "obj_taken3");
  tapObject(*inv().cell(1));
  loop.advance(100);
  EXPECT_EQ(inv().numS, "1");
}

TEST_F(LevelSettingsTest, TakingTheLevelDownStopsClockTapsAndSound) {
  newGame();
  openSettings();
  tapPanel("close_sound");
  host.calls.clear();
  engine().removel();
  EXPECT_EQ(host.calls, std::vector<std::string>{"soundOff"});
  EXPECT_EQ(musicLoops(), 0);
  play(10);
  EXPECT_EQ(counted(), 0);
  tap("zoom1");
  EXPECT_EQ(label(), "main1");
  EXPECT_FALSE(childAtPath(panel(), "pause_btn")->hasEventListener(EventType::Press));
}

}  // namespace
}  // namespace bc::test
