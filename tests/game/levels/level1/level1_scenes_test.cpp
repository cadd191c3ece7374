// Level 1's scenes beyond the tutorial: the rooms hide what is taken, the lock scenes follow
// their flags, inner windows and the skip scene are never resumed, the resume frame goes on.
#include <string>

#include "tests/game/levels/level1/level1_fixture.h"

namespace bc::test {
namespace {

TEST_F(Level1Stage, RoomsHideTheCloseUpsWhoseItemIsTaken) {
  newGame();
  setFlags({"obj_taken7", "obj_taken25", "obj_taken13", "obj_taken24"});
  enter("main2");
  EXPECT_FALSE(shown("zoom8"));
  EXPECT_FALSE(shown("zoom11"));
  EXPECT_TRUE(shown("zoom9"));
  enter("main3");
  EXPECT_FALSE(shown("zoom17"));
  EXPECT_TRUE(shown("zoom16"));
  enter("main4");
  EXPECT_FALSE(shown("zoom26"));
  EXPECT_TRUE(shown("zoom22"));
}

struct LockCase {
  const char* scene;
  const char* button;
  const char* clue;
  const char* solved;
  const char* hint;
};

struct Level1Lock : Level1Stage, ::testing::WithParamInterface<LockCase> {
  MovieClip* button() { return clip(GetParam().button); }
};

TEST_P(Level1Lock, ItsHintWaitsForTheClueAndItsButtonListensUntilItOpens) {
  const LockCase& c = GetParam();
  newGame();
  enter(c.scene);
  ASSERT_NE(button(), nullptr);
  EXPECT_FALSE(shown(c.hint)) << "no clue yet";
  EXPECT_EQ(button()->currentFrame(), 1);
  EXPECT_TRUE(button()->handCursor());
  // A tap with the dials as they start changes nothing.
  tapObject(*button());
  EXPECT_FALSE(data().flag(c.solved));
  EXPECT_EQ(button()->currentFrame(), 1);

  data().set(c.clue, true);
  enter(c.scene);
  EXPECT_TRUE(shown(c.hint));
  EXPECT_TRUE(button()->hasEventListener(EventType::Click));

  data().set(c.solved, true);
  enter(c.scene);
  EXPECT_EQ(button()->currentFrame(), 2);
  EXPECT_FALSE(button()->handCursor());
  EXPECT_FALSE(button()->hasEventListener(EventType::Click));
  EXPECT_FALSE(shown(c.hint)) << "an open lock needs no hint";
}

INSTANTIATE_TEST_SUITE_P(Level1, Level1Lock,
                         ::testing::Values(LockCase{"zoom19", "lock1", "i_hit12", "i_hit23", "mcHint_07"},
                                           LockCase{"iner5", "lock2", "i_hit8", "i_hit27", "mcHint_15"},
                                           LockCase{"zoom23", "lock3", "i_hit29", "puzzlesolved16", "mcHint_09"},
                                           LockCase{"zoom25", "lock4", "i_hit17", "puzzlesolved6", "mcHint_10"}));

// Lock 1 in its scene, as a player opens it: the dials turned to the code, then the button.
TEST_F(Level1Stage, TheRightCodeWithTheClueOpensTheLockThroughItsButton) {
  newGame();
  pick(8, "obj_taken25");
  enter("zoom19");
  // The scene's objects are made anew on every entry: the dial set is looked up each time.
  auto turn = [&](int k, int face) {
    auto* dials = dynamic_cast<DialLock*>(engine().childByName("mc6"));
    ASSERT_NE(dials, nullptr);
    DisplayObject* dial = dials->childByName("q" + std::to_string(k));
    ASSERT_NE(dial, nullptr);
    for (int taps = 0; taps < 20 && dials->face(k) != face; ++taps) tapObject(*dial);
    ASSERT_EQ(dials->face(k), face);
  };
  const int code[] = {2, 1, 2, 1};
  for (int k = 1; k <= 4; ++k) turn(k, code[k - 1]);
  tap("lock1");
  EXPECT_FALSE(data().flag("i_hit23")) << "no clue: the right code does nothing";
  EXPECT_EQ(clip("lock1")->currentFrame(), 1);

  data().set("i_hit12", true);
  enter("zoom19");
  EXPECT_TRUE(shown("mcHint_07"));
  for (int k = 1; k <= 4; ++k) turn(k, code[k - 1]);
  tap("lock1");
  loop.advance(1000);
  EXPECT_TRUE(host.game1->get("i_hit23").toBoolean());
  EXPECT_EQ(clip("lock1")->currentFrame(), 2);
  EXPECT_FALSE(clip("lock1")->handCursor());
  EXPECT_FALSE(clip("lock1")->hasEventListener(EventType::Click));
  EXPECT_FALSE(shown("mcHint_07"));
  EXPECT_TRUE(held().empty()) << "the battery is spent";
}

TEST_F(Level1Stage, AGameSavedInAnInnerWindowResumesWhereTheWindowWasOpened) {
  newGame();
  tap("zoom2");
  pick(4, "obj_taken4");
  select(1);
  ASSERT_EQ(label(), "iner1");
  EXPECT_TRUE(host.game1->get("puzzlesolved5").toBoolean());  // the window was seen
  EXPECT_EQ(host.game1->get("labelname").toText(), "zoom2");
  detach();
  data().resets();
  attach();
  engine().gotoAndStop("game");  // continue
  EXPECT_EQ(label(), "zoom2");
  EXPECT_EQ(engine().backFrame, "main1");
}

TEST_F(Level1Stage, TheResumeFrameGoesOnToTheRecordedScene) {
  newGame();
  tap("zoom2");
  engine().gotoAndStop(50);
  EXPECT_EQ(label(), "zoom2");
}

TEST_F(Level1Stage, EveryCloseUpLeadsBackToItsRoom) {
  newGame();
  data().set("skip1", true);
  for (const auto& [scene, def] : engine().config().scenes) {
    if (def.back.empty()) continue;
    engine().gotoAndStop(scene);
    ASSERT_EQ(label(), scene);
    tap("downbtn");
    EXPECT_EQ(label(), def.back) << scene;
  }
}

}  // namespace
}  // namespace bc::test
