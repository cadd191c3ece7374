/*
 * Drives the sliding message popup, the rating prompt and the chest popup on a real stage, mostly
 * by taps, and judges them by position, frame, visibility and the calls the fake shell logged. A
 * test shows a popup on a frame, steps the loop until the motion is over or partway through, then
 * answers it. The call log belongs to the whole test and is emptied by takeCalls, so each round
 * drains it before the next one is compared. Values that must be in a save are read from the
 * copies taken inside SaveData, not from the state afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/popups/mission_mc.h"
#include "panels/popups/rate_us.h"
#include "panels/popups/tre_get_mc.h"
#include "tests/game/panels/panel_fixture.h"

namespace bc {
namespace {

using test::PanelStage;
using Calls = std::vector<std::string>;

struct Popups : PanelStage {
  template <typename T>
  std::shared_ptr<T> placed(const std::string& name) {
    // A failed make records the error and returns null without ending the test, so callers assert
    // on the result before using it.
    auto popup = make<T>(name);
    if (popup) {
      holder->addChild(popup);
      // Hidden at first, so that a later visible popup proves the show call made it so.
      popup->setVisible(false);
    }
    return popup;
  }
  // Shows the popup and lets the slide finish, since a tap works only on a button that the pointer
  // rules find on the stage. 400 is enough: the first test below finds the slide complete after
  // 150 + 200 = 350.
  void shown(SlidingPopup& popup, int frame) {
    popup.showOnFrame(frame, loop.tweens());
    loop.advance(400);
  }
};

// ---- the sliding convention ----

TEST_F(Popups, MessageSlidesIntoViewAndOkPutsItBackOutOfView) {
  auto popup = placed<Mission_mc>("Mission_mc");
  ASSERT_TRUE(popup);
  popup->showOnFrame(4, loop.tweens());
  EXPECT_TRUE(popup->visible());
  EXPECT_EQ(popup->currentFrame(), 4);
  // Partway through the slide, so y must lie strictly between its two ends.
  loop.advance(150);
  EXPECT_GT(popup->y(), 0);
  EXPECT_LT(popup->y(), 584);
  loop.advance(200);
  // The holder sits at -584, so a popup at y 584 has its top at -584 + 584 = 0 on the stage.
  EXPECT_DOUBLE_EQ(popup->y(), 584);
  EXPECT_DOUBLE_EQ(popup->bounds().y, 0);  // the whole stage is covered: nothing below takes taps

  ASSERT_TRUE(tap(*popup, "ok_btn"));
  EXPECT_FALSE(popup->visible());
  // Back at the holder's origin, which is 584 above the stage, ready for the next slide.
  EXPECT_DOUBLE_EQ(popup->x(), 0);
  EXPECT_DOUBLE_EQ(popup->y(), 0);
  EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(Popups, OkDuringTheSlideStopsIt) {
  auto popup = placed<Mission_mc>("Mission_mc");
  ASSERT_TRUE(popup);
  popup->showOnFrame(1, loop.tweens());
  loop.advance(100);
  // Called directly, so the test does not depend on the button having come into view this early in
  // the slide.
  popup->okTapped();
  // Runs well past the end of the slide; a tween still alive would carry y back to 584.
  loop.advance(500);
  EXPECT_FALSE(popup->visible());
  EXPECT_DOUBLE_EQ(popup->y(), 0);
}

TEST_F(Popups, APopupTakenAwayMidSlideLeavesNothingBehind) {
  auto popup = placed<Rate_us>("Rate_us");
  ASSERT_TRUE(popup);
  popup->showOnFrame(1, loop.tweens());
  loop.advance(100);
  // The holder's reference goes first and then the test's own, so the running slide is left with a
  // popup that neither of them keeps alive.
  holder->removeChild(popup.get());
  popup.reset();
  loop.advance(500);
  EXPECT_EQ(loop.tweens().activeCount(), 0u);
}

// ---- the message popup ----

TEST_F(Popups, OkOnEveryMessageButTheFirstTreasureOnlyHides) {
  // A count of 1 and an attached level are what the first-treasure message needs to act, so here
  // only the frame number can be what holds it back. Frame 3 is therefore missing from the list
  // below.
  shell->shellState.TreasureCount = 1;
  shell->attached = true;
  auto popup = placed<Mission_mc>("Mission_mc");
  ASSERT_TRUE(popup);
  for (int frame : {1, 2, 4, 5, 6}) {
    SCOPED_TRACE(frame);
    shown(*popup, frame);
    ASSERT_TRUE(tap(*popup, "ok_btn"));
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(takeCalls(), Calls{});
  }
  EXPECT_FALSE(shell->shellState.TreasurePanelVar);
}

TEST_F(Popups, FirstTreasureMessageLeadsToTheTreasureScreenOnce) {
  ShellState& s = shell->shellState;
  s.TreasureCount = 1;
  shell->attached = true;
  auto popup = placed<Mission_mc>("Mission_mc");
  ASSERT_TRUE(popup);
  shown(*popup, 3);
  ASSERT_TRUE(tap(*popup, "ok_btn"));
  EXPECT_FALSE(popup->visible());
  // The order matters: the save comes first, and the level is left through MainMenu before the
  // treasure screen is shown.
  EXPECT_EQ(takeCalls(), (Calls{"SaveData", "BoxFalse", "MainMenu", "showScreen TreasureBg"}));
  EXPECT_TRUE(s.TreasurePanelVar);
  // Written into the player-state record before it was saved, so the save holds it.
  ASSERT_EQ(shell->savedTreasurePanelVar.size(), 1u);
  EXPECT_TRUE(shell->savedTreasurePanelVar[0].asBool());

  // The flag set by the first OK is still true, so the same message now only hides.
  shown(*popup, 3);
  ASSERT_TRUE(tap(*popup, "ok_btn"));
  EXPECT_FALSE(popup->visible());
  EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(Popups, FirstTreasureMessageCases) {
  struct Case {
    const char* what;
    int treasureCount;
    bool confirmedBefore;
    bool inLevel;
    bool saveFails;
    Calls calls;
  };
  // Each row changes what the previous test had: no attached level drops MainMenu from the calls,
  // while a count of 2 or a flag already set leaves no calls at all.
  const Case cases[] = {
      {"on the title screen: no level to leave", 1, false, false, false, {"SaveData", "BoxFalse", "showScreen TreasureBg"}},
      {"a second chest", 2, false, true, false, {}},
      {"already confirmed", 1, true, true, false, {}},
      {"the save fails: the flag stays set and the screen opens", 1, false, true, true,
       {"SaveData", "BoxFalse", "MainMenu", "showScreen TreasureBg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One shell serves all rows, so its state is replaced and its switches are set again each
    // time; otherwise the flag from the first row would silence the last one.
    shell->shellState = ShellState();
    shell->shellState.TreasureCount = c.treasureCount;
    shell->shellState.TreasurePanelVar = c.confirmedBefore;
    shell->attached = c.inLevel;
    shell->saveFails = c.saveFails;
    auto popup = placed<Mission_mc>("Mission_mc");
    ASSERT_TRUE(popup);
    shown(*popup, Mission_mc::kFirstTreasureFrame);
    ASSERT_TRUE(tap(*popup, "ok_btn"));
    EXPECT_EQ(takeCalls(), c.calls);
    // True if it was set before or the count is exactly 1: the second chest gives false, and the
    // failed save still gives true.
    EXPECT_EQ(shell->shellState.TreasurePanelVar, c.confirmedBefore || c.treasureCount == 1);
    holder->removeChild(popup.get());
  }
}

// ---- the rating prompt ----

TEST_F(Popups, RatingPromptButtons) {
  struct Case {
    int frame;
    const char* button;
    Calls calls;
    // The value expected in the state's NotRated after the tap, so true stands for a button that
    // sets that flag.
    bool rated;
  };
  const Case cases[] = {
      {1, "yes_btn", {"RateApp"}, false},
      {1, "NotReally", {"CloseRatepanel"}, false},
      {2, "yes_btn1", {"SaveData", "Ratingfun1"}, true},
      {2, "NotReally1", {}, false},
      {3, "yes_btn2", {"SaveData", "Ratingfun1"}, true},
      {3, "NotReally2", {}, false},
      {4, "RemainLater", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    shell->shellState = ShellState();
    // takeCalls does not empty this list. Without the clear, the row for yes_btn2 would find two
    // entries, its own and the one from yes_btn1.
    shell->savedNotRated.clear();
    auto popup = placed<Rate_us>("Rate_us");
    ASSERT_TRUE(popup);
    shown(*popup, c.frame);
    ASSERT_TRUE(tap(*popup, c.button));
    EXPECT_FALSE(popup->visible());
    EXPECT_DOUBLE_EQ(popup->y(), 0);
    EXPECT_EQ(takeCalls(), c.calls);
    EXPECT_EQ(shell->shellState.NotRated, c.rated);
    if (c.rated) {
      ASSERT_EQ(shell->savedNotRated.size(), 1u);
      EXPECT_TRUE(shell->savedNotRated[0].asBool());
    }
    // The button stopped listening.
    EXPECT_FALSE(popup->childByName(c.button)->hasEventListener(EventType::Click));
    holder->removeChild(popup.get());
  }
}

TEST_F(Popups, MilestoneButtonsAreLeftToTheShell) {
  auto popup = placed<Rate_us>("Rate_us");
  ASSERT_TRUE(popup);
  // Frame 4 also holds RemainLater, which the popup answers itself; these two can be hit but have
  // no click listener of its own.
  shown(*popup, 4);
  for (const char* name : {"yes_btn3", "NotReally3"}) {
    SCOPED_TRACE(name);
    DisplayObject* button = popup->childByName(name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(stage->topmostAt(*button), button);
    EXPECT_FALSE(button->hasEventListener(EventType::Click));
  }
}

// An answered button loses its listener, so showing the prompt must add it again even when the
// frame number does not change.
TEST_F(Popups, APromptShownAgainOnTheSameFrameAnswersAgain) {
  auto popup = placed<Rate_us>("Rate_us");
  ASSERT_TRUE(popup);
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    shown(*popup, 4);
    ASSERT_TRUE(tap(*popup, "RemainLater"));
    EXPECT_FALSE(popup->visible());
  }
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    shown(*popup, 3);
    ASSERT_TRUE(tap(*popup, "NotReally2"));
    EXPECT_FALSE(popup->visible());
  }
}

// ---- the chest-got popup ----

TEST_F(Popups, ChestComesForwardThenTheGlowShows) {
  auto popup = make<TreGet_mc>("TreGet_mc");
  ASSERT_TRUE(popup);
  // Added straight to the shell, not to the raised holder, because here the box moves inside the
  // popup.
  shell->addChild(popup);
  popup->setVisible(false);
  auto* box = popup->child<MovieClip>("Box");
  DisplayObject* ray = popup->childByName("ray");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(ray, nullptr);
  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    popup->showChest(kind, loop.tweens());
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(box->currentFrame(), kind);
    // At 150 the chest is still on its way and the glow stays hidden; by 350 the box has reached y
    // 500 and scale 1.2 and the glow is on.
    loop.advance(150);
    EXPECT_FALSE(ray->visible());
    loop.advance(200);
    EXPECT_DOUBLE_EQ(box->y(), 500);
    EXPECT_DOUBLE_EQ(box->scaleX(), 1.2);
    EXPECT_TRUE(ray->visible());
    ASSERT_TRUE(tap(*popup, "close_btn"));
    EXPECT_FALSE(popup->visible());
    // Closing puts the box back, so the next kind starts its motion from the beginning.
    EXPECT_DOUBLE_EQ(box->y(), 0);
  }
}

TEST_F(Popups, ClosingTheChestClapsUnlessTheLevelWasSkipped) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped);
    shell->shellState.levelComplete1 = skipped;
    auto popup = make<TreGet_mc>("TreGet_mc");
    ASSERT_TRUE(popup);
    shell->addChild(popup);
    popup->showChest(2, loop.tweens());
    loop.advance(100);  // closed while the chest still comes forward
    ASSERT_TRUE(tap(*popup, "close_btn"));
    // Long enough for the motion to have ended; had closing not stopped it, the box would be at
    // 500 with the glow showing.
    loop.advance(400);
    EXPECT_FALSE(popup->visible());
    EXPECT_DOUBLE_EQ(popup->childByName("Box")->y(), 0);
    EXPECT_FALSE(popup->childByName("ray")->visible());
    EXPECT_EQ(takeCalls(), skipped ? Calls{} : Calls{"Playsound1 clap"});
    shell->removeChild(popup.get());
  }
}

}  // namespace
}  // namespace bc
