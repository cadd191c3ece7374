// The shell's named field readers: each name reads the value its screen or panel holds, through
// the host as the headless driver's `field` asks; no reader hides a field of the game-wide state.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "economy/economy.h"
#include "progress/shell_fields.h"
#include "shell/level_host/level_session.h"
#include "shell/shell_field_readers.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Checks the shell's table of named readers from both sides. A list of cases puts a recognisable
// value into the shell or one of its parts, asks the host for the name and compares the printed
// result. The names asked for are collected and then matched against the reader table, so a reader
// added without a case fails the test. A second test covers names answered by the game-wide state,
// a name nobody knows, and collisions between the two sets of names.
class ShellFieldReadersTest : public ScreensFixture {};

ListPtr listOf(std::vector<Value> items) { return std::make_shared<List>(std::move(items)); }

// A value as the driver prints it: text as it is, anything else readable.
std::string printed(const Value& v) {
  // Text on its own comes back without quotes, while text inside a list goes through debugString
  // and is quoted: "v9" prints as v9, but a list holding "w" prints as ["w"].
  if (v.isText()) return std::string(v.asText());
  if (v.isList() || v.isRecord()) return v.debugString();
  // Numbers, booleans and null end here, giving for example 120, true and null.
  return v.toText();
}

TEST_F(ShellFieldReadersTest, EveryNameReadsTheValueItsScreenHolds) {
  toTitle();
  GameShell& s = shell();
  struct Case {
    const char* name;
    // Left empty for a name that is read as the shell starts with it, as for version and
    // GameArray.
    std::function<void(GameShell&)> set;  // puts a value no screen starts with
    std::string expected;                 // as the driver prints it
  };
  // The cases run in order on one shell and nothing is reset between them, so a value set by one
  // row is still there for the rows after it. A setter should therefore touch its own field alone.
  // Timer ids read as their plain number: TimerId{41} is expected as "41". A new reader needs a
  // row here, or the check after the loop fails.
  const std::vector<Case> cases = {
      {"version", {}, "1.00"},
      {"path", [](GameShell& g) { g.path = "/app/storage"; }, "/app/storage"},
      {"MyOS", [](GameShell& g) { g.MyOS = "os"; }, "os"},
      {"MyManufacturer", [](GameShell& g) { g.MyManufacturer = "maker"; }, "maker"},
      {"MyModel", [](GameShell& g) { g.MyModel = "model"; }, "model"},
      {"GameName", [](GameShell& g) { g.GameName = "name"; }, "name"},
      {"MyMess", [](GameShell& g) { g.MyMess = "mess"; }, "mess"},
      {"subj", [](GameShell& g) { g.subj = "subject"; }, "subject"},
      {"MySpecs", [](GameShell& g) { g.MySpecs = "specs"; }, "specs"},
      {"Recomended1", [](GameShell& g) { g.Recomended1 = "r1"; }, "r1"},
      {"Recomended2", [](GameShell& g) { g.Recomended2 = "r2"; }, "r2"},
      {"Recomended3", [](GameShell& g) { g.Recomended3 = "r3"; }, "r3"},
      {"my_id", [](GameShell& g) { g.my_id = "player-7"; }, "player-7"},
      {"levelPackageBase", [](GameShell& g) { g.levelPackageBase = "https://c.test/"; }, "https://c.test/"},
      {"linkArr1", [](GameShell& g) { g.linkArr1 = listOf({Value("https://s.test/a")}); }, "[\"https://s.test/a\"]"},
      {"idT", [](GameShell& g) { g.idT = TimerId{41}; }, "41"},
      {"Mid", [](GameShell& g) { g.title().Mid = TimerId{42}; }, "42"},
      {"Mcount", [](GameShell& g) { g.title().Mcount = 6; }, "6"},
      {"close_Count", [](GameShell& g) { g.title().close_Count = 3; }, "3"},
      {"updated_news", [](GameShell& g) { g.title().updated_news = "v9"; }, "v9"},
      {"Exit_count", [](GameShell& g) { g.backKey().Exit_count = 1; }, "1"},
      {"rate_count", [](GameShell& g) { g.backKey().rate_count = 2; }, "2"},
      {"GameArray", {}, "[undefined, 5, 10, 15, 19, 23, 27, 32, 37, 42, 45]"},
      {"TreArray", [](GameShell& g) { g.screens().TreArray = listOf({Value(""), Value(4)}); }, "[\"\", 4]"},
      {"ChestCount", [](GameShell& g) { g.screens().ChestCount = 5; }, "5"},
      {"menuclicked", [](GameShell& g) { g.screens().menuclicked = true; }, "true"},
      {"urlstr", [](GameShell& g) { g.screens().urlstr = "Caskel_3"; }, "Caskel_3"},
      {"str", [](GameShell& g) { g.levelSession().str = 12; }, "12"},
      {"strUrl", [](GameShell& g) { g.levelSession().strUrl = "Caskel_12"; }, "Caskel_12"},
      {"obj", [](GameShell& g) { g.levelSession().obj = nullptr; }, "null"},
      {"score", [](GameShell& g) { g.economy().wallet.score = 120; }, "120"},
      {"score1", [](GameShell& g) { g.economy().wallet.score1 = 7; }, "7"},
      {"score2", [](GameShell& g) { g.economy().wallet.score2 = -3; }, "-3"},
      {"updateCoinAnimate", [](GameShell& g) { g.economy().wallet.updateCoinAnimate = true; }, "true"},
      {"updateGemAnimate", [](GameShell& g) { g.economy().wallet.updateGemAnimate = true; }, "true"},
      {"gemVisible", [](GameShell& g) { g.economy().earn.gemVisible = true; }, "true"},
      {"isLevelEnoughCoinAvaiable", [](GameShell& g) { g.economy().help.isLevelEnoughCoinAvaiable = true; }, "true"},
      {"isEnoughCoinAvaiable", [](GameShell& g) { g.economy().help.isEnoughCoinAvaiable = true; }, "true"},
      {"isEnoughCoinAvaiable1", [](GameShell& g) { g.economy().help.isEnoughCoinAvaiable1 = true; }, "true"},
      {"isEnoughCoinAvaiable_Walkthrough",
       [](GameShell& g) { g.economy().help.isEnoughCoinAvaiable_Walkthrough = true; }, "true"},
      {"isHintEnoughCoinAvaiable", [](GameShell& g) { g.economy().help.isHintEnoughCoinAvaiable = true; }, "true"},
      {"walkthorughNum", [](GameShell& g) { g.economy().help.walkthorughNum = 4; }, "4"},
      {"gameIdNum", [](GameShell& g) { g.economy().help.gameIdNum = 9; }, "9"},
      {"skippuzzleNum", [](GameShell& g) { g.economy().help.skippuzzleNum = 2; }, "2"},
      {"arrWalkthroughUrl", [](GameShell& g) { g.economy().pages.arrWalkthroughUrl = listOf({Value("w")}); }, "[\"w\"]"},
      {"arrskipvideoUrl", [](GameShell& g) { g.economy().pages.arrskipvideoUrl = listOf({Value("v")}); }, "[\"v\"]"},
  };
  // Holds the names that were read, for the completeness check at the end.
  std::set<std::string> tested;
  for (const Case& c : cases) {
    // An empty std::function must not be called, since that throws std::bad_function_call; rows
    // without a setter go straight to the read.
    if (c.set) c.set(s);
    Result<Value> v = host->field(c.name);
    // Stops the test on a refused name, because the next line dereferences the result and needs a
    // value in it.
    ASSERT_TRUE(v) << c.name << ": " << v.error();
    EXPECT_EQ(printed(*v), c.expected) << c.name;
    tested.insert(c.name);
  }
  // The loop above shows that the listed names can be read; this one shows that the list is
  // complete. The stream adds the name of a reader that has no row.
  for (const ShellFieldReader& r : shellFieldReaders()) EXPECT_TRUE(tested.count(std::string(r.name))) << r.name;
}

TEST_F(ShellFieldReadersTest, GameWideFieldsStillReadAndUnknownNamesAreRefused) {
  // Uses an amount the state is given here, so that reading 250 back proves the value came from
  // the live state.
  toTitle([](ShellState& s) { s.totalCoins = 250; });
  EXPECT_EQ(printed(*host->field("totalCoins")), "250");
  EXPECT_EQ(printed(*host->field("idleVar")), "false");
  // Differs from the reader Exit_count only in the capital C, so the refusal also shows that names
  // are matched by exact case.
  Result<Value> unknown = host->field("Exit_Count");
  ASSERT_FALSE(unknown);
  // The error has to repeat the name asked for, so that a mistyped name in a driver script can be
  // found.
  EXPECT_NE(unknown.error().find("Exit_Count"), std::string::npos);
  // A reader and a game-wide field may not share a name, since one name could then stand for two
  // values. When adding a reader, pick a name that findField does not know.
  for (const ShellFieldReader& r : shellFieldReaders())
    EXPECT_FALSE(findField(r.name)) << r.name << " would hide the game-wide field of that name";
}

}  // namespace
}  // namespace bc::testing
