/*
 * Drives the wallet's credits, debits and refreshes against a fake host, then checks the saved
 * records, the attached level's copy of coins and gems, and the text of the counters. The balances
 * live in the player state the fixture shares with the wallet, so a test may set them there
 * directly or go through credit and debit. An accepted change is saved at once, while count-ups
 * need a request flag set before updateCoins and then time on the test loop. The last test puts a
 * host that writes real files under a wallet of its own and reads the result back from disk.
 */
#include "economy/wallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "economy/display_text.h"
#include "progress/save_files.h"
#include "runtime/storage/file_system.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc {
namespace {

using test::EconomyStage;
using test::textOf;

// GoogleTest builds a new fixture for each test, so balances, saved records and displays from one
// test never reach the next. The first credit of 15 below relies on this: it expects exactly 15
// afterwards.
struct WalletTest : EconomyStage {};

// ---- changes of a balance ----

TEST_F(WalletTest, EachBalanceChangeIsInTheSavedRecordAtOnce) {
  for (Balance which : {Balance::Coins, Balance::Gems, Balance::HintTokens, Balance::SkipTokens, Balance::WalkTokens}) {
    SCOPED_TRACE(std::string(balanceKey(which)));
    // Counting the saves before and after catches a change that saves twice as well as one that
    // does not save.
    const std::size_t before = host.saved.size();
    ASSERT_TRUE(wallet().credit(which, 15).ok());
    ASSERT_EQ(host.saved.size(), before + 1);
    EXPECT_DOUBLE_EQ(host.lastSaved(balanceKey(which)).toNumber(), 15);
    ASSERT_TRUE(wallet().debit(which, 5).ok());
    ASSERT_EQ(host.saved.size(), before + 2);
    EXPECT_DOUBLE_EQ(host.lastSaved(balanceKey(which)).toNumber(), 10);
    EXPECT_DOUBLE_EQ(wallet().balance(which), 10);
  }
  // Coins and gems are saved as integers, tokens as whole reals.
  EXPECT_TRUE(host.lastSaved("tcoin").isInt());
  // Coins changed only in the first pass of the loop, so 10 here also shows that the passes for
  // the four other balances left them alone.
  EXPECT_EQ(host.lastSaved("tcoin").asInt(), 10);
  EXPECT_EQ(state.totalCoins, 10);
}

TEST_F(WalletTest, BalancesStayBetweenZeroAndTheLargestInteger) {
  // One change and its outcome: `credit` picks the call, credit when true and debit when false.
  // `accepted` is the expected status, and `after` is a double because balance() is compared as
  // one.
  struct Case {
    const char* what;
    Balance which;
    std::int64_t start;
    bool credit;
    std::int64_t amount;
    bool accepted;
    double after;
  };
  // A credit is capped and still accepted: INT32_MAX - 10 plus 11 ends at INT32_MAX. A debit is
  // all or nothing: 100 from 99 is refused and leaves 99, not 0. INT64_MAX / 2 plus the 5 gems
  // held still fits in 64 bits, so that row exercises the cap and not an overflowing sum.
  const Case cases[] = {
      {"credit up to the limit", Balance::Coins, INT32_MAX - 10, true, 10, true, INT32_MAX},
      {"credit past the limit stops there", Balance::Coins, INT32_MAX - 10, true, 11, true, INT32_MAX},
      {"huge credit of gems", Balance::Gems, 5, true, INT64_MAX / 2, true, INT32_MAX},
      {"tokens stop at the limit too", Balance::WalkTokens, INT32_MAX, true, 1, true, INT32_MAX},
      {"debit of all that is held", Balance::Coins, 100, false, 100, true, 0},
      {"debit of more than is held", Balance::Coins, 99, false, 100, false, 99},
      {"debit from nothing", Balance::HintTokens, 0, false, 1, false, 0},
      {"negative credit", Balance::Gems, 7, true, -3, false, 7},
      {"negative debit", Balance::SkipTokens, 7, false, -3, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one wallet, so each first empties its balance by debiting exactly what is
    // held and then credits its start value. Amounts of 0 must be accepted for this to work, as
    // with the hint tokens, which start from nothing.
    ASSERT_TRUE(wallet().credit(c.which, 0).ok());
    ASSERT_TRUE(wallet().debit(c.which, static_cast<std::int64_t>(wallet().balance(c.which))).ok());
    ASSERT_TRUE(wallet().credit(c.which, c.start).ok());
    // Taken after the set-up calls, which save too, so only the change under test is counted.
    const std::size_t saves = host.saved.size();
    Status s = c.credit ? wallet().credit(c.which, c.amount) : wallet().debit(c.which, c.amount);
    EXPECT_EQ(s.ok(), c.accepted) << s.error();
    EXPECT_DOUBLE_EQ(wallet().balance(c.which), c.after);
    // A refused change saves nothing and leaves the record as it was.
    EXPECT_EQ(host.saved.size(), saves + (c.accepted ? 1 : 0));
    // The live record has to agree with balance(), also after a refusal.
    EXPECT_DOUBLE_EQ(state.sharedobj3->get(balanceKey(c.which)).toNumber(), c.after);
  }
}

// ---- the attached level's copy ----

TEST_F(WalletTest, LevelCopyFollowsTheWalletOnlyWhileALevelIsAttached) {
  buildHud();
  host.common->coins = 3;
  host.common->gems = 4;
  ASSERT_TRUE(wallet().credit(Balance::Coins, 50).ok());
  wallet().updateCoins();
  EXPECT_EQ(host.common->coins, 3);  // no level: the shared object is left as it was
  EXPECT_EQ(host.common->gems, 4);
  EXPECT_EQ(textOf(host.hud.get(), {"coinT", "txtCoins"}), "");

  host.attached = true;
  ASSERT_TRUE(wallet().credit(Balance::Gems, 8).ok());
  // Only gems were credited, yet the level's coins go from 3 to 50: a change of one balance brings
  // the level's copy of both up to date.
  EXPECT_EQ(host.common->coins, 50);
  EXPECT_EQ(host.common->gems, 8);
  ASSERT_TRUE(wallet().debit(Balance::Coins, 20).ok());
  EXPECT_EQ(host.common->coins, 30);
  ASSERT_TRUE(wallet().credit(Balance::WalkTokens, 2).ok());
  // The display is read after a refresh: 50 - 20 gives 30 coins, beside 8 gems and the 2 walk
  // tokens.
  wallet().updateCoins();
  EXPECT_EQ(textOf(host.hud.get(), {"coinT", "txtCoins"}), "30");
  EXPECT_EQ(textOf(host.hud.get(), {"gemT", "txtGems"}), "8");
  EXPECT_EQ(textOf(host.hud.get(), {"vmc", "Vvalue"}), "2");
}

TEST_F(WalletTest, TakingTheLevelCopyBackKeepsItWithinTheLimitsAndSaves) {
  host.attached = true;
  host.common->coins = 140;
  host.common->gems = -6;  // a level's own charge went too far
  // The 140 coins are taken as they are and the -6 gems are raised to 0. The state and the saved
  // record must both end with these numbers.
  wallet().takeBackFromLevel();
  EXPECT_EQ(state.totalCoins, 140);
  EXPECT_EQ(state.totalGems, 0);
  EXPECT_EQ(host.lastSaved("tcoin").asInt(), 140);
  EXPECT_EQ(host.lastSaved("totalGems").asInt(), 0);
}

// ---- the refresh ----

TEST_F(WalletTest, RefreshOnThePreloaderOnlySavesCoinsAndGems) {
  buildEarnPanel();
  buildHud();
  host.attached = true;
  for (int frame : {1, 2}) {
    host.frame = frame;
    // Adding the frame gives 71 and then 72, so the second pass cannot succeed on the record saved
    // by the first.
    state.totalCoins = 70 + frame;
    state.totalGems = 9;
    wallet().updateCoinAnimate = true;
    const std::size_t saves = host.saved.size();
    wallet().updateCoins();
    EXPECT_EQ(textOf(host.earn.get(), {"Cmc", "txtCoins"}), "");
    EXPECT_EQ(textOf(host.hud.get(), {"coinT", "txtCoins"}), "");
    // A level is attached, but a refresh on these frames does not fill its copy either.
    EXPECT_EQ(host.common->coins, 0);
    EXPECT_TRUE(wallet().updateCoinAnimate);  // the request waits for a refresh that shows it
    ASSERT_EQ(host.saved.size(), saves + 1);
    EXPECT_EQ(host.lastSaved("tcoin").asInt(), 70 + frame);
    EXPECT_EQ(host.lastSaved("totalGems").asInt(), 9);
  }
}

TEST_F(WalletTest, RefreshWritesEveryCounterAsAWholeNumber) {
  buildEarnPanel();
  // The totals are set on the state without a credit, so the refresh alone brings them to the
  // counters. 1234567 has to appear without separators, and 0 as a digit rather than a blank.
  state.totalCoins = 1234567;
  state.totalGems = 0;
  state.TotalHintCount = 15;
  state.TotalSkipCount = 0;
  state.TotalWalkCount = 100;
  wallet().updateCoins();
  const DisplayContainer* p = host.earn.get();
  EXPECT_EQ(textOf(p, {"Cmc", "txtCoins"}), "1234567");
  EXPECT_EQ(textOf(p, {"Gmc", "txtGems"}), "0");
  EXPECT_EQ(textOf(p, {"Hmc", "TtxtCoins1"}), "15");
  EXPECT_EQ(textOf(p, {"Smc", "TtxtCoins2"}), "0");
  EXPECT_EQ(textOf(p, {"Wmc", "TtxtCoins3"}), "100");
  // The convert panel is hidden: its counter takes the balance at once, without a pop.
  EXPECT_EQ(textOf(p, {"convert_panel", "CCmc", "txtCoins"}), "1234567");
  EXPECT_DOUBLE_EQ(childAtPath(p, {"convert_panel", "CCmc"})->scaleX(), 1);
}

TEST_F(WalletTest, RefreshWithNoDisplaysStillSaves) {
  host.attached = true;  // a level without a heads-up display yet
  state.totalCoins = 5;
  wallet().updateCoinAnimate = true;
  wallet().updateGemAnimate = true;
  wallet().updateCoins();
  // The count-up has to run to its end with no counter to write to, which is why `score` is
  // checked as well as the save.
  loop.advance(1100);
  EXPECT_EQ(host.lastSaved("tcoin").asInt(), 5);
  EXPECT_EQ(host.common->coins, 5);
  EXPECT_EQ(wallet().score, 5);
}

TEST_F(WalletTest, CountUpClimbsFromWhereTheLastOneEnded) {
  buildEarnPanel();
  const DisplayContainer* p = host.earn.get();
  DisplayObjectPtr counter = childAtPath(p, {"Cmc"});

  ASSERT_TRUE(wallet().credit(Balance::Coins, 300).ok());
  wallet().updateCoinAnimate = true;
  wallet().updateCoins();
  EXPECT_FALSE(wallet().updateCoinAnimate);
  EXPECT_EQ(textOf(p, {"Cmc", "txtCoins"}), "300");  // the final number first
  EXPECT_DOUBLE_EQ(counter->scaleX(), Wallet::kPopScale);
  loop.advance(100);
  // The first count-up of the run climbs from 0.
  const int early = std::stoi(textOf(p, {"Cmc", "txtCoins"}));
  // Bounds are used because the exact number depends on the count-up's curve. A count that started
  // at the final 300 would fail the upper one.
  EXPECT_GE(early, 0);
  EXPECT_LT(early, 100);
  EXPECT_GT(counter->scaleX(), 1);
  // This makes 1100 ms in all, past the end of the count-up. `score` then holds 300, the number
  // the next one starts from.
  loop.advance(1000);
  EXPECT_EQ(textOf(p, {"Cmc", "txtCoins"}), "300");
  EXPECT_EQ(wallet().score, 300);
  EXPECT_DOUBLE_EQ(counter->scaleX(), 1);
  EXPECT_DOUBLE_EQ(counter->scaleY(), 1);

  // Spent since: the next count-up goes down from 300.
  ASSERT_TRUE(wallet().debit(Balance::Coins, 200).ok());
  wallet().updateCoinAnimate = true;
  wallet().updateCoins();
  loop.advance(500);
  const int middle = std::stoi(textOf(p, {"Cmc", "txtCoins"}));
  // Strictly between 100 and 300 means the count is still on its way down halfway through.
  EXPECT_GT(middle, 100);
  EXPECT_LT(middle, 300);
  loop.advance(600);
  EXPECT_EQ(textOf(p, {"Cmc", "txtCoins"}), "100");

  // Without a request the gem counter is written plainly and never counts.
  EXPECT_EQ(wallet().score1, 0);
}

TEST_F(WalletTest, VisibleConvertPanelPopsAndCountsItsOwnCounter) {
  buildEarnPanel();
  const DisplayContainer* p = host.earn.get();
  childAtPath(p, {"convert_panel"})->setVisible(true);
  ASSERT_TRUE(wallet().credit(Balance::Coins, 40).ok());
  ASSERT_TRUE(wallet().credit(Balance::Gems, 6).ok());
  // Only gems are requested, yet the visible convert panel's coin counter pops too and counts to
  // 40 through `score2`. `score` stays 0 because no coin count-up was asked for.
  wallet().updateGemAnimate = true;
  wallet().updateCoins();
  EXPECT_DOUBLE_EQ(childAtPath(p, {"convert_panel", "CCmc"})->scaleX(), Wallet::kPopScale);
  EXPECT_DOUBLE_EQ(childAtPath(p, {"Gmc"})->scaleX(), Wallet::kPopScale);
  EXPECT_DOUBLE_EQ(childAtPath(p, {"Cmc"})->scaleX(), 1);  // no coin request: no pop
  loop.advance(1100);
  EXPECT_EQ(textOf(p, {"convert_panel", "CCmc", "txtCoins"}), "40");
  EXPECT_EQ(textOf(p, {"Gmc", "txtGems"}), "6");
  EXPECT_EQ(wallet().score2, 40);
  EXPECT_EQ(wallet().score1, 6);
  EXPECT_EQ(wallet().score, 0);
}

// ---- through the real save files ----

struct WalletOnDisk : EconomyStage {
  // The order of these members matters: `files` is built on the folder's path and `saves` on
  // `files`. Destruction runs the other way, so the folder goes last.
  storage::testing::TempFolder dir;
  storage::FileSystem files{storage::PathMap({dir.path(), "brindlecove"}), loop.tasks()};
  SaveFiles saves{state, files};

  struct DiskHost : test::FakeEconomyHost {
    using FakeEconomyHost::FakeEconomyHost;
    // Must be set before the first save, since SaveData goes through it and the inherited
    // constructors leave it null.
    SaveFiles* files = nullptr;
    Status SaveData() override {
      files->SaveData();
      return FakeEconomyHost::SaveData();
    }
  };
};

TEST_F(WalletOnDisk, TheWrittenPlayerStateFileHoldsTheNewCoins) {
  WalletOnDisk::DiskHost disk(state);
  disk.files = &saves;
  // Shares the fixture's state and loop but saves through the disk host, so each change below also
  // reaches the files.
  Wallet onDisk(state, loop, disk);
  ASSERT_TRUE(onDisk.credit(Balance::Coins, 250).ok());
  ASSERT_TRUE(onDisk.debit(Balance::Coins, 40).ok());
  ASSERT_TRUE(onDisk.credit(Balance::HintTokens, 3).ok());

  storage::RecordRead read = files.readRecord(saves.filePath(SaveRecord::PlayerState));
  ASSERT_TRUE(read.ok()) << read.problem;
  // 250 - 40 = 210, read back from the written file and not from the state in memory.
  EXPECT_EQ(read.record->get("tcoin").toInt32(), 210);
  EXPECT_DOUBLE_EQ(read.record->get("TotalHintCount").toNumber(), 3);
}

}  // namespace
}  // namespace bc
