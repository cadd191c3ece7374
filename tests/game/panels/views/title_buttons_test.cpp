#include "panels/views/title_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

using Calls = std::vector<std::string>;

struct TitleView : test::ViewStage {
  std::shared_ptr<MovieClip> holder(const char* name, double x, double y) {
    auto h = std::make_shared<MovieClip>();
    h->setName(name);
    h->setX(x);
    h->setY(y);
    return h;
  }
};

TEST_F(TitleView, ContinueIsOfferedOnlyWithASaveAndResumesTheGame) {
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    auto load = placed<BtnLoad>("BtnLoad", holder("loadbt", 300, 260));
    ASSERT_TRUE(load);
    auto play = placed<MovieClip>("playbtn", holder("playbt", 300, 330));
    ASSERT_TRUE(play);
    // The engine shows continue only when the level's save holds "saved".
    load->setVisible(saved);

    EXPECT_EQ(tapOn(load.get()), saved);
    EXPECT_EQ(levelCalls(), saved ? Calls{"gotoGame"} : Calls{});
    // Start is there either way and has nothing of its own: the engine wires it.
    EXPECT_TRUE(tapOn(play.get()));
    EXPECT_EQ(levelCalls(), Calls{});
    level->removeAllChildren();
  }
}

TEST_F(TitleView, HomeButtonOfTheTitleHidesItselfAndTakesNoTaps) {
  for (bool byShell : {false, true}) {
    attached(byShell);
    auto home = placed<BtnHome>("BtnHome");
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->visible());
    home->setVisible(true);  // even shown, a tap goes through it
    EXPECT_NE(stage->topmostAt(*home), home.get());
    level->removeAllChildren();
  }
}

TEST_F(TitleView, SavedGamePopupWaitsHiddenAndContinueKeepsTheRestoredGame) {
  auto popup = placed<Sharepop>("Sharepop");
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->visible());

  popup->setVisible(true);  // the engine shows it when the player starts while a save exists
  // The popup covers the title: a tap beside its buttons reaches nothing below.
  EXPECT_EQ(stage->hitTarget({20, 20}), popup.get());
  // Start over is the engine's; the popup does nothing of its own there.
  ASSERT_TRUE(tap(*popup, {"btnPlay"}));
  EXPECT_EQ(levelCalls(), Calls{});

  ASSERT_TRUE(tap(*popup, {"btnContinue"}));
  EXPECT_FALSE(popup->visible());
  EXPECT_EQ(levelCalls(), Calls{"gotoGame"});
}

TEST_F(TitleView, NextOfTheInstructionsStartsPlay) {
  auto next = placed<btnNext>("btnNext", holder("nextbt", 300, 380));
  ASSERT_TRUE(next);
  ASSERT_TRUE(tapOn(next.get()));
  EXPECT_EQ(levelCalls(), Calls{"gotoGame"});
}

TEST_F(TitleView, AButtonOutsideALevelDoesNothing) {
  auto next = make<btnNext>("btnNext");
  auto popup = make<Sharepop>("Sharepop");
  ASSERT_TRUE(next && popup);
  shell->addChild(next);
  shell->addChild(popup);
  popup->setVisible(true);
  ASSERT_TRUE(tap(*popup, {"btnContinue"}));
  EXPECT_FALSE(popup->visible());
  next->tapped();
  EXPECT_EQ(levelCalls(), Calls{});
}

}  // namespace
}  // namespace bc
