// The paid-help dialogs and the direct charges over the fake host, with the shipped dialogs on the
// stage: which face each dialog opens on, what a confirm pays or where it sends the player, what is
// counted and saved, the pages opened, and the pending-spend check by its code.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/economy/help_fixture.h"

namespace bc {
namespace {

using test::HelpStage;

// Each test sets fields of the state, asks help() for a paid help, finds the dialog on the stage
// and presses its buttons, then reads back the state, the host's call log and the pages opened.
// The answers a dialog gives go into one vector shared by the callbacks of a test, so their number
// is checked along with their value.
struct HelpEconomy : HelpStage {
  // A callback that records its answers.
  std::vector<bool> answers;
  // The callback captures the fixture itself and appends, so a dialog that answers twice leaves
  // two entries and fails a comparison with {true}. An empty vector means that no answer was
  // given.
  PaidHelpCallback recorder() {
    return [this](bool paid) { answers.push_back(paid); };
  }
};

// ---- page tables ----

TEST_F(HelpEconomy, PageTablesHoldOnePagePerLevelAndTwoOrThreePerPuzzleLevel) {
  const WalkthroughPages& pages = economy->pages;
  // Entry 0 is a blank, so that a level number indexes the list directly: 1 blank and 101 levels
  // make 102 entries.
  ASSERT_EQ(pages.arrWalkthroughUrl->size(), 102u);
  EXPECT_EQ(pages.arrWalkthroughUrl->at(0).asText(), "");
  EXPECT_EQ(pages.levelPage(1), "https://walk.example.org/mox-1");
  EXPECT_EQ(pages.levelPage(101), "https://walk.example.org/mox-101");
  // Level 102 lies one past the last entry and must give an empty page, not an out-of-range
  // access.
  EXPECT_EQ(pages.levelPage(102), "");

  // The puzzle table is nested: entry 0 is blank text, entry 1 is a list by level, and each level
  // holds a list by puzzle. Levels and puzzles both have a blank at 0, so they too are indexed
  // from 1.
  ASSERT_EQ(pages.arrskipvideoUrl->size(), 2u);
  EXPECT_EQ(pages.arrskipvideoUrl->at(0).asText(), "");
  const ListPtr levels = pages.arrskipvideoUrl->at(1).asList();
  ASSERT_EQ(levels->size(), 102u);
  EXPECT_EQ(levels->at(0).asText(), "");
  std::size_t all = 0;
  for (int n = 1; n <= 101; ++n) {
    const ListPtr puzzles = levels->at(static_cast<std::size_t>(n)).asList();
    ASSERT_TRUE(puzzles) << n;
    EXPECT_EQ(puzzles->at(0).asText(), "") << n;
    // The blank at index 0 is not a page and is left out of the sum.
    all += puzzles->size() - 1;
  }
  // The sum fits two pages for levels 1 to 70 and three for levels 71 to 101: 70 * 2 + 31 * 3 =
  // 140 + 93 = 233. The next two checks pin the level where the number changes.
  EXPECT_EQ(all, 233u);
  EXPECT_EQ(levels->at(70).asList()->size(), 3u) << "level 70: two pages";
  EXPECT_EQ(levels->at(71).asList()->size(), 4u) << "level 71: three pages";
  EXPECT_EQ(pages.puzzlePage(1, 1), "https://walk.example.org/mox-l1p1");
  EXPECT_EQ(pages.puzzlePage(71, 3), "https://walk.example.org/mox-l71p3");
  EXPECT_EQ(pages.puzzlePage(70, 3), "") << "no third puzzle below level 71";
}

// ---- the level skip ----

TEST_F(HelpEconomy, TheSkipLevelDialogsFaceFollowsTheWalletAndItsBoxShowsTheCoins) {
  struct Case {
    std::int32_t coins;
    int frame;
  };
  // The skip costs 100 coins, so 99 and 100 sit on either side of the change: frame 2 is the short
  // face, frame 1 the one that can pay. The order 99, 100, 5000, 0 changes the face in both
  // directions while the dialog is reused.
  for (const Case c : {Case{99, 2}, Case{100, 1}, Case{5000, 1}, Case{0, 2}}) {
    state.totalCoins = c.coins;
    help().deductSkiplevelkeys(2, recorder());
    ASSERT_TRUE(onScreen(skipLevel())) << c.coins;
    EXPECT_EQ(skipLevel()->currentFrame(), c.frame) << c.coins;
    EXPECT_EQ(help().isLevelEnoughCoinAvaiable, c.frame == 1) << c.coins;
    EXPECT_EQ(test::textOf(skipLevel(), {"Kpanel", "txtCoins"}), std::to_string(c.coins));
  }
  // Opening the dialog four times gives no answer; that takes a button.
  EXPECT_TRUE(answers.empty());
}

TEST_F(HelpEconomy, PayingTheSkipMarksTheLevelCountsSavesAndAnswersOnce) {
  state.totalCoins = 130;
  // Set beforehand so that the check for false below proves that paying lifts the pause.
  host.common->pausevar = true;
  help().deductSkiplevelkeys(2, recorder());
  ASSERT_TRUE(press(skipLevel(), "btnConfirm"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // 130 coins less the price of 100 leave 30. The same amount must appear in the state, in the
  // host's common object and in the saved record, or the displays and a later load would disagree.
  EXPECT_EQ(state.totalCoins, 30);
  EXPECT_EQ(host.common->coins, 30);
  EXPECT_FALSE(host.common->pausevar);
  EXPECT_TRUE(state.levelComplete);
  EXPECT_TRUE(state.levelComplete1);
  EXPECT_EQ(host.lastSaved("tcoin").toInt32(), 30);
  EXPECT_EQ(host.lastSaved("levelSkipCount").toInt32(), 1);
  EXPECT_TRUE(host.lastSaved("levelComplete").toBoolean());
  EXPECT_FALSE(onScreen(skipLevel()));
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "btnSoundFun"), 1);
}

TEST_F(HelpEconomy, ClosingTheSkipAnswersFalseThenRestartsTheLevelsHintTimer) {
  state.totalCoins = 500;
  // This callback also writes to the host's call log, which puts the answer in one sequence with
  // the host's calls and makes their order testable.
  help().deductSkiplevelkeys(2, [this](bool paid) {
    answers.push_back(paid);
    host.calls.push_back("answered");
  });
  // Drops what opening the dialog logged, so the exact comparison below sees the calls of the
  // close alone.
  host.calls.clear();
  ASSERT_TRUE(press(skipLevel(), "btnClose"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The answer comes before the timer restart, so the level has dealt with the refusal by the time
  // its hint timer runs again.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"btnSoundFun", "answered", "recall_Supfun"}));
  EXPECT_EQ(state.totalCoins, 500);
}

TEST_F(HelpEconomy, TheSkipOfALevelThatWasLeftOrReplacedIsNeitherChargedNorAnswered) {
  state.totalCoins = 300;
  help().deductSkiplevelkeys(2, recorder());
  // One request is made before the loop and stays pending through both rounds, so each press acts
  // on a request whose level is gone.
  for (const char* how : {"left", "replaced"}) {
    if (std::string(how) == "left") {
      host.attached = false;
    } else {
      // Attached again, so the different root object is the one thing that can tell the request it
      // belongs to another level.
      host.attached = true;
      host.levelRoot = std::make_shared<MovieClip>();  // another level came in
    }
    help().updatelevelPanel();
    ASSERT_TRUE(press(skipLevel(), "btnConfirm")) << how;
    EXPECT_EQ(state.totalCoins, 300) << how;
    EXPECT_EQ(state.levelSkipCount, 0) << how;
    EXPECT_FALSE(onScreen(skipLevel())) << how;
    // Confirm has taken the dialog off the screen, so the panel is updated again before Close is
    // tried on the same old request.
    help().updatelevelPanel();
    ASSERT_TRUE(press(skipLevel(), "btnClose")) << how;
  }
  EXPECT_TRUE(answers.empty());
  // Close normally restarts the hint timer; for a level that is gone it must not.
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "recall_Supfun"), 0);
}

// ---- tokens: walkthrough, puzzle video, puzzle skip, hint ----

TEST_F(HelpEconomy, WalkthroughsUpToLevelFiveAreFreeAndCountedOnceAboveTheyTakeATokenOnce) {
  struct Case {
    int level;
    double tokens;
    double tokensAfter;
    int countsAfterFirst;  // VideoUseCount
    bool dialogShort;
  };
  // Level 3 keeps its 2 tokens, level 6 pays its single one, and level 6 without a token gets the
  // short dialog. The two rows for level 6 end with counts of 2 and 1, the difference being the
  // paid page.
  for (const Case c : {Case{3, 2, 2, 1, false}, Case{6, 1, 0, 2, false}, Case{6, 0, 0, 1, true}}) {
    // A fresh state drops the paid marks and counts of the case before. The opened pages and the
    // dialog's visibility live outside the state and are reset separately.
    state = ShellState();
    state.ssst = c.level;
    state.TotalWalkCount = c.tokens;
    host.opened.clear();
    walkthrough()->setVisible(false);
    const std::string page = "mox-" + std::to_string(c.level);
    help().walkthroughFun(c.level);
    EXPECT_EQ(opened(page), c.dialogShort ? 0u : 1u) << c.level << "/" << c.tokens;
    EXPECT_EQ(onScreen(walkthrough()), c.dialogShort) << c.level << "/" << c.tokens;
    if (c.dialogShort) {
      EXPECT_EQ(walkthrough()->currentFrame(), 2);
    }
    EXPECT_DOUBLE_EQ(state.TotalWalkCount, c.tokensAfter) << c.level << "/" << c.tokens;
    EXPECT_EQ(state.VideoUseCount, c.countsAfterFirst) << c.level << "/" << c.tokens;
    // Nothing was paid in the short case, so there is no paid page to open again.
    if (c.dialogShort) continue;
    // For level 6 the one token is already gone at this second call, so the page can open only
    // because the level is marked as paid.
    help().walkthroughFun(c.level);
    EXPECT_EQ(opened(page), 2u) << "a paid page opens free";
    EXPECT_EQ(state.VideoUseCount, c.countsAfterFirst) << "and is not counted again";
    EXPECT_DOUBLE_EQ(state.TotalWalkCount, c.tokensAfter);
    EXPECT_TRUE(host.lastSaved("isWalkthroughEnabled_level_id_" + std::to_string(c.level)).toBoolean());
  }
}

TEST_F(HelpEconomy, PuzzleVideosOfLevelsOneAndTwoOpenAtOnceOthersOnceConfirmed) {
  // The current level is 4 while the first video asked for belongs to level 2. It opens without a
  // dialog, so the level passed in decides and not the current one.
  state.ssst = 4;
  help().skippuzzlefun(2, 1);
  EXPECT_EQ(opened("mox-l2p1"), 1u);
  EXPECT_FALSE(onScreen(video()));
  // The key joins level and puzzle: level 2, puzzle 1 gives puzzlevideoVar21.
  EXPECT_TRUE(host.lastSaved("puzzlevideoVar21").toBoolean());

  // A token is held so that the check after the confirm can show it was left alone.
  state.TotalWalkCount = 1;
  help().skippuzzlefun(4, 2);
  ASSERT_TRUE(onScreen(video()));
  EXPECT_EQ(video()->currentFrame(), 1);
  EXPECT_EQ(opened("mox-l4p2"), 0u);
  host.calls.clear();
  ASSERT_TRUE(press(video(), "btnConfirm"));
  EXPECT_TRUE(host.calls.empty()) << "the video dialog plays no click";
  EXPECT_EQ(opened("mox-l4p2"), 1u);
  EXPECT_DOUBLE_EQ(state.TotalWalkCount, 1) << "level 4 takes no token";
  EXPECT_FALSE(onScreen(video()));
  help().skippuzzlefun(4, 2);
  EXPECT_EQ(opened("mox-l4p2"), 2u) << "a paid video opens at once";

  help().skippuzzlefun(4, 3);  // level 4 has no third puzzle
  ASSERT_TRUE(press(video(), "btnConfirm"));
  // The three pages are one of level 2 and two openings of level 4, puzzle 2. A missing page adds
  // none, and the mark for puzzle 3 must stay unset, or a video that never opened would count as
  // paid.
  EXPECT_EQ(host.opened.size(), 3u) << "no page, nothing opened";
  EXPECT_TRUE(state.sharedobj3->get("puzzlevideoVar43").isUndefined());
}

TEST_F(HelpEconomy, AShortTokenDialogSendsEachConfirmToTheEarnPanelWithItsCode) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<MovieClip*()> dialog;
    const char* button;
    std::int32_t code;
  };
  // Each row names how to open a dialog, which button to press and the code left in selectedState.
  // The code depends on the button too: the skip dialog gives 1 or 19, the video dialog 11 or 17.
  const Case cases[] = {
      {"skip", [this] { help().deductSkipPuzzleCoins(1, 1, recorder()); }, [this] { return skipPuzzle(); }, "btnConfirm", 1},
      {"skip packs", [this] { help().deductSkipPuzzleCoins(1, 1, recorder()); }, [this] { return skipPuzzle(); }, "btnConfirm1", 19},
      {"video", [this] { help().skippuzzlefun(9, 1); }, [this] { return video(); }, "btnConfirm", 11},
      {"video packs", [this] { help().skippuzzlefun(9, 1); }, [this] { return video(); }, "btnConfirm1", 17},
      {"walkthrough", [this] { help().walkthroughFun(9); }, [this] { return walkthrough(); }, "btnConfirm", 5},
      {"hint", [this] { help().deductHintPuzzleCoins(9, 1, recorder()); }, [this] { return hint(); }, "btnConfirm", 7},
  };
  // Level 9 is above the free levels and no tokens are given, so the dialogs open on their short
  // face.
  state.ssst = 9;
  for (const Case& c : cases) {
    c.open();
    ASSERT_TRUE(onScreen(c.dialog())) << c.what;
    EXPECT_EQ(c.dialog()->currentFrame(), 2) << c.what;
    ASSERT_TRUE(press(c.dialog(), c.button)) << c.what;
    EXPECT_EQ(state.selectedState, c.code) << c.what;
    EXPECT_TRUE(earn().shown()) << c.what;
    EXPECT_EQ(earn().view(), EarnCoins::View::HelpPacks) << c.what << ": a token dialog waits beneath";
    earn().showCoinsPanel(false);
    // A dialog can sit inside a wrapping clip. If its parent is not the shell the parent is
    // hidden, otherwise the dialog itself, so that the next case starts with it off the screen.
    MovieClip* d = c.dialog();
    (d->parent() != shell.get() ? d->parent() : d)->setVisible(false);
  }
  // Being sent to the earn panel is not an answer: the skip and hint callbacks stay uncalled until
  // the player pays or closes.
  EXPECT_TRUE(answers.empty());
}

