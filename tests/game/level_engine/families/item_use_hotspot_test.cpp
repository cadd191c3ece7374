// Item-use hotspots on level 1's members: the one right item does the step, anything else does
// nothing, and a finished or restored step shows the end state at once.
#include "family_fixture.h"

namespace bc::test {
namespace {

// One row drives all the TEST_P bodies below. "hint" and "reward" must be "" when absent, never
// null, because the tests read their first character with *c.hint and *c.reward. Where "reward" is
// empty, "rewardItem" and "rewardFlag" are not looked at.
struct ItemUseCase {
  const char* symbol;
  std::int32_t item;
  const char* flag;
  int last;          // the end frame
  const char* hint;  // "" for none
  const char* reward;
  std::int32_t rewardItem;
  const char* rewardFlag;
};

// GoogleTest prints the parameter of a failing case through this; without it the struct would show
// up as raw bytes.
std::ostream& operator<<(std::ostream& o, const ItemUseCase& c) { return o << c.symbol; }

const ItemUseCase kItemUse[] = {
    {"M_zoom10_use", 5, "i_hit5", 21, "mcHint_03", "obj6", 6, "obj_taken6"},
    {"M_zoom16_use", 11, "i_hit26", 28, "mcHint_05", "obj12", 12, "obj_taken12"},
    {"M_zoom17_use", 12, "i_hit25", 31, "mcHint_06", "obj13", 13, "obj_taken13"},
    {"M_iner4_board", 22, "i_hit8", 3, "mcHint_14", "", 0, ""},
    {"M_iner7_box", 20, "i_hit17", 15, "mcHint_16", "", 0, ""},
    {"M_zoom26_use", 23, "i_hit18", 12, "mcHint_11", "obj24", 24, "obj_taken24"},
    {"M_main3_door2", 23, "i_hit20", 56, "", "", 0, ""},
};

struct ItemUse : FamilyStage, ::testing::WithParamInterface<ItemUseCase> {
  // GoogleTest sets the parameter before it constructs the fixture, so the reference can already
  // be bound here.
  const ItemUseCase& c = GetParam();
  void SetUp() override {
    start();
    if (*c.hint) standIn(c.hint);
  }
  // The record is asked with has(), not for a boolean: a refused tap must not even leave a false
  // under the flag's name.
  void expectWaiting() {
    EXPECT_EQ(member->currentFrame(), 1);
    EXPECT_FALSE(flags().flag(c.flag));
    EXPECT_FALSE(host.game1->has(c.flag));
    if (*c.hint) {
      EXPECT_TRUE(shown(c.hint));
    }
  }
  void expectDone() {
    EXPECT_EQ(member->currentFrame(), c.last);
    EXPECT_FALSE(member->isPlaying());
    EXPECT_TRUE(inputOn());
    if (*c.hint) {
      EXPECT_FALSE(shown(c.hint));
    }
  }
};

TEST_P(ItemUse, TheRightItemIsUsedUpAndTheStepPlaysToItsEnd) {
  enter(c.symbol);
  select(c.item);
  tapPart("hit");
  EXPECT_TRUE(flags().flag(c.flag));
  EXPECT_TRUE(host.game1->get(c.flag).toBoolean());
  EXPECT_TRUE(held().empty());  // consumed
  EXPECT_FALSE(shown("Invbox"));
  EXPECT_EQ(flags().number("CFrameL"), 0);
  // M_zoom10_use gets 23 frames for an end at frame 21. The spare frames also catch a clip that
  // runs past its end instead of stopping there.
  frames(c.last + 2);
  expectDone();
  if (*c.reward) {
    EXPECT_TRUE(offered(c.reward));
    EXPECT_TRUE(take(c.reward, c.rewardFlag));
    EXPECT_EQ(held(), std::vector<std::int32_t>{c.rewardItem});
    EXPECT_FALSE(part(c.reward)->visible());
  }
}

TEST_P(ItemUse, AWrongItemOrNoItemDoesNothingAndTheRightItemStillWorks) {
  enter(c.symbol);
  // Counted after enter(), so a sound made by showing the member is not blamed on the taps. The
  // comparison below covers both refused taps and the selection between them.
  const std::size_t soundsBefore = host.soundSystem.log().size();
  tapPart("hit");  // nothing selected
  frames(3);
  expectWaiting();
  // Item 1 is the wrong one unless the row itself needs 1, so a row for item 5 is tried with 1 and
  // a row for item 1 would be tried with 2.
  select(c.item == 1 ? 2 : 1);
  tapPart("hit");
  frames(3);
  expectWaiting();
  EXPECT_EQ(held().size(), 1u);  // the wrong item stays, still selected
  EXPECT_TRUE(shown("Invbox"));
  EXPECT_EQ(host.soundSystem.log().size(), soundsBefore + 0u) << "a refused tap is silent";
  select(c.item);
  tapPart("hit");
  EXPECT_TRUE(flags().flag(c.flag));
}

TEST_P(ItemUse, ASecondTapAfterTheUseChangesNothing) {
  enter(c.symbol);
  select(c.item);
  // A second item has to stay in hand: with nothing left to lose, the second tap could not be
  // caught taking something.
  select(c.item == 1 ? 2 : 1);
  select(c.item);  // the right one selected, another one still held
  tapPart("hit");
  const auto left = held();
  tapPart("hit");
  EXPECT_EQ(held(), left);
}

TEST_P(ItemUse, AFinishedStepShowsItsEndAtOnceAndItsRewardUntilTaken) {
  // The flag is set before the member is entered and no frame runs before expectDone(), so a
  // member that replays its animation on entry fails here.
  done(c.flag);
  enter(c.symbol);
  expectDone();
  if (*c.reward) {
    EXPECT_TRUE(offered(c.reward));
    EXPECT_TRUE(take(c.reward, c.rewardFlag));
    // Entering again builds on the reward's own flag, set by the take: the step's flag alone would
    // offer the reward a second time.
    enter(c.symbol);
    EXPECT_FALSE(part(c.reward)->visible());
  }
}

TEST_P(ItemUse, AResumedGameShowsTheSavedState) {
  enter(c.symbol);
  select(c.item);
  tapPart("hit");
  frames(c.last + 2);
  resume();
  // The hint is stood in again after resume() and before enter(), as in SetUp, because
  // expectDone() asks about it once more.
  if (*c.hint) standIn(c.hint);
  enter(c.symbol);
  expectDone();
  if (*c.reward) {
      EXPECT_TRUE(offered(c.reward));
    }
}

// Guards against a flag written merely by showing the member: such a flag would come back from the
// save and skip the step.
TEST_P(ItemUse, AResumedGameBeforeTheStepStillWaits) {
  enter(c.symbol);
  resume();
  if (*c.hint) standIn(c.hint);
  enter(c.symbol);
  expectWaiting();
}

// Seven rows times the six bodies above give 42 tests; a new row in the table is picked up by all
// six without further changes.
INSTANTIATE_TEST_SUITE_P(Level1, ItemUse, ::testing::ValuesIn(kItemUse));

TEST_F(FamilyStage, TheExitUsesTheOpenerAndCompletesTheLevel) {
  start();
  enter("M_main4_exit");
  select(24);
  tapPart("hit");
  frames(3);
  EXPECT_FALSE(inputOn()) << "the exit's animation cannot be interrupted";
  frames(50);
  EXPECT_EQ(label(), "cong");
}

TEST_F(FamilyStage, TheExitOpenedByTheSecondDoorCompletesTheLevelWhenShown) {
  start();
  // This is the flag of M_main3_door2 in the table above. With it set, entering the exit is
  // enough: no item, no tap and no frames are needed.
  done("i_hit20");
  enter("M_main4_exit");
  EXPECT_EQ(label(), "cong");
}

// The tutorial hotspot of "zoom5": it waits for its hint and the lever's selection while the
// tutorial runs, and rests on its item stage at once once the tutorial is over.
TEST_F(FamilyStage, TutorialLeverSlotWaitsForItsHintAndTheSelection) {
  start();
  standIn("mcHint_02");
  enter("M_zoom5_puz5");
  EXPECT_EQ(member->currentFrameLabel(), "k1");
  EXPECT_TRUE(part("arr1")->visible());
  done("hint_view1");
  member->gotoAndStop("k2");  // the tutorial hint button's move
  EXPECT_EQ(member->currentFrameLabel(), "k2");
  // Arriving at "k3" is what sets i_hit33, and the second enter() below then finds the member at
  // "k3" instead of back at "k1".
  member->gotoAndStop("k3");  // the lever's selection
  EXPECT_TRUE(flags().flag("i_hit33"));
  enter("M_zoom5_puz5");
  EXPECT_EQ(member->currentFrameLabel(), "k3") << "a reached item stage is kept";
  select(3);
  tapPart("mc");
  frames(70);
  EXPECT_EQ(member->currentFrameLabel(), "k4");
  EXPECT_FALSE(shown("mcHint_02"));
  EXPECT_EQ(label(), kScene) << "without the hammer's step the room does not change";
}

TEST_F(FamilyStage, TutorialLeverSlotAfterTheTutorialNeedsNoHintAndEndsTheTutorialRoom) {
  start();
  done("skip1");
  // The room's other step. The test before this one leaves it open and stays in the same scene
  // after the lever; here the lever is the last step, so the room is left.
  done("i_hit2");
  enter("M_zoom5_puz5");
  EXPECT_EQ(member->currentFrameLabel(), "k3");
  EXPECT_FALSE(part("arr3")->visible());
  select(3);
  tapPart("mc");
  frames(70);
  EXPECT_EQ(label(), "main1") << "both steps of the first room are done";
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

// Settings other levels' hotspots use: the hint hidden as the animation starts, and acts on
// frames of the animation (an item removed, a flag set, a move to another scene).
TEST_F(FamilyStage, HotspotVariantsAreSettingsOfTheRow) {
  start();
  standIn("mcHint_03");
  // The record is shared with the level's table, so set() changes the row itself. All edits have
  // to come before enter(), where the member picks up its settings.
  RecordPtr r = row("M_zoom10_use").asRecord();
  r->set("hintOn", "start");
  auto acts = makeRecord();
  auto onFrame3 = makeRecord();
  onFrame3->set("remove", Value(makeList({Value(9)})));
  onFrame3->set("set", "i_hit30");
  auto onFrame21 = makeRecord();
  onFrame21->set("goto", "main2");
  acts->set("3", Value(onFrame3));
  acts->set("21", Value(onFrame21));
  r->set("frameActs", Value(acts));
  r->set("keepListener", false);
  // Item 9 is there for the act on frame 3 to remove. The tap uses up item 5 and the act takes 9,
  // which is why held() is empty two frames after the tap.
  pick(9, "obj_taken_test9");
  enter("M_zoom10_use");
  select(5);
  tapPart("hit");
  EXPECT_FALSE(part("hit")->hasEventListener(EventType::Click)) << "the listener is dropped on acceptance";
  frames(1);
  EXPECT_FALSE(shown("mcHint_03")) << "hidden as the animation starts";
  frames(1);
  EXPECT_TRUE(held().empty());
  EXPECT_TRUE(host.game1->get("i_hit30").toBoolean());
  // The clip stands on frame 3 by now, so 20 more frames are enough to reach the move on frame 21.
  frames(20);
  EXPECT_EQ(label(), "main2");
}

TEST_F(FamilyStage, ADelayedOneShotFollowUpMovesOnceAndOnlyWhileTheMemberIsShown) {
  start();
  auto then = makeRecord();
  then->set("goto", "main2");
  then->set("delayMs", 100);
  then->set("once", "i_hit30");
  row("M_zoom10_use").asRecord()->set("then", Value(then));
  // With the step already finished, the follow-up is started by entering the member, without a
  // tap.
  done("i_hit5");
  enter("M_zoom10_use");
  EXPECT_EQ(label(), kScene);
  // The one-shot flag is set when the move is scheduled, not when it happens: the scene has not
  // changed yet.
  EXPECT_TRUE(host.game1->get("i_hit30").toBoolean());
  member->removeFromParent();  // the scene is left before the delay runs out
  loop.advance(200);
  EXPECT_EQ(label(), kScene);

  // The abandoned visit has already spent the one-shot flag, so it must be cleared before the move
  // can be scheduled again.
  flags().set("i_hit30", false);
  enter("M_zoom10_use");
  loop.advance(200);
  EXPECT_EQ(label(), "main2");
  engine().gotoAndStop(kScene);
  enter("M_zoom10_use");
  loop.advance(200);
  EXPECT_EQ(label(), kScene) << "a one-shot move happens once";
}

TEST_F(FamilyStage, AHotspotThatConsumesNothingLeavesTheItemHeldAndMayPlayFromAFrameOfItsOwn) {
  start();
  row("M_zoom16_use").asRecord()->set("consume", "none");
  row("M_zoom16_use").asRecord()->set("playFrom", 5);
  enter("M_zoom16_use");
  select(11);
  tapPart("hit");
  EXPECT_TRUE(flags().flag("i_hit26"));
  EXPECT_EQ(held(), std::vector<std::int32_t>{11});
  // No frame has run since the tap, so the clip must have jumped straight to 5 rather than played
  // its way there from 1.
  EXPECT_EQ(member->currentFrame(), 5);
  EXPECT_TRUE(member->isPlaying());
}

}  // namespace
}  // namespace bc::test
