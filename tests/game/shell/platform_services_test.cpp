// The shell over the platform services, on fakes: the games service (sign-in, the score, the
// leaderboard and the rank), sharing and its one-time reward, the share sheet, the feedback mail,
// the network popup and the ads' start, banner, reward and pause around full-screen ads.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "services/ads/ads.h"
#include "services/games_service/games_service.h"
#include "services/link_handler/link_handler.h"
#include "services/social/social.h"
#include "shell/platform/games_board.h"
#include "shell/platform/social_share.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Runs the shell on fake services that write each request as text into a log, and plays the
// services' answers by emitting events on the fakes. A test starts with toTitleWithFakes, then
// taps parts or emits events and compares the logs, the coins and the popups. The fakes belong to
// the fixture, so a flag such as `supported` has to be set before the start to shape it, and flags
// and logs carry over when a test starts the shell twice. A log is cleared just before a step when
// the exact call list should cover that step alone.
class PlatformTest : public ScreensFixture {
 protected:
  // `before` goes on to toTitle, which applies it after the save files are read and before the
  // title is built. Each setting gets a different value, so a logged call shows which id reached
  // it.
  void toTitleWithFakes(const std::function<void(ShellState&)>& before = {}) {
    toTitle(before, [this](ShellHostOptions& o) {
      o.settings.leaderboardId = "board-stars";
      o.settings.socialAppId = "app-77";
      o.settings.storePageUrl = "https://store.example/app?id=brindlecove";
      // The shell fetches its documents from here at start: an address that needs no name lookup
      // and refuses at once, so that no test waits for a slow resolver to give up on a name (up to
      // 5 s a test, at the end of the run, while the request is still in flight).
      o.settings.contentBaseUrl = "https://127.0.0.1:9";
      o.settings.feedbackMailTo = "help@maker.example";
      o.settings.feedbackMailCc = "team@maker.example";
      o.settings.bannerAdUnitId = "unit-banner";
      o.settings.interstitialAdUnitId = "unit-inter";
      o.settings.rewardedAdUnitId = "unit-video";
      o.services.games = &games;
      o.services.social = &social;
      o.services.ads = &ads;
      o.services.links = &links;
    });
  }
  MovieClip* outer(const char* name) { return shell().child<MovieClip>(name); }
  // Reads the popup's own flag and not its parents', unlike shown(). A popup that does not exist
  // counts as hidden.
  bool popupShown(const char* name) {
    MovieClip* p = outer(name);
    return p != nullptr && p->visible();
  }
  // The flag is set before the event goes out, so code that runs during the emit and asks the
  // service already finds a signed-in player.
  void signIn() {
    games.signedIn = true;
    games.events().emit(&services::GamesEvents::onSignedIn);
  }
  std::int32_t coins() { return shell().state().totalCoins; }

  services::FakeGamesService games;
  services::FakeSocial social;
  services::FakeAds ads;
  services::FakeLinkHandler links;
};

// ---- games service ----

TEST_F(PlatformTest, StartUpSignsInAndASignInSubmitsTheStarTotalAndLoadsTheRank) {
  // Set before the title is built, so that 17 is the total the later sign-in submits.
  toTitleWithFakes([](ShellState& s) { s.StarForAchieve = 17; });
  EXPECT_EQ(games.log.count("signIn()"), 1u);
  EXPECT_EQ(shell().my_id, "");
  EXPECT_FALSE(popupShown("loginpopup"));
  EXPECT_FALSE(games.log.contains("loadScores(board-stars)")) << "nobody signed in: the title asks nothing";

  // The popup was hidden until now. It is forced open so that the check after signIn() proves that
  // signing in closes it.
  outer("loginpopup")->setVisible(true);
  games.log.clear();
  signIn();
  EXPECT_FALSE(popupShown("loginpopup"));
  EXPECT_EQ(shell().my_id, "player-1");
  // Comparing the whole list fixes the order too: the total is submitted before the scores are
  // loaded.
  EXPECT_EQ(games.log.calls(), (std::vector<std::string>{"submitScore(board-stars,17)", "loadScores(board-stars)"}));

  // Only the player's own entry is written.
  games.events().emit(&services::GamesEvents::onScoresLoaded,
                      std::vector<services::ScoreEntry>{{"someone", "1", 90}, {"player-1", "4", 17}});
  // The player is found by id, since player-1 equals my_id, and the text is the entry's own rank:
  // "4", although the entry stands second in the list.
  EXPECT_EQ(textOf(title({"Menu_mc", "Rank_txt"})), "4");
  games.events().emit(&services::GamesEvents::onScoresLoaded, std::vector<services::ScoreEntry>{{"someone", "1", 90}});
  EXPECT_EQ(textOf(title({"Menu_mc", "Rank_txt"})), "4") << "a page without the player leaves the rank";
}