TEST_F(HelpEconomy, PaidPuzzleSkipsAndHintsAnswerTrueAndTakeTheirToken) {
  struct Case {
    int level;
    bool hint;
    double tokensAfter;
  };
  // Starting from 2 tokens, a puzzle skip on level 3 is free and leaves 2, while level 7 leaves 1.
  // Hints cost a token on level 2 as well as on level 8.
  for (const Case c : {Case{3, false, 2}, Case{7, false, 1}, Case{2, true, 1}, Case{8, true, 1}}) {
    state = ShellState();
    state.ssst = c.level;
    state.TotalSkipCount = state.TotalHintCount = 2;
    answers.clear();
    if (c.hint) {
      help().deductHintPuzzleCoins(c.level, 1, recorder());
      ASSERT_EQ(hint()->currentFrame(), 1);
      ASSERT_TRUE(press(hint(), "btnConfirm"));
      EXPECT_DOUBLE_EQ(state.TotalHintCount, c.tokensAfter) << "a hint is paid on every level";
      EXPECT_EQ(state.hintUse[static_cast<std::size_t>(c.level)], 1);
      EXPECT_EQ(state.HintUseCount, 1);
      EXPECT_FALSE(onScreen(hint()));
    } else {
      // The arguments are the same for levels 3 and 7, yet the charge and the puzzleskip_var entry
      // differ, so the level is taken from state.ssst.
      help().deductSkipPuzzleCoins(1, 1, recorder());
      ASSERT_EQ(skipPuzzle()->currentFrame(), 1);
      ASSERT_TRUE(press(skipPuzzle(), "btnConfirm"));
      EXPECT_DOUBLE_EQ(state.TotalSkipCount, c.tokensAfter) << "level " << c.level;
      EXPECT_TRUE(state.puzzleskip_var[static_cast<std::size_t>(c.level)]);
      EXPECT_EQ(state.SkipUseCount, 1);
      EXPECT_FALSE(onScreen(skipPuzzle()));
    }
    EXPECT_EQ(answers, std::vector<bool>{true}) << "level " << c.level;
  }
}

