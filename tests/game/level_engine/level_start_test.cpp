// Level start, the level save object and scene navigation on level 1's package.
#include "level_fixture.h"

namespace bc::test {
namespace {

// The plain fixture leaves host.game1 null, so each test in this group sets its own record before
// attaching.
TEST_F(LevelStage, AttachBindsTheShellsRecordOfTheLevelNumberGiven) {
  host.game1 = makeRecord();
  attach();
  EXPECT_EQ(root->WalkThrough_url_no, 1);
  EXPECT_EQ(root->bbj, host.game1);
  EXPECT_EQ(label(), "start");
  EXPECT_EQ(engine().sharedobj->data, host.game1);  // the same object, not a copy
}

TEST_F(LevelStage, NewGameOpensOnTheFirstRoomWithTenEmptyCells) {
  host.game1 = makeRecord();
  attach();
  // The record has no "saved" entry yet, so there is nothing to continue.
  EXPECT_FALSE(engine().btnLoad->visible());
  tap("playbt");
  loop.advance(40);
  EXPECT_EQ(label(), "main1");
  EXPECT_EQ(inv().cellCount(), 10);
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(host.game1->get("Gobj10").toInt32(), 10);
  EXPECT_EQ(host.game1->get("labelname").toText(), "main1");
  EXPECT_EQ(host.soundSystem.log().size() > 0, true);  // the play button clicks in level 1
}

TEST_F(LevelStage, LeavingAndComingBackOffersContinueWhichResumesOnTheSavedScene) {
  host.game1 = makeRecord();
  newGame();
  tap("zoom2");
  ASSERT_EQ(label(), "zoom2");
  pick(9, "obj_taken9");
  detach();
  LevelData::of(1).resets();  // the next entry starts from the record alone

  attach();
  EXPECT_TRUE(engine().btnLoad->visible());
  engine().gotoAndStop("game");  // what the continue button does
  EXPECT_EQ(label(), "zoom2");
  // The level data was reset after the pickup, so the flag has to come from the saved record.
  EXPECT_TRUE(LevelData::of(1).flag("obj_taken9"));
  EXPECT_EQ(held(), std::vector<std::int32_t>{9});
  EXPECT_EQ(inv().cellCount(), 11);
}

TEST_F(LevelStage, StartOverStoresAnEmptyRecordAtOnce) {
  host.game1 = makeRecord();
  newGame();
  pick(9, "obj_taken9");
  detach();
  attach();
  // With a saved game present, the play button opens a popup first; the new game starts only from
  // the popup's own button.
  tap("playbt");
  ASSERT_TRUE(engine().sharedPopup->visible());
  // The count so far is also the index of the next store, so storedSizes[before] is the first
  // record handed over after confirming. Its size was noted at that moment, because the new game
  // fills the record again.
  const std::size_t before = host.storedSizes.size();
  tapObject(*childAtPath(*engine().sharedPopup, "btnPlay"));
  ASSERT_GT(host.storedSizes.size(), before);
  EXPECT_EQ(host.storedSizes[before], 0u);
  EXPECT_FALSE(LevelData::of(1).flag("obj_taken9"));
  EXPECT_EQ(label(), "main1");
  EXPECT_TRUE(held().empty());
}

TEST_F(LevelStage, ASavedGameWithoutASceneOpensOnTheFirstRoom) {
  host.game1 = makeRecord();
  // Marked as saved but without "labelname", so there is no scene to resume on.
  host.game1->set("saved", "saved");
  host.game1->set("Gobj10", 10);
  attach();
  engine().gotoAndStop("game");
  EXPECT_EQ(label(), "main1");
}

TEST_F(LevelStage, TapsMoveByInstanceName) {
  host.game1 = makeRecord();
  newGame();
  tap("zoom1");
  EXPECT_EQ(label(), "zoom1");
  EXPECT_EQ(engine().backFrame, "main1");
  tap("downbtn");
  EXPECT_EQ(label(), "main1");
  // Names that lead nowhere: a "zoom" name without its label, a capitalised room, no name.
  for (const char* name : {"zoom99", "Main2", "DownBtn", ""}) {
    auto spot = std::make_shared<MovieClip>();
    spot->setName(name);
    Look look;
    Shape box;
    box.x = 300;
    box.y = 100;
    box.width = 40;
    box.height = 40;
    box.fill = 0xFF0000;
    look.add(box);
    // The spot needs a drawn shape, since the pointer rules must find it at its centre for the tap
    // to count.
    spot->setLook(std::make_shared<Look>(look));
    engine().addChild(spot);
    tapObject(*spot);
    EXPECT_EQ(label(), "main1") << name;
    // The spots share one position, so each is removed before the next is added.
    spot->removeFromParent();
  }
}

TEST_F(LevelStage, EnteringASceneSwitchesInputBackOn) {
  host.game1 = makeRecord();
  newGame();
  // Input is locked just before the scene change and no loop time passes, so only gotoAndStop can
  // have switched it back on.
  LevelData::of(1).enablefalse();
  engine().gotoAndStop("main2");
  EXPECT_TRUE(engine().mouseEnabled());
  EXPECT_TRUE(engine().mouseChildren());
}

}  // namespace
}  // namespace bc::test
