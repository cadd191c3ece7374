// Level 2's own handlers on its package: the pickups of the close-ups (the two stones stack), the
// first room's look from the flags, the box that takes the tape, the hand bag and the two steps
// of the gas, each refusing a wrong item and showing its done state when entered again.
#include "levels/register_level_scripts.h"
#include "tests/game/level_engine/hints/help_fixture.h"

namespace bc::test {
namespace {

struct Level2Test : LevelHelpStage {
  Level2Test() {
    registerLevelScripts();
    loadLevel(std::filesystem::path(BC_BINARY_DIR) / "packages" / "Caskel_2.json", "Caskel_2");
    // The stand-in shell keeps one record; the level's own flags are level 2's all the same.
    host.game1 = makeRecord();
  }
  LevelData& d() { return LevelData::of(2); }
  MovieClip& clip(const char* path) { return *childAtPath(engine(), path)->asMovieClip(); }
  void go(const char* scene) {
    engine().gotoAndStop(scene);
    ASSERT_EQ(label(), scene);
  }
  // Selects the held item of that frame, as a tap on its cell does.
  void select(std::int32_t frame) {
    for (std::int32_t k = 1; k <= inv().cellCount(); ++k) {
      if (inv().placed(k) && inv().cell(k)->currentFrame() == frame) {
        tapObject(*inv().cell(k));
        loop.advance(100);
        return;
      }
    }
    ADD_FAILURE() << "item " << frame << " is not held";
  }
};

TEST_F(Level2Test, PickupsFlyIntoTheColumnAndTheTwoStonesStack) {
  newGame();
  EXPECT_EQ(label(), "main1");
  for (const char* scene : {"zoom2", "zoom3", "zoom5"}) {
    go(scene);
    const std::string obj = std::string("obj") + scene[4];
    tap(obj);
    loop.advance(800);
    EXPECT_FALSE(childAtPath(engine(), obj)->visible()) << obj;
  }
  EXPECT_EQ(held(), (std::vector<std::int32_t>{5, 2}));
  EXPECT_EQ(d().number("Gobj1"), 2);
  EXPECT_TRUE(d().flag("obj_taken3"));
  // Taken: gone on the next visit, and from the room.
  go("zoom2");
  EXPECT_FALSE(childAtPath(engine(), "obj2")->visible());
  go("main1");
  EXPECT_FALSE(childAtPath(engine(), "zoom2")->visible());
  EXPECT_TRUE(childAtPath(engine(), "zoom1")->visible());
}

TEST_F(Level2Test, TheFirstRoomShowsTheFurthestStepOfItsHolders) {
  newGame();
  d().set("i_hit1", true);
  d().set("obj_taken14", true);
  d().set("i_hit4", true);
  d().set("i_hit5", true);
  go("main2");
  go("main1");
  EXPECT_EQ(clip("puz1").currentFrame(), clip("puz1").totalFrames());
  EXPECT_FALSE(childAtPath(engine(), "puz1.obj14")->visible());
  EXPECT_EQ(clip("puz2").currentFrame(), 1);
  EXPECT_EQ(clip("lpuz1").currentLabel(), "a3");
  // The first room records where to resume, not yet a saved game.
  EXPECT_EQ(saveRecord()->get("labelname").toText(), "main1");
}

TEST_F(Level2Test, TheBoxTakesOnlyTheTapeAndLeadsToTheFourthRoom) {
  newGame();
  pick(6, "obj_taken6");
  pick(12, "obj_taken12");
  d().set("i_hit8", true);
  go("zoom30");
  EXPECT_EQ(clip("box").currentLabel(), "s1");
  select(6);  // the hammer does nothing
  tap("box");
  EXPECT_FALSE(d().flag("i_hit9"));
  EXPECT_EQ(held().size(), 2u);
  select(12);
  tap("box");
  EXPECT_TRUE(d().flag("i_hit9"));
  EXPECT_TRUE(saveRecord()->get("i_hit9").toBoolean());
  EXPECT_EQ(held(), std::vector<std::int32_t>{6});
  loop.advance(1000);  // the box opens
  EXPECT_EQ(label(), "main4");
  EXPECT_TRUE(engine().mouseEnabled());
}

TEST_F(Level2Test, TheHandBagOpensToTheKnifeAndOffersItsPieceOnce) {
  newGame();
  pick(8, "obj_taken8");
  pick(6, "obj_taken6");
  go("iner1");
  select(6);
  tap("in1_mc");
  EXPECT_EQ(clip("in1_mc").currentFrame(), 1);
  select(8);
  tap("in1_mc");
  EXPECT_FALSE(engine().mouseEnabled() && engine().mouseChildren());  // input off while it opens
  loop.advance(500);
  EXPECT_TRUE(d().flag("i_hit12"));
  EXPECT_FALSE(childAtPath(engine(), "mcHint_11")->visible());
  ASSERT_EQ(clip("in1_mc").currentFrame(), clip("in1_mc").totalFrames());
  tap("in1_mc.obj31");
  loop.advance(800);
  EXPECT_TRUE(d().flag("obj_taken31"));
  EXPECT_EQ(held().front(), 22);
  // Entered again: open, its piece gone.
  go("main1");
  go("iner1");
  EXPECT_EQ(clip("in1_mc").currentFrame(), clip("in1_mc").totalFrames());
  EXPECT_FALSE(childAtPath(engine(), "in1_mc.obj31")->visible());
}

TEST_F(Level2Test, TheGasTakesTheValveThenThePipe) {
  newGame();
  pick(7, "obj_taken7");
  pick(10, "obj_taken10");
  go("iner2");
  select(7);  // the pipe before the valve does nothing
  tap("in2_mc");
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a1");
  select(10);
  tap("in2_mc");
  EXPECT_TRUE(d().flag("i_hit13"));
  loop.advance(300);
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a2");
  EXPECT_FALSE(d().flag("i_hit14"));
  select(7);
  tap("in2_mc");
  loop.advance(500);
  EXPECT_TRUE(d().flag("i_hit14"));
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a3");
  tap("in2_mc.obj32");
  loop.advance(800);
  EXPECT_TRUE(d().flag("obj_taken32"));
  // Entered again: straight to the open state.
  go("main1");
  go("iner2");
  EXPECT_EQ(clip("in2_mc").currentLabel(), "a3");
  EXPECT_FALSE(childAtPath(engine(), "in2_mc.obj32")->visible());
}

TEST_F(Level2Test, TheWheelPuzzlesHelpWaitsForTheCluePaper) {
  newGame();
  go("zoom61");
  EXPECT_FALSE(childAtPath(engine(), "scont.skip1")->visible());
  EXPECT_FALSE(childAtPath(engine(), "mcHint_09")->visible());
  d().set("i_hit19", true);
  go("main2");
  go("zoom61");
  EXPECT_TRUE(childAtPath(engine(), "mcHint_09")->visible());
  tap("scont.skip1");
  tapObject(*childAtPath(*engine().children().back(), "btn1"));
  EXPECT_EQ(label(), "zoom28");
  EXPECT_EQ(count("reduceSkip"), 1u);
}

}  // namespace
}  // namespace bc::test
