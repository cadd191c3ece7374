// Level 3's steps on its shipped package: the after-pickup rules, the valve and slide socket
// panels and the apparatus resumed half done, the one-shot moves of the open panel and door, the
// locks that spend their clue items, and the three mends (the close-up of frame 41 has a way back
// after a restore; a game saved during the exit's last animation completes; a delayed move is
// dropped once the player has left its scene).
#include "tests/game/levels/level3/level3_fixture.h"

namespace bc::test {
namespace {

struct Level3Steps : Level3Stage {
  // A new game at the exit with the screwdriver used and the bag put in: the last animation runs.
  void bagIntoTheExit() {
    freshGame();
    pick(24, "obj_taken24");
    pick(20, "obj_taken20");
    go("main4");
    select(24);
    tap("exit");
    loop.advance(5200);
    ASSERT_EQ(frameOf("exit"), 149);
    select(20);
    tap("exit");
  }
};

TEST_F(Level3Steps, TheCablesLeave200msAfterTheWeldingCableLandsInTheInnerView) {
  newGame();
  pick(1, "obj_taken1");
  EXPECT_DOUBLE_EQ(childAtPath(engine(), "mcContent.mcContainer.inventoryUI")->scaleX(), 0.5);
  pick(2, "obj_taken2");
  select(2);
  ASSERT_EQ(label(), "iner1");
  EXPECT_TRUE(shown("mcHint_10"));
  select(1);
  tap("weld");
  loop.advance(400);
  EXPECT_FALSE(shown("mcHint_10"));
  tap("weld.obj6");
  loop.advance(600);  // landed 100 ms ago
  EXPECT_EQ(held(), (std::vector<std::int32_t>{6, 2}));
  loop.advance(150);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{6}));
  EXPECT_EQ(label(), "iner1");
  tap("closeBtn");
  EXPECT_EQ(label(), "main1");
}

TEST_F(Level3Steps, AnItemLandingOnceTheExitIsUsedEndsTheLevel) {
  newGame();
  d().set("i_hit27", true);
  engine().clickFunction(5, "obj_taken5");
  loop.advance(600);
  EXPECT_EQ(label(), "main1");
  loop.advance(200);
  EXPECT_EQ(label(), "cong");
  EXPECT_EQ(count("shared_object 1"), 1u);
}

TEST_F(Level3Steps, TheValvePanelResumedWithOneWheelInTakesTheOtherAndThenTheCable) {
  newGame();
  pick(4, "obj_taken4");
  pick(5, "obj_taken5");
  pick(6, "obj_taken6");
  go("zoom6");
  EXPECT_TRUE(shown("mcHint_02"));
  // The blue wheel refuses the red socket, the cable refuses the panel before both wheels.
  select(5);
  tap("panel.a1");
  EXPECT_EQ(frameOf("panel.a1"), 1);
  tap("panel.a2");
  EXPECT_EQ(frameOf("panel.a2"), 2);
  EXPECT_TRUE(d().flag("i_hit3"));
  select(6);
  tap("panel");
  EXPECT_FALSE(d().flag("i_hit4"));

  resumeFromSave();
  ASSERT_EQ(label(), "zoom6");
  EXPECT_EQ(frameOf("panel.a1"), 1);
  EXPECT_EQ(frameOf("panel.a2"), 2);
  EXPECT_EQ(held(), (std::vector<std::int32_t>{6, 4}));
  select(4);
  tap("panel.a1");
  loop.advance(100);
  EXPECT_EQ(frameOf("panel"), 3);
  select(6);
  tap("panel");
  loop.advance(100);
  EXPECT_FALSE(shown("mcHint_02"));
  loop.advance(900);
  EXPECT_EQ(label(), "main2");
  EXPECT_TRUE(d().flag("i_hit4"));
  EXPECT_TRUE(held().empty());
}