TEST_F(PlatformTest, ScoresArrivingOffTheTitleAreDroppedAndTheTitleAsksAgain) {
  toTitleWithFakes();
  signIn();
  ASSERT_TRUE(tap(title({"setting_mc"})));
  ASSERT_EQ(label(), "settingpanel");
  // This page does hold the player, with rank 2, but it arrives while the settings panel is up.
  games.events().emit(&services::GamesEvents::onScoresLoaded, std::vector<services::ScoreEntry>{{"player-1", "2", 3}});
  games.log.clear();
  shell().gotoAndStop("title1");
  // The rank reads "-", so the 2 was neither written nor kept for the next visit. The log was
  // cleared before the return, so the one load below comes from entering the title.
  EXPECT_EQ(textOf(title({"Menu_mc", "Rank_txt"})), "-");
  EXPECT_EQ(games.log.count("loadScores(board-stars)"), 1u);
}

TEST_F(PlatformTest, TheLeaderboardButtonSendsItsEventFirstAndAsksASignedOutPlayerToSignIn) {
  // ssst is the source of the number in the event's label: 6 gives Gift6.
  toTitleWithFakes([](ShellState& s) { s.ssst = 6; });
  analytics.log.clear();
  ASSERT_TRUE(tap(title({"Menu_mc", "Leadbtn"})));
  EXPECT_TRUE(analytics.log.contains("event([Brindlecove-Leaderboardclicked],[Gift6],[Leaderboardclicked],1,-)"));
  EXPECT_TRUE(popupShown("loginpopup"));
  EXPECT_FALSE(games.log.contains("showLeaderboard(board-stars)"));

  // The popup's button signs in; its close button hides it.
  games.log.clear();
  // Asking for a sign-in does not sign anyone in here. The fake only logs the request, and the
  // player stays signed out until signIn() below.
  ASSERT_TRUE(tap(outer("loginpopup")->childByName("loginBtn")));
  EXPECT_EQ(games.log.calls(), (std::vector<std::string>{"signIn()"}));
  ASSERT_TRUE(tap(outer("loginpopup")->childByName("clbtn")));
  EXPECT_FALSE(popupShown("loginpopup"));

  signIn();
  // signIn() itself causes a submission and a load, so the log is cleared to leave only what the
  // button does.
  games.log.clear();
  ASSERT_TRUE(tap(title({"Menu_mc", "Leadbtn"})));
  EXPECT_EQ(games.log.calls(), (std::vector<std::string>{"loadLeaderboards()", "showLeaderboard(board-stars)",
                                                          "loadScores(board-stars)"}));
  games.log.clear();
  // Closing the leaderboard reloads the scores and nothing else: no new submission and no second
  // showing.
  games.events().emit(&services::GamesEvents::onLeaderboardDismissed);
  EXPECT_EQ(games.log.calls(), (std::vector<std::string>{"loadScores(board-stars)"}));
}

TEST_F(PlatformTest, ACompletedLevelSubmitsWhenSignedInAndShowsTheSignInPopupWhenNot) {
  toTitleWithFakes();
  shell().state().StarForAchieve = 0;
  games.log.clear();
  shell().submitScore(0);
  EXPECT_TRUE(popupShown("loginpopup"));
  EXPECT_TRUE(games.log.calls().empty()) << "signed out: nothing is submitted or loaded";

  signIn();
  shell().state().StarForAchieve = 9;
  games.log.clear();
  shell().submitScore(9);
  // Unlike the sign-in path, a completed level asks for the leaderboards first and only then
  // submits and loads.
  EXPECT_EQ(games.log.calls(), (std::vector<std::string>{"loadLeaderboards()", "submitScore(board-stars,9)",
                                                          "loadScores(board-stars)"}));
}

