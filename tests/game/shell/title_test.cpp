// The title screen: what a first run shows, the rules of the badge, the share button and the
// chest button, the carousel on virtual time, the menu, the buttons' moves and the one-time start
// of the daily missions.
#include <gtest/gtest.h>

#include "shell/title/title_screen.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Drives the title through taps and virtual time and compares what it shows with the state behind
// it. One group of tests fixes the saved state first and reads the resulting frames, texts and
// visibility; another advances the loop by exact amounts to catch the carousel and the menu in
// mid-course and at rest. The rest follow the buttons to other screens and back, and check that
// starting the missions sets the timer flag and does not reset a day already reached.
class TitleTest : public ScreensFixture {};

TEST_F(TitleTest, AFirstRunShowsThePlayerTheShareButtonTheBadgeAndNoChest) {
  toTitle();
  EXPECT_EQ(textOf(title({"Menu_mc", "nameboard", "name_txt"})), "Player");
  EXPECT_EQ(frameOf(title({"Menu_mc", "nameboard", "mc"})), 1);
  EXPECT_EQ(textOf(title({"Menu_mc", "ssst_txt"})), "0");
  EXPECT_TRUE(shown(title({"FBShareBtn"})));
  EXPECT_TRUE(shown(title({"is_new"})));
  EXPECT_EQ(frameOf(title({"Treasure_btn"})), 1);
  EXPECT_DOUBLE_EQ(title({"Menu_mc"})->x(), TitleScreen::kMenuOpenX);
  EXPECT_EQ(frameOf(title({"Menu_mc", "close_mc"})), 2);
  EXPECT_TRUE(shown(shell().childByName("OutMc")));
}

TEST_F(TitleTest, SavedStateDecidesTheNameTheBadgeTheShareButtonAndTheChestButton) {
  // The callback receives the state alone, so this is captured to reach updated_news, which lives
  // in the title.
  toTitle([this](ShellState& s) {
    // Equal versions mean the news has been seen, which hides the is_new badge.
    shell().title().updated_news = s.news_version;
    s.name_select = "Ann";
    s.frame_select = 3;
    s.G_count = 12;
    s.isFacebookAvaiable = false;
    s.GameEnter = s.MenuVar = true;
    s.Arr = makeList();
    // Fills index 0 so that the 1 pushed next lands at index 1, the first chest slot. One held
    // chest is enough to move Treasure_btn to frame 2.
    s.Arr->push(Value(""));
    s.Arr->push(Value(1));
  });
  EXPECT_EQ(textOf(title({"Menu_mc", "nameboard", "name_txt"})), "Ann");
  EXPECT_EQ(frameOf(title({"Menu_mc", "nameboard", "mc"})), 3);
  EXPECT_EQ(textOf(title({"Menu_mc", "ssst_txt"})), "12");
  EXPECT_FALSE(shown(title({"FBShareBtn"})));
  EXPECT_FALSE(shown(title({"is_new"})));
  EXPECT_EQ(frameOf(title({"Treasure_btn"})), 2);
  // Both flags were set in the set-up, so finding them false shows that arriving at the title
  // clears them.
  EXPECT_FALSE(shell().state().GameEnter || shell().state().MenuVar);
}

TEST_F(TitleTest, TheCarouselStepsEveryOneAndAHalfSecondsAndWrapsAfterSevenSteps) {
  toTitle();
  DisplayObject* strip = title({"moreGames", "Mc"});
  ASSERT_NE(strip, nullptr);
  EXPECT_DOUBLE_EQ(strip->x(), -141.9);
  // One millisecond short of the first step, the strip must not have moved yet.
  loop.advance(1499);
  EXPECT_DOUBLE_EQ(strip->x(), -141.9);
  // The 1 ms reaches the step at 1500, 500 ms cover the slide, and one more frame lets the final
  // position be drawn into place.
  loop.advance(1 + 500 + kFrameMs);
  EXPECT_NEAR(strip->x(), TitleScreen::MArray[2], 0.01);
  EXPECT_EQ(shell().title().Mcount, 2);
  // Steps 3..8; the slide to position 8 ends on position 1.
  loop.advance(6 * 1500);
  // The clock stands near 11033 ms. The seventh step began at 10500 and its slide ended at 11000,
  // so the strip has already been put back from position 8 to position 1.
  EXPECT_NEAR(strip->x(), TitleScreen::MArray[1], 0.01);
  EXPECT_EQ(shell().title().Mcount, 1);
  loop.advance(1500);
  EXPECT_NEAR(strip->x(), TitleScreen::MArray[2], 0.01);
}

TEST_F(TitleTest, LeavingTheTitleStopsTheCarousel) {
  toTitle();
  ASSERT_TRUE(shell().title().Mid.valid());
  ASSERT_TRUE(tap(title({"setting_mc"})));
  EXPECT_EQ(label(), "settingpanel");
  EXPECT_FALSE(shell().title().Mid.valid());
  const int count = shell().title().Mcount;
  // Long enough for three further steps of 1500 ms, so a timer left running would change the
  // count.
  loop.advance(5000);
  EXPECT_EQ(shell().title().Mcount, count);
}