TEST_F(HelpEconomy, DirectChargesCountEveryUseAndTakeATokenOnlyAboveLevelFiveWhenOneIsHeld) {
  struct Case {
    int level;
    double held, left;
  };
  // Level 5 with one token keeps it and level 6 with one token spends it, which marks the limit.
  // Level 7 with none stays at 0.
  for (const Case c : {Case{3, 4, 4}, Case{5, 1, 1}, Case{6, 1, 0}, Case{7, 0, 0}}) {
    state = ShellState();
    state.ssst = c.level;
    state.TotalSkipCount = state.TotalWalkCount = state.TotalHintCount = c.held;
    host.calls.clear();
    help().reduceSkip();
    // On level 6 the first skip takes the last token and the second finds none. The second is
    // still counted, and the token count must not fall below 0.
    help().reduceSkip();
    help().reduceWalk();
    help().reduceHint();
    // If the level charges, two skips are subtracted and the result is held at 0: level 6 gives
    // max(0, 1 - 2) = 0. On level 3, left equals held, so 4 - 0 = 4.
    const double twoSkips = std::max(0.0, c.held - (c.left < c.held ? 2 : 0));
    EXPECT_DOUBLE_EQ(state.TotalSkipCount, twoSkips) << c.level;
    EXPECT_DOUBLE_EQ(state.TotalWalkCount, c.left) << c.level;
    EXPECT_DOUBLE_EQ(state.TotalHintCount, c.left) << c.level;
    const auto n = static_cast<std::size_t>(c.level);
    EXPECT_EQ(state.puzzleskip[n], 2) << c.level;
    EXPECT_EQ(host.lastSaved("puzzleskip_" + std::to_string(c.level)).toInt32(), 2);
    EXPECT_EQ(state.SkipUseCount, 2);
    // A direct walk charge is counted here, not in VideoUseCount, which walkthrough pages use.
    EXPECT_EQ(state.PuzzVideoUseCount, 1);
    EXPECT_EQ(state.HintUseCount, 1);
    EXPECT_TRUE(state.hintUse_var[n]);
    const std::string level = std::to_string(c.level);
    // The logged call carries the level and the running count, so the second skip on level 6 reads
    // (6,2).
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "Brindlecove-puzzleskip(" + level + ",2)"), host.calls.end());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "Brindlecove-hint(" + level + ")"), host.calls.end());
  }
}

