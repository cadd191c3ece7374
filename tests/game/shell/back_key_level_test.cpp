// BACK, idle and focus loss while a level is attached: the exit panel offers to leave the level,
// the pause reaches the level and its saves, and the wallet and the sound flags come back from
// the level's mirror without undoing what the shell changed.
#include <gtest/gtest.h>

#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "services/ads/ads.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

class BackKeyLevelTest : public ScreensFixture {
 protected:
  ~BackKeyLevelTest() override {
    // The shared object outlives the test: leave it as a run without a shell has it.
    if (auto common = CommonCode::getInstance()) {
      common->isMobilePlatform = false;
      common->rootAccess = nullptr;
    }
  }

  // Level 1 entered from the map and attached.
  void attachLevel1(const std::function<void(ShellHostOptions&)>& configure = {}) {
    toTitle({}, configure);
    shell().showScreen("gameselection1");
    shell().state().ssst = 1;
    shell().state().GameEnter = true;
    shell().GameLoadfun();
    loop.advance(OfflineLoaderClip::kLoadFrame * kFrameMs);
    settle();
    ASSERT_TRUE(shell().levelAttached());
    ASSERT_NE(engine(), nullptr);
  }
  GameMc* engine() {
    LevelRoot* root = shell().levelSession().attachedRoot();
    return root ? root->gameMc : nullptr;
  }
  CommonCode& common() { return *shell().commonObj; }
  DisplayObject* popup() { return shell().childByName("popupMc"); }
  MovieClip* panel() { return shell().backKey().exit_panel.get(); }
  // The times the level's music was asked for since the log was last cleared.
  int musicStarts() {
    int n = 0;
    for (const SoundLogEntry& e : host->sound().log())
      if (e.className == "soundBg_2" && (e.kind == SoundLogEntry::Kind::Play || e.kind == SoundLogEntry::Kind::Unknown)) ++n;
    return n;
  }
};

TEST_F(BackKeyLevelTest, ARewardEarnedDuringTheLevelSurvivesDeactivate) {
  attachLevel1();
  const std::int32_t before = shell().state().totalCoins;
  ASSERT_TRUE(shell().economy().wallet.credit(Balance::Coins, 50));
  EXPECT_EQ(common().coins, before + 50);
  stage.application().deactivate();
  EXPECT_EQ(shell().state().totalCoins, before + 50);
  EXPECT_EQ(shell().state().sharedobj3->get("tcoin").toInt32(), before + 50);
  EXPECT_TRUE(common().pausevar);
  EXPECT_TRUE(shown(popup()));
}

TEST_F(BackKeyLevelTest, DeactivateTakesTheLevelsSoundFlagsBackIntoTheGameData) {
  attachLevel1();
  common().effctsound = false;
  common().bgsoundon = false;
  stage.application().deactivate();
  EXPECT_FALSE(shell().state().effctsound);
  EXPECT_FALSE(shell().state().bgsoundon);
  EXPECT_FALSE(shell().state().SaveObj->get("effctsound").toBoolean());
  EXPECT_FALSE(shell().state().SaveObj->get("bgsoundon").toBoolean());
}

TEST_F(BackKeyLevelTest, BackOffersToLeaveTheLevelAndLeaveGoesToTheMap) {
  attachLevel1();
  EXPECT_FALSE(stage.application().keyDown(AppKey::Back));
  ASSERT_TRUE(shown(panel()));
  EXPECT_EQ(frameOf(panel()->childByName("ext_txt")), 2);
  ASSERT_TRUE(tap(panel()->childByName("exit_btn")));
  EXPECT_FALSE(stage.application().exitRequested());
  EXPECT_FALSE(shell().levelAttached());
  EXPECT_FALSE(shown(panel()));
  EXPECT_EQ(shell().backKey().Exit_count, 0);
}

TEST_F(BackKeyLevelTest, IdlePausesTheLevelAndContinueResumesOnlyInPlay) {
  attachLevel1();
  host->sound().clearLog();
  const std::string outside = engine()->currentLabel();
  ASSERT_EQ(outside, "start");
  shell().backKey().userIdele();
  EXPECT_TRUE(common().pausevar);
  EXPECT_TRUE(engine()->pausevar);
  shell().backKey().continueFun();
  EXPECT_FALSE(shown(popup()));
  EXPECT_TRUE(common().pausevar) << "the level's title keeps its pause";
  EXPECT_EQ(musicStarts(), 0) << "no music on the level's title";

  engine()->gotoAndStop("game");
  ASSERT_TRUE(engine()->sount);
  host->sound().clearLog();
  shell().backKey().userIdele();
  EXPECT_TRUE(engine()->pausevar);
  shell().backKey().continueFun();
  EXPECT_FALSE(common().pausevar);
  EXPECT_FALSE(engine()->pausevar) << "the engine follows its own pause overlay, which is not paused";
  EXPECT_EQ(musicStarts(), 1) << "music on: the level's music is asked for again";

  // With the level's settings open, continue leaves the level paused.
  engine()->settings_fun();
  shell().backKey().userIdele();
  shell().backKey().continueFun();
  EXPECT_TRUE(engine()->pausevar);
}

// A reward and the dismissal both resume the game; the level's music is restarted, never doubled.
TEST_F(BackKeyLevelTest, AFullScreenAdOverTheLevelPausesItAndItsEndResumesItWithOneMusic) {
  services::FakeAds ads;
  attachLevel1([&ads](ShellHostOptions& o) { o.services.ads = &ads; });
  engine()->gotoAndStop("game");
  ASSERT_TRUE(engine()->sount);
  ads.events().emit(&services::AdsEvents::onPresented, services::AdKind::RewardedVideo);
  EXPECT_TRUE(shown(popup()));
  EXPECT_TRUE(common().pausevar);
  EXPECT_EQ(engine()->mySoundChanel, kNoChannel) << "the level's music stops under the ad";

  const std::int32_t coins = shell().state().totalCoins;
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(shell().state().totalCoins, coins + ShellState::WATCH_VIDEO_COINS);
  EXPECT_FALSE(common().pausevar);
  const ChannelId first = engine()->mySoundChanel;
  ads.events().emit(&services::AdsEvents::onDismissed, services::AdKind::RewardedVideo);
  EXPECT_FALSE(shown(popup()));
  const ChannelId second = engine()->mySoundChanel;
  EXPECT_NE(second, kNoChannel);
  EXPECT_FALSE(first != second && host->sound().isPlaying(first)) << "one music channel at a time";
}

}  // namespace
}  // namespace bc::testing
