// The first room's tutorial: what "main1" shows at each step of play, the skip button and the
// skip scene, the closing message, the close-ups of the three first items and the tutorial's
// moves of its two hotspots.
#include <set>
#include <string>
#include <vector>

#include "tests/game/levels/level1/level1_fixture.h"

namespace bc::test {
namespace {

const std::vector<std::string> kWatched = {"zoom1", "zoom2", "zoom3", "zoom4", "zoom5", "zoom27", "wel", "tut1",
                                           "tut2", "tut3", "tut4", "tut5", "ht1", "skipee", "letp"};

struct RoomCase {
  const char* progress;
  std::vector<const char*> flags;
  bool tutorialOver;
  std::set<std::string> visible;  // of kWatched
};

struct Level1Room : Level1Stage, ::testing::WithParamInterface<RoomCase> {};

TEST_P(Level1Room, ShowsWhatItsProgressAllows) {
  const RoomCase& c = GetParam();
  newGame();
  for (const char* f : c.flags) data().set(f, true);
  data().set("skip1", c.tutorialOver);
  enter("main1");
  std::set<std::string> seen;
  for (const std::string& name : kWatched) {
    if (shown(name)) seen.insert(name);
  }
  EXPECT_EQ(seen, c.visible) << c.progress;
}

INSTANTIATE_TEST_SUITE_P(
    Level1, Level1Room,
    ::testing::Values(
        // The ordinary order of play.
        RoomCase{"start", {}, false, {"zoom1", "zoom2", "wel", "tut1", "ht1", "skipee"}},
        RoomCase{"item 1 taken", {"obj_taken1"}, false, {"zoom2", "tut2", "ht1"}},
        RoomCase{"items 1 and 2 taken", {"obj_taken1", "obj_taken2"}, false, {"zoom3", "tut3", "ht1"}},
        RoomCase{"items 1 and 2 used", {"obj_taken1", "obj_taken2", "i_hit1", "i_hit2"}, false, {"zoom4", "tut4", "ht1"}},
        RoomCase{"item 3 taken", {"obj_taken1", "obj_taken2", "i_hit1", "i_hit2", "obj_taken3"}, false,
                 {"zoom5", "tut5", "ht1"}},
        RoomCase{"item 3 used", {"obj_taken1", "obj_taken2", "i_hit1", "i_hit2", "obj_taken3", "hint_view1", "i_hit3"},
                 false, {"letp", "zoom27"}},
        RoomCase{"message read",
                 {"obj_taken1", "obj_taken2", "i_hit1", "i_hit2", "obj_taken3", "hint_view1", "i_hit3", "i_hit24"},
                 false, {"zoom27"}},
        // Out of order: item 2 first leaves the first close-up and the welcome up.
        RoomCase{"item 2 before item 1", {"obj_taken2"}, false, {"zoom1", "zoom3", "wel", "tut1", "tut3", "ht1", "skipee"}},
        // Tutorial over: no pointers, the items' close-ups gone once taken, "zoom3" kept.
        RoomCase{"over, nothing done", {}, true, {"zoom1", "zoom2", "zoom3", "zoom4", "zoom5", "zoom27"}},
        RoomCase{"over, all done", {"obj_taken1", "obj_taken2", "i_hit1", "i_hit2", "obj_taken3", "i_hit3"}, true,
                 {"zoom3", "zoom27"}}));

TEST_F(Level1Stage, ANewGameOpensOnTheFirstRoomWithTheFirstTwoCloseUps) {
  newGame();
  EXPECT_EQ(label(), "main1");
  EXPECT_TRUE(shown("zoom1"));
  EXPECT_TRUE(shown("zoom2"));
  EXPECT_FALSE(shown("zoom3"));
  // The first room records its label without marking the game as saved.
  EXPECT_EQ(host.game1->get("labelname").toText(), "main1");
  EXPECT_TRUE(host.game1->get("saved").isUndefined());
}

TEST_F(Level1Stage, TheSkipSceneEndsTheTutorialAndReturnsToTheRoomKeepingTheSavedScene) {
  newGame();
  ASSERT_TRUE(engine().childByName("skipee")->handCursor());
  tap("skipee");
  EXPECT_EQ(label(), "zoom45");
  EXPECT_TRUE(data().flag("skip1"));
  EXPECT_TRUE(host.game1->get("skip1").toBoolean());
  EXPECT_EQ(host.game1->get("labelname").toText(), "main1");
  loop.advance(400);
  EXPECT_EQ(label(), "zoom45");
  loop.advance(200);
  EXPECT_EQ(label(), "main1");
  EXPECT_FALSE(shown("skipee"));
  EXPECT_FALSE(shown("wel"));
  EXPECT_FALSE(shown("tut1"));
}

TEST_F(Level1Stage, TheSkipButtonIsGoneOnceTheFirstItemIsTaken) {
  newGame();
  tap("zoom1");
  EXPECT_TRUE(data().flag("obj_taken30"));  // the close-up was seen
  tap("obj1");
  loop.advance(800);
  EXPECT_TRUE(data().flag("obj_taken1"));
  tap("downbtn");
  ASSERT_EQ(label(), "main1");
  EXPECT_FALSE(shown("skipee"));
  EXPECT_FALSE(engine().childByName("skipee")->hasEventListener(EventType::Click));
}

TEST_F(Level1Stage, TheFirstItemsCloseUpLeadsToTheItemAndBackWhileTheTutorialRuns) {
  newGame();
  tap("zoom1");
  EXPECT_TRUE(shown("arr1"));
  EXPECT_TRUE(shown("dw2"));
  EXPECT_FALSE(shown("arr10"));
  tap("obj1");
  EXPECT_FALSE(shown("obj1"));
  EXPECT_FALSE(shown("arr1"));
  EXPECT_FALSE(shown("dw2"));
  EXPECT_TRUE(shown("arr10"));
  loop.advance(800);
  EXPECT_EQ(held(), std::vector<std::int32_t>{1});
  EXPECT_TRUE(host.game1->get("obj_taken1").toBoolean());
  // Back again: the item stays gone with its pointers.
  enter("zoom1");
  EXPECT_FALSE(shown("obj1"));
  EXPECT_FALSE(shown("arr1"));
}

TEST_F(Level1Stage, WithTheTutorialOverTheFirstItemsArePlainPickups) {
  newGame();
  data().set("skip1", true);
  enter("zoom2");
  for (const char* pointer : {"arr2", "dw3", "arr11", "ht2"}) EXPECT_FALSE(shown(pointer)) << pointer;
  tap("obj2");
  loop.advance(800);
  EXPECT_EQ(held(), std::vector<std::int32_t>{2});
  EXPECT_FALSE(shown("arr11"));
  enter("zoom2");
  EXPECT_FALSE(shown("obj2"));
}

TEST_F(Level1Stage, TheClosingMessageEndsTheTutorial) {
  newGame();
  setFlags({"obj_taken1", "obj_taken2", "i_hit1", "i_hit2", "obj_taken3", "i_hit3"});
  enter("main1");
  ASSERT_TRUE(shown("letp"));
  tap("letp");
  EXPECT_FALSE(shown("letp"));
  EXPECT_TRUE(data().flag("skip1"));
  EXPECT_TRUE(host.game1->get("i_hit24").toBoolean());
  EXPECT_TRUE(host.game1->get("skip1").toBoolean());
}

// The tutorial's outside moves of its hotspots: a hint view and an item's selection, only while
// the tutorial runs.
TEST_F(Level1Stage, AHintViewAndTheSelectionsMoveTheTutorialHotspotOn) {
  newGame();
  pick(1, "obj_taken1");
  pick(2, "obj_taken2");
  enter("zoom3");
  ASSERT_NE(clip("puz3"), nullptr);
  ASSERT_EQ(clip("puz3")->currentLabel(), "a1");
  engine().script()->itemSelected(engine(), 1);  // before the hint: no move
  EXPECT_EQ(clip("puz3")->currentLabel(), "a1");
  engine().script()->hintShown(engine(), 1);
  EXPECT_EQ(clip("puz3")->currentLabel(), "s1");
  EXPECT_TRUE(host.game1->get("hint_view").toBoolean());
  select(2);  // item 1 (the newest item is in cell 1)
  ASSERT_EQ(data().number("CFrameL"), 1);
  EXPECT_EQ(clip("puz3")->currentLabel(), "s2");
}

TEST_F(Level1Stage, WithTheTutorialOverHintsAndSelectionsMoveNothing) {
  newGame();
  data().set("skip1", true);
  enter("zoom5");
  ASSERT_NE(clip("puz5"), nullptr);
  const std::string at = clip("puz5")->currentLabel();
  engine().script()->hintShown(engine(), 2);
  engine().script()->itemSelected(engine(), 3);
  EXPECT_EQ(clip("puz5")->currentLabel(), at);
  EXPECT_FALSE(data().flag("hint_view1"));
}

TEST_F(Level1Stage, ASelectionOutsideTheHotspotsSceneMovesNothing) {
  newGame();
  pick(3, "obj_taken3");
  select(1);  // on "main1": no tutorial hotspot here
  EXPECT_EQ(label(), "main1");
  EXPECT_FALSE(data().flag("hint_view1"));
}

}  // namespace
}  // namespace bc::test
