// The earn-coins panel over the fake host, the shipped panel on the stage: the view it opens on
// for each way in, the share strip's face, its tap handler (wired once, tabs, the ways out and the
// pending-spend check they run), the pack strips' drags, and the rewarded video's coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/economy/help_fixture.h"

namespace bc {
namespace {

using test::HelpStage;

// Opens the earn-coins panel by each of its entry points, taps its parts by name, and reads back
// the view, the clips' frames and the fake host's call log. The helpers walk a path of child names
// down from the panel's root clip, and a part that is not found counts as off screen, on frame 0
// and untappable, so a wrong path fails a check of a real frame. The call log grows for the whole
// test, so a test that counts calls clears it just before the tap it measures. Closing the panel
// and finishing a video both run the pending-spend check, which the tests see through the
// skip-level dialog.
struct EarnPanel : HelpStage {
  DisplayObject* part(std::initializer_list<std::string_view> path) {
    return childAtPath(earn().mcEarnCoins.get(), path).get();
  }
  bool visibleAt(std::initializer_list<std::string_view> path) { return onScreen(part(path)); }
  int frameAt(std::initializer_list<std::string_view> path) {
    DisplayObject* p = part(path);
    MovieClip* clip = p != nullptr ? p->asMovieClip() : nullptr;
    return clip != nullptr ? clip->currentFrame() : 0;
  }
  long sounds() const { return std::count(host.calls.begin(), host.calls.end(), "btnSoundFun"); }
  bool tapPart(std::initializer_list<std::string_view> path) {
    DisplayObject* p = part(path);
    if (p == nullptr || p->parent() == nullptr) return false;
    return tap(*p->parent(), p->name());
  }
};

// The cases run one after another on the same panel, so each opening must also undo the tabs and
// counters that the case before it left.
TEST_F(EarnPanel, EachWayInOpensItsView) {
  struct Case {
    const char* how;
    std::function<void()> open;
    EarnCoins::View view;
    std::vector<const char*> shownCounters;
    const char* selectedTab;
    bool convert;
  };
  const Case cases[] = {
      {"title", [this] { earn().earnCoins(0); }, EarnCoins::View::FreeCoins, {"Cmc", "Gmc"}, "coin_btn", false},
      {"gem button", [this] { earn().gameearn_reset1(); }, EarnCoins::View::Gems, {"Gmc"}, "gems_btn", true},
      {"hint waiting", [this] {
         help().deductHintPuzzleCoins(1, 1, nullptr);
         earn().earnCoins(ShellState::HINT_PUZZLE_EARN_COINS);
       }, EarnCoins::View::HelpPacks, {"Cmc", "Gmc", "Hmc", "Smc", "Wmc"}, "offer_btn", false},
  };
  for (const Case& c : cases) {
    c.open();
    ASSERT_TRUE(earn().shown()) << c.how;
    EXPECT_EQ(earn().view(), c.view) << c.how;
    for (const char* counter : {"Cmc", "Gmc", "Hmc", "Smc", "Wmc"}) {
      // Compares the text, since two equal string literals need not share one address.
      const bool wanted = std::find_if(c.shownCounters.begin(), c.shownCounters.end(),
                                       [&](const char* n) { return std::string_view(n) == counter; }) != c.shownCounters.end();
      EXPECT_EQ(visibleAt({counter}), wanted) << c.how << ": " << counter;
    }
    for (const char* tab : {"coin_btn", "offer_btn", "gems_btn"}) {
      // A tab clip shows its selected face on frame 2 and its plain face on frame 1.
      EXPECT_EQ(frameAt({tab}), std::string_view(tab) == c.selectedTab ? 2 : 1) << c.how << ": " << tab;
    }
    EXPECT_EQ(visibleAt({"ConvertBtn"}), c.convert) << c.how;
    // The first counter listed takes the top slot: with the coin counter hidden in the gems view,
    // the gem counter has to move up to it.
    EXPECT_DOUBLE_EQ(part({c.shownCounters[0]})->y(), EarnCoins::kTopSlotY) << c.how;
    EXPECT_FALSE(visibleAt({"convert_panel"}));
    EXPECT_FALSE(visibleAt({"GiftTimer"}));
    EXPECT_FALSE(earn().gemVisible);
    earn().showCoinsPanel(false);
    // The hint case opens this dialog, which closing the panel does not promise to hide.
    if (help().dialogs().mcHintPuzzleContainer) help().dialogs().mcHintPuzzleContainer->setVisible(false);
  }
}

TEST_F(EarnPanel, AfterTheShareRewardTheShareStripShowsItsUsedFaceAndTakesNoTaps) {
  // False stands for the reward already taken: the strip turns to frame 2 and its children stop
  // taking the pointer.
  state.isFacebookAvaiable = false;
  earn().earnCoins(0);
  EXPECT_EQ(frameAt({"freepanel", "mcFBShare"}), 2);
  EXPECT_FALSE(part({"freepanel", "mcFBShare"})->asContainer()->mouseChildren());
  state.isFacebookAvaiable = true;
  // Opening the panel again reads the flag afresh, so the strip must return to frame 1 on the same
  // instance.
  earn().earnCoins(0);
  EXPECT_EQ(frameAt({"freepanel", "mcFBShare"}), 1);
  EXPECT_TRUE(part({"freepanel", "mcFBShare"})->asContainer()->mouseChildren());
  // While the reward is still to be had, the share button starts the game share.
  host.calls.clear();
  ASSERT_TRUE(tapPart({"freepanel", "mcFBShare", "btnFBShare"}));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "postFun"), 1);
}

