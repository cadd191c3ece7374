/*
 * Exercises the desktop versions of ads, analytics, games service, social and device without a
 * window or a real network. A ScriptedOverlay takes the place of the screen: services open panels
 * on it, and the test answers them with choose(). Results that would arrive later are posted to
 * loop_, so tests call runPending() between a request and its checks, while the device reports
 * only when poll() is called. Event handlers append to local lists, which lets each test compare
 * the exact order of events.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/task_queue.h"
#include "services/ads/desktop_ads.h"
#include "services/analytics/analytics.h"
#include "services/device/device.h"
#include "services/games_service/desktop_games_service.h"
#include "services/social/social.h"

namespace bc::services {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh loop, overlay and folder path. SetUp() removes the folder but does not
// create it, so a test that places a file there first has to create it.
class DesktopServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs and neighbouring tests apart.
    dir_ = fs::temp_directory_path() /
           ("bc-desktop-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A file that cannot be opened gives an empty list, so callers check the size before indexing.
  std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  fs::path dir_;
  TaskQueue loop_;
  ScriptedOverlay overlay_;
  std::vector<std::string> seen_;
};

// The lambdas refer to the caller's vector itself, not to the parameter, so they stay usable after
// this returns for as long as that vector lives.
AdsEvents recordAds(std::vector<std::string>& seen) {
  AdsEvents e;
  e.onReceived = [&](AdKind k) { seen.push_back(std::string("received ") + adKindName(k)); };
  e.onFailed = [&](AdKind k, const std::string& why) { seen.push_back(std::string("failed ") + adKindName(k) + ": " + why); };
  e.onPresented = [&](AdKind k) { seen.push_back(std::string("presented ") + adKindName(k)); };
  e.onDismissed = [&](AdKind k) { seen.push_back(std::string("dismissed ") + adKindName(k)); };
  e.onRewarded = [&] { seen.push_back("rewarded"); };
  return e;
}

TEST_F(DesktopServices, AnInterstitialLoadsShowsOnceAndIsDismissedByThePlayer) {
  DesktopAds ads(loop_, overlay_);
  ads.setEvents(recordAds(seen_));
  // With false the ad only becomes ready and waits for a show call; the rewarded tests pass true
  // to have it shown on arrival.
  ads.loadInterstitial("unit", false);
  EXPECT_FALSE(ads.isInterstitialReady()) << "a load arrives on a later loop turn";
  loop_.runPending();
  EXPECT_TRUE(ads.isInterstitialReady());
  ads.showInterstitial();
  ads.showInterstitial();  // already shown: nothing more
  ASSERT_EQ(overlay_.openCount(), 1u);
  EXPECT_EQ(overlay_.panels()[0].buttons, std::vector<std::string>{"Close"});
  // Index 0 is the panel's only button, Close.
  overlay_.choose(0);
  EXPECT_EQ(seen_, (std::vector<std::string>{"received interstitial", "presented interstitial", "dismissed interstitial"}));
  EXPECT_FALSE(ads.isInterstitialReady());
}

TEST_F(DesktopServices, ARewardedVideoLoadedToShowPaysItsRewardBeforeItIsDismissed) {
  // The 4 is the length of the video in seconds: the panel below closes itself after 4000 ms.
  DesktopAds ads(loop_, overlay_, {true, 4});
  ads.setEvents(recordAds(seen_));
  ads.loadRewardedVideo("unit", true);
  loop_.runPending();
  ASSERT_EQ(overlay_.openCount(), 1u);
  EXPECT_EQ(overlay_.panels()[0].autoCloseMs, 4000);
  // Letting the panel time out counts as watching to the end, which earns the reward. The order in
  // the list matters: the reward comes before the dismissal.
  overlay_.choose(kOverlayTimedOut);
  EXPECT_EQ(seen_, (std::vector<std::string>{"received rewarded video", "presented rewarded video", "rewarded",
                                             "dismissed rewarded video"}));
}

TEST_F(DesktopServices, WithoutFillEveryRequestFailsAndNothingShows) {
  // With false as the first setting, each load ends in "no fill".
  DesktopAds ads(loop_, overlay_, {false, 3});
  ads.setEvents(recordAds(seen_));
  ads.loadRewardedVideo("unit", true);
  loop_.runPending();
  // Showing after a failed load must stay silent: no panel and no second failure.
  ads.showRewardedVideo();
  EXPECT_EQ(seen_, (std::vector<std::string>{"failed rewarded video: no fill"}));
  EXPECT_EQ(overlay_.openCount(), 0u);
}

TEST_F(DesktopServices, AnAdPanelAnsweredAfterTheAdsAreGoneDoesNothing) {
  {
    DesktopAds ads(loop_, overlay_);
    ads.setEvents(recordAds(seen_));
    ads.loadRewardedVideo("unit", true);
    // The panel is opened here and outlives the ads object, which is destroyed at the end of this
    // scope.
    loop_.runPending();
  }
  // Answering now must not reach the destroyed object, so neither a reward nor a dismissal is
  // recorded.
  overlay_.choose(kOverlayTimedOut);
  EXPECT_EQ(seen_, (std::vector<std::string>{"received rewarded video", "presented rewarded video"}));
}

TEST_F(DesktopServices, AnalyticsAppendsOneJsonLinePerCall) {
  // The folder does not exist yet; the log is expected to appear in it all the same.
  DesktopAnalytics analytics(dir_ / "analytics.log");
  analytics.createTracker("UA-1");
  analytics.trackScreenView("Brindlecove-homescreen");
  // The three empty optionals must be left out of the line altogether, not written as null.
  analytics.trackEvent({"Brindlecove-NEWS ", "3 news page", std::nullopt, std::nullopt, std::nullopt});
  analytics.trackEvent({"Brindlecove-puzzleskip", "Level4", "LevelNum4", 4, 2});
  analytics.trackSocial("Facebook", "shareLink", "http://store.test");
  auto got = lines(dir_ / "analytics.log");
  ASSERT_EQ(got.size(), 5u);
  // Lines follow the order of the calls: 0 is the tracker, 1 the screen view, 2 the news event, 3
  // the skipped puzzle and 4 the social action.
  auto news = nlohmann::json::parse(got[2]);
  EXPECT_EQ(news["category"], "Brindlecove-NEWS ") << "the trailing blank is part of the category";
  EXPECT_FALSE(news.contains("label"));
  EXPECT_FALSE(news.contains("value"));
  // The tracker set at the start is repeated in later lines.
  EXPECT_EQ(news["tracker"], "UA-1");
  auto skip = nlohmann::json::parse(got[3]);
  EXPECT_EQ(skip["label"], "LevelNum4");
  EXPECT_EQ(skip["value"], 4);
  EXPECT_EQ(skip["extra"], 2);
  EXPECT_EQ(nlohmann::json::parse(got[4])["target"], "http://store.test");
}

TEST_F(DesktopServices, TheLocalLeaderboardKeepsEachPlayersBestAndRanksThem) {
  fs::create_directories(dir_);
  // The seeded rivals sit above and below the player's best of 12, so the expected order is 40,
  // 12, 3 and the player's rank is 2.
  std::ofstream(dir_ / "leaderboard.json") << R"({"stars": {"rival": 40, "slow": 3}})";
  DesktopGamesService games(loop_, overlay_, dir_ / "leaderboard.json", "me");
  std::vector<ScoreEntry> scores;
  int submitted = 0;
  std::vector<std::string> failures;
  GamesEvents e;
  e.onScoresLoaded = [&](const std::vector<ScoreEntry>& s) { scores = s; };
  e.onScoreSubmitted = [&] { ++submitted; };
  e.onScoreSubmitFailed = [&](const std::string& m) { failures.push_back(m); };
  games.setEvents(e);

  // Submitting without a signed-in player is reported through the failure event, not dropped
  // silently.
  games.submitScore("stars", 10);
  loop_.runPending();
  EXPECT_EQ(failures.size(), 1u) << "nobody signed in: nothing submitted";
  EXPECT_EQ(games.playerId(), "");

  games.signIn();
  loop_.runPending();
  EXPECT_EQ(games.playerId(), "me");
  games.submitScore("stars", 12);
  games.submitScore("stars", 7);  // lower than the best: the best stays
  games.loadScores("stars");
  loop_.runPending();
  // Both submissions count as successful, even though the 7 did not change the board.
  EXPECT_EQ(submitted, 2);
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].playerId, "rival");
  EXPECT_EQ(scores[1].playerId, "me");
  EXPECT_EQ(scores[1].displayRank, "2");
  EXPECT_EQ(scores[1].score, 12);

  // A second service on the same file stands for a new run of the program; it can know the 12 only
  // from disk.
  DesktopGamesService again(loop_, overlay_, dir_ / "leaderboard.json", "me");
  again.signIn();
  loop_.runPending();
  again.setEvents(e);
  again.loadScores("stars");
  loop_.runPending();
  EXPECT_EQ(scores[1].score, 12) << "the board survives a restart";
}

TEST_F(DesktopServices, AnUnreadableLeaderboardFileIsKeptAsideNotOverwritten) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "leaderboard.json") << "{ not json";
  DesktopGamesService games(loop_, overlay_, dir_ / "leaderboard.json");
  games.signIn();
  loop_.runPending();
  // No loop turn follows before the files are checked, so both setting the old file aside and
  // writing the new board must be done when this call returns.
  games.submitScore("stars", 5);
  EXPECT_TRUE(fs::exists(dir_ / "leaderboard.json.unreadable"));
  std::ifstream kept(dir_ / "leaderboard.json.unreadable");
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text, "{ not json");
  // No player name was given to the constructor, so the score is stored under the default
  // "local-player".
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(dir_ / "leaderboard.json"))["stars"]["local-player"], 5);
}

TEST_F(DesktopServices, TheLeaderboardViewReportsItsDismissal) {
  DesktopGamesService games(loop_, overlay_, dir_ / "leaderboard.json");
  bool dismissed = false;
  GamesEvents e;
  e.onLeaderboardDismissed = [&] { dismissed = true; };
  games.setEvents(e);
  // Sign-in is required for the view as well as for scores; without it no panel opens.
  games.showLeaderboard("stars");
  EXPECT_EQ(overlay_.openCount(), 0u) << "not signed in: no view";
  games.signIn();
  loop_.runPending();
  games.showLeaderboard("stars");
  ASSERT_EQ(overlay_.openCount(), 1u);
  // Closing the panel must raise the event directly, as no loop turn follows.
  overlay_.choose(0);
  EXPECT_TRUE(dismissed);
}

TEST_F(DesktopServices, TheShareDialogsThreeButtonsAreTheThreeOutcomes) {
  DesktopSocial social(loop_, overlay_);
  std::vector<ShareOutcome> outcomes;
  SocialEvents e;
  e.onShareResult = [&](ShareOutcome o) { outcomes.push_back(o); };
  social.setEvents(e);
  // Buttons 0, 1 and 2 mean finished, cancelled and failed; a dialog that times out counts as
  // cancelled. The outcome is expected during choose(), without running the loop.
  for (int choice : {0, 1, 2, kOverlayTimedOut}) {
    social.showShareDialog({"Thistledown - Brindlecove", "caption", "http://store.test&hl=en", "http://c.test/p.png"});
    overlay_.choose(choice);
  }
  EXPECT_EQ(outcomes, (std::vector<ShareOutcome>{ShareOutcome::Finished, ShareOutcome::Cancelled, ShareOutcome::Failed,
                                                 ShareOutcome::Cancelled}));
  EXPECT_NE(overlay_.panels()[0].caption.find("Thistledown - Brindlecove"), std::string::npos);
}

TEST_F(DesktopServices, TheStandInsShowThePlayerTheirNoticesWhereTheyAreTold) {
  std::vector<std::string> notices;
  // Both services receive this collector as the place for their notices, and the captured standard
  // output must therefore stay empty.
  auto collect = [&](const std::string& line) { notices.push_back(line); };
  DesktopDevice device([] { return true; }, collect);
  DesktopSocial social(loop_, overlay_, collect);
  ::testing::internal::CaptureStdout();
  device.scheduleNotification({15, 900'000, "t", "Silver Treasure Chest is unlocked", "Go grab your gifts!", {}});
  device.scheduleNotification({30, 1'800'000, "t", "Golden", "b", {}});
  device.cancelNotification(30);
  device.cancelNotification(30);  // no longer pending: nothing to show
  social.showShareSheet("Brindlecove", "Play it with me");
  // 1'000'000 is past the 900'000 of notification 15, so its due notice appears; notification 30
  // was cancelled and stays silent.
  device.poll(1'000'000);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "Notification scheduled: #15 \"Silver Treasure Chest is unlocked\" - Go grab your gifts!",
                         "Notification scheduled: #30 \"Golden\" - b",
                         "Notification cancelled: #30",
                         "Share sheet: Brindlecove: Play it with me",
                         "Notification due: #15 \"Silver Treasure Chest is unlocked\" - Go grab your gifts!",
                     }));
}

TEST_F(DesktopServices, ReachabilityChangesAndDueNotificationsArriveOnPoll) {
  bool network = true;
  // The lambda reads `network` on each call, so changing the variable plays a connection going
  // down or coming back.
  DesktopDevice device([&] { return network; }, [](const std::string&) {});
  std::vector<bool> changes;
  std::vector<int> fired;
  DeviceEvents e;
  e.onReachabilityChanged = [&](bool r) { changes.push_back(r); };
  e.onNotification = [&](const LocalNotification& n) { fired.push_back(n.id); };
  device.setEvents(e);
  device.scheduleNotification({15, 900'000, "Treasure Chest Unlocked!!", "Silver Treasure Chest is unlocked",
                               "Go grab your gifts!", Value::newRecord()});
  device.scheduleNotification({1, 60'000, "t", "Wooden", "b", {}});
  // Same id, later time: 60'000 becomes 120'000. That is why the poll at 100'000 fires nothing,
  // although the first version would have been due.
  device.scheduleNotification({1, 120'000, "t", "Wooden again", "b", {}});  // replaces the pending one
  device.scheduleNotification({30, 1'800'000, "t", "Golden", "b", {}});
  device.cancelNotification(30);
  device.poll(100'000);
  EXPECT_TRUE(fired.empty());
  // 120'000 and 900'000 are now both due, and they fire in order of time: 1, then 15.
  device.poll(1'000'000);
  // Past the 1'800'000 of the cancelled notification 30. Nothing may fire here, and the two that
  // have fired must not repeat.
  device.poll(2'000'000);
  EXPECT_EQ(fired, (std::vector<int>{1, 15}));

  network = false;
  device.poll(0);
  // A second poll in the same state must add no event. The earlier polls with the network up added
  // none either, so the list starts with false.
  device.poll(0);
  network = true;
  device.poll(0);
  EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "one event per change";
}

}  // namespace
}  // namespace bc::services
