/*
 * Checks the play HUD from both sides: which of its buttons ask the shell for something, and
 * whether the texts that other code writes can be found by their paths. Whether the level is
 * attached decides the wiring and the badge, so the tests set that before they create the view.
 * The last test runs a real wallet against the view to show that the balances land in the right
 * fields.
 */
#include "panels/views/game_play_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/wallet.h"
#include "runtime/display/text_field.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

using Calls = std::vector<std::string>;

struct HudView : test::ViewStage {
  std::shared_ptr<fGamePlayUI> hud() {
    auto holder = std::make_shared<MovieClip>();
    holder->setName("mcGamePlayUiContainer");
    return placed<fGamePlayUI>("fGamePlayUI", holder);
  }
  // Null when the path leads nowhere or to something other than a text field.
  static TextField* text(const DisplayContainer& in, std::initializer_list<std::string_view> path) {
    return dynamic_cast<TextField*>(test::partAtPath(in, path));
  }
};

TEST_F(HudView, AttachedTheEarnAndWalkthroughButtonsReachTheShellAndTheBadgeShows) {
  auto view = hud();
  ASSERT_TRUE(view);
  EXPECT_TRUE(shown(view->childByName("vmc")));
  struct Case {
    std::initializer_list<std::string_view> button;
    Calls shellAsked;
  };
  // Both counters have a child named earn_btn, so a button is identified by its whole path: the
  // one in coinT asks for gameearn_reset, the one in gemT for gameearn_reset1.
  const Case cases[] = {
      {{"coinT", "earn_btn"}, {"gameearn_reset"}},
      {{"gemT", "earn_btn"}, {"gameearn_reset1"}},
      {{"walkthroughmc"}, {"walkthroughFun 1"}},
  };
  for (const Case& c : cases) {
    // The first name of the path is traced, because the last one is the same for both earn
    // buttons.
    SCOPED_TRACE(*c.button.begin());
    ASSERT_TRUE(tap(*view, c.button));
    EXPECT_EQ(shellCalls(), c.shellAsked);
  }
  // The settings button is visible and tappable; the engine wires it.
  EXPECT_TRUE(tap(*view, {"settings_btn"}));
  EXPECT_EQ(shellCalls(), Calls{});
}

TEST_F(HudView, RunByItselfTheBadgeIsHiddenAndTheButtonsAreNotWired) {
  attached(false);
  // Even with a shell to reach, a level the shell did not attach asks nothing of it.
  common->rootAccess = shell.get();
  auto view = hud();
  ASSERT_TRUE(view);
  EXPECT_FALSE(shown(view->childByName("vmc")));
  for (auto button : {std::initializer_list<std::string_view>{"coinT", "earn_btn"}, {"gemT", "earn_btn"}, {"walkthroughmc"}}) {
    SCOPED_TRACE(*(button.end() - 1));
    // The tap still succeeds, since the button is visible and on top; what is missing is the
    // listener, as the next check shows.
    ASSERT_TRUE(tap(*view, button));
    EXPECT_FALSE(test::partAtPath(*view, button)->hasEventListener(EventType::Click));
  }
  EXPECT_EQ(shellCalls(), Calls{});
}

TEST_F(HudView, TheTextsOthersWriteAreWhereTheyLookAndReadableOnTheStage) {
  auto view = hud();
  ASSERT_TRUE(view);
  // Where the engine's coin update and the wallet's refresh write.
  const std::initializer_list<std::string_view> paths[] = {
      {"coinT", "txtCoins"}, {"gemT", "txtGems"}, {"vmc", "Vvalue"}, {"timeText"}, {"txtObject"},
  };
  const Rect stageBox{0, 0, 800, 480};
  for (auto path : paths) {
    SCOPED_TRACE(*(path.end() - 1));
    TextField* t = text(*view, path);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(shown(t));
    // Filled before it is measured, so the box is that of a five-digit value.
    t->setText("12345");
    const Rect box = t->bounds();
    // Only the centre has to be on the stage, so a box that crosses the edge slightly still
    // passes.
    EXPECT_TRUE(stageBox.contains(box.centre()));
    EXPECT_GE(t->format().size, 12);
    // A text never takes a tap meant for the room below or the button beside it.
    EXPECT_FALSE(t->mouseEnabled());
  }
  auto* slot = dynamic_cast<MovieClip*>(view->childByName("timeSlot"));
  ASSERT_NE(slot, nullptr);
  // Goes to the last frame to show that the whole range of the clip can be reached by number.
  slot->gotoAndStop(slot->totalFrames());
  EXPECT_EQ(slot->currentFrame(), slot->totalFrames());
}

TEST_F(HudView, TheWalletsRefreshShowsTheBalancesAndTheWalkthroughCount) {
  auto view = hud();
  ASSERT_TRUE(view);
  ShellState state;
  state.totalCoins = 1250;
  state.totalGems = 35;
  state.TotalWalkCount = 3;
  test::FakeEconomyHost host(state);
  host.attached = true;
  // The wallet is not handed the view itself; the host is its way to the HUD.
  host.hud = view;
  Wallet wallet(state, loop, host);
  wallet.updateCoins();
  EXPECT_EQ(test::textOf(view.get(), {"coinT", "txtCoins"}), "1250");
  EXPECT_EQ(test::textOf(view.get(), {"gemT", "txtGems"}), "35");
  EXPECT_EQ(test::textOf(view.get(), {"vmc", "Vvalue"}), "3");
}

}  // namespace
}  // namespace bc
