// Paid help in the running shell, on level 1 (shipped) and on level 6 (downloaded from a content
// server on the loopback interface, signed with a key made for the run): the level skip paid, the
// level skip waiting for coins until a rewarded video brings enough, the walkthrough pages and the
// tokens, which levels above 5 only spend, and a dialog whose level has gone.
#include <gtest/gtest.h>

#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"
#include "services/ads/ads.h"
#include "services/link_handler/link_handler.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"
#include "tests/game/shell/screens_fixture.h"
#include "tests/runtime/web/served_folder.h"

namespace bc::testing {
namespace {

// Page names are appended directly, so the slash at the end is needed: level 6 gives the site
// followed by mox-6.
constexpr const char* kWalkthroughSite = "https://walk.example.org/";

// Each test sets the balances with toTitleWith, brings a level into play with play, and then lets
// the engine or the shared object ask for help. The dialogs that follow are looked up by their
// holders on the shell: Lskip, Wmc1 and earnmc1.
class ShellPaidHelp : public ScreensFixture {
 protected:
  ~ShellPaidHelp() override {
    // The shared object outlives the test: leave it as a run without a shell has it.
    if (auto common = CommonCode::getInstance()) {
      common->isMobilePlatform = false;
      common->rootAccess = nullptr;
    }
  }

  // The shell on the title with `coins` and `walkTokens`, the fake ads and link handler, and a
  // content server holding level 6 (the shipped level 1 under that name).
  void toTitleWith(std::int32_t coins, double walkTokens) {
    toTitle(
        [&](ShellState& s) {
          s.totalCoins = coins;
          s.TotalWalkCount = walkTokens;
        },
        [this](ShellHostOptions& o) {
          o.services.ads = &ads;
          o.services.links = &links;
          o.settings.walkthroughBaseUrl = kWalkthroughSite;
          // Without nginx the content settings stay untouched, so the tests on level 1 still run;
          // those on level 6 are skipped by publishLevel6.
          if (served.running()) {
            o.settings.contentBaseUrl = served.url("");
            o.settings.packagePublicKey = signing::encodePublicKey(keys.publicKey);
          }
        });
  }
  // The skip and the assertions in here return only from this helper. gtest stops by itself when
  // it is called from SetUp, but a test body that calls it has to check before it goes on.
  void publishLevel6() {
    if (!served.running()) GTEST_SKIP() << "no nginx: " << served.error();
    auto packed = signing::packFolder(std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Caskel_1");
    ASSERT_TRUE(packed.ok()) << packed.error();
    std::string bytes = packed->bytes;
    const std::string from = "\"name\":\"Caskel_1\"";
    const auto where = bytes.find(from);
    ASSERT_NE(where, std::string::npos);
    // The name is changed before signing, since the signature has to cover the bytes that are
    // served.
    bytes.replace(where, from.size(), "\"name\":\"Caskel_6\"");
    const auto folder = served.root() / "brindlecove" / "assets1";
    ServedFolder::writeFile(folder / "Caskel_6.json", bytes);
    ServedFolder::writeFile(folder / "Caskel_6.json.sig",
                            signing::signPackage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                                 keys.secretKey));
  }
  // Enters `level` from the map and waits until it is attached and in play.
  void play(int level) {
    shell().showScreen("gameselection1");
    shell().state().ssst = level;
    shell().state().GameEnter = true;
    shell().GameLoadfun();
    // Only shipped levels wait for the offline animation to reach its load frame; a downloaded
    // level starts loading on entry.
    if (level <= LevelSession::kLastShippedLevel) loop.advance(OfflineLoaderClip::kLoadFrame * kFrameMs);
    settle();
    loop.advance(kFrameMs);
    settle();
    ASSERT_NE(root(), nullptr) << "level " << level << " did not attach";
    // Attaching alone does not put the level in play; this takes the engine to its game frame,
    // from which the help is requested.
    engine().gotoGame();
    settle();
  }
  LevelRoot* root() { return shell().levelSession().attachedRoot(); }
  GameMc& engine() { return *root()->gameMc; }
  ShellState& s() { return shell().state(); }
  // Without a path this is the dialog itself, with one a part inside it. It is null while no
  // dialog has been made, so the path is not followed then.
  DisplayObject* skipDialog(std::initializer_list<std::string_view> path = {}) {
    DisplayObject* d = at("Lskip", {"mcSkiplevel"});
    return d != nullptr && path.size() > 0 ? partAt(*d->asContainer(), path) : d;
  }
  DisplayObject* earn(std::initializer_list<std::string_view> path) { return at("earnmc1", path); }
  // The dialog alone in `holder`.
  DisplayObject* made(std::string_view holder) {
    // Null both when the holder does not exist and when it is still empty, so a dialog never asked
    // for reads as not shown.
    auto* h = shell().child<DisplayContainer>(holder);
    return h != nullptr && h->numChildren() > 0 ? h->childAt(0) : nullptr;
  }
  // Counts the calls instead of looking for one, so that opening the same page a second time can
  // be told apart from the first.
  std::size_t pagesOpened(const std::string& page) { return links.log.count("open(" + page + ",_blank)"); }

