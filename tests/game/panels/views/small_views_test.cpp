// The small buttons and badges of the common UI package, the pictures the engine lays over a
// scene, and the completion screen's more-games strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/text_field.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

using Calls = std::vector<std::string>;

// The views are built from the package's own symbols and sit on the fixture's engine clip, so taps
// go through the stage's pointer rules.
struct SmallViews : test::ViewStage {
  // Ticks one frame after placing, so the checks see the view as it stands once that frame has
  // run. Null when the class cannot be made; `make` has then already recorded the failure.
  std::shared_ptr<MovieClip> placedClip(const std::string& name) {
    auto view = placed<MovieClip>(name);
    if (view) stage->tickFrame();
    return view;
  }
};

TEST_F(SmallViews, HomeAndRateButtonsReachTheShellInALevelItAttached) {
  struct Case {
    const char* view;
    Calls shellAsked;
  };
  for (const Case& c : {Case{"HudHomeButton", {"MainMenu"}}, Case{"HudMobileHomeButton", {"MainMenu"}},
                        Case{"RateUsButton", {"rateusFun"}}}) {
    SCOPED_TRACE(c.view);
    auto button = placedClip(c.view);
    ASSERT_TRUE(button);
    EXPECT_TRUE(shown(button.get()));
    ASSERT_TRUE(tapOn(button.get()));
    // `shellCalls` empties the list as it reads it, so each button is compared with its own calls
    // only.
    EXPECT_EQ(shellCalls(), c.shellAsked);
    if (std::string(c.view) != "RateUsButton") {
      EXPECT_TRUE(shell->shellState.funHomevar);
    }
    // A flag left true by the first home button would let the second one pass without setting it.
    shell->shellState.funHomevar = false;
    button->removeFromParent();
  }
}

TEST_F(SmallViews, RunByItselfTheMobileHomeButtonHidesAndNoButtonAsksAShell) {
  attached(false);
  EXPECT_FALSE(shown(placedClip("HudMobileHomeButton").get()));
  for (const char* name : {"HudHomeButton", "RateUsButton"}) {
    SCOPED_TRACE(name);
    auto button = placedClip(name);
    ASSERT_TRUE(button);
    EXPECT_TRUE(shown(button.get()));  // the home button shows itself on every platform
    ASSERT_TRUE(tapOn(button.get()));
    EXPECT_EQ(shellCalls(), Calls{});
  }
}

// The skip buttons' badge, `SkipCountBadge` with `Svalue`, is checked with the puzzle help.
TEST_F(SmallViews, TheWalkthroughBadgeOfTheHudCarriesItsText) {
  auto hud = placedClip("fGamePlayUI");
  ASSERT_TRUE(hud);
  auto* text = dynamic_cast<TextField*>(test::partAtPath(*hud, {"vmc", "Vvalue"}));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->mouseEnabled());
}

TEST_F(SmallViews, TheMoreGamesStripOffersFiveButtonsAPlayerCanTap) {
  auto cong = placedClip("fgameCong");
  ASSERT_TRUE(cong);
  cong->gotoAndStop(2);
  // Looked up after the move to frame 2, since a clip's children can differ from frame to frame.
  auto* holder = dynamic_cast<DisplayContainer*>(cong->childByName("mccs"));
  ASSERT_NE(holder, nullptr);
  auto strip = make<MovieClip>("MoreGames_mc");
  ASSERT_TRUE(strip);
  holder->addChild(strip);
  stage->tickFrame();
  for (int b = 1; b <= 5; ++b) {
    DisplayObject* button = strip->childByName("a" + std::to_string(b));
    ASSERT_NE(button, nullptr) << b;
    EXPECT_TRUE(shown(button));
    // The button itself must be on top: a neighbour, or a child that takes the tap, fails the
    // check.
    EXPECT_EQ(stage->topmostAt(*button), button) << "a" << b << " is covered";
  }
}

}  // namespace
}  // namespace bc
