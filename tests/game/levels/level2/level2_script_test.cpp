// Level 2 on its package: the rooms' buttons and hint buttons by the flags, the stacked stones,
// the study door's three steps, the box, the hand bag and the gas, the chess board and the code
// lock, the puzzles' reward scenes, and the save that holds only what was done.
#include "tests/game/levels/level2/level2_fixture.h"

namespace bc::test {
namespace {

struct Level2Test : Level2Stage {};

TEST_F(Level2Test, TheTwoStonesStackAndTheStudyDoorTakesTheAnchorThenOneStoneAtATime) {
  newGame();
  go("zoom2");
  tap("obj2.obj2");
  loop.advance(800);
  go("zoom3");
  tap("obj3.obj3");
  loop.advance(800);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(d().number("Gobj1"), 2);
  go("main1");
  EXPECT_FALSE(shown("zoom2"));
  EXPECT_FALSE(shown("obj3"));
  pick(20, "obj_taken30");
  go("zoom20");
  use(2, "lpuz1");  // the stone first: the hook wants the anchor
  EXPECT_FALSE(d().flag("i_hit5"));
  EXPECT_EQ(d().number("Gobj1"), 2);
  use(20, "lpuz1");
  EXPECT_EQ(clip("lpuz1").currentLabel(), "a2");
  use(2, "lpuz1");
  EXPECT_EQ(clip("lpuz1").currentLabel(), "a3");
  EXPECT_EQ(d().number("Gobj1"), 1);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{2}));
  use(2, "lpuz1");
  EXPECT_EQ(label(), "main2") << "the open door leads into the study";
  EXPECT_TRUE(held().empty());
  // The door is a passage now: its close-up leads straight through, and the first room shows it open.
  go("main1");
  EXPECT_EQ(clip("lpuz1").currentLabel(), "a4");
  engine().gotoAndStop("zoom20");
  EXPECT_EQ(label(), "main2");
}

TEST_F(Level2Test, TheRoomsShowTheirButtonsByTheFlags) {
  struct Case {
    std::initializer_list<const char*> flags;
    const char* scene;
    const char* instance;
    bool visible;
  };
  const Case cases[] = {
      {{}, "main4", "zoom30", false},
      {{}, "main4", "zoom21", false},
      {{"i_hit8"}, "main4", "zoom30", true},
      {{"i_hit8"}, "main4", "zoom17", false},
      {{"i_hit8", "i_hit9"}, "main4", "zoom30", false},
      {{"i_hit8", "i_hit9"}, "main4", "zoom21", true},
      {{"i_hit9"}, "main4", "mcHint_13", false},
      {{"obj_taken13"}, "main4", "zoom13", true},
      {{"obj_taken35"}, "main4", "zoom13", true},
      {{"obj_taken13", "obj_taken35"}, "main4", "zoom13", false},
      {{}, "main2", "zoom4", true},
      {{"puzzlesolved1"}, "main2", "zoom4", false},
      {{}, "zoom61", "mcHint_09", false},
      {{}, "zoom61", "a1", false},
      {{"i_hit19"}, "zoom61", "mcHint_09", true},
      {{"i_hit19"}, "zoom61", "a1", true},
      {{}, "zoom14", "mcHint_01", true},
      {{"i_hit1"}, "zoom14", "mcHint_01", false},
      {{"i_hit6"}, "zoom20", "mcHint_05", false},
      {{"obj_taken4", "i_hit15", "i_hit14"}, "zoom23", "mcHint_08", false},
      {{"obj_taken4", "i_hit15", "i_hit14", "i_hit12"}, "zoom23", "mcHint_08", true},
      {{"obj_taken4", "i_hit15", "i_hit14", "i_hit12", "puzzlesolved1"}, "zoom23", "mcHint_08", false},
      {{"i_hit12"}, "iner1", "mcHint_11", false},
      {{"i_hit14"}, "iner2", "mcHint_12", false},
  };
  for (const Case& c : cases) {
    newGame();
    set(c.flags);
    go("main1");
    go(c.scene);
    EXPECT_EQ(shown(c.instance), c.visible) << c.instance << " in " << c.scene;
  }
}