TEST_F(EarnPanel, OpenedTwiceATapIsHandledOnceAndTheTabsSwitchViews) {
  earn().earnCoins(0);
  // A second opening that added its own click handler would make the tap below sound twice.
  earn().earnCoins(0);
  host.calls.clear();
  ASSERT_TRUE(tapPart({"offer_btn"}));
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(earn().view(), EarnCoins::View::HelpPacks);
  ASSERT_TRUE(tapPart({"gems_btn"}));
  EXPECT_EQ(earn().view(), EarnCoins::View::Gems);
  EXPECT_TRUE(visibleAt({"ConvertBtn"}));
  ASSERT_TRUE(tapPart({"coin_btn"}));
  EXPECT_EQ(earn().view(), EarnCoins::View::FreeCoins);
  ASSERT_TRUE(tapPart({"freepanel", "mcWatchVideo1"}));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "displayIncentivizedAd"), 1);
}

TEST_F(EarnPanel, ClosingRunsTheCheckWhichBringsBackASkipNowPaidFor) {
  // 60 coins do not cover the skip, so confirming it opens the earn panel and leaves the request
  // waiting; 100 coins do cover it.
  state.totalCoins = 60;
  help().deductSkiplevelkeys(2, nullptr);
  ASSERT_TRUE(press(skipLevel(), "btnConfirm"));
  ASSERT_TRUE(earn().shown());
  state.totalCoins = 100;  // earned while the panel was open
  // Set by hand so that the close can be seen to clear it.
  state.earntrue = true;
  ASSERT_TRUE(tapPart({"btnClose"}));
  EXPECT_FALSE(earn().shown());
  EXPECT_FALSE(state.earntrue);
  EXPECT_EQ(skipLevel()->currentFrame(), 1);
  EXPECT_TRUE(onScreen(skipLevel()));
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "earnPanelClosed"), host.calls.end());
  EXPECT_FALSE(earn().mcEarnCoins->hasEventListener(EventType::Click)) << "a hidden panel takes no taps";
}

TEST_F(EarnPanel, TheDailyMissionsButtonClosesThePanelOntoTheMissionList) {
  buildMissionList();
  // Hidden first, so that only the tap can account for the list being visible.
  host.list->setVisible(false);
  earn().earnCoins(0);
  ASSERT_TRUE(tapPart({"freepanel", "DailyMission"}));
  EXPECT_FALSE(earn().shown());
  // This way out leaves the flag set, whereas the close button clears it.
  EXPECT_TRUE(state.earntrue);
  EXPECT_TRUE(host.list->visible());
  EXPECT_EQ(host.list->currentFrame(), 2);
}

TEST_F(EarnPanel, APackTappedAtTheEndOfADragOfItsStripBuysNothing) {
  state.totalCoins = state.totalGems = 100000;  // every pack bought: no shortfall popup over the strips
  earn().earnCoins(0);
  earn().showView(EarnCoins::View::HelpPacks);
  DisplayObject* tile = part({"combo_panel2", "special", "Hintmc", "HCoin3"});
  ASSERT_NE(tile, nullptr);
  // The handler is called directly with the tile as its target, and its result tells how the tap
  // was taken.
  EXPECT_EQ(earn().earnCoinsActivity(tile), EarnCoins::Tapped::Pack);

  const Point at = tile->bounds().centre();
  stage->pointerPress(at);
  stage->pointerMove({at.x, at.y - 60});
  stage->pointerRelease({at.x, at.y - 60});
  // The strip still counts as dragged after the release, which is when a tap on the tile would
  // arrive.
  EXPECT_EQ(earn().earnCoinsActivity(tile), EarnCoins::Tapped::PackAfterDrag);
  EXPECT_EQ(earn().earnCoinsActivity(part({"combo_panel2", "special", "Skipmc", "SCoin1"})), EarnCoins::Tapped::Pack)
      << "each strip has its own scroller";
  loop.advance(1000);

  stage->pointerPress(at);  // a new touch that does not move
  stage->pointerRelease(at);
  // The drag is forgotten at the next press; if it lasted longer, the strip would refuse packs
  // from then on.
  EXPECT_EQ(earn().earnCoinsActivity(tile), EarnCoins::Tapped::Pack);
}

TEST_F(EarnPanel, EachRewardedVideoPaysTenCoinsAndRunsTheCheck) {
  // 95 coins are just short of the skip, and one video's ten, 95 + 10 = 105, carry the balance
  // past its price.
  state.totalCoins = 95;
  help().deductSkiplevelkeys(2, nullptr);
  ASSERT_TRUE(press(skipLevel(), "btnConfirm"));
  earn().doWatchVideoAction();
  EXPECT_EQ(state.totalCoins, 105);
  // Read from the copy taken at the save, so it proves the coins were written and not just added
  // in memory.
  EXPECT_EQ(host.lastSaved("tcoin").toInt32(), 105);
  EXPECT_FALSE(earn().shown()) << "the skip now paid for comes back and the panel closes";
  EXPECT_EQ(skipLevel()->currentFrame(), 1);
  earn().doWatchVideoAction();
  // 105 + 10 = 115: the returning skip dialog took no coins by itself, and a video pays with the
  // panel closed too.
  EXPECT_EQ(state.totalCoins, 115);
}

}  // namespace
}  // namespace bc
