// Pickups, reward holders, openable holders and state views of level 1: each works out its look
// from the flags every time it is built, and an item taken in one view is gone from every other.
#include "family_fixture.h"

#include <set>
#include <tuple>

namespace bc::test {
namespace {

// A view that offers one item. `last` is the frame it rests on when the item can be taken.
struct OfferCase {
  const char* symbol;
  const char* step;  // the flag that opens it; "" for a pickup
  int last;
  const char* child;
  // Serves twice: as the frame of the child's picture and as the item's number in the inventory.
  std::int32_t item;
  const char* flag;
};

std::ostream& operator<<(std::ostream& o, const OfferCase& c) { return o << c.symbol; }

// obj14 and obj21 each appear in two views that share one step and one flag, so taking the item in
// either view hides it in the other.
const OfferCase kOffers[] = {
    {"M_zoom9_pickup", "", 1, "obj4", 4, "obj_taken4"},
    {"M_zoom8_pickup", "", 1, "obj7", 7, "obj_taken7"},
    {"M_zoom12_pickup", "", 1, "obj9", 9, "obj_taken9"},
    {"M_zoom13_pickup", "", 1, "obj10", 10, "obj_taken10"},
    {"M_zoom14_pickup", "", 1, "obj11", 11, "obj_taken11"},
    {"M_zoom20_pickup", "", 1, "obj17", 17, "obj_taken17"},
    {"M_zoom21_pickup", "", 1, "obj18", 18, "obj_taken18"},
    {"M_main3_shelf", "i_hit25", 8, "obj13", 13, "obj_taken13"},
    {"M_main3_lock1", "i_hit23", 6, "obj16", 16, "obj_taken16"},
    {"M_main4_lock3", "puzzlesolved16", 7, "obj20", 20, "obj_taken20"},
    {"M_main3_puzzle61", "puzzlesolved61", 7, "obj14", 14, "obj_taken14"},
    {"M_zoom18_holder", "puzzlesolved61", 7, "obj14", 14, "obj_taken14"},
    {"M_zoom24_holder", "puzzlesolved62", 7, "obj21", 21, "obj_taken21"},
    {"M_main4_puzzle62", "puzzlesolved62", 7, "obj21", 21, "obj_taken21"},
};

struct Offer : FamilyStage, ::testing::WithParamInterface<OfferCase> {
  const OfferCase& c = GetParam();
  void SetUp() override { start(); }
};

TEST_P(Offer, TheItemIsOfferedOnceItsStepIsDoneAndATapTakesIt) {
  // Tests the first character, so the empty step of a pickup skips the closed stage.
  if (*c.step) {
    enter(c.symbol);
    EXPECT_EQ(member->currentFrame(), 1) << "closed until its step is done";
    done(c.step);
  }
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_FALSE(member->isPlaying());
  ASSERT_TRUE(offered(c.child));
  EXPECT_EQ(dynamic_cast<MovieClip*>(part(c.child))->currentFrame(), c.item) << "the picture of its item";
  const int collects = sounds("itemcollect_2");
  EXPECT_TRUE(take(c.child, c.flag));
  EXPECT_EQ(sounds("itemcollect_2"), collects + 1);
  EXPECT_EQ(held(), std::vector<std::int32_t>{c.item});
  EXPECT_TRUE(host.game1->get(c.flag).toBoolean());
  part(c.child)->dispatchEvent(EventType::Click);  // a late tap on the hidden picture: no second copy
  // The same wait that `take` uses, long enough for a second copy to have landed if the click had
  // started one.
  loop.advance(800);
  EXPECT_EQ(held().size(), 1u);
}

TEST_P(Offer, ATakenItemIsGoneOnEveryLaterShowingAndAfterAResume) {
  if (*c.step) done(c.step);
  // The flag is set without taking the item, so the hidden picture follows from the flag alone and
  // not from the inventory.
  done(c.flag);
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_FALSE(part(c.child)->visible());
  // The live flags are cleared on the way, so the same look afterwards has to come from the save,
  // which `done` wrote as well.
  resume();
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_FALSE(part(c.child)->visible());
}

INSTANTIATE_TEST_SUITE_P(Level1, Offer, ::testing::ValuesIn(kOffers));

TEST_F(FamilyStage, PuzzleHoldersInTheRoomsHideTheirRewardButtonOnceTheItemIsTaken) {
  start();
  for (const auto& [symbol, step, flag, button] :
       {std::tuple{"M_main3_puzzle61", "puzzlesolved61", "obj_taken14", "zoom18"},
        std::tuple{"M_main4_puzzle62", "puzzlesolved62", "obj_taken21", "zoom24"}}) {
    enter(symbol);
    // Each holder has two buttons: zoom61 or zoom62 leads to the puzzle and is checked before the
    // step is done, while zoom18 or zoom24 leads to the reward and must go once the item is taken.
    EXPECT_TRUE(part(std::string(button) == "zoom18" ? "zoom61" : "zoom62")->visible()) << "the way to the puzzle";
    done(step);
    enter(symbol);
    EXPECT_TRUE(part(button)->visible()) << symbol << ": the item is still there";
    done(flag);
    enter(symbol);
    EXPECT_FALSE(part(button)->visible()) << symbol;
  }
}

TEST_F(FamilyStage, DisplayOnlyHoldersShowTheirItemByTheFlagsAndNeverOfferIt) {
  start();
  // Input is turned off first, so a holder that switched it back on while being built would fail
  // the check below.
  flags().enablefalse();
  done("i_hit6");
  enter("M_main2_cabinet");
  EXPECT_EQ(member->currentFrame(), 36);
  EXPECT_FALSE(part("obj8")->visible()) << "not before the spanner's stage";
  done("i_hit7");
  enter("M_main2_cabinet");
  EXPECT_TRUE(part("obj8")->visible());
  EXPECT_FALSE(part("obj8")->handCursor());
  EXPECT_FALSE(inputOn()) << "display-only holders leave the input lock alone";
  // In the cabinet obj8 is hidden by obj_taken25, not by a flag with its own number.
  done("obj_taken25");
  enter("M_main2_cabinet");
  EXPECT_FALSE(part("obj8")->visible());

  // One flag is enough for the sack: it sends the view to frame 46 and shows the item, where the
  // cabinet needs i_hit6 for the frame and i_hit7 for the item.
  done("i_hit26");
  enter("M_main3_sack");
  EXPECT_EQ(member->currentFrame(), 46);
  EXPECT_TRUE(part("obj12")->visible());
  EXPECT_FALSE(part("obj12")->handCursor());
  done("obj_taken12");
  enter("M_main3_sack");
  EXPECT_FALSE(part("obj12")->visible());
}

// A holder that opens by a tap on its child mc1, with no earlier step needed. `flag` is set by
// that tap, `itemFlag` only when the item inside is taken.
struct OpenableCase {
  const char* symbol;
  const char* flag;
  int last;
  const char* child;
  std::int32_t item;
  const char* itemFlag;
};

std::ostream& operator<<(std::ostream& o, const OpenableCase& c) { return o << c.symbol; }

const OpenableCase kOpenables[] = {
    {"M_iner3_pouch", "puzzlesolved4", 2, "obj22", 22, "obj_taken22"},
    {"M_iner1_box", "puzzlesolved2", 16, "obj5", 5, "obj_taken5"},
};

struct Openable : FamilyStage, ::testing::WithParamInterface<OpenableCase> {
  const OpenableCase& c = GetParam();
  void SetUp() override { start(); }
};

TEST_P(Openable, ATapOpensItAndTheItemInsideIsOffered) {
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), 1);
  EXPECT_TRUE(part("mc1")->handCursor());
  tapPart("mc1");
  // `tapPart` lets just 1 ms pass, so the flag is set and saved as the tap lands and not when the
  // opening ends.
  EXPECT_TRUE(flags().flag(c.flag));
  EXPECT_TRUE(host.game1->get(c.flag).toBoolean());
  EXPECT_TRUE(inputOn()) << "opening takes no input lock";
  frames(c.last + 2);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_FALSE(member->isPlaying());
  EXPECT_TRUE(take(c.child, c.itemFlag));
  EXPECT_EQ(held(), std::vector<std::int32_t>{c.item});
}