TEST_F(Level2Test, TheBoxWaitsForTheLeverTakesOnlyTheTapeAndSpendsTheIronKeyAsItOpens) {
  newGame();
  pick(18, "obj_taken35");
  pick(12, "obj_taken12");
  go("zoom30");
  EXPECT_EQ(clip("box").currentFrame(), 1) << "held shut until the machine's lever is in";
  use(12, "box");
  EXPECT_FALSE(d().flag("i_hit9"));
  set({"i_hit8"});
  go("main4");
  go("zoom30");
  EXPECT_EQ(clip("box").currentLabel(), "s1");
  use(18, "box");  // a key does nothing
  EXPECT_FALSE(d().flag("i_hit9"));
  EXPECT_TRUE(holds(18));
  use(12, "box", 1500);
  EXPECT_TRUE(d().flag("i_hit9"));
  EXPECT_FALSE(shown("mcHint_10")) << "the hint goes as the box starts to open";
  loop.advance(2000);
  EXPECT_EQ(label(), "main4");
  EXPECT_TRUE(held().empty()) << "the tape is used and the iron key spent on the box's frame 80";
  EXPECT_EQ(clip("box").currentLabel(), "s2");
}

TEST_F(Level2Test, TheHandBagAndTheGasTakeTheirItemsInOrderAndOfferTheirPiecesOnce) {
  newGame();
  for (auto [frame, flag] : {std::pair{5, "obj_taken5"}, {8, "obj_taken8"}, {9, "obj_taken9"}, {10, "obj_taken10"},
                             {7, "obj_taken7"}}) {
    pick(frame, flag);
  }
  go("main3");
  select(5);
  EXPECT_EQ(label(), "iner1");
  use(10, "in1_mc");  // the valve does not cut
  EXPECT_FALSE(d().flag("i_hit12"));
  use(8, "in1_mc");
  EXPECT_TRUE(d().flag("i_hit12"));
  EXPECT_FALSE(shown("mcHint_11"));
  tap("in1_mc.obj31");
  loop.advance(800);
  EXPECT_TRUE(d().flag("obj_taken31"));
  tap("closeBtn");
  EXPECT_EQ(label(), "main3");
  EXPECT_FALSE(holds(5)) << "the emptied bag is gone once its window closes";
  select(9);
  EXPECT_EQ(label(), "iner2");
  use(7, "in2_mc");  // the pipe before the valve does nothing
  EXPECT_FALSE(d().flag("i_hit14"));
  use(10, "in2_mc");
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a2");
  use(7, "in2_mc");
  EXPECT_TRUE(d().flag("i_hit14"));
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a3");
  // Closed before its piece is taken, the bottle stays; entered again it offers only the piece.
  tap("closeBtn");
  EXPECT_TRUE(holds(9));
  select(9);
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a3");
  EXPECT_TRUE(shown("in2_mc.obj32"));
}

TEST_F(Level2Test, TheChessBoardIsCompleteOnlyWithAllFourPieces) {
  newGame();
  set({"obj_taken4", "obj_taken31", "obj_taken32"});
  pick(4, "obj_taken4");
  select(4);
  EXPECT_EQ(label(), "iner3");
  EXPECT_EQ(clip("board").currentFrame(), 1);
  EXPECT_TRUE(shown("board.a1"));
  EXPECT_FALSE(shown("board.a4"));
  EXPECT_FALSE(d().flag("i_hit15"));
  tap("closeBtn");
  set({"obj_taken16"});
  select(4);
  EXPECT_EQ(clip("board").currentFrame(), 2);
  EXPECT_TRUE(d().flag("i_hit15"));
  EXPECT_TRUE(saved("i_hit15"));
}

