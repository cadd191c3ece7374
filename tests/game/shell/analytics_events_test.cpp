// Every analytics event the game sends, by its texts on the fake client: category, action, label,
// value and the fifth value exactly (trailing blanks kept), each from the game's own trigger where
// one is built, and nothing at all where analytics is not supported.
#include <gtest/gtest.h>

#include <functional>

#include "services/social/social.h"
#include "shell/news/news_page.h"
#include "shell/platform/games_board.h"
#include "shell/platform/shell_analytics.h"
#include "shell/platform/social_share.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// One row of the event table. `what` names the row in a failure message, and `sent` is the whole
// log expected after `trigger`, so an empty list demands silence.
struct EventCase {
  const char* what;
  std::function<void(GameShell&)> trigger;
  std::vector<std::string> sent;
};

// The table is built on the first call and shared by the tests. All rows run in order on one
// shell, so what a trigger changes is still there for the rows after it: a new row must keep the
// title on screen or go to the end. Rows that pass no level number expect 3, the level set by
// toTitleOnLevel3.
const std::vector<EventCase>& eventCases() {
  static const std::vector<EventCase> cases = {
      {"level loading", [](GameShell& s) { s.analytics().GAnalytics_Leve_Loading(12); },
       {"event([Brindlecove-Levelloading],[Level12],[LevelNum12],12,-)"}},
      {"level completed", [](GameShell& s) { s.GAnalytics_Leve_Completed(7); },
       {"event([Brindlecove-LevelComplete],[Level7],[LevelNum7],7,-)"}},
      {"walkthrough page", [](GameShell& s) { s.walkthroughFun(4); },
       {"event([Brindlecove-WalkThrouchClicked],[Level4],[LevelNum4],4,-)"}},
      {"hint used", [](GameShell& s) { s.reduceHint(); }, {"event([Brindlecove-hint],[Level3],[LevelNum3],3,-)"}},
      {"puzzle skipped twice",
       [](GameShell& s) {
         // Two calls in one row show the fifth value moving from 1 to 2. A second puzzleskip row
         // elsewhere in the table would have to carry on from 2, since the shell is not rebuilt.
         s.reduceSkip();
         s.reduceSkip();
       },
       {"event([Brindlecove-puzzleskip],[Level3],[LevelNum3],3,1)",
        "event([Brindlecove-puzzleskip],[Level3],[LevelNum3],3,2)"}},
      {"exit panel's three games",
       [](GameShell& s) {
         // The three calls fill one log, so their order is checked too. Each label joins the
         // game's name, "===" and the current level, here 3.
         s.backKey().inst_Gloam();
         s.backKey().inst_Fenn();
         s.backKey().inst_Umber();
       },
       {"event([Brindlecove-MoreGamesClicked],[Gloamreach===3],[LevelNum3],3,-)",
        "event([Brindlecove-MoreGamesClicked],[Fennick===3],[LevelNum3],3,-)",
        "event([Brindlecove-MoreGamesClicked],[Umbervale===3],[LevelNum3],3,-)"}},
      {"level map's promoted game", [](GameShell& s) { s.GAnalytics_MoreGamesClicked(3, "LevelMap_MoreGame2"); },
       {"event([Brindlecove-MoreGamesClicked],[LevelMap_MoreGame2===3],[LevelNum3],3,-)"}},
      {"leaderboard button", [](GameShell& s) { s.title().showLeaderBoard(); },
       {"event([Brindlecove-Leaderboardclicked],[Gift3],[Leaderboardclicked],1,-)"}},
      {"rated at a milestone", [](GameShell& s) { s.RateAppIn5(); }, {"event([Brindlecove-Rate ],[3 Rated],-,-,-)"}},
      {"news page's follow button", [](GameShell& s) { s.news().onFollow(); },
       {"event([Brindlecove-FB FOLLOW ],[3 Followers],-,-,-)"}},
      {"game share opened", [](GameShell& s) { s.social().postFun(); },
       {"social(Facebook,shareLink,https://store.example/brindlecove)"}},
      {"achievement share opened", [](GameShell& s) { s.social().Achivement_FBpost(); }, {}},
      {"news page's second game", [](GameShell& s) { s.news().out_now(2); },
       {"event([Brindlecove-MoreGamesClicked],[Brindlecove-News Page-Fennick===3],[LevelNum3],3,-)"}},
      // Last: it leaves the title.
      {"title's news button", [](GameShell& s) { s.title().pull_news(); },
       {"event([Brindlecove-NEWS ],[3 news page],-,-,-)"}},
  };
  return cases;
}

class AnalyticsEventsTest : public ScreensFixture {
 protected:
  // Supplies the values that the expected texts repeat: level 3, the store address of the share
  // row, the tracker id and the news names. The names are matched to slots counted from 1, so
  // out_now(2) reports Fennick. Changing a value here means changing the table as well.
  void toTitleOnLevel3() {
    toTitle([](ShellState& s) { s.ssst = 3; },
            [this](ShellHostOptions& o) {
              o.settings.storePageUrl = "https://store.example/brindlecove";
              o.settings.analyticsTrackingId = "UA-TRACK";
              o.settings.newsSlotNames = {"Gloamreach", "Fennick", "Umbervale"};
              o.services.social = &social;
              o.services.links = &links;
            });
    // Set once the title is up, so the start itself runs with the fake's own default.
    social.signedIn = true;
  }
  // Members rather than locals, because the host options hold plain pointers to them and the shell
  // goes on using them after toTitleOnLevel3 returns.
  services::FakeSocial social;
  services::FakeLinkHandler links;
};

TEST_F(AnalyticsEventsTest, TheStartCreatesTheTrackerAndSendsTheScreenViewFirst) {
  toTitleOnLevel3();
  // Guards the two index reads below. At least two calls are asked for, not exactly two, so later
  // start-up events may follow without failing this test.
  ASSERT_GE(analytics.log.calls().size(), 2u);
  EXPECT_EQ(analytics.log.calls()[0], "createTracker(UA-TRACK)");
  EXPECT_EQ(analytics.log.calls()[1], "screenView(Brindlecove-homescreen)");
}

TEST_F(AnalyticsEventsTest, EveryEventCarriesItsExactTexts) {
  toTitleOnLevel3();
  for (const EventCase& c : eventCases()) {
    // Drops the start's tracker and screen-view calls and whatever the previous row sent. The
    // comparison below is then with this row's calls alone, and one extra event fails it as surely
    // as a missing one.
    analytics.log.clear();
    c.trigger(shell());
    EXPECT_EQ(analytics.log.calls(), c.sent) << c.what;
  }
}

TEST_F(AnalyticsEventsTest, WithoutAnalyticsNothingIsSentAndNothingFails) {
  // Must come before the start, because the tracker is created there and would already be in the
  // log.
  analytics.supported = false;
  toTitleOnLevel3();
  for (const EventCase& c : eventCases()) c.trigger(shell());
  // The log is not cleared at any point in this test, so this one check covers the start as well
  // as every trigger.
  EXPECT_TRUE(analytics.log.calls().empty());
}

}  // namespace
}  // namespace bc::testing
