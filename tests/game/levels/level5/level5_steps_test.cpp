// Level 5's steps on its shipped package: the exit gate (a game resumed there with both wheels in
// goes on to "cong" 100 ms later; two wheels in one cell fill both sockets without a new
// selection; its delayed end is dropped once the player has left), the clue papers seen together
// as the four-dial lock's clue, the blast resumed after the wire, the six-dial lock taking the
// shield, and the scenes' rules for the way on and the exit's button.
#include "tests/game/levels/level5/level5_fixture.h"

namespace bc::test {
namespace {

struct Level5Steps : Level5Stage {
  void dial(const std::string& lock, int k, int presses) {
    for (int i = 0; i < presses; ++i) tap(lock + ".q" + std::to_string(k));
  }
  // The four-dial lock's dials set to 8 9 2 6 from their start.
  void fourDialCode() {
    const int code[] = {8, 9, 2, 6};
    for (int k = 1; k <= 4; ++k) dial("mc8.mc11", k, code[k - 1] - 1);
  }
};

TEST_F(Level5Steps, AGameResumedAtTheExitWithBothWheelsInReachesCong100msLater) {
  resume("zoom24", {"i_hit23", "i_hit19", "i_hit22", "puzzlesolved18"});
  ASSERT_EQ(label(), "zoom24");
  EXPECT_EQ(frameOf("gate"), 80);
  EXPECT_FALSE(shown("mcHint_09"));
  loop.advance(90);
  EXPECT_EQ(label(), "zoom24");
  loop.advance(20);
  EXPECT_EQ(label(), "cong");
}

TEST_F(Level5Steps, BothWheelsFromOneCellFillTheSocketsAndTheGateEndsTheLevel) {
  freshGame();
  pick(23, "obj_taken23");
  pick(19, "obj_taken19");
  pick(19, "obj_taken22");
  EXPECT_EQ(held(), (std::vector<std::int32_t>{19, 23}));
  EXPECT_EQ(d().number("Gobj1"), 2);
  go("zoom24");
  EXPECT_TRUE(shown("mcHint_09"));
  // The sockets take no wheel before the spray has opened the gate.
  select(19);
  tap("gate");
  EXPECT_FALSE(d().flag("i_hit19"));
  select(23);
  tap("gate");
  loop.advance(2200);
  ASSERT_EQ(frameOf("gate"), 62);
  select(19);
  tap("gate.a1");
  EXPECT_EQ(frameOf("gate.a1"), 2);
  EXPECT_EQ(d().number("Gobj1"), 1);
  tap("gate.a1");  // a filled socket takes nothing
  EXPECT_EQ(d().number("Gobj1"), 1);
  tap("gate.a2");  // the second wheel is still selected
  EXPECT_TRUE(d().flag("i_hit22"));
  EXPECT_TRUE(held().empty());
  loop.advance(100);
  EXPECT_FALSE(shown("downbtn"));
  EXPECT_FALSE(shown("mcHint_09"));
  loop.advance(500);  // frame 80, then 100 ms
  ASSERT_EQ(frameOf("gate"), 80);
  loop.advance(150);
  EXPECT_EQ(label(), "cong");
}

TEST_F(Level5Steps, TheWheelCountMovesWithItsCellWhenTheColumnCloses) {
  freshGame();
  pick(19, "obj_taken19");
  pick(23, "obj_taken23");
  pick(5, "obj_taken5");
  ASSERT_EQ(held(), (std::vector<std::int32_t>{5, 23, 19}));
  auto count = [this](int k) {
    auto* t = dynamic_cast<TextField*>(childAtPath(*inv().cell(k), "txt"));
    return t != nullptr ? t->text() : std::string("<no count>");
  };
  EXPECT_EQ(count(3), "1");
  engine().visiblefalse(23);
  engine().visiblefalse(5);
  ASSERT_EQ(held(), (std::vector<std::int32_t>{19}));
  EXPECT_EQ(count(1), "1");
}

TEST_F(Level5Steps, OneSocketFilledIsShownOnReturnAndTheRoomCopyFollows) {
  resume("main4", {"i_hit23", "i_hit19", "puzzlesolved18"});
  EXPECT_EQ(frameOf("gate"), 62);  // the room copy: open, one wheel
  EXPECT_TRUE(shown("gate.w1"));
  EXPECT_FALSE(shown("gate.w2"));
  EXPECT_TRUE(shown("zoom24"));
  tap("zoom24");
  EXPECT_EQ(frameOf("gate.a1"), 2);
  EXPECT_EQ(frameOf("gate.a2"), 1);
}

TEST_F(Level5Steps, TheCluePapersSeenTogetherAreTheFourDialLocksClue) {
  freshGame();
  pick(7, "obj_taken7");
  select(7);
  ASSERT_EQ(label(), "iner2");
  EXPECT_TRUE(shown("paper.q1"));
  EXPECT_FALSE(shown("paper.q2"));
  tap("closeBtn");
  EXPECT_FALSE(d().flag("i_hit9"));
  // The right code refuses without the clue.
  go("zoom8");
  EXPECT_FALSE(shown("mcHint_03"));
  fourDialCode();
  tap("lock2");
  EXPECT_FALSE(d().flag("puzzlesolved6"));
  EXPECT_EQ(frameOf("lock2"), 1);

  pick(8, "obj_taken8");
  select(8);
  ASSERT_EQ(label(), "iner2");
  EXPECT_TRUE(d().flag("i_hit9"));
  tap("closeBtn");
  go("zoom8");
  EXPECT_TRUE(shown("mcHint_03"));
  EXPECT_EQ(frameOf("mc8.mc11.q1"), 1);  // the dials start again
  fourDialCode();
  tap("lock2");
  EXPECT_TRUE(d().flag("puzzlesolved6"));
  EXPECT_EQ(frameOf("mc8"), 13);  // open at once
  EXPECT_EQ(frameOf("lock2"), 2);
  EXPECT_FALSE(shown("mcHint_03"));
  EXPECT_TRUE(held().empty());  // both papers gone
  tap("mc8.obj10");
  loop.advance(800);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{10}));
  // Seen again after the rope: no pieces, the clue kept.
  d().set("obj_taken7", true);
  pick(7, "obj_taken7");
  select(7);
  ASSERT_EQ(label(), "iner2");
  EXPECT_FALSE(shown("paper.q1"));
  EXPECT_FALSE(shown("paper.q2"));
  EXPECT_TRUE(d().flag("i_hit9"));
}