// The open panel and the open door move the player on once, 100 ms after they are shown, and
// only while their close-up is still shown.
TEST_F(Level3Steps, TheOpenPanelAndDoorMoveOnOnceAndNotAfterThePlayerLeft) {
  struct Case {
    const char* scene;
    const char* room;
    const char* next;
    const char* once;
    std::vector<const char*> done;
  };
  const Case cases[] = {{"zoom6", "main1", "main2", "puzzlesolved25", {"i_hit2", "i_hit3", "i_hit4"}},
                        {"zoom15", "main3", "main4", "puzzlesolved26", {"i_hit11"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    freshGame();
    setFlags(c.done);
    go(c.scene);
    EXPECT_TRUE(d().flag(c.once));
    loop.advance(50);
    tap("downbtn");
    ASSERT_EQ(label(), c.room);
    loop.advance(200);
    EXPECT_EQ(label(), c.room);
    // The mark is set: later visits stay.
    go(c.scene);
    loop.advance(200);
    EXPECT_EQ(label(), c.scene);
    // Resumed on the close-up before the mark: on after 100 ms.
    resume(c.scene, c.done);
    ASSERT_EQ(label(), c.scene);
    loop.advance(150);
    EXPECT_EQ(label(), c.next);
  }
}

TEST_F(Level3Steps, TheMicroscopeResumedWithTwoSlidesInTakesTheOthersAndResumesAtItsNextStep) {
  newGame();
  for (std::int32_t k : {14, 18, 17, 16, 19}) pick(k, "obj_taken" + std::to_string(k));
  select(19);
  ASSERT_EQ(label(), "iner3");
  EXPECT_TRUE(shown("mcHint_11"));
  tap("scope.hit1");
  EXPECT_EQ(frameOf("scope"), 3);
  select(17);
  tap("scope.n1");
  select(14);
  tap("scope.n1");
  EXPECT_EQ(frameOf("scope.a2"), 6);
  EXPECT_EQ(frameOf("scope.a4"), 6);

  resumeFromSave();
  ASSERT_EQ(label(), "main1");  // inner views are never the resume scene
  select(19);
  ASSERT_EQ(label(), "iner3");
  EXPECT_EQ(frameOf("scope"), 3);
  EXPECT_EQ(frameOf("scope.a1"), 1);
  EXPECT_EQ(frameOf("scope.a2"), 6);
  EXPECT_EQ(frameOf("scope.a3"), 1);
  EXPECT_EQ(frameOf("scope.a4"), 6);
  // The other two go in, each into its own slot.
  select(16);
  tap("scope.n1");
  EXPECT_EQ(frameOf("scope.a1"), 6);
  select(18);
  tap("scope.n1");
  loop.advance(800);
  EXPECT_FALSE(shown("mcHint_11"));
  EXPECT_EQ(frameOf("scope"), 19);
  tap("scope.hit2");
  tap("scope.hit3");
  EXPECT_EQ(frameOf("scope"), 21);
  tap("closeBtn");
  select(19);
  EXPECT_EQ(frameOf("scope"), 21);
  EXPECT_FALSE(shown("mcHint_11"));
  tap("scope.hit4");
  EXPECT_FALSE(d().flag("puzzlesolved6"));
  tap("scope.hit5");
  EXPECT_TRUE(d().flag("puzzlesolved6"));
  EXPECT_TRUE(saveRecord()->get("obj_taken37").toBoolean());
}

TEST_F(Level3Steps, TheApparatusResumedAtItsKnobTurnsFromTheStartAndGivesLockOnesClue) {
  resume("zoom23", {"i_hit14", "i_hit15", "i_hit16", "obj_taken31"});
  ASSERT_EQ(label(), "zoom23");
  EXPECT_EQ(frameOf("lab"), 16);
  EXPECT_EQ(frameOf("lab.n1"), 1);
  EXPECT_EQ(frameOf("lab.s1"), 1);
  EXPECT_TRUE(shown("mcHint_09"));
  for (int k = 0; k < 3; ++k) tap("lab.n1");
  EXPECT_EQ(frameOf("lab.n1"), 4);
  EXPECT_FALSE(d().flag("puzzlesolved7"));
  // Left and shown again: the knob starts over.
  go("zoom23");
  EXPECT_EQ(frameOf("lab.n1"), 1);
  for (int k = 0; k < 4; ++k) tap("lab.n1");
  EXPECT_TRUE(d().flag("puzzlesolved7"));
  loop.advance(200);
  EXPECT_EQ(frameOf("lab"), 18);
  EXPECT_FALSE(shown("mcHint_09"));
  go("zoom10");
  EXPECT_TRUE(shown("mcHint_04"));
}

// Each lock: shut with its code before its clue, open with it after; locks 2 and 3 take their spent
// clue item at the opening; the room's twin then shows the lock open and offers the same reward.
TEST_F(Level3Steps, TheLocksOpenOnTheirCodeAfterTheirClueAndSpendTheirClueItems) {
  struct Case {
    const char* scene;
    const char* lock;
    const char* room;
    std::vector<int> code;
    const char* clue;
    const char* solved;
    std::int32_t spent;  // 0: none
    std::int32_t reward;
  };
  const Case cases[] = {{"zoom10", "puz1", "main2", {2, 3, 4, 5}, "puzzlesolved7", "puzzlesolved1", 0, 10},
                        {"zoom17", "puz2", "main4", {6, 3, 5, 3}, "i_hit13", "puzzlesolved2", 15, 16},
                        {"zoom21", "puz3", "main4", {4, 3, 5, 2}, "puzzlesolved6", "puzzlesolved3", 19, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    freshGame();
    pick(24, "obj_taken24");
    if (c.spent != 0) pick(c.spent, "obj_taken" + std::to_string(c.spent));
    auto setCode = [&] {
      for (std::size_t q = 0; q < c.code.size(); ++q) {
        for (int k = 1; k < c.code[q]; ++k) tap(std::string(c.lock) + ".q" + std::to_string(q + 1));
      }
    };
    go(c.scene);
    setCode();
    tap("lock1");
    EXPECT_FALSE(d().flag(c.solved));
    d().set(c.clue, true);
    go(c.scene);
    EXPECT_EQ(frameOf(std::string(c.lock) + ".q1"), 1);
    setCode();
    tap("lock1");
    EXPECT_TRUE(d().flag(c.solved));
    EXPECT_EQ(frameOf("lock1"), 2);
    loop.advance(100);
    EXPECT_EQ(held(), (std::vector<std::int32_t>{24}));
    loop.advance(600);
    go(c.room);
    EXPECT_TRUE(shown(std::string(c.lock) + ".obj" + std::to_string(c.reward)));
    tap(std::string(c.lock) + ".obj" + std::to_string(c.reward));
    loop.advance(800);
    EXPECT_EQ(held().front(), c.reward);
    go(c.scene);
    EXPECT_FALSE(shown(std::string(c.lock) + ".obj" + std::to_string(c.reward)));
    EXPECT_EQ(frameOf("lock1"), 2);
  }
}

// Mend: the close-up on frame 41 names its room, so back leads there, also after a restore.
TEST_F(Level3Steps, TheWallCoverCloseUpLeadsBackToItsRoomAfterARestore) {
  resume("zoom24", {});
  ASSERT_EQ(label(), "zoom24");
  tap("downbtn");
  EXPECT_EQ(label(), "main4");
}

// Mend: a game saved after the bag went into the exit, before its animation ended, completes.
TEST_F(Level3Steps, AGameSavedDuringTheExitsLastAnimationCompletesOnContinue) {
  bagIntoTheExit();
  loop.advance(100);
  ASSERT_TRUE(saveRecord()->get("i_hit27").toBoolean());
  ASSERT_EQ(label(), "main4");
  resumeFromSave();
  EXPECT_EQ(label(), "cong");
  EXPECT_EQ(count("shared_object 1"), 1u);
  // Played to its end instead, the exit completes the level on its own frame.
  detach();
  host.calls.clear();
  bagIntoTheExit();
  loop.advance(400);
  EXPECT_EQ(label(), "main4");
  loop.advance(300);
  EXPECT_EQ(label(), "cong");
  EXPECT_EQ(count("shared_object 1"), 1u);
}

TEST_F(Level3Steps, RoomsHideWhatIsTakenAndShowTheDoneStepsOfTheirTwins) {
  newGame();
  setFlags({"obj_taken1", "obj_taken4", "i_hit1", "i_hit2"});
  go("main1");
  EXPECT_FALSE(shown("obj1"));
  EXPECT_FALSE(shown("zoom1"));
  EXPECT_FALSE(shown("zoom4"));
  EXPECT_TRUE(shown("zoom2"));
  EXPECT_EQ(frameOf("axe"), clip("axe")->totalFrames());
  EXPECT_EQ(frameOf("panel.a1"), 2);
  EXPECT_EQ(frameOf("panel.a2"), 1);
  // The slide box opened in the room shows open in its close-up, where its slide is taken.
  go("main4");
  tap("box");
  loop.advance(700);
  go("zoom18");
  EXPECT_EQ(frameOf("box"), 16);
  tap("box.obj17");
  loop.advance(800);
  go("main4");
  EXPECT_FALSE(shown("box.obj17"));
  EXPECT_FALSE(shown("zoom18"));
}

}  // namespace
}  // namespace bc::test