TEST_P(Openable, AnOpenedHolderShowsOpenAtOnceAndAfterAResume) {
  // The flag stands in for the tap, so no opening plays and the first look must already be the
  // last frame.
  done(c.flag);
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_TRUE(offered(c.child));
  resume();
  enter(c.symbol);
  EXPECT_EQ(member->currentFrame(), c.last);
  EXPECT_TRUE(offered(c.child));
  done(c.itemFlag);
  enter(c.symbol);
  EXPECT_FALSE(part(c.child)->visible());
}

INSTANTIATE_TEST_SUITE_P(Level1, Openable, ::testing::ValuesIn(kOpenables));

TEST_F(FamilyStage, ActsOnAFrameOfTheOpeningLeaveTheHolderOpeningOn) {
  start();
  // The acts are keyed by the frame number as text, and each holds a record of what to do, here
  // setting i_hit30 on frame 5. They have to be in the row before `enter` builds the holder.
  auto acts = makeRecord();
  auto onFrame5 = makeRecord();
  onFrame5->set("set", "i_hit30");
  acts->set("5", Value(onFrame5));
  row("M_iner1_box").asRecord()->set("frameActs", Value(acts));
  enter("M_iner1_box");
  tapPart("mc1");
  // Far enough to pass the act on frame 5 but short of the end on frame 16, so the holder must
  // still be playing.
  frames(5);
  EXPECT_TRUE(flags().flag("i_hit30"));
  EXPECT_TRUE(member->isPlaying()) << "the act does not stop the opening";
  // With the 5 frames before, this is more than the 16 the opening has, so it has come to rest.
  frames(14);
  EXPECT_EQ(member->currentFrame(), 16);
  EXPECT_TRUE(offered("obj5"));
}