TEST_F(TitleTest, TheMenuClosesOnTheFirstPressAndOpensOnTheNext) {
  toTitle();
  DisplayObject* menu = title({"Menu_mc"});
  ASSERT_TRUE(tap(title({"Menu_mc", "close_mc"})));
  // The slide takes 400 ms, and the extra frame makes sure its last position has been applied
  // before x is read.
  loop.advance(400 + kFrameMs);
  EXPECT_NEAR(menu->x(), TitleScreen::kMenuClosedX, 0.01);
  EXPECT_EQ(frameOf(title({"Menu_mc", "close_mc"})), 1);
  ASSERT_TRUE(tap(title({"Menu_mc", "close_mc"})));
  loop.advance(400 + kFrameMs);
  EXPECT_NEAR(menu->x(), TitleScreen::kMenuOpenX, 0.01);
  EXPECT_EQ(frameOf(title({"Menu_mc", "close_mc"})), 2);
}

TEST_F(TitleTest, StartGoesToTheIntroOnAFirstRunAndStartsTheMissionsOnce) {
  toTitle();
  ASSERT_TRUE(tap(title({"start_mc"})));
  EXPECT_EQ(label(), "Promo");
  EXPECT_TRUE(shell().state().GlobalTimerOn);
  EXPECT_EQ(shell().state().MissionCount, 1);
  EXPECT_EQ(shell().state().sharedobj3->get("MissionCount").toInt32(), 1);
  // A later start begins nothing: the day reached stays.
  shell().state().TutorialVar = true;
  // Stands for a player on a later day. If the second start began the missions again, the count
  // would fall back to 1.
  shell().state().MissionCount = 3;
  shell().showScreen("title1");
  ASSERT_TRUE(tap(title({"start_mc"})));
  EXPECT_EQ(label(), "gameselection1");
  EXPECT_EQ(shell().state().MissionCount, 3);
}

TEST_F(TitleTest, EachLeavingButtonReachesItsScreen) {
  struct Case {
    const char* button;
    const char* screen;
  };
  for (const Case& c : {Case{"setting_mc", "settingpanel"}, Case{"acieveMc", "achieve"},
                        Case{"Treasure_btn", "TreasureBg"}}) {
    SCOPED_TRACE(c.button);
    // The host is null until the first toTitle, so the first round starts the game and later
    // rounds reuse the same shell.
    if (!host) toTitle();
    else shell().showScreen("title1");
    // Once the achievements list exists it could still lie over the title and take the tap meant
    // for the button, so it is hidden first.
    if (shell().UIDaily) shell().UIDaily->setVisible(false);  // the achievements list leaves by its close
    ASSERT_TRUE(tap(title({c.button})));
    EXPECT_EQ(label(), c.screen);
  }
  shell().showScreen("title1");
  // Tested apart from the loop because this button lies inside Menu_mc and needs a path of two
  // names, while a Case above holds one.
  ASSERT_TRUE(tap(title({"Menu_mc", "nameboard"})));
  EXPECT_EQ(label(), "profilepanel");
}

// Every screen a title button leads to has its way back, so none is left only by quitting.
TEST_F(TitleTest, EachScreenOfTheTitleIsLeftAgainByItsOwnButton) {
  struct Case {
    // An initializer_list does not own its elements. They stay alive here because the array is
    // brace-initialised in place; a Case filled by assignment from temporary lists would be left
    // pointing at ended storage.
    std::initializer_list<std::string_view> button;
    const char* screen;
    const char* holder;
    std::initializer_list<std::string_view> wayBack;
  };
  const Case cases[] = {
      {{"setting_mc"}, "settingpanel", "SMmc1", {"close_btn"}},
      {{"Treasure_btn"}, "TreasureBg", "Treasure", {"close_btn"}},
      {{"Menu_mc", "nameboard"}, "profilepanel", "Pmc1", {"ok_btn"}},
  };
  toTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Each round depends on the one before having come back to the title, so a broken way back
    // stops the test here.
    ASSERT_EQ(label(), "title1");
    ASSERT_TRUE(tap(title(c.button)));
    ASSERT_EQ(label(), c.screen);
    ASSERT_TRUE(tap(at(c.holder, c.wayBack)));
    EXPECT_EQ(label(), "title1");
  }
  // The story page, reached from the settings, leads back to them.
  ASSERT_TRUE(tap(title({"setting_mc"})));
  ASSERT_TRUE(tap(at("SMmc1", {"tutorial"})));
  ASSERT_EQ(label(), "hintPPage");
  ASSERT_TRUE(tap(at("storymc", {"back_btn"})));
  EXPECT_EQ(label(), "settingpanel");
}

TEST_F(TitleTest, TheEarnButtonStartsTheMissionsAndLeavesTheTitleInPlace) {
  toTitle();
  ASSERT_TRUE(tap(title({"earnbtn"})));
  EXPECT_EQ(label(), "title1");
  EXPECT_TRUE(shell().state().GlobalTimerOn);
  // A valid timer id shows the carousel is still running, as it should be when the title has not
  // been left.
  EXPECT_TRUE(shell().title().Mid.valid());
}

}  // namespace
}  // namespace bc::testing