TEST_F(PlatformTest, WithoutTheGamesServiceTheLeaderboardButtonOnlySendsItsEvent) {
  // Has to come before the start. The games log is never cleared in this test, so the empty list
  // at the end also proves that no sign-in was tried at start-up.
  games.supported = false;
  toTitleWithFakes();
  analytics.log.clear();
  ASSERT_TRUE(tap(title({"Menu_mc", "Leadbtn"})));
  shell().submitScore(5);
  // The single entry is the button's event; submitScore(5) adds none.
  EXPECT_EQ(analytics.log.calls().size(), 1u);
  EXPECT_FALSE(popupShown("loginpopup"));
  EXPECT_TRUE(games.log.calls().empty());
}

// ---- sharing ----

TEST_F(PlatformTest, TheSocialClientStartsWithTheApplicationId) {
  toTitleWithFakes();
  EXPECT_TRUE(social.log.contains("initialise()"));
  EXPECT_TRUE(social.log.contains("initNetwork(app-77,)"));
}

TEST_F(PlatformTest, AFirstTapOnlySignsInAndAFinishedShareOpensOnceAndPaysOnceAcrossARestart) {
  toTitleWithFakes();
  // Read before any share, so the checks below measure the reward alone, whatever the starting
  // balance is.
  const std::int32_t before = coins();
  ASSERT_TRUE(tap(title({"FBShareBtn"})));
  EXPECT_EQ(social.log.calls().back(), "signIn(public_profile)");
  EXPECT_FALSE(analytics.log.contains("social(Facebook,shareLink,https://store.example/app?id=brindlecove)"));

  // Only the flag changes and no event is sent, so the second tap has to ask the client for its
  // state at that moment.
  social.signedIn = true;
  ASSERT_TRUE(tap(title({"FBShareBtn"})));
  // The shared link is the store page with a language suffix, and the picture's address is built
  // on contentBaseUrl. The analytics record below carries the store page without the suffix.
  EXPECT_EQ(social.log.calls().back(),
            "shareDialog(Thistledown - Brindlecove,Join with me in the journey to the dark side of corporate world,"
            "https://store.example/app?id=brindlecove&hl=en,https://127.0.0.1:9/brindlecove/fb/fbshare.png)");
  EXPECT_TRUE(analytics.log.contains("social(Facebook,shareLink,https://store.example/app?id=brindlecove)"));
  // The reward hangs on this result and not on opening the dialog. It also clears
  // isFacebookAvaiable, hides the title's button and moves the earn panel's clip to frame 2.
  social.events().emit(&services::SocialEvents::onShareResult, services::ShareOutcome::Finished);
  EXPECT_EQ(coins(), before + ShellState::FB_SHARE_COINS);
  EXPECT_FALSE(shell().state().isFacebookAvaiable);
  EXPECT_FALSE(shown(title({"FBShareBtn"})));
  EXPECT_EQ(frameOf(shell().economy().earn.mcFBShare), 2);

  // A later finished share (the earn panel's, say) pays nothing, in this run and the next.
  shell().social().postFun();
  social.events().emit(&services::SocialEvents::onShareResult, services::ShareOutcome::Finished);
  EXPECT_EQ(coins(), before + ShellState::FB_SHARE_COINS);
  // The second start reads what the first run saved, so both the cleared flag and the paid coins
  // must have been written. `before` still holds the balance from before the first share.
  toTitleWithFakes();
  EXPECT_FALSE(shell().state().isFacebookAvaiable);
  EXPECT_EQ(coins(), before + ShellState::FB_SHARE_COINS);
  EXPECT_FALSE(shown(title({"FBShareBtn"})));
  shell().social().postFun();
  social.events().emit(&services::SocialEvents::onShareResult, services::ShareOutcome::Finished);
  EXPECT_EQ(coins(), before + ShellState::FB_SHARE_COINS);
}

