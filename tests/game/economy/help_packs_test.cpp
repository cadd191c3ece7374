// The help packs and the coins-to-gems conversion on the shipped earn panel over the fake host:
// every pack at its exact price and one short, the saved balances, a waiting request paid from
// the pack just bought, the shortfall popup's ways on, and the convert panel from its ladder to
// its claim, with every tap of the outer clip blocked while it plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/economy/help_fixture.h"

namespace bc {
namespace {

using test::HelpStage;

// Buys help packs and converts coins to gems on the shipped panel, by taps or by direct calls,
// then compares the wallet, the visible clips and the record copies the fake host keeps of each
// save. A help request made without tokens stays waiting once its dialog is confirmed, and a pack
// of the right kind bought afterwards pays for it and closes the panel. The host is given the
// stage's shell as its outer clip, so blocking input during a conversion really stops the taps
// these tests send. Time moves only when the loop is advanced, so animations and counters need
// explicit steps before they are read.
struct Packs : HelpStage {
  std::vector<bool> answers;

  Packs() { host.outerClip = shell; }

  DisplayObject* part(std::initializer_list<std::string_view> path) {
    return childAtPath(earn().mcEarnCoins.get(), path).get();
  }
  MovieClip* clipAt(std::initializer_list<std::string_view> path) {
    DisplayObject* p = part(path);
    return p != nullptr ? p->asMovieClip() : nullptr;
  }
  bool tapPart(std::initializer_list<std::string_view> path) {
    DisplayObject* p = part(path);
    return p != nullptr && p->parent() != nullptr && tap(*p->parent(), p->name());
  }
  MovieClip* popup() { return clipAt({"DontHaveMc"}); }
  int popupFace() { return clipAt({"DontHaveMc", "mc"})->currentFrame(); }
  // Every file written since `from` holds `key` at `value`.
  bool everySaveHolds(std::size_t from, std::string_view key, double value) {
    // Callers take the number of saves before the action as the start. With no save since then the
    // loop is skipped and the answer is true, so a test that needs a save has to check for one
    // separately.
    for (std::size_t i = from; i < host.saved.size(); ++i) {
      if (host.saved[i]->get(key).toNumber() != value) return false;
    }
    return true;
  }
  void openPacks() {
    // This opens the free-coins view, so the packs view has to be chosen after it.
    earn().earnCoins(0);
    earn().showView(EarnCoins::View::HelpPacks);
  }
  void frames(int n) {
    // Steps one frame at a time at 30 frames a second, so frames(20) is about 667 ms.
    for (int i = 0; i < n; ++i) loop.advance(1000.0 / 30);
  }
};

// Every pack is tried twice on the same panel, so each round first resets the balances and the
// popup that the round before it changed.
TEST_F(Packs, EveryPackAtItsExactPriceBuysOnceAndOneShortBuysNothing) {
  openPacks();
  for (const Pack& pack : kPacks) {
    for (const bool oneShort : {false, true}) {
      const Balance currency = packCurrency(pack.kind);
      const Balance tokens = packTokens(pack.kind);
      // Seven in both currencies marks the one the pack does not use: it must still be 7 after the
      // purchase.
      state.totalCoins = state.totalGems = 7;
      state.TotalHintCount = state.TotalSkipCount = state.TotalWalkCount = 3;
      // Crediting zero keeps each count at 3 but goes through the wallet, unlike the direct
      // assignments above it.
      for (Balance b : {Balance::HintTokens, Balance::SkipTokens, Balance::WalkTokens}) ASSERT_TRUE(economy->wallet.credit(b, 0).ok());
      (currency == Balance::Gems ? state.totalGems : state.totalCoins) = pack.price - (oneShort ? 1 : 0);
      // A short round leaves the popup open, and the next exact round expects it off screen.
      popup()->setVisible(false);
      const std::size_t before = host.saved.size();
      const std::string what = std::string(pack.tile) + (oneShort ? " short by one" : " exact");

      ASSERT_TRUE(tapPart({"combo_panel2", "special",
                           pack.kind == PackKind::Hint ? "Hintmc" : pack.kind == PackKind::Skip ? "Skipmc" : "Videomc",
                           pack.tile}))
          << what;
      // An exact purchase empties the paying balance and adds the pack's tokens to the 3 held; a
      // refused one leaves price - 1 and 3.
      const double paid = oneShort ? pack.price - 1 : 0;
      const double held = oneShort ? 3 : 3 + pack.tokens;
      EXPECT_DOUBLE_EQ(economy->wallet.balance(currency), paid) << what;
      EXPECT_DOUBLE_EQ(economy->wallet.balance(tokens), held) << what;
      EXPECT_DOUBLE_EQ(economy->wallet.balance(currency == Balance::Gems ? Balance::Coins : Balance::Gems), 7) << what;
      EXPECT_EQ(onScreen(popup()), oneShort) << what;
      if (oneShort) {
        EXPECT_EQ(popupFace(), currency == Balance::Gems ? HelpPacks::kGemsFace : HelpPacks::kCoinsFace) << what;
      }
      // Read back from what was written: price and tokens in every file, or neither.
      ASSERT_GT(host.saved.size(), before) << what;
      EXPECT_TRUE(everySaveHolds(before, balanceKey(currency), paid)) << what;
      EXPECT_TRUE(everySaveHolds(before, balanceKey(tokens), held)) << what;
      EXPECT_TRUE(earn().shown()) << what << ": no request waits, the panel stays";
      EXPECT_EQ(earn().view(), EarnCoins::View::HelpPacks) << what;
    }
  }
}

// Each case makes a request without tokens, confirms its dialog to reach the packs, and buys one
// pack. Only a pack whose tokens the request uses may settle it; the skip pack bought for a hint
// must leave the hint unanswered and the panel open.
TEST_F(Packs, AWaitingRequestOfThePacksKindIsPaidFromThePackAndThePanelCloses) {
  struct Case {
    const char* what;
    std::function<void()> ask;     // the request, short of tokens
    const char* tile;
    int level;
    bool completes;
    std::function<void()> check;  // what the completed request shows
  };
  const Case cases[] = {
      {"hint, hint pack", [this] { help().deductHintPuzzleCoins(9, 1, [this](bool p) { answers.push_back(p); }); }, "HCoin2", 9, true,
       [this] {
         // The count is what remains of the pack after the waiting hint took its share, and the 10
         // gems the case began with are all spent.
         EXPECT_DOUBLE_EQ(state.TotalHintCount, 4);
         EXPECT_EQ(state.totalGems, 0);
         EXPECT_EQ(answers, std::vector<bool>{true});
       }},
      {"hint, skip pack", [this] { help().deductHintPuzzleCoins(9, 1, [this](bool p) { answers.push_back(p); }); }, "SCoin1", 9, false,
       [this] { EXPECT_TRUE(answers.empty()); }},
      {"skip, skip pack", [this] { help().deductSkipPuzzleCoins(9, 1, [this](bool p) { answers.push_back(p); }); }, "SCoin2", 9, true,
       [this] {
         EXPECT_DOUBLE_EQ(state.TotalSkipCount, 9);
         EXPECT_EQ(answers, std::vector<bool>{true});
       }},
      {"walkthrough, walkthrough pack", [this] { help().walkthroughFun(9); }, "VCoin2", 9, true,
       [this] {
         EXPECT_DOUBLE_EQ(state.TotalWalkCount, 4);
         // A walkthrough has no callback, so the page opened in the browser is the evidence. The
         // whole level and a single puzzle lead to different pages, as the next case shows.
         EXPECT_EQ(opened("mox-9"), 1u);
       }},
      {"puzzle video, walkthrough pack", [this] { help().skippuzzlefun(9, 1); }, "VCoin1", 9, true,
       [this] {
         EXPECT_DOUBLE_EQ(state.TotalWalkCount, 0);
         EXPECT_EQ(opened("mox-l9p1"), 1u);
       }},
  };
  for (const Case& c : cases) {
    // Assigned in place, because the host and the economy refer to this very object; it clears the
    // balances left by the case before.
    state = ShellState();
    state.ssst = c.level;
    state.totalGems = 10;
    state.totalCoins = 250;
    answers.clear();
    host.opened.clear();
    // The case whose pack does not fit leaves the panel open, so it is closed before the next
    // request.
    earn().showCoinsPanel(false);
    for (const MovieClipPtr& d : {help().dialogs().mcHintPuzzleContainer, help().dialogs().mcSkipPuzzleContainer,
                                  help().dialogs().mcVideoPuzzleContainer, help().dialogs().mcWalkthrough}) {
      d->setVisible(false);
    }
    c.ask();
    // The dialog follows the request and not the tile: the hint paid with a skip pack still needs
    // the hint dialog. The puzzle video matches none of the prefixes and falls through to the last
    // choice.
    MovieClip* dialog = c.tile[0] == 'H' || std::string_view(c.what).starts_with("hint") ? hint()
                        : std::string_view(c.what).starts_with("skip")                  ? skipPuzzle()
                        : std::string_view(c.what).starts_with("walk")                  ? walkthrough()
                                                                                        : video();
    ASSERT_TRUE(press(dialog, "btnConfirm")) << c.what;
    ASSERT_TRUE(earn().shown()) << c.what;
    ASSERT_EQ(earn().view(), EarnCoins::View::HelpPacks) << c.what;
    const std::optional<Pack> pack = packOfTile(c.tile);
    // Taken after the request is confirmed, so that saves made at the full balance are left out.
    const std::size_t before = host.saved.size();
    economy->packs.buy(*pack);
    EXPECT_EQ(earn().shown(), !c.completes) << c.what;
    c.check();
    // The price is in every file written from the purchase on.
    EXPECT_TRUE(everySaveHolds(before, balanceKey(packCurrency(pack->kind)),
                               (pack->kind == PackKind::Hint ? 10 : 250) - pack->price))
        << c.what;
  }
}

// With the level gone after the request was confirmed, nobody can receive the hint: the token
// stays in the wallet, the panel stays open and the callback is not run.
TEST_F(Packs, WithNoLevelAttachedAPackOnlyChangesTheWallet) {
  state.ssst = 9;
  help().deductHintPuzzleCoins(9, 1, [this](bool p) { answers.push_back(p); });
  ASSERT_TRUE(press(hint(), "btnConfirm"));
  host.attached = false;
  state.totalGems = 2;
  EXPECT_EQ(economy->packs.HintGet(1, 2), HelpPacks::Outcome::Bought);
  EXPECT_DOUBLE_EQ(state.TotalHintCount, 1);
  EXPECT_TRUE(earn().shown());
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(economy->packs.walkGet(1.5, 20), HelpPacks::Outcome::Refused) << "no pack of a fraction of a token";
  // A price of -25 would otherwise add 25 coins to the wallet along with the token.
  EXPECT_EQ(economy->packs.SkipGet(1, -25), HelpPacks::Outcome::Refused);
}

// The popup has one face for each currency, and its confirm button leads to the view where that
// currency can be had.
TEST_F(Packs, TheShortfallPopupLeadsToTheGemsViewForGemsAndTheCoinsViewForCoins) {
  openPacks();
  state.totalGems = 1;
  economy->packs.buy(*packOfTile("HCoin1"));
  ASSERT_TRUE(onScreen(popup()));
  ASSERT_EQ(popupFace(), HelpPacks::kGemsFace);
  ASSERT_TRUE(tapPart({"DontHaveMc", "confirm"}));
  EXPECT_FALSE(onScreen(popup()));
  EXPECT_EQ(earn().view(), EarnCoins::View::Gems);
  EXPECT_TRUE(onScreen(part({"ConvertBtn"})));

  // Bought from the gems view by a direct call, since the pack tiles belong to another view.
  economy->packs.buy(*packOfTile("SCoin1"));
  ASSERT_EQ(popupFace(), HelpPacks::kCoinsFace);
  ASSERT_TRUE(tapPart({"DontHaveMc", "btnClose"}));
  EXPECT_FALSE(onScreen(popup()));
  EXPECT_EQ(earn().view(), EarnCoins::View::Gems) << "its close only hides it";

  economy->packs.buy(*packOfTile("VCoin1"));
  ASSERT_TRUE(tapPart({"DontHaveMc", "confirm"}));
  EXPECT_EQ(earn().view(), EarnCoins::View::Coins);
  EXPECT_FALSE(onScreen(part({"Gmc"})));
  EXPECT_FALSE(onScreen(part({"ConvertBtn"})));
}

// ---- the conversion ----

TEST_F(Packs, LadderAmountsCutTheFractionAndRefuseWhatIsNoAmount) {
  struct Case {
    const char* label;
    std::optional<std::int32_t> amount;
  };
  // An amount runs from 1 to INT32_MAX once its fraction is cut: 12.9 gives 12, while 0.5 gives 0
  // and is refused, as is 2147483648, one past the top. The whole label has to be a number, so a
  // leading space or a trailing letter refuses it.
  for (const Case& c : {Case{"100", 100}, Case{"12.9", 12}, Case{"1", 1}, Case{"2147483647", INT32_MAX},
                        Case{"0.5", std::nullopt}, Case{"0", std::nullopt}, Case{"-100", std::nullopt},
                        Case{"2147483648", std::nullopt}, Case{"ten", std::nullopt}, Case{"", std::nullopt},
                        Case{" 5", std::nullopt}, Case{"5x", std::nullopt}, Case{"nan", std::nullopt}}) {
    EXPECT_EQ(ladderAmount(c.label), c.amount) << '"' << c.label << '"';
  }
}

// Frame 1 of both ladder clips means no step chosen, so the steps begin at frame 2 and end at the
// last frame, where plus disappears.
TEST_F(Packs, TheLadderStepsBothSidesAndHidesPlusAtTheTopAndMinusAtTheBottom) {
  earn().gameearn_reset1();
  ASSERT_TRUE(tapPart({"ConvertBtn"}));
  ASSERT_TRUE(economy->convert.shown());
  MovieClip* coins = clipAt({"convert_panel", "coinC"});
  MovieClip* gems = clipAt({"convert_panel", "AnimateMc", "gemC"});
  EXPECT_FALSE(onScreen(part({"convert_panel", "minus"})));
  EXPECT_EQ(clipAt({"convert_panel", "AnimateMc", "TextMc"})->currentFrame(), 1);
  EXPECT_EQ(economy->convert.Convertgems(), GemConversion::Converted::NoStep) << "no step chosen";
  for (int step = 2; step <= coins->totalFrames(); ++step) {
    ASSERT_TRUE(tapPart({"convert_panel", "plus"})) << step;
    EXPECT_EQ(coins->currentFrame(), step);
    // Both sides must stand on the same frame, as the price is read from one clip's label and the
    // gems from the other's.
    EXPECT_EQ(gems->currentFrame(), step);
    EXPECT_TRUE(ladderAmount(coins->currentFrameLabel()).has_value()) << "the shipped ladder, step " << step;
    EXPECT_TRUE(ladderAmount(gems->currentFrameLabel()).has_value()) << "the shipped ladder, step " << step;
  }
  EXPECT_FALSE(onScreen(part({"convert_panel", "plus"})));
  EXPECT_EQ(clipAt({"convert_panel", "AnimateMc", "TextMc"})->currentFrame(), 2);
  while (coins->currentFrame() > 1) ASSERT_TRUE(tapPart({"convert_panel", "minus"}));
  EXPECT_FALSE(onScreen(part({"convert_panel", "minus"})));
  EXPECT_TRUE(onScreen(part({"convert_panel", "plus"})));
  EXPECT_EQ(clipAt({"convert_panel", "AnimateMc", "TextMc"})->currentFrame(), 1);
}

TEST_F(Packs, ConvertingAllCoinsBlocksEveryTapUntilTheAnimationEndsThenTheClaimShowsTheGems) {
  earn().gameearn_reset1();
  economy->convert.convertfun();
  ASSERT_TRUE(tapPart({"convert_panel", "plus"}));
  MovieClip* coins = clipAt({"convert_panel", "coinC"});
  // Price and gain are read from the shipped labels, so the test follows the ladder if its amounts
  // change.
  const std::int32_t price = *ladderAmount(coins->currentFrameLabel());
  const std::int32_t got = *ladderAmount(clipAt({"convert_panel", "AnimateMc", "gemC"})->currentFrameLabel());
  // Exactly the price, so the conversion must leave 0 coins.
  state.totalCoins = price;
  state.totalGems = 3;
  const std::size_t before = host.saved.size();
  ASSERT_TRUE(tapPart({"convert_panel", "convert"}));
  EXPECT_EQ(state.totalCoins, 0);
  EXPECT_EQ(state.totalGems, 3 + got);
  // Together with the next check this shows that no save caught the coins gone without the gems
  // added.
  EXPECT_TRUE(everySaveHolds(before, "tcoin", 0));
  EXPECT_TRUE(everySaveHolds(before, "totalGems", 3 + got));
  EXPECT_EQ(test::textOf(earn().mcEarnCoins.get(), {"Gmc", "txtGems"}), "3") << "the gems show at the claim";

  EXPECT_TRUE(host.inputBlocked);
  // Blocking turns off the pointer for everything inside the shell, so the tap fails before it
  // reaches the button.
  EXPECT_FALSE(tapPart({"convert_panel", "btnClose"})) << "no tap lands while it plays";
  EXPECT_FALSE(tapPart({"btnClose"}));
  EXPECT_TRUE(economy->convert.shown());
  // Long enough for the animation, which comes to rest on frame 15 with the claim button ready.
  frames(20);
  EXPECT_FALSE(host.inputBlocked);
  // Refilled so that a second conversion could be paid for; with 0 coins its refusal would prove
  // nothing.
  state.totalCoins = price;
  ASSERT_TRUE(tapPart({"convert_panel", "convert"}));
  EXPECT_EQ(state.totalCoins, price) << "no second conversion before the claim";
  EXPECT_EQ(clipAt({"convert_panel", "AnimateMc"})->currentFrame(), 15);
  ASSERT_TRUE(tapPart({"convert_panel", "AnimateMc", "Claim"}));
  EXPECT_FALSE(economy->convert.shown());
  EXPECT_EQ(earn().view(), EarnCoins::View::Gems);
  // The counter is given time to reach the new total before its text is read.
  loop.advance(1500);
  EXPECT_EQ(test::textOf(earn().mcEarnCoins.get(), {"Gmc", "txtGems"}), std::to_string(3 + got));
}

// Goes through three openings of the convert panel: closed with a step merely chosen, closed after
// a conversion without using the claim button, and opened once more to see that the ladder works
// again.
TEST_F(Packs, ClosingWithoutConvertingChangesNothingAfterAConversionItShowsTheGems) {
  state.totalCoins = 5000;
  state.totalGems = 0;
  earn().gameearn_reset1();
  economy->convert.convertfun();
  ASSERT_TRUE(tapPart({"convert_panel", "plus"}));
  ASSERT_TRUE(tapPart({"convert_panel", "btnClose"}));
  EXPECT_EQ(state.totalCoins, 5000);
  EXPECT_FALSE(economy->convert.shown());
  EXPECT_EQ(earn().view(), EarnCoins::View::Gems);

  economy->convert.convertfun();
  EXPECT_EQ(clipAt({"convert_panel", "coinC"})->currentFrame(), 1) << "it opens at no step";
  ASSERT_TRUE(tapPart({"convert_panel", "plus"}));
  ASSERT_TRUE(tapPart({"convert_panel", "convert"}));
  frames(20);
  // Kept as the total to expect, since it depends on the shipped ladder's first step.
  const std::int32_t gems = state.totalGems;
  // Closing here has to do the claim's work of showing the new gems, because they were already
  // paid for and saved.
  ASSERT_TRUE(tapPart({"convert_panel", "btnClose"}));
  EXPECT_FALSE(economy->convert.shown());
  loop.advance(1500);
  EXPECT_EQ(test::textOf(earn().mcEarnCoins.get(), {"Gmc", "txtGems"}), std::to_string(gems));
  economy->convert.convertfun();
  EXPECT_TRUE(onScreen(part({"convert_panel", "plus"})));
  ASSERT_TRUE(tapPart({"convert_panel", "plus"})) << "the steps are wired again";
  EXPECT_EQ(clipAt({"convert_panel", "coinC"})->currentFrame(), 2);
}

// One coin is less than the first step costs; the chosen step stays, so the player need not pick
// it again.
TEST_F(Packs, TooFewCoinsShowTheCoinsFaceAndKeepTheStep) {
  state.totalCoins = 1;
  earn().gameearn_reset1();
  economy->convert.convertfun();
  ASSERT_TRUE(tapPart({"convert_panel", "plus"}));
  EXPECT_EQ(economy->convert.Convertgems(), GemConversion::Converted::Short);
  EXPECT_EQ(state.totalCoins, 1);
  EXPECT_TRUE(onScreen(popup()));
  EXPECT_EQ(popupFace(), HelpPacks::kCoinsFace);
  // The block belongs to the animation, which must not start when the conversion is refused;
  // otherwise the popup could not be tapped.
  EXPECT_FALSE(host.inputBlocked);
  EXPECT_EQ(clipAt({"convert_panel", "coinC"})->currentFrame(), 2);
}

// Follows one waiting hint across two detours: its pack is short of gems, the popup leads to the
// gems view, and the conversion supplies them. The request must survive all of this.
TEST_F(Packs, GemsShortForAHintWhileTheHintWaitsTheClaimEndsOnTheHintPacks) {
  state.ssst = 9;
  state.totalCoins = 5000;
  help().deductHintPuzzleCoins(9, 1, [this](bool p) { answers.push_back(p); });
  ASSERT_TRUE(press(hint(), "btnConfirm"));
  ASSERT_EQ(earn().view(), EarnCoins::View::HelpPacks);
  ASSERT_TRUE(tapPart({"combo_panel2", "special", "Hintmc", "HCoin1"}));
  ASSERT_TRUE(tapPart({"DontHaveMc", "confirm"}));
  ASSERT_EQ(earn().view(), EarnCoins::View::Gems);
  ASSERT_TRUE(tapPart({"ConvertBtn"}));
  ASSERT_TRUE(tapPart({"convert_panel", "plus"}));
  ASSERT_TRUE(tapPart({"convert_panel", "convert"}));
  frames(20);
  ASSERT_TRUE(tapPart({"convert_panel", "AnimateMc", "Claim"}));
  // Without a waiting request the claim ends on the gems view; here it returns to the packs, so
  // the hint can be bought at once.
  EXPECT_EQ(earn().view(), EarnCoins::View::HelpPacks);
  EXPECT_GT(state.totalGems, 0);
  ASSERT_TRUE(tapPart({"combo_panel2", "special", "Hintmc", "HCoin1"}));
  EXPECT_FALSE(earn().shown()) << "the hint bought with the new gems is granted";
  // Exactly one answer, true: the detours neither refused the hint nor granted it twice.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace bc