// The dials turn only once the board is complete, show six faces, and the button opens the lock
// on 5 2 4 3. Input stays on while it opens: a player who leaves before its frame 14 still loses
// the hand bag and the gas as soon as the open lock is shown again, in the study or its close-up.
TEST_F(Level2Test, TheCodeLockTurnsOnceTheBoardIsCompleteAndItsRemovalsHoldWheneverItIsShownOpen) {
  newGame();
  for (auto [frame, flag] : {std::pair{5, "obj_taken5"}, {9, "obj_taken9"}, {4, "obj_taken4"}, {16, "obj_taken16"}}) {
    pick(frame, flag);
  }
  go("zoom23");
  tap("opuz1.q1");
  EXPECT_EQ(clip("opuz1.q1").currentFrame(), 1) << "no turning before the board is complete";
  set({"i_hit15"});
  go("main2");
  go("zoom23");
  for (int k = 0; k < 6; ++k) tap("opuz1.q1");
  EXPECT_EQ(clip("opuz1.q1").currentFrame(), 1) << "six taps go round the six faces";
  tap("lock1");
  EXPECT_FALSE(d().flag("puzzlesolved1"));
  for (auto [q, n] : {std::pair{"opuz1.q1", 4}, {"opuz1.q2", 1}, {"opuz1.q3", 3}, {"opuz1.q4", 2}}) {
    for (int k = 0; k < n; ++k) tap(q);
  }
  tap("lock1");
  EXPECT_TRUE(d().flag("puzzlesolved1"));
  EXPECT_EQ(clip("lock1").currentFrame(), 2);
  loop.advance(150);  // past frame 2, before frame 14
  EXPECT_FALSE(holds(4));
  EXPECT_FALSE(holds(16));
  EXPECT_TRUE(holds(5));
  tap("downbtn");
  EXPECT_EQ(label(), "main2");
  EXPECT_FALSE(holds(5)) << "the open lock in the study spends the hand bag";
  EXPECT_FALSE(holds(9)) << "and the gas";
  pick(5, "obj_taken5");  // (held again, as a wrongly kept item would be)
  go("zoom23");
  EXPECT_EQ(clip("opuz1").currentFrame(), clip("opuz1").totalFrames());
  EXPECT_FALSE(holds(5));
  EXPECT_EQ(clip("lock1").currentFrame(), 2);
  EXPECT_TRUE(shown("opuz1.obj23"));
}

// The safes of the two puzzles open only once their puzzle is solved or skipped: before, the key
// and the lever are not offered, the clue paper stays, and the room shows no way in.
TEST_F(Level2Test, ThePuzzlesRewardsWaitForThePuzzle) {
  newGame();
  pick(17, "obj_taken23");
  go("main3");
  EXPECT_FALSE(shown("puzzle1.zoom28"));
  go("zoom28");
  EXPECT_FALSE(shown("safe.obj28"));
  EXPECT_TRUE(holds(17));
  go("zoom29");
  EXPECT_FALSE(shown("safe.obj29"));
  set({"puzzlesolved61", "puzzlesolved62"});
  go("main3");
  EXPECT_TRUE(shown("puzzle1.zoom28"));
  go("zoom28");
  EXPECT_FALSE(holds(17)) << "the clue paper leaves as the safe is shown open";
  tap("safe.obj28");
  loop.advance(800);
  EXPECT_TRUE(d().flag("obj_taken28"));
  go("main3");
  EXPECT_FALSE(shown("puzzle1.zoom28"));
  go("zoom29");
  EXPECT_TRUE(shown("safe.obj29"));
}

// Only the pickup writes the chess piece of the desk as taken: leaving its close-up by the back
// button writes nothing, so a continued game still offers it.
TEST_F(Level2Test, TheDesksChessPieceIsSavedAsTakenOnlyWhenTaken) {
  newGame();
  go("main2");
  go("zoom4");
  tap("downbtn");
  EXPECT_EQ(label(), "main2");
  EXPECT_FALSE(saved("obj_taken4"));
  EXPECT_FALSE(d().flag("obj_taken4"));
  go("zoom4");
  tap("obj4.obj4");
  loop.advance(800);
  EXPECT_TRUE(saved("obj_taken4"));
  EXPECT_TRUE(d().flag("obj_taken4"));
}

TEST_F(Level2Test, TheDoorToTheBoilerRoomIsAPassageOnceOpen) {
  newGame();
  pick(19, "obj_taken28");
  go("zoom22");
  EXPECT_EQ(engine().backFrame, "main3");
  use(19, "dpuz2");
  EXPECT_EQ(label(), "main4");
  go("main3");
  EXPECT_EQ(clip("dpuz2a").currentFrame(), clip("dpuz2a").totalFrames());
  engine().gotoAndStop("zoom22");
  EXPECT_EQ(label(), "main4");
}

TEST_F(Level2Test, TheWayOutTakesTheAxeThenTheSmallKeyAndEndsTheLevel) {
  newGame();
  pick(11, "obj_taken11");
  pick(13, "obj_taken13");
  go("zoom21");
  use(13, "dpuz1");
  EXPECT_FALSE(d().flag("i_hit11"));
  use(11, "dpuz1");
  EXPECT_EQ(clip("dpuz1").currentLabel(), "a2");
  go("main4");
  EXPECT_EQ(clip("door").currentLabel(), "a2");
  go("zoom21");
  use(13, "dpuz1", 1500);
  EXPECT_EQ(label(), "cong");
}

}  // namespace
}  // namespace bc::test