TEST_F(FamilyStage, ThePouchsTapTargetReactsOnlyOnce) {
  start();
  enter("M_iner3_pouch");
  DisplayObject* target = part("mc1");
  tapPart("mc1");
  EXPECT_FALSE(target->handCursor());
  // Cleared by hand so that a second reaction would show: a target still listening would set the
  // flag again.
  flags().set("puzzlesolved4", false);
  target->dispatchEvent(EventType::Click);
  EXPECT_FALSE(flags().flag("puzzlesolved4"));
}

struct ViewCase {
  const char* symbol;
  std::vector<const char*> flags;  // set one by one; the view changes only once all are set
  const char* child;               // a child shown until then and hidden after; "" for a frame view
  int last;
};

std::ostream& operator<<(std::ostream& o, const ViewCase& c) { return o << c.symbol; }

// The door is the one view that waits for two flags. Its look is also checked with only i_hit3 set
// and must still be the first frame.
const ViewCase kViews[] = {
    {"M_main1_view1", {"obj_taken1"}, "obj1", 1},
    {"M_main1_view2", {"obj_taken2"}, "obj2", 1},
    {"M_main1_view3", {"obj_taken3"}, "obj3", 1},
    {"M_main1_view4", {"i_hit3"}, "", 9},
    {"M_main1_door", {"i_hit3", "i_hit2"}, "", 3},
};

struct View : FamilyStage, ::testing::WithParamInterface<ViewCase> {
  const ViewCase& c = GetParam();
  void SetUp() override { start(); }
  void expectBefore() {
    EXPECT_EQ(member->currentFrame(), 1);
    if (*c.child) {
      EXPECT_TRUE(part(c.child)->visible());
      // The number in the child's name is also the frame of its picture: "obj2" gives "2" from its
      // fourth character on, so frame 2.
      EXPECT_EQ(dynamic_cast<MovieClip*>(part(c.child))->currentFrame(), std::stoi(std::string(c.child).substr(3)))
          << "the picture of its item";
    }
  }
  void expectAfter() {
    EXPECT_EQ(member->currentFrame(), c.last);
    if (*c.child) {
      EXPECT_FALSE(part(c.child)->visible());
    }
  }
};

TEST_P(View, ShowsTheLaterStateOnlyOnceEveryFlagIsSet) {
  // The early look is checked before each flag is set and never after the last, so a view with one
  // flag is checked once and the door twice.
  for (const char* f : c.flags) {
    enter(c.symbol);
    expectBefore();
    done(f);
  }
  enter(c.symbol);
  expectAfter();
  frames(5);
  EXPECT_EQ(member->currentFrame(), c.last) << "it stays";
  resume();
  enter(c.symbol);
  expectAfter();
}

INSTANTIATE_TEST_SUITE_P(Level1, View, ::testing::ValuesIn(kViews));

TEST_F(FamilyStage, TheDoorViewLeadsToTheSecondRoomOnceOpen) {
  start();
  enter("M_main1_door");
  // The way through is not merely hidden while the door is shut: the closed view has no such child
  // at all.
  EXPECT_EQ(part("main2"), nullptr);
  // Set in the opposite order to the table's, so the door may not depend on which flag comes
  // first.
  done("i_hit2");
  done("i_hit3");
  enter("M_main1_door");
  tapPart("main2");
  EXPECT_EQ(label(), "main2");
}

TEST_F(FamilyStage, TheLoopingViewPlaysUntilItsFlagAndThenRestsOnItsLastFrame) {
  start();
  enter("M_main3_view6");
  const int last = member->totalFrames();
  std::set<int> seen;
  // Twice the total number of frames gives the loop time to come round, so an end state shown by
  // mistake would be collected. The set keeps each frame once, and more than two of them proves
  // that the view moves.
  for (int k = 0; k < 2 * last; ++k) {
    frames(1);
    seen.insert(member->currentFrame());
  }
  EXPECT_GT(seen.size(), 2u) << "it loops";
  EXPECT_EQ(seen.count(last), 0u) << "the loop never shows the end state";
  // The flag is set while the view plays and without building it anew, so the running loop has to
  // notice it.
  done("puzzlesolved9");
  // One frame more than the whole length, so the view passes frame 1 from wherever the loop stood.
  frames(last + 1);
  EXPECT_EQ(member->currentFrame(), last) << "back at frame 1 the flag sends it to its end";
  frames(5);
  EXPECT_EQ(member->currentFrame(), last);
  // Built anew with the flag already set, it shows the last frame at once and plays no round
  // first.
  enter("M_main3_view6");
  EXPECT_EQ(member->currentFrame(), last);
}

}  // namespace
}  // namespace bc::test