TEST_F(PlatformTest, CancelledFailedAndAchievementSharesPayNothing) {
  toTitleWithFakes();
  social.signedIn = true;
  const std::int32_t before = coins();
  for (auto outcome : {services::ShareOutcome::Cancelled, services::ShareOutcome::Failed}) {
    // The tap has to succeed in both rounds, which shows that a cancelled share leaves the button
    // in place.
    ASSERT_TRUE(tap(title({"FBShareBtn"})));
    social.events().emit(&services::SocialEvents::onShareResult, outcome);
  }
  EXPECT_EQ(analytics.log.count("social(Facebook,shareLink,https://store.example/app?id=brindlecove)"), 2u)
      << "the record goes out when the dialog opens, whatever its outcome";
  analytics.log.clear();
  shell().social().Achivement_FBpost();
  EXPECT_EQ(social.log.calls().back(),
            "shareDialog(I have successfully accomplished an Achievement,Amazingly Fun!! Play with me Friends,"
            "https://store.example/app?id=brindlecove&hl=en,https://127.0.0.1:9/brindlecove/fb/fbshare.png)");
  // The result carries only an outcome and does not say which share it belongs to. The same
  // Finished that pays after postFun pays nothing here, so the shell has to tell the two kinds of
  // share apart itself.
  social.events().emit(&services::SocialEvents::onShareResult, services::ShareOutcome::Finished);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(shell().state().isFacebookAvaiable);
  EXPECT_TRUE(analytics.log.calls().empty());
  EXPECT_TRUE(shown(title({"FBShareBtn"})));
}

TEST_F(PlatformTest, WithoutTheSocialNetworkTheSharesDoNothingButTheShareSheetStillOpens) {
  // Turns off the network part alone: the client is still initialised and its share sheet still
  // works.
  social.networkSupported = false;
  toTitleWithFakes();
  EXPECT_FALSE(social.log.contains("initNetwork(app-77,)"));
  ASSERT_TRUE(tap(title({"FBShareBtn"})));
  shell().social().Achivement_FBpost();
  // The log has not been cleared since the start, so this exact list proves that neither share
  // reached the client, not even as a sign-in request.
  EXPECT_EQ(social.log.calls(), (std::vector<std::string>{"initialise()"}));
  ASSERT_TRUE(tap(title({"Menu_mc", "share_btn"})));
  EXPECT_EQ(social.log.calls().back(), "shareSheet(Share,https://store.example/app?id=brindlecove&hl=en)");
}

// ---- the feedback mail ----

TEST_F(PlatformTest, ContactUsOpensTheMailLinkWithTheAddressesAndEncodedTexts) {
  toTitleWithFakes();
  ASSERT_TRUE(tap(title({"setting_mc"})));
  // The button sits in the settings panel, held by SMmc1, so the settings have to be opened from
  // the title first.
  ASSERT_TRUE(tap(at("SMmc1", {"Contact_Us"})));
  ASSERT_FALSE(links.log.calls().empty());
  const std::string& call = links.log.calls().back();
  // rfind with position 0 matches only at the very start, so this is a prefix test. The texts are
  // percent-encoded: the slash in Issue/Feedback becomes %2F, a colon %3A and a line break %0A.
  EXPECT_EQ(call.rfind("open(mailto:help@maker.example?cc=team@maker.example&subject=Regarding%20Issue%2FFeedback&body="
                       "Device%20OS%20%3A%20Android%2013%0ADevice%20Manufacturer%20%3A%20Maker%0A",
                       0),
            0u)
      << call;
  // Stops right before the version number, so a new version does not break the test.
  EXPECT_NE(call.find("%0A%0AHello%20Dravik%2C%0A%0AGame%3A%20Thistledown-Brindlecove%0AFor%20Version%3A%20"),
            std::string::npos)
      << call;
  EXPECT_EQ(call.find(' '), call.rfind(' ')) << "no blank inside the link: " << call;
}

TEST_F(PlatformTest, WithoutDeviceServicesTheMailStillOpensWithAnEmptySubjectAndBody) {
  device.supported = false;
  toTitleWithFakes();
  shell().openFeedbackMail();
  ASSERT_FALSE(links.log.calls().empty());
  // The addresses come from the settings and stay. The subject is empty along with the body,
  // although its usual text holds no device detail.
  EXPECT_EQ(links.log.calls().back(), "open(mailto:help@maker.example?cc=team@maker.example&subject=&body=,_blank)");
}

