// Level 4's steps on the shipped package where the play chain depends on them: the clue paper
// counts only once its four pieces are seen together; the bulbs are one stack that the panel's
// sockets use one by one, and the panel's lock button waits for the note's clue; the spokes'
// delayed way into the welding shop is dropped when the player leaves first; the book's window
// marks no walkthrough page as paid; a resumed game does not bring the spent book back.
#include "tests/game/levels/level4/level4_fixture.h"

namespace bc::test {
namespace {

struct Level4Steps : Level4Stage {
  void take(std::int32_t frame, const char* flag) { pick(frame, flag); }
  bool held(std::int32_t frame) {
    const std::vector<std::int32_t> h = Level4Stage::held();
    return std::find(h.begin(), h.end(), frame) != h.end();
  }
};

TEST_F(Level4Steps, TheClueCountsOnlyOnceTheFourPiecesAreSeenTogether) {
  newGame();
  take(2, "obj_taken2");
  take(5, "obj_taken5");
  take(7, "obj_taken7");
  go("zoom16");
  select(2);
  ASSERT_EQ(label(), "iner1");
  EXPECT_TRUE(shown("paper.q1"));
  EXPECT_FALSE(shown("paper.q4"));
  EXPECT_FALSE(d().flag("i_hit14"));
  tap("closeBtn");
  ASSERT_EQ(label(), "zoom16");
  // The right code without the clue: the lock stays shut.
  for (auto [q, n] : {std::pair{"q1", 6}, {"q2", 10}, {"q3", 4}, {"q4", 5}}) {
    for (int i = 0; i < n; ++i) tap(std::string("mc7.") + q);
  }
  tap("lock1");
  loop.advance(1500);
  EXPECT_FALSE(d().flag("puzzlesolved2"));
  EXPECT_FALSE(shown("mc7.obj15"));
  // The fourth piece counts at the next look at the paper, and for good.
  take(13, "obj_taken13");
  EXPECT_FALSE(d().flag("i_hit14"));
  select(13);
  ASSERT_EQ(label(), "iner1");
  EXPECT_TRUE(d().flag("i_hit14"));
  EXPECT_TRUE(saveRecord()->get("i_hit14").toBoolean());
  tap("closeBtn");
  go("zoom16");
  for (auto [q, n] : {std::pair{"q1", 6}, {"q2", 10}, {"q3", 4}, {"q4", 5}}) {
    for (int i = 0; i < n; ++i) tap(std::string("mc7.") + q);
  }
  tap("lock1");
  loop.advance(1500);
  EXPECT_TRUE(d().flag("puzzlesolved2"));
  for (std::int32_t paper : {2, 5, 7, 13}) EXPECT_FALSE(held(paper)) << "the clue papers leave with the opening";
  EXPECT_TRUE(shown("mc7.obj15"));
}

TEST_F(Level4Steps, TheBulbsAreOneStackTheSocketsUseOneByOneAndTheLockWaitsForTheNote) {
  newGame();
  take(3, "obj_taken3");
  take(3, "obj_taken4");
  take(3, "obj_taken8");
  EXPECT_EQ(Level4Stage::held(), (std::vector<std::int32_t>{3})) << "one cell for the three bulbs";
  EXPECT_EQ(d().number("Gobj1"), 3);
  go("zoom9");
  EXPECT_FALSE(shown("lock2"));
  select(3);
  tap("mc8.a1");
  tap("mc8.a3");
  EXPECT_EQ(d().number("Gobj1"), 1);
  EXPECT_TRUE(held(3));
  // Two sockets filled, left and entered again: those two show filled.
  go("zoom9");
  EXPECT_EQ(frameOf("mc8.a1"), 2);
  EXPECT_EQ(frameOf("mc8.a2"), 1);
  EXPECT_EQ(frameOf("mc8.a3"), 2);
  EXPECT_FALSE(shown("lock2"));
  select(3);
  tap("mc8.a2");
  loop.advance(200);
  EXPECT_FALSE(held(3)) << "the cell goes with the third bulb";
  EXPECT_EQ(frameOf("mc8"), 2);
  // The note not seen yet: the dials turn, but the button and its hint stay hidden.
  EXPECT_FALSE(shown("lock2"));
  EXPECT_FALSE(shown("mcHint_15"));
  go("zoom22");
  EXPECT_TRUE(d().flag("i_hit26"));
  go("zoom9");
  EXPECT_TRUE(shown("lock2"));
  EXPECT_TRUE(shown("mcHint_15"));
  // 3 2 1 with the third dial untouched.
  for (int i = 0; i < 2; ++i) tap("mc8.mc11.q1");
  tap("mc8.mc11.q2");
  tap("lock2");
  loop.advance(1500);
  EXPECT_TRUE(d().flag("puzzlesolved6"));
  EXPECT_EQ(frameOf("lock2"), 2);
  EXPECT_TRUE(shown("mc8.mc11.obj7"));
}

TEST_F(Level4Steps, TheBulbCountMovesWithItsCellWhenANewItemPushesTheColumnDown) {
  newGame();
  take(3, "obj_taken3");
  take(3, "obj_taken4");
  take(6, "obj_taken6");
  ASSERT_EQ(Level4Stage::held(), (std::vector<std::int32_t>{6, 3}));
  auto* count = dynamic_cast<TextField*>(childAtPath(engine(), "mcContent.mcContainer.i2.txt"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "2");
  EXPECT_EQ(childAtPath(engine(), "mcContent.mcContainer.i1.txt"), nullptr) << "only the bulb's frame has a count";
}

TEST_F(Level4Steps, TheSpokesWayIntoTheWeldingShopIsDroppedWhenThePlayerLeavesFirst) {
  newGame();
  take(11, "obj_taken11");
  go("zoom14");
  select(11);
  tap("spokes");
  // Through the animation to its last frame, which gives input back and starts the 50 ms move.
  for (int i = 0; i < 100 && !engine().mouseChildren(); ++i) loop.advance(10);
  ASSERT_TRUE(d().flag("i_hit11"));
  ASSERT_EQ(label(), "zoom14");
  tap("downbtn");
  ASSERT_EQ(label(), "main2");
  loop.advance(500);
  EXPECT_EQ(label(), "main2") << "the player stays where he went";
  EXPECT_TRUE(shown("main3"));
  // Stayed on: the move comes.
  go("zoom14");
  loop.advance(200);
  EXPECT_EQ(label(), "main3");
}

TEST_F(Level4Steps, TheBooksWindowMarksNoWalkthroughPageAsPaid) {
  newGame();
  take(23, "obj_taken23");
  take(19, "obj_taken19");
  select(23);
  ASSERT_EQ(label(), "iner3");
  select(19);
  tap("book");
  loop.advance(1500);
  EXPECT_TRUE(d().flag("i_hit19"));
  EXPECT_FALSE(d().flag("puzzlesolved14"));
  EXPECT_FALSE(saveRecord()->get("puzzlesolved14").toBoolean());
}

TEST_F(Level4Steps, AResumedGameAfterTheBottleSafeDoesNotBringTheBookBack) {
  newGame();
  take(23, "obj_taken23");
  take(6, "obj_taken6");
  d().set("puzzlesolved11", true);
  engine().store("puzzlesolved11", true);
  resumeFromSave();
  EXPECT_FALSE(held(23));
  EXPECT_TRUE(held(6));
}

}  // namespace
}  // namespace bc::test
