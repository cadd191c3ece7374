/*
 * Checks the service doubles from both sides: the fakes write each call to a text log and emit
 * events when a test asks, while the unsupported variants accept calls and report nothing
 * available. The fake calls are matched as exact strings such as submitScore(board,42), so a
 * change to the log format breaks these tests. Events travel separately, from a handler set
 * through setEvents to an emit made by the test itself. The last test runs the desktop rating
 * service against a fake link handler and reads that handler's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/ads.h"
#include "services/analytics/analytics.h"
#include "services/device/device.h"
#include "services/games_service/games_service.h"
#include "services/link_handler/link_handler.h"
#include "services/mail/mail.h"
#include "services/rating/rating.h"
#include "services/social/social.h"

namespace bc::services {
namespace {

TEST(Fakes, RecordCallsAndEmitTheEventsATestAsksFor) {
  FakeAds ads;
  std::vector<std::string> seen;
  AdsEvents e;
  e.onRewarded = [&] { seen.push_back("rewarded"); };
  e.onDismissed = [&](AdKind) { seen.push_back("dismissed"); };
  Lifetime shell;
  // Passing the owner ties the handlers to the lifetime of shell. After shell.end() the same emit
  // no longer reaches them, so seen stays at two entries.
  ads.setEvents(e, shell.owner());
  ads.loadRewardedVideo("video-unit", true);
  // The repeat is deliberate: the log keeps duplicates, so count gives 2 rather than merging equal
  // calls.
  ads.loadRewardedVideo("video-unit", true);
  EXPECT_EQ(ads.log.count("loadRewardedVideo(video-unit,true)"), 2u);
  ads.events().emit(&AdsEvents::onRewarded);
  ads.events().emit(&AdsEvents::onDismissed, AdKind::RewardedVideo);
  EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "dismissed"}));
  shell.end();
  ads.events().emit(&AdsEvents::onRewarded);
  EXPECT_EQ(seen.size(), 2u) << "an ended subscriber hears nothing";

  FakeGamesService games;
  std::vector<ScoreEntry> got;
  GamesEvents g;
  g.onScoresLoaded = [&](const std::vector<ScoreEntry>& s) { got = s; };
  games.setEvents(g);
  games.submitScore("board", 42);
  EXPECT_TRUE(games.log.contains("submitScore(board,42)"));
  // The scores come from this emit, not from submitScore above. The handler copies them into got,
  // which outlives the temporary vector.
  games.events().emit(&GamesEvents::onScoresLoaded, std::vector<ScoreEntry>{{"player-1", "7", 42}});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].displayRank, "7");

  FakeDevice device;
  device.scheduleNotification({15, 1000, "a", "b", "c", {}});
  EXPECT_TRUE(device.log.contains("schedule(15,1000,a,b,c)"));

  FakeAnalytics analytics;
  // An absent value is logged as a dash and text is put in brackets, which keeps the trailing
  // space of the first argument visible in the comparison.
  analytics.trackEvent({"Brindlecove-Rate ", "4 Rated", std::nullopt, std::nullopt, std::nullopt});
  EXPECT_TRUE(analytics.log.contains("event([Brindlecove-Rate ],[4 Rated],-,-,-)"));

  FakeSocial social;
  social.signIn({"public_profile"});
  EXPECT_TRUE(social.log.contains("signIn(public_profile)"));
}

TEST(Unsupported, EveryOperationDoesNothing) {
  UnsupportedAds ads;
  bool heard = false;
  AdsEvents e;
  e.onReceived = [&](AdKind) { heard = true; };
  e.onRewarded = [&] { heard = true; };
  ads.setEvents(e);
  ads.initialise("x");
  ads.showBanner(BannerSize::Smart, HAlign::Left, VAlign::Top);
  ads.loadInterstitial("x", true);
  ads.loadRewardedVideo("x", true);
  ads.showInterstitial();
  ads.showRewardedVideo();
  // One flag serves both handlers, so a callback fired during any of the calls above fails this
  // line. It is read at once, so it covers only callbacks that have run by now.
  EXPECT_FALSE(ads.isSupported() || ads.isInterstitialReady() || ads.isRewardedVideoReady() || heard);

  UnsupportedGamesService games;
  games.signIn();
  games.submitScore("b", 1);
  games.showLeaderboard("b");
  games.loadScores("b");
  EXPECT_FALSE(games.isSupported() || games.isSignedIn());
  EXPECT_EQ(games.playerId(), "");

  UnsupportedDevice device;
  device.scheduleNotification({1, 0, "", "", "", {}});
  device.cancelNotification(1);
  EXPECT_FALSE(device.isSupported() || device.isNetworkReachable());
  EXPECT_EQ(device.deviceDetails().model, "");

  UnsupportedSocial social;
  social.signIn({"public_profile"});
  social.showShareDialog({});
  EXPECT_FALSE(social.isSupported() || social.isNetworkSupported() || social.isSignedIn());

  UnsupportedAnalytics analytics;
  analytics.trackScreenView("x");
  UnsupportedRating rating;
  rating.openRatingPage();
  UnsupportedLinkHandler links;
  EXPECT_FALSE(links.open("http://x.test"));
  UnsupportedMailService mail;
  mail.openMail("a", "b", "c", "d");
  EXPECT_FALSE(analytics.isSupported() || rating.isSupported() || links.isSupported() || mail.isSupported());
}

TEST(DesktopRating, OpensTheRatingPageSetting) {
  FakeLinkHandler links;
  DesktopRating rating(links, "https://store.test/rate");
  rating.create("Rate This App", "If you like this app, Please rate it 5 stars!", false);
  rating.openRatingPage();
  EXPECT_TRUE(links.log.contains("open(https://store.test/rate,_blank)"));
  DesktopRating unset(links, "");
  unset.openRatingPage();
  // Both ratings write to the same fake handler, so a total of one shows that neither create nor
  // the second openRatingPage opened a link.
  EXPECT_EQ(links.log.calls().size(), 1u);
}

}  // namespace
}  // namespace bc::services