// ---- the network ----

TEST_F(PlatformTest, TheTitleEnteredOfflineShowsThePopupAndTheNetworkReturningHidesItAndAsksForTheBanner) {
  // Set before the start, because the title looks at the network as it is entered.
  device.reachable = false;
  toTitleWithFakes();
  EXPECT_TRUE(popupShown("internetPopup"));
  ads.log.clear();
  device.reachable = true;
  device.events().emit(&services::DeviceEvents::onReachabilityChanged, true);
  EXPECT_FALSE(popupShown("internetPopup"));
  EXPECT_EQ(ads.log.calls(), (std::vector<std::string>{"showBanner(smart,0,0)"}));
  // Only the event says offline; device.reachable is still true. The popup therefore follows the
  // value the event carries.
  device.events().emit(&services::DeviceEvents::onReachabilityChanged, false);
  EXPECT_TRUE(popupShown("internetPopup"));
  EXPECT_EQ(ads.log.calls().size(), 1u) << "the banner is asked for only when the network returns";
  // A notification arriving while the game runs changes nothing.
  device.events().emit(&services::DeviceEvents::onNotification, services::LocalNotification{});
  EXPECT_EQ(label(), "title1");
}

// ---- ads ----

TEST_F(PlatformTest, TheAdsStartOnceWithTheBannerAndOneInterstitialAndOneVideoRequestedAhead) {
  toTitleWithFakes();
  // The order is part of the check: start, banner, then the two loads. Loads made ahead pass false
  // as their last argument, while a load caused by a player's tap passes true.
  EXPECT_EQ(ads.log.calls(), (std::vector<std::string>{"initialise(unit-banner)", "setBannerAdUnit(unit-banner)",
                                                        "showBanner(smart,0,0)", "loadInterstitial(unit-inter,false)",
                                                        "loadRewardedVideo(unit-video,false)"}));
}

TEST_F(PlatformTest, AFullScreenAdPausesAndItsDismissalResumesAndARewardPaysOffTheChestScreen) {
  toTitleWithFakes();
  ads.events().emit(&services::AdsEvents::onPresented, services::AdKind::Interstitial);
  EXPECT_TRUE(popupShown("popupMc"));
  ads.events().emit(&services::AdsEvents::onDismissed, services::AdKind::Interstitial);
  EXPECT_FALSE(popupShown("popupMc"));

  const std::int32_t before = coins();
  ads.log.clear();
  // No video is ready yet, so these two calls can only request one. Nothing is shown until
  // rewardedReady is set below.
  shell().displayIncentivizedAd();
  shell().displayIncentivizedAd();
  EXPECT_EQ(ads.log.count("loadRewardedVideo(unit-video,true)"), 2u) << "each tap before a video arrives asks again";
  ads.rewardedReady = true;
  shell().displayIncentivizedAd();
  EXPECT_EQ(ads.log.calls().back(), "showRewardedVideo()");
  ads.events().emit(&services::AdsEvents::onPresented, services::AdKind::RewardedVideo);
  // No dismissal is sent after this, so the pause popup can only have been closed by the reward
  // itself.
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(coins(), before + ShellState::WATCH_VIDEO_COINS);
  EXPECT_FALSE(popupShown("popupMc")) << "the reward resumes the game";
  // The coins are paid for each reward event, with no new presentation needed: two events give
  // twice WATCH_VIDEO_COINS.
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(coins(), before + 2 * ShellState::WATCH_VIDEO_COINS);

  // The same event on this screen leaves the balance at the two earlier rewards.
  shell().gotoAndStop("TreasureBg");
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(coins(), before + 2 * ShellState::WATCH_VIDEO_COINS) << "the chest screen pays no coins";
}

TEST_F(PlatformTest, WithoutAnAdClientNothingIsAskedAndNoRewardCanArrive) {
  ads.supported = false;
  toTitleWithFakes();
  shell().displayIncentivizedAd();
  // With an ad client this event would ask for the banner. The log is never cleared here, so the
  // empty list covers the start, the video request and this event.
  device.events().emit(&services::DeviceEvents::onReachabilityChanged, true);
  EXPECT_TRUE(ads.log.calls().empty());
}

}  // namespace
}  // namespace bc::testing