// ---- the pending spend ----

TEST_F(HelpEconomy, TheCheckReopensTheWaitingDialogByItsCodeOnceTheCoinsReachItsThreshold) {
  struct Case {
    std::int32_t code;
    std::int32_t coins;
    bool reopened;
    bool panelClosed;
  };
  // The level skip reopens from 100 coins, the puzzle skip and the two selection codes from 1.
  // SKIP_PUZZLE_EARN_COINS is the one that reopens its dialog and leaves the panel up. Codes
  // marked false at 500 coins reopen nothing however full the wallet is.
  const Case cases[] = {
      {ShellState::SKIP_LEVEL_EARN_COINS, 99, false, false},
      {ShellState::SKIP_LEVEL_EARN_COINS, 100, true, true},
      {ShellState::SKIP_PUZZLE_EARN_COINS, 1, true, false},
      {ShellState::skippuz_Selection, 1, true, true},
      {ShellState::skippuz_Selection, 0, false, false},
      {ShellState::VIDEO_PUZZLE_EARN_COINS, 500, false, false},
      {ShellState::videopuz_Selection, 1, true, true},
      {ShellState::HINT_PUZZLE_EARN_COINS, 500, false, false},
      {ShellState::JUST_EARN_COINS, 500, false, false},
  };
  for (const Case& c : cases) {
    state = ShellState();
    state.ssst = 9;
    // Holds the getter of the dialog that should come back. The branches below replace it where
    // the code belongs to another dialog.
    MovieClip* (HelpStage::*dialogOf)() = &HelpStage::skipLevel;
    if (c.code == ShellState::SKIP_LEVEL_EARN_COINS) {
      help().deductSkiplevelkeys(2, recorder());
    } else if (c.code == ShellState::SKIP_PUZZLE_EARN_COINS || c.code == ShellState::skippuz_Selection) {
      help().deductSkipPuzzleCoins(1, 1, recorder());
      dialogOf = &HelpStage::skipPuzzle;
    } else if (c.code == ShellState::HINT_PUZZLE_EARN_COINS) {
      help().deductHintPuzzleCoins(9, 1, recorder());
      dialogOf = &HelpStage::hint;
    } else {
      // JUST_EARN_COINS lands here as well: a video dialog is waiting, and the check must leave it
      // hidden.
      help().skippuzzlefun(9, 1);
      dialogOf = &HelpStage::video;
    }
    MovieClip* d = (this->*dialogOf)();
    ASSERT_NE(d, nullptr);
    earn().earnCoins(c.code);
    // The dialog waits beneath the panel: out of sight until the check brings it back.
    (d->parent() != shell.get() ? d->parent() : d)->setVisible(false);
    // The coins arrive after the dialog was opened, as they would from the earn panel.
    state.totalCoins = c.coins;
    help().checkYouHaveEnoughCoins();
    EXPECT_EQ(onScreen(d), c.reopened) << "code " << c.code << " at " << c.coins;
    EXPECT_EQ(earn().shown(), !c.panelClosed) << "code " << c.code << " at " << c.coins;
    // The coin box of the level skip dialog is refreshed for every code, even when a different
    // dialog or none comes back.
    EXPECT_EQ(test::textOf(skipLevel(), {"Kpanel", "txtCoins"}), std::to_string(c.coins));
    earn().showCoinsPanel(false);
  }
}