  services::FakeAds ads;
  services::FakeLinkHandler links;
  signing::KeyPair keys = signing::generateKeyPair();
  ServedFolder served{"paid-help"};
};

// ---- the level skip ----

class LevelSkipTest : public ShellPaidHelp, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (GetParam() > LevelSession::kLastShippedLevel) publishLevel6();  // skips the test without nginx
  }
};

TEST_P(LevelSkipTest, WithEnoughCoinsTheSkipTakesOneHundredAndEndsTheLevelAsASkip) {
  toTitleWith(100, 0);
  play(GetParam());
  engine().skiplevelAction();
  ASSERT_TRUE(shown(skipDialog()));
  // Frame 1 is the face that can pay and frame 2 the one that is short. The price is 100, so a
  // balance of exactly 100 still counts as enough.
  EXPECT_EQ(frameOf(skipDialog()), 1);
  EXPECT_EQ(textOf(skipDialog({"Kpanel", "txtCoins"})), "100");
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  EXPECT_FALSE(shown(skipDialog()));
  EXPECT_EQ(s().totalCoins, 0) << "exactly the price: nothing is left";
  EXPECT_EQ(engine().currentLabel(), "cong");
  EXPECT_TRUE(s().levelComplete1);
  EXPECT_EQ(s().levelSkipCount, 1);
  EXPECT_EQ(s().sharedobj3->get("levelSkipCount").toInt32(), 1);
  EXPECT_FALSE(shell().commonObj->pausevar) << "the level clock runs again";
}