TEST_F(Level5Steps, AGameResumedAtTheBlastAfterTheWireGoesOnToRoom2) {
  resume("zoom5", {"i_hit4", "i_hit5"});
  ASSERT_EQ(label(), "zoom5");
  EXPECT_EQ(frameOf("rock"), 25);
  loop.advance(120);
  EXPECT_EQ(label(), "main2");
  go("main1");
  EXPECT_TRUE(shown("main2"));
  EXPECT_FALSE(shown("zoom5"));
}

TEST_F(Level5Steps, LeavingTheBlastBeforeItsMoveKeepsThePlayerWhereHeWent) {
  resume("zoom5", {"i_hit4", "i_hit5"});
  ASSERT_EQ(label(), "zoom5");
  tap("downbtn");
  ASSERT_EQ(label(), "main1");
  loop.advance(300);
  EXPECT_EQ(label(), "main1");
}

TEST_F(Level5Steps, TheWayOnAndTheExitButtonWaitForTheirSteps) {
  freshGame();
  ASSERT_EQ(label(), "main1");
  EXPECT_FALSE(shown("main2"));
  EXPECT_TRUE(shown("zoom5"));
  go("main4");
  EXPECT_FALSE(shown("zoom24"));
  d().set("puzzlesolved18", true);
  go("main4");
  EXPECT_TRUE(shown("zoom24"));
}

TEST_F(Level5Steps, TheSixDialLockTakesTheShieldAndItsWheelJoinsTheFirst) {
  freshGame();
  pick(19, "obj_taken19");
  pick(21, "obj_taken21");
  d().set("i_hit20", true);
  go("zoom21");
  EXPECT_TRUE(shown("mcHint_08"));
  const int code[] = {10, 5, 8, 6, 10, 1};
  for (int k = 1; k <= 6; ++k) dial("mc15.mc13", k, code[k - 1] - 1);
  tap("mc15.mc13.q6");  // the last dial is right at its start: a full turn brings it back
  for (int i = 0; i < 9; ++i) tap("mc15.mc13.q6");
  EXPECT_EQ(frameOf("mc15.mc13.q6"), 1);
  tap("lock4");
  EXPECT_TRUE(d().flag("puzzlesolved8"));
  EXPECT_EQ(held(), (std::vector<std::int32_t>{19}));
  EXPECT_FALSE(shown("mcHint_08"));
  tap("mc15.obj22");
  loop.advance(800);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{19}));
  EXPECT_EQ(d().number("Gobj1"), 2);
  EXPECT_TRUE(d().flag("obj_taken22"));
}

}  // namespace
}  // namespace bc::test