TEST_F(HelpEconomy, AWalkthroughWaitingForCoinsRunsItsStepAgainFromTenCoins) {
  state.ssst = 8;
  state.totalCoins = 5;
  help().walkthroughFun(8);
  ASSERT_TRUE(press(walkthrough(), "btnConfirm"));
  ASSERT_EQ(state.selectedState, ShellState::ENABLE_WALKTHROUGH_COINS);
  // Hidden by hand, so that seeing it again proves the check reopened it.
  walkthrough()->setVisible(false);
  const std::int32_t counted = state.VideoUseCount;

  state.totalCoins = 9;
  help().checkYouHaveEnoughCoins();
  EXPECT_FALSE(onScreen(walkthrough()));
  // Ten coins meet the threshold, but a walkthrough is paid with a token. The step runs again,
  // finds none and shows the short face.
  state.totalCoins = 10;
  help().checkYouHaveEnoughCoins();
  EXPECT_TRUE(onScreen(walkthrough())) << "no token yet: the short face again";
  EXPECT_EQ(walkthrough()->currentFrame(), 2);
  EXPECT_EQ(state.VideoUseCount, counted) << "nothing counted without a payment";

  state.TotalWalkCount = 1;  // a walkthrough pack
  // The pending code is still set after the earlier checks, so the same step runs again. It now
  // takes the token and opens the page without another confirm.
  help().checkYouHaveEnoughCoins();
  EXPECT_FALSE(onScreen(walkthrough()));
  EXPECT_EQ(opened("mox-8"), 1u);
  EXPECT_DOUBLE_EQ(state.TotalWalkCount, 0);
}

TEST_F(HelpEconomy, TheCheckAfterEarningRefreshesTheLevelsDisplayAndSavesTheWallet) {
  state.totalCoins = 7;
  state.totalGems = 3;
  state.TotalWalkCount = 2;
  help().checkYouHaveEnoughCoins();
  // The wallet has to reach the coin, gem and walkthrough boxes of the level's display, the common
  // object and the saved record from this single call.
  EXPECT_EQ(test::textOf(host.hud.get(), {"coinT", "txtCoins"}), "7");
  EXPECT_EQ(test::textOf(host.hud.get(), {"gemT", "txtGems"}), "3");
  EXPECT_EQ(test::textOf(host.hud.get(), {"vmc", "Vvalue"}), "2");
  EXPECT_EQ(host.common->coins, 7);
  EXPECT_EQ(host.lastSaved("tcoin").toInt32(), 7);
}

}  // namespace
}  // namespace bc