TEST_P(LevelSkipTest, ShortTheConfirmWaitsInTheEarnPanelAndAVideoThatPaysEnoughBringsTheDialogBack) {
  toTitleWith(95, 0);
  play(GetParam());
  ads.rewardedReady = true;
  engine().skiplevelAction();
  EXPECT_EQ(frameOf(skipDialog()), 2);
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  // The confirm charges nothing here but records what the coins are wanted for; the reward below
  // is checked against this need.
  EXPECT_EQ(s().selectedState, ShellState::SKIP_LEVEL_EARN_COINS);
  ASSERT_TRUE(shell().economy().earn.shown());
  EXPECT_EQ(frameOf(earn({"coin_btn"})), 2) << "no token dialog waits: the free-coins view";
  EXPECT_TRUE(shown(skipDialog())) << "the dialog waits beneath";

  ASSERT_TRUE(tap(earn({"freepanel", "mcWatchVideo1"})));
  EXPECT_TRUE(ads.log.contains("showRewardedVideo()"));
  // The fake only logs the request for a video, so the test emits the reward itself. It is worth
  // 10 coins: 95 becomes 105, which covers the price of 100.
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(s().totalCoins, 105);
  EXPECT_FALSE(shell().economy().earn.shown()) << "the need is met: the earn panel closes";
  ASSERT_TRUE(shown(skipDialog()));
  EXPECT_EQ(frameOf(skipDialog()), 1) << "the dialog comes back able to pay";
  EXPECT_EQ(textOf(skipDialog({"Kpanel", "txtCoins"})), "105");
  // Earning enough does not pay by itself: the dialog has to be confirmed again, and 105 less 100
  // leaves 5.
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  EXPECT_EQ(s().totalCoins, 5);
  EXPECT_EQ(engine().currentLabel(), "cong");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSkipTest, ::testing::Values(1, 6),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

TEST_F(ShellPaidHelp, AVideoThatLeavesTheWalletShortKeepsThePanelOpenAndTheDialogShort) {
  // 80 and one reward of 10 make 90, still below the price of 100, so the need stays open after
  // the video.
  toTitleWith(80, 0);
  play(1);
  ads.rewardedReady = true;
  engine().skiplevelAction();
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  ASSERT_TRUE(tap(earn({"freepanel", "mcWatchVideo1"})));
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(s().totalCoins, 90);
  EXPECT_TRUE(shell().economy().earn.shown());
  EXPECT_EQ(frameOf(skipDialog()), 2);
  EXPECT_EQ(textOf(skipDialog({"Kpanel", "txtCoins"})), "90") << "the coin box follows every earning";
}

TEST_F(ShellPaidHelp, AStaleCanPayFaceChargesNothingAndTheBalanceNeverGoesBelowZero) {
  toTitleWith(120, 0);
  play(1);
  engine().skiplevelAction();
  ASSERT_EQ(frameOf(skipDialog()), 1);
  s().totalCoins = 30;  // spent elsewhere while the dialog was open
  // The balance is held in the state and in the shared object. Both are lowered without a refresh,
  // so the dialog keeps its frame 1 while only 30 coins are left.
  shell().commonObj->coins = 30;
  // The confirm has to check the balance at this moment and not rely on the face shown. 30 less
  // 100 would be negative; instead it refuses and goes the way of a dialog that is short.
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  EXPECT_EQ(s().totalCoins, 30);
  EXPECT_NE(engine().currentLabel(), "cong");
  EXPECT_EQ(s().levelSkipCount, 0);
  EXPECT_FALSE(s().levelComplete1);
  EXPECT_EQ(frameOf(skipDialog()), 2) << "the dialog now says it is short";
  EXPECT_EQ(s().selectedState, ShellState::SKIP_LEVEL_EARN_COINS);
}

TEST_F(ShellPaidHelp, ADialogLeftOpenWhenItsLevelIsGoneChargesAndAnswersNothing) {
  toTitleWith(150, 0);
  play(1);
  engine().skiplevelAction();
  ASSERT_TRUE(shown(skipDialog()));
  std::weak_ptr<DisplayObject> left = root()->weak_from_this();
  shell().MainMenu();
  // Makes sure the level is really destroyed, so that the confirm below has nobody left to answer.
  ASSERT_TRUE(left.expired());
  // The dialog is still on screen above the map: paying now would charge for a level that is gone.
  ASSERT_TRUE(shown(skipDialog()));
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  EXPECT_EQ(s().totalCoins, 150);
  EXPECT_EQ(s().levelSkipCount, 0);
  EXPECT_FALSE(shown(skipDialog()));

  // And a new level does not get the old level's answer.
  play(1);
  // Refreshes the dialog without the new level having asked for a skip. The 150 coins would cover
  // the price, so it is the missing request that keeps the confirm from charging.
  shell().economy().help.updatelevelPanel();
  ASSERT_TRUE(tap(skipDialog({"btnConfirm"})));
  EXPECT_EQ(s().totalCoins, 150);
  EXPECT_NE(engine().currentLabel(), "cong");
}

TEST_F(ShellPaidHelp, ClosingTheSkipDialogAnswersNotSkippedAndTheLevelPlaysOn) {
  toTitleWith(150, 0);
  play(1);
  engine().skiplevelAction();
  ASSERT_TRUE(tap(skipDialog({"btnClose"})));
  EXPECT_FALSE(shown(skipDialog()));
  EXPECT_EQ(s().totalCoins, 150);
  EXPECT_NE(engine().currentLabel(), "cong");
}

// ---- walkthrough pages and tokens ----

TEST_F(ShellPaidHelp, LevelOneOpensItsWalkthroughFreeAndTakesNoToken) {
  // Two tokens are at hand, so the unchanged 2 below shows that level 1 takes none, not that there
  // was none to take.
  toTitleWith(0, 2);
  play(1);
  shell().commonObj->funWalkThrough();
  EXPECT_EQ(pagesOpened(std::string(kWalkthroughSite) + "mox-1"), 1u);
  EXPECT_FALSE(shown(made("Wmc1")));
  EXPECT_EQ(s().VideoUseCount, 1);
  EXPECT_DOUBLE_EQ(s().TotalWalkCount, 2);
  shell().commonObj->funWalkThrough();
  EXPECT_EQ(pagesOpened(std::string(kWalkthroughSite) + "mox-1"), 2u);
  EXPECT_EQ(s().VideoUseCount, 1) << "a page once opened is free and no longer counted";
}

TEST_F(ShellPaidHelp, LevelSixSpendsOneTokenOnItsFirstWalkthroughAndThenOpensItFree) {
  publishLevel6();
  // A skip or a fatal failure in the helper does not end this test, so it stops here itself; going
  // on would enter a level that was not published.
  if (IsSkipped() || HasFatalFailure()) return;
  toTitleWith(0, 1);
  play(6);
  shell().commonObj->funWalkThrough();
  EXPECT_EQ(pagesOpened(std::string(kWalkthroughSite) + "mox-6"), 1u);
  EXPECT_DOUBLE_EQ(s().TotalWalkCount, 0);
  EXPECT_EQ(s().VideoUseCount, 2) << "the request and the payment are each counted";
  // Once set, this flag makes later requests free. It is also saved under a key that ends in the
  // level number, so each level is paid for separately.
  EXPECT_TRUE(s().isWalkthroughEnabled_level_id[6]);
  EXPECT_TRUE(s().sharedobj3->get("isWalkthroughEnabled_level_id_6").toBoolean());
  EXPECT_FALSE(shown(made("Wmc1")));

  shell().commonObj->funWalkThrough();
  EXPECT_EQ(pagesOpened(std::string(kWalkthroughSite) + "mox-6"), 2u);
  EXPECT_EQ(s().VideoUseCount, 2);
}

TEST_F(ShellPaidHelp, LevelSixWithoutATokenShowsTheShortDialogWhoseConfirmWaitsInTheHelpPacks) {
  publishLevel6();
  if (IsSkipped() || HasFatalFailure()) return;
  toTitleWith(0, 0);
  play(6);
  shell().commonObj->funWalkThrough();
  EXPECT_TRUE(links.log.calls().empty());
  ASSERT_TRUE(shown(made("Wmc1")));
  EXPECT_EQ(frameOf(made("Wmc1")), 2);
  // Only the request counts here, as no token was paid: 1, against 2 when a token is spent.
  EXPECT_EQ(s().VideoUseCount, 1);
  ASSERT_TRUE(tap(at("Wmc1", {"btnConfirm"})));
  EXPECT_EQ(s().selectedState, ShellState::ENABLE_WALKTHROUGH_COINS);
  // The kind of need chooses the view of the earn panel: a missing token opens the help packs,
  // while the level skip, which lacks coins, opens the free coins.
  EXPECT_EQ(frameOf(earn({"offer_btn"})), 2) << "a token dialog waits: the help packs";
  EXPECT_TRUE(shown(earn({"Wmc"})));
}

// The direct charges of the level engine: levels up to 5 count the use and keep their tokens.
TEST_P(LevelSkipTest, TheDirectChargesSpendTokensOnlyAboveLevelFive) {
  // SetUp has already published level 6 where it is needed, so the shell only has to be told the
  // address and the key.
  toTitle({}, [this](ShellHostOptions& o) {
    o.services.links = &links;
    if (served.running()) {
      o.settings.contentBaseUrl = served.url("");
      o.settings.packagePublicKey = signing::encodePublicKey(keys.publicKey);
    }
  });
  // All three stocks start at the same 4, so a single expected value serves for each of them after
  // one charge.
  s().TotalSkipCount = s().TotalWalkCount = s().TotalHintCount = 4;
  play(GetParam());
  // The charges are called through the LevelHost interface, the one under which a level holds the
  // shell as its parentContainer.
  LevelHost& level = shell();
  level.reduceSkip();
  level.reduceWalk();
  level.reduceHint();
  // One token of 4 goes on level 6 and leaves 3; level 1 keeps all 4.
  const double left = GetParam() > 5 ? 3 : 4;
  EXPECT_DOUBLE_EQ(s().TotalSkipCount, left);
  EXPECT_DOUBLE_EQ(s().TotalWalkCount, left);
  EXPECT_DOUBLE_EQ(s().TotalHintCount, left);
  const std::size_t n = static_cast<std::size_t>(GetParam());
  // The use is counted per level, with the level number as index, and in the totals below, whether
  // or not a token was taken.
  EXPECT_EQ(s().puzzleskip[n], 1);
  EXPECT_EQ(s().hintUse[n], 1);
  EXPECT_EQ(s().SkipUseCount, 1);
  EXPECT_EQ(s().PuzzVideoUseCount, 1);
  EXPECT_EQ(s().HintUseCount, 1);
  if (GetParam() > 5) {
    EXPECT_EQ(s().sharedobj3->get("TotalSkipCount").toNumber(), left) << "a token taken is saved";
  }
  // For level 6 this reads Level6, LevelNum6, 6 and a closing 1; the exact count rules out a
  // second report of the same skip.
  EXPECT_EQ(analytics.log.count("event([Brindlecove-puzzleskip],[Level" + std::to_string(n) + "],[LevelNum" +
                                std::to_string(n) + "]," + std::to_string(n) + ",1)"),
            1u);
}

}  // namespace
}  // namespace bc::testing
