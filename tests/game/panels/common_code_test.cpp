#include "panels/common/common_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "panels/common/common_ui_root.h"
#include "tests/game/panels/panel_fixture.h"

namespace bc {
namespace {

using test::FakeShell;
using test::PanelStage;
using Calls = std::vector<std::string>;

TEST(CommonCodeInstance, OneObjectForTheRootTheShellAndEveryLevel) {
  std::shared_ptr<CommonCode> first = CommonCode::getInstance();
  EXPECT_EQ(CommonCode::getInstance(), first);
  EXPECT_FALSE(first->isMobilePlatform);
  EXPECT_EQ(first->rootAccess, nullptr);
}

TEST_F(PanelStage, CommonUiRootHoldsTheSharedObjectAfterItsFirstFrame) {
  auto package = domain.package("Lumo_CommonUi");
  ASSERT_NE(package, nullptr);
  auto root = domain.makeRoot(*package);
  ASSERT_TRUE(root.ok()) << root.error();
  root.value()->runFirstFrame();
  // The cast gives null for a root of another class, so the assertion below also checks which
  // class the package's root was made as.
  auto* commonUi = dynamic_cast<CommonUiRoot*>(root.value().get());
  ASSERT_NE(commonUi, nullptr);
  EXPECT_EQ(commonUi->commonObj, CommonCode::getInstance());
}

// One bridge: how a view calls it, and what the shell is asked for while a level is attached.
struct Bridge {
  const char* name;
  std::function<void(CommonCode&)> call;
  // The exact requests in order, each written as the name followed by its arguments, so an extra
  // or repeated request fails too.
  Calls onMobile;
  bool platformTested;  // does nothing while `isMobilePlatform` is false
};

// The arguments differ from one another so that a swap shows: `videoThisPuzzle(3, 2)` must arrive
// as "skippuzzlefun 3 2". `skipThisPuzzle` is given no numbers, yet "1 1" is expected.
// `skipThisLevel` is the one row that still asks the shell with the flag off.
std::vector<Bridge> bridges() {
  return {
      {"funHome", [](CommonCode& c) { c.funHome(); }, {"MainMenu"}, true},
      {"funHome1", [](CommonCode& c) { c.funHome1(); }, {"MainMenu"}, true},
      {"earnvisible", [](CommonCode& c) { c.earnvisible(); }, {"gameearn_reset"}, true},
      {"earnvisible1", [](CommonCode& c) { c.earnvisible1(); }, {"gameearn_reset1"}, true},
      {"funRateUs", [](CommonCode& c) { c.funRateUs(); }, {"rateusFun"}, true},
      {"funWalkThrough", [](CommonCode& c) { c.funWalkThrough(); }, {"walkthroughFun 7"}, true},
      {"videoThisPuzzle", [](CommonCode& c) { c.videoThisPuzzle(3, 2); }, {"skippuzzlefun 3 2"}, true},
      {"LevelSkip", [](CommonCode& c) { c.LevelSkip(); }, {"levelSkip_Main"}, true},
      {"skipThisLevel", [](CommonCode& c) { c.skipThisLevel(2, [](bool) {}); }, {"deductSkiplevelkeys 2"}, false},
      {"skipThisPuzzle", [](CommonCode& c) { c.skipThisPuzzle([](bool) {}); }, {"deductSkipPuzzleCoins 1 1"}, true},
      {"skipThisHint", [](CommonCode& c) { c.skipThisHint(4, 1, [](bool) {}); }, {"deductHintPuzzleCoins 4 1"}, true},
  };
}

struct Bridges : PanelStage {
  CommonCode common;  // a fresh object per test; the run's instance is shared by every test
  // The 7 must match "walkthroughFun 7" in the table: that bridge takes no argument and the number
  // comes from the shell's state.
  Bridges() { shell->shellState.walkNO = 7; }
};

TEST_F(Bridges, EachBridgeReachesTheShellOnlyWhileALevelIsAttached) {
  for (const Bridge& b : bridges()) {
    SCOPED_TRACE(b.name);
    // Set again for each row, because the loop at the end of the previous row leaves it null.
    common.rootAccess = shell.get();
    common.isMobilePlatform = true;
    b.call(common);
    EXPECT_EQ(takeCalls(), b.onMobile);

    common.isMobilePlatform = false;
    b.call(common);
    // Expecting an empty list here relies on the `takeCalls` above having removed the first call's
    // requests.
    EXPECT_EQ(takeCalls(), b.platformTested ? Calls{} : b.onMobile);

    // A level run by itself: no shell, whatever the flag says.
    for (bool mobile : {false, true}) {
      common.rootAccess = nullptr;
      common.isMobilePlatform = mobile;
      b.call(common);
      EXPECT_EQ(takeCalls(), Calls{});
      EXPECT_EQ(common.rootAccess, nullptr);
    }
  }
}

TEST_F(Bridges, HomeButtonsSayWhereTheLevelIsLeftFor) {
  common.rootAccess = shell.get();
  common.isMobilePlatform = true;
  common.funHome();
  EXPECT_TRUE(shell->shellState.funHomevar);
  EXPECT_FALSE(shell->shellState.MenuVar);
  common.funHome1();
  EXPECT_TRUE(shell->shellState.MenuVar);

  // Clears the flags set above, so the two false results below speak for the calls made with the
  // platform flag off. It also drops `walkNO`, which this test doesn't use.
  ShellState fresh;
  shell->shellState = fresh;
  common.isMobilePlatform = false;
  common.funHome();
  common.funHome1();
  EXPECT_FALSE(shell->shellState.funHomevar);
  EXPECT_FALSE(shell->shellState.MenuVar);
}

TEST_F(Bridges, PaidHelpAnswers) {
  struct Case {
    const char* what;
    ShellAccess* root;
    bool mobile;
    std::function<void(CommonCode&, PaidHelpCallback)> call;
    // Three outcomes: true or false given during the call, or no value when the answer must wait.
    std::optional<bool> answerAtOnce;  // none: the shell's dialog answers later
  };
  auto level = [](CommonCode& c, PaidHelpCallback cb) { c.skipThisLevel(2, std::move(cb)); };
  auto puzzle = [](CommonCode& c, PaidHelpCallback cb) { c.skipThisPuzzle(std::move(cb)); };
  auto hint = [](CommonCode& c, PaidHelpCallback cb) { c.skipThisHint(4, 1, std::move(cb)); };
  const Case cases[] = {
      {"level skip with a shell", shell.get(), true, level, std::nullopt},
      {"level skip with no shell", nullptr, false, level, false},
      {"level skip, flag set but no shell", nullptr, true, level, false},
      {"puzzle skip on the phone", shell.get(), true, puzzle, std::nullopt},
      {"puzzle skip run by itself", nullptr, false, puzzle, true},
      {"hint on the phone", shell.get(), true, hint, std::nullopt},
      {"hint run by itself", nullptr, false, hint, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common.rootAccess = c.root;
    common.isMobilePlatform = c.mobile;
    // A callback left from an earlier case would hold a reference to that case's `answers`, which
    // is gone by now, and would also upset the check for no pending payment.
    shell->pendingPayment = nullptr;
    // A list rather than a single bool, so a callback run twice fails as well.
    std::vector<bool> answers;
    c.call(common, [&answers](bool paid) { answers.push_back(paid); });
    // Tests whether an answer is expected at once, not what it is: the level skip without a shell
    // holds false and still belongs in this branch.
    if (c.answerAtOnce) {
      EXPECT_EQ(answers, std::vector<bool>{*c.answerAtOnce});
      EXPECT_FALSE(shell->pendingPayment);
    } else {
      EXPECT_TRUE(answers.empty());
      ASSERT_TRUE(shell->pendingPayment);
      // Plays the dialog's part by reporting a payment; the caller's callback must then run once
      // with true.
      shell->pendingPayment(true);
      EXPECT_EQ(answers, std::vector<bool>{true});
    }
  }
  // A caller that passes no callback is not a fault.
  common.rootAccess = nullptr;
  // The last case left the flag off, so with no shell both calls take the path that answers at
  // once, where a null callback would otherwise be invoked.
  common.skipThisLevel(2, nullptr);
  common.skipThisPuzzle(nullptr);
}

TEST_F(Bridges, FunTweenMovesTheClipToWhatObjTweenHoldsAtTheCall) {
  auto flying = std::make_shared<MovieClip>();
  // Starts hidden so that the visibility check, made before the clock moves, shows that `visible`
  // is applied as the flight starts.
  flying->setVisible(false);
  stage->addChild(flying);
  common.rootAccess = shell.get();
  common.isMobilePlatform = false;  // no platform test: item flights run under any host
  common.objTween = makeRecord();
  common.objTween->set("x", Value(120));
  common.objTween->set("y", Value(40));
  common.objTween->set("visible", Value(true));
  common.funTween(flying, 0.5);
  // The engine refills the bag for the next flight; the running one keeps its own values.
  common.objTween = makeRecord();
  // If the running flight still read the bag, it would head for 999 instead of landing on 120.
  common.objTween->set("x", Value(999));
  EXPECT_TRUE(flying->visible());
  loop.advance(250);
  EXPECT_GT(flying->x(), 0);
  EXPECT_LT(flying->x(), 120);
  // 250 + 300 = 550 ms, past the 0.5 s flight, so the clip must rest exactly on its target.
  loop.advance(300);
  EXPECT_DOUBLE_EQ(flying->x(), 120);
  EXPECT_DOUBLE_EQ(flying->y(), 40);
}

TEST_F(Bridges, FunTweenWithoutAShellOrABagLeavesTheClipAlone) {
  auto flying = std::make_shared<MovieClip>();
  stage->addChild(flying);
  common.objTween = makeRecord();
  common.objTween->set("x", Value(120));
  common.funTween(flying, 0.2);  // no shell
  common.rootAccess = shell.get();
  common.objTween = nullptr;
  common.funTween(flying, 0.2);  // nothing to tween to
  common.funTween(nullptr, 0.2);
  // Longer than the 0.2 s asked for, so a flight started by mistake would have moved the clip by
  // now.
  loop.advance(500);
  EXPECT_DOUBLE_EQ(flying->x(), 0);
}

TEST_F(Bridges, SettingsPanelPausesAndResumesTheLevelClock) {
  common.Menupausegame();
  EXPECT_TRUE(common.pausevar);
  common.funpausegame();
  EXPECT_FALSE(common.pausevar);
  // Paused again first; otherwise the flag would already be false and the check on
  // `funsoundActions` would prove nothing.
  common.Menupausegame();
  common.funsoundActions();
  EXPECT_FALSE(common.pausevar);
}

}  // namespace
}  // namespace bc
