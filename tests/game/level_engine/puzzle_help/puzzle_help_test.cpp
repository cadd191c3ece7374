// The skip and walkthrough buttons of the two skippable puzzles: what a skip charges and where it
// leads, what a walkthrough page charges and which address it opens, and the help table.
#include "level_engine/puzzle_help/puzzle_help.h"
#include "tests/game/level_engine/hints/help_fixture.h"

namespace bc::test {
namespace {

// Drives the level as a player would: a game is begun, the room main2 leads to a close-up, a
// button is tapped and the dialog it raises is answered. The effects are then read from three
// places: the calls the host has logged (reduceSkip, reduceWalk, NativerUrl), the level's flags in
// memory and the save record. The host's log keeps growing through a test, so a count covers what
// happened since the test began or since the log was last cleared. The help table's own test at
// the end needs no stage and only parses JSON.
struct PuzzleHelpTest : LevelHelpStage {
  PuzzleHelpTest() { host.game1 = makeRecord(); }
  LevelData& d() { return LevelData::of(1); }
  // Expects a game under way in a scene that offers main2. A failed ASSERT here ends only this
  // helper, not the test that called it, so later failures in that test may just follow from this
  // one.
  void enter(const char* closeUp) {
    tap("main2");
    tap(closeUp);
    ASSERT_EQ(label(), closeUp);
  }
  // Looks only at the engine's direct children and gives the first with that symbol name. Null
  // means that no such dialog is open, which the tests use as proof that no question was asked.
  DisplayObject* dialog(const char* name) {
    for (const DisplayObjectPtr& c : engine().children()) {
      if (c->symbolName() == name) return c.get();
    }
    return nullptr;
  }
  // The dialog must already be open. Yes is btn1 and no is btn2, and either answer has to take the
  // dialog off the engine at once.
  void answer(const char* dialogName, bool yes) {
    DisplayObject* d = dialog(dialogName);
    ASSERT_NE(d, nullptr) << dialogName;
    tapObject(*childAtPath(*d, yes ? "btn1" : "btn2"));
    EXPECT_EQ(dialog(dialogName), nullptr);
  }
  std::vector<std::string> opened() {
    std::vector<std::string> out;
    for (const std::string& c : host.calls) {
      // The prefix with its space is 11 characters long, so "NativerUrl abc" gives "abc".
      if (c.rfind("NativerUrl ", 0) == 0) out.push_back(c.substr(11));
    }
    return out;
  }
};

TEST_F(PuzzleHelpTest, ASkipChargesOnlyAnUnsolvedPuzzleAndLeadsToItsResult) {
  const struct {
    const char* closeUp;
    const char* solvedFlag;
    const char* result;
    bool solvedBefore;
  } cases[] = {{"zoom61", "puzzlesolved61", "zoom18", false},
               {"zoom61", "puzzlesolved61", "zoom18", true},
               {"zoom62", "puzzlesolved62", "zoom24", false},
               {"zoom62", "puzzlesolved62", "zoom24", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.closeUp) + (c.solvedBefore ? " solved" : " unsolved"));
    host.game1 = makeRecord();  // no saved game: a new one
    newGame();
    // The cases share one host, so without this the second case would also count the first one's
    // charge.
    host.calls.clear();
    // Set after newGame(), because a new game forgets the puzzle flags.
    d().set(c.solvedFlag, c.solvedBefore);
    enter(c.closeUp);
    // The character at index 5 is the puzzle's digit: "zoom61" taps scont.skip1, "zoom62" taps
    // scont.skip2.
    tap(std::string("scont.skip") + (c.closeUp[5] == '1' ? "1" : "2"));
    EXPECT_EQ(label(), c.closeUp);  // nothing before the answer
    answer("Puzzleskip", true);
    // A solved puzzle still asks and still leads to its result, but the skip is free.
    EXPECT_EQ(count("reduceSkip"), c.solvedBefore ? 0u : 1u);
    EXPECT_EQ(label(), c.result);
    EXPECT_TRUE(d().flag(c.solvedFlag));
    // The flag must reach the save record with the skip itself, not only the level's memory, or a
    // continued game would lose a skip already charged.
    EXPECT_TRUE(saveRecord()->get(c.solvedFlag).toBoolean());
  }
}

TEST_F(PuzzleHelpTest, TheSkipButtonsBadgeCarriesThePlayersSkipTokens) {
  host.skipTokens = 3;
  newGame();
  enter("zoom61");
  // Inside this test the local name hides the fixture's count().
  auto* count = dynamic_cast<TextField*>(childAtPath(engine(), "scont.skip1.smc.Svalue"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "3");
  // The number is filled in although the clip that holds it is hidden.
  EXPECT_FALSE(childAtPath(engine(), "scont.skip1.smc")->visible());
}

// With one flag shared by both puzzles the first skip would make the second free, and the count
// would stay at 1.
TEST_F(PuzzleHelpTest, EachPuzzleIsChargedByItsOwnFlag) {
  newGame();
  enter("zoom61");
  tap("scont.skip1");
  answer("Puzzleskip", true);
  // The first skip led to the result close-up zoom18; this goes back to the room that has the
  // button to zoom62.
  tap("downbtn");
  tap("zoom62");
  tap("scont.skip2");
  answer("Puzzleskip", true);
  EXPECT_EQ(count("reduceSkip"), 2u);
  EXPECT_EQ(label(), "zoom24");
}

TEST_F(PuzzleHelpTest, NoOnTheSkipDialogChangesNothing) {
  newGame();
  enter("zoom61");
  tap("scont.skip1");
  answer("Puzzleskip", false);
  EXPECT_EQ(count("reduceSkip"), 0u);
  EXPECT_EQ(label(), "zoom61");
  EXPECT_FALSE(d().flag("puzzlesolved61"));
  // Back removes the skip button and its base.
  tap("downbtn");
  EXPECT_EQ(label(), "main2");
}

TEST_F(PuzzleHelpTest, ALevelRunByItselfSkipsAtOnceAndShowsNoWalkthrough) {
  hosted(false);
  newGame();
  enter("zoom62");
  EXPECT_FALSE(childAtPath(engine(), "vcont.video2")->visible());
  tap("scont.skip2");
  EXPECT_EQ(dialog("Puzzleskip"), nullptr);
  EXPECT_EQ(label(), "zoom24");
  EXPECT_EQ(count("reduceSkip"), 0u);
}

TEST_F(PuzzleHelpTest, AConfirmedWalkthroughIsPaidOnceAndOpensItsPage) {
  newGame();
  // Lock 3's flag is not the page's paid mark: the page still asks.
  d().set("puzzlesolved16", true);
  enter("zoom62");
  tap("vcont.video2");
  EXPECT_TRUE(opened().empty());
  answer("Videoskip", true);
  EXPECT_EQ(opened(), std::vector<std::string>{"https://walk.example/mox-l1p2"});
  EXPECT_EQ(count("reduceWalk"), 1u);
  EXPECT_TRUE(d().flag("walkthroughPaid2"));
  EXPECT_TRUE(saveRecord()->get("walkthroughPaid2").toBoolean());
  // Paid: the next views open at once, also after leaving and continuing the level.
  tap("vcont.video2");
  EXPECT_EQ(dialog("Videoskip"), nullptr);
  detach();
  // Clears the flags held in memory, so that the paid mark has to come back from the save record.
  d().resets();
  attach();
  // Continues the saved game instead of starting a new one, hence the close-up that was left is
  // shown again.
  engine().gotoAndStop("game");
  ASSERT_EQ(label(), "zoom62");
  tap("vcont.video2");
  EXPECT_EQ(dialog("Videoskip"), nullptr);
  // One opening after the yes, one from the second tap and one after continuing make 3, against a
  // single charge.
  EXPECT_EQ(opened().size(), 3u);
  EXPECT_EQ(count("reduceWalk"), 1u);
  // Page 1 is paid apart.
  tap("downbtn");
  tap("zoom61");
  tap("vcont.video1");
  answer("Videoskip", true);
  EXPECT_EQ(opened().back(), "https://walk.example/mox-l1p1");
  EXPECT_EQ(count("reduceWalk"), 2u);
}

TEST_F(PuzzleHelpTest, NoOnTheWalkthroughDialogLeavesThePageUnpaid) {
  newGame();
  enter("zoom61");
  tap("vcont.video1");
  answer("Videoskip", false);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(count("reduceWalk"), 0u);
  // A refusal leaves no mark behind, so the same button has to ask again.
  tap("vcont.video1");
  EXPECT_NE(dialog("Videoskip"), nullptr);
}

TEST_F(PuzzleHelpTest, ANewGameForgetsPaidPagesAndSkippedPuzzles) {
  newGame();
  enter("zoom62");
  tap("vcont.video2");
  answer("Videoskip", true);
  tap("scont.skip2");
  answer("Puzzleskip", true);
  detach();
  attach();
  // A saved game exists by now, so starting over goes through the shared popup.
  tap("playbt");
  tapObject(*childAtPath(*engine().sharedPopup, "btnPlay"));  // start over
  EXPECT_FALSE(d().flag("walkthroughPaid2"));
  EXPECT_FALSE(d().flag("puzzlesolved62"));
  enter("zoom62");
  tap("vcont.video2");
  answer("Videoskip", true);
  tap("scont.skip2");
  answer("Puzzleskip", true);
  // The log was not cleared, so 2 is one charge before starting over and one after it; a flag that
  // survived would leave the count at 1.
  EXPECT_EQ(count("reduceWalk"), 2u);
  EXPECT_EQ(count("reduceSkip"), 2u);
}

TEST_F(PuzzleHelpTest, WithoutAWalkthroughAddressNothingIsOpenedOrCharged) {
  host.walkBase.clear();
  newGame();
  enter("zoom61");
  tap("vcont.video1");
  // The player is not even asked, since a yes could open no page.
  EXPECT_EQ(dialog("Videoskip"), nullptr);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(count("reduceWalk"), 0u);
}

TEST(HelpTable, ABrokenRowIsRefusedWithItsNumber) {
  auto parse = [](const char* json) { return readHelpTable(valueFromJson(nlohmann::ordered_json::parse(json))); };
  const char* row = R"({"scene":"zoom61","solvedFlag":"puzzlesolved61","resultScene":"zoom18","videoFlag":"v1","page":"p1"})";
  // A table without any puzzles is valid.
  EXPECT_TRUE(parse(R"({})").ok());
  auto good = parse((std::string(R"({"puzzles":[)") + row + "]}").c_str());
  ASSERT_TRUE(good.ok()) << good.error();
  // The row's solved flag comes first, then its video flag.
  EXPECT_EQ(good.value().flags(), (std::vector<std::string>{"puzzlesolved61", "v1"}));
  // In turn: puzzles is not a list, the page is absent, and one flag "f" serves as both solved and
  // paid mark, which would let a skip pass for a paid walkthrough.
  const char* bad[] = {
      R"({"puzzles":{}})",
      R"({"puzzles":[{"scene":"zoom61","solvedFlag":"puzzlesolved61","resultScene":"zoom18","videoFlag":"v1"}]})",
      R"({"puzzles":[{"scene":"zoom61","solvedFlag":"f","resultScene":"zoom18","videoFlag":"f","page":"p"}]})",
  };
  for (const char* b : bad) EXPECT_FALSE(parse(b).ok()) << b;
  // The same row twice: the error names the second one, counting from 1.
  auto twice = parse((std::string(R"({"puzzles":[)") + row + "," + row + "]}").c_str());
  ASSERT_FALSE(twice.ok());
  EXPECT_NE(twice.error().find("puzzle 2"), std::string::npos) << twice.error();
}

}  // namespace
}  // namespace bc::test
