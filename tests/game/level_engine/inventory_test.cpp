// The inventory column: pickups, stacks, use and removal, resume and its repairs, input lock.
#include "level_fixture.h"

namespace bc::test {
namespace {

// Every test starts with an empty record as level 1's save, set before anything is attached,
// because the host hands out host.game1 as it stands and it is null by default. Tests that resume
// fill this record themselves.
struct InventoryTest : LevelStage {
  InventoryTest() { host.game1 = makeRecord(); }
};

TEST_F(InventoryTest, FirstPickupGivesElevenCellsWithTheItemInCellOneAndSavesTheCount) {
  newGame();
  // Called directly instead of through pick(), which advances 800 ms and would run past the locked
  // state checked here.
  engine().clickFunction(9, "obj_taken9");
  EXPECT_FALSE(engine().mouseChildren());  // input off during the flight
  // The checks at 650 ms and 750 ms bracket the unlock. With 200 ms of it spent after the landing,
  // the flight itself takes about 450 to 550 ms.
  loop.advance(650);
  EXPECT_FALSE(engine().mouseChildren());
  loop.advance(100);
  EXPECT_TRUE(engine().mouseChildren());  // 200 ms after the landing
  // Ten empty cells at the start plus one for the pickup.
  EXPECT_EQ(inv().cellCount(), 11);
  EXPECT_EQ(held(), std::vector<std::int32_t>{9});
  EXPECT_EQ(host.game1->get("Gobj10").toInt32(), 11);
  EXPECT_TRUE(host.game1->get("obj_taken9").toBoolean());
  EXPECT_EQ(host.game1->get("saved").toText(), "saved");
}

TEST_F(InventoryTest, ANewItemGoesOnTopAndTheOthersMoveDown) {
  newGame();
  pick(2, "obj_taken2");  // B
  pick(1, "obj_taken1");  // A
  pick(3, "obj_taken3");  // C
  // The pickup order is 2, 1, 3, so newest first gives 3, 1, 2, which neither plain appending nor
  // sorting by frame would produce.
  EXPECT_EQ(held(), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(inv().cellCount(), 13);
}

TEST_F(InventoryTest, ASecondStoneStacksOnItsCell) {
  // Level 2's stones: frame 2 counted in Gobj1.
  host.tables.get("engine").asRecord()->set("stackable", Value(makeRecord()));
  // The key is the item's frame as text and the value names the counter. It is set before
  // newGame() so that the level is attached with the rule in place.
  host.tables.get("engine").get("stackable").asRecord()->set("2", "Gobj1");
  newGame();
  pick(2, "obj_taken2");
  EXPECT_EQ(LevelData::of(1).number("Gobj1"), 1);
  engine().clickFunction(2, "obj_taken3");
  loop.advance(450);
  EXPECT_FALSE(engine().mouseChildren());
  loop.advance(100);
  EXPECT_TRUE(engine().mouseChildren());  // 300 ms + 200 ms
  EXPECT_EQ(LevelData::of(1).number("Gobj1"), 2);
  // The second stone raises the counter only; a separate item would have made twelve cells.
  EXPECT_EQ(inv().cellCount(), 11);
  EXPECT_EQ(held(), std::vector<std::int32_t>{2});
  EXPECT_EQ(host.game1->get("Gobj1").toInt32(), 2);
}

TEST_F(InventoryTest, UsingCellTwoOfFiveClosesTheGap) {
  newGame();
  // Picked from 5 down to 1 because the newest goes on top: cell k then holds frame k, so cell and
  // frame numbers can be compared directly.
  for (std::int32_t f : {5, 4, 3, 2, 1}) pick(f, "obj_taken" + std::to_string(f));
  ASSERT_EQ(held(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // The title's home button once lay over this cell.
  EXPECT_EQ(engine().btnHome->parent(), nullptr);
  tapObject(*inv().cell(2));
  ASSERT_TRUE(inv().Invbox()->visible());
  EXPECT_EQ(inv().Invbox()->currentFrame(), 2);
  // numS is filled in by the per-frame update, so a frame has to pass before it names the tapped
  // cell.
  loop.advance(40);
  EXPECT_EQ(inv().numS, "2");
  engine().HitFun();
  EXPECT_EQ(held(), (std::vector<std::int32_t>{1, 3, 4, 5}));
  // Fifteen cells less the used one: the cell is taken out, not left empty.
  EXPECT_EQ(inv().cellCount(), 14);
  EXPECT_FALSE(inv().Invbox()->visible());
  EXPECT_EQ(LevelData::of(1).number("CFrameL"), 0);
}

// A selection and its use can arrive before the next frame's update (a stalled frame, queued
// window events, a script): the use spends the item just selected, whatever was selected before.
struct SelectAndUseInOneFrame : InventoryTest {
  // Returns what is held after selecting and using a cell. An earlierCell of 0 means no earlier
  // selection; otherwise that selection gets its own frame to settle first.
  std::vector<std::int32_t> heldAfter(std::int32_t earlierCell, std::int32_t selectedCell) {
    newGame();
    for (std::int32_t f : {5, 4, 3, 2, 1}) pick(f, "obj_taken" + std::to_string(f));
    EXPECT_EQ(held(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    if (earlierCell != 0) {
      tapObject(*inv().cell(earlierCell));
      loop.advance(40);
    }
    tapObject(*inv().cell(selectedCell));
    // No loop time passes after the tap, so the use cannot rely on a per-frame update having seen
    // the new selection.
    engine().HitFun();
    EXPECT_FALSE(inv().Invbox()->visible());
    return held();
  }
};

TEST_F(SelectAndUseInOneFrame, AFirstSelectionSpendsItsOwnCell) {
  EXPECT_EQ(heldAfter(0, 3), (std::vector<std::int32_t>{1, 2, 4, 5}));
}

TEST_F(SelectAndUseInOneFrame, AnEarlierSelectionOfAnotherItemIsKept) {
  // Spending the earlier cell 2 by mistake would leave 1, 3, 4, 5.
  EXPECT_EQ(heldAfter(2, 4), (std::vector<std::int32_t>{1, 2, 3, 5}));
}

TEST_F(InventoryTest, ADragThatEndsOnACellDoesNotSelectIt) {
  newGame();
  for (std::int32_t f : {5, 4, 3, 2, 1}) pick(f, "obj_taken" + std::to_string(f));
  MovieClip& second = *inv().cell(2);
  const Point from = second.bounds().centre();
  ASSERT_TRUE(takesTapAt(second, from));
  stage->pointerPress(from);
  // The pointer goes 40 down and returns to 20, still over the cell, so only the movement can be
  // what rules out a selection.
  for (double dy : {10, 20, 30, 40, 30, 20}) stage->pointerMove({from.x, from.y + dy});
  const Point to{from.x, from.y + 20};
  ASSERT_TRUE(takesTapAt(second, to));
  stage->pointerRelease(to);
  loop.advance(500);
  EXPECT_FALSE(inv().Invbox()->visible());
  EXPECT_EQ(LevelData::of(1).number("CFrameL"), 1);  // the box's frame: nothing chosen
  // The next plain tap selects again.
  tapObject(*inv().cell(3));
  EXPECT_TRUE(inv().Invbox()->visible());
  EXPECT_EQ(inv().Invbox()->currentFrame(), 3);
}

TEST_F(InventoryTest, RemovingTheSelectedItemByFrameClearsTheSelection) {
  newGame();
  pick(9, "obj_taken9");
  tapObject(*inv().cell(1));
  ASSERT_TRUE(inv().Invbox()->visible());
  // The argument is the item's frame, not its cell: item 9 sits in cell 1.
  engine().visiblefalse(9);
  EXPECT_FALSE(inv().Invbox()->visible());
  EXPECT_EQ(LevelData::of(1).number("CFrameL"), 0);
  EXPECT_TRUE(held().empty());
  engine().visiblefalse(9);  // not held: nothing changes
  EXPECT_EQ(inv().cellCount(), 10);
}

TEST_F(InventoryTest, ACorruptSavedInventoryIsRepairedOnResume) {
  host.game1->set("saved", "saved");
  host.game1->set("labelname", "main1");
  host.game1->set("Gobj10", -3);
  // The two lists pair up by position: cell 2 with frame 7, cell 40 with frame 3, cell 1 with
  // frame 99. Cell 40 lies outside the ten cells that replace the negative count.
  host.game1->set("invShownHint", Value(makeList({2, 40, 1})));
  host.game1->set("invFrameHint", Value(makeList({7, 3, 99})));
  attach();
  engine().gotoAndStop("game");
  EXPECT_EQ(inv().cellCount(), 10);
  EXPECT_EQ(inv().cell(2)->currentFrame(), 7);
  EXPECT_EQ(inv().cell(1)->currentFrame(), 25);  // frame 99 clamped to the empty frame
}

TEST_F(InventoryTest, APickupInFlightWhenTheLevelIsRemovedLeavesNothingBehind) {
  newGame();
  engine().clickFunction(9, "obj_taken9");
  loop.advance(100);
  detach();
  // Runs well past the landing time, so a callback left over from the flight would have set the
  // flag or reported the achievement by now.
  loop.advance(2000);
  EXPECT_FALSE(host.game1->get("obj_taken9").toBoolean());  // the item is offered again
  EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "AchieveFun17") == host.calls.end());
}

TEST_F(InventoryTest, TheArrowsStopAtTheirLimits) {
  newGame();
  for (std::int32_t f = 1; f <= 6; ++f) pick(f, "obj_taken" + std::to_string(f));
  DisplayContainer* column = inv().mcContainer();
  inv().rightMove = true;
  loop.advance(5000);
  const double lowest = column->y();
  EXPECT_LT(lowest, 0);
  // The flag is still set, so an unchanged position means the column has reached its limit, not
  // that it was told to stop.
  loop.advance(1000);
  EXPECT_EQ(column->y(), lowest);
  inv().rightMove = false;
  inv().leftMove = true;
  loop.advance(8000);
  const double highest = column->y();
  loop.advance(1000);
  EXPECT_EQ(column->y(), highest);
  EXPECT_GT(highest, lowest);
}

}  // namespace
}  // namespace bc::test
