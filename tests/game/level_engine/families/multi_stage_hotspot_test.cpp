// Multi-stage hotspots on level 1's members: stages in their order, each with its one item or its
// tap; entering runs through the finished stages to the first open one.
#include "family_fixture.h"

namespace bc::test {
namespace {

// One stage: the item it needs (0 for a tap), its tap target and its flag.
struct Step {
  std::int32_t item;
  // An empty target is handed to tapPart() as it is; the battery's stages use this.
  const char* target;
  const char* flag;
  const char* rest;  // its resting label
};

// Steps are listed in playing order and "end" is the label reached after the last one. "hint" is
// filled in every row, so SetUp stands it in without a check, while "reward" may be "" but not
// null.
struct MultiStageCase {
  const char* symbol;
  std::vector<Step> steps;
  const char* end;
  const char* hint;
  const char* reward;
  const char* rewardFlag;
};

std::ostream& operator<<(std::ostream& o, const MultiStageCase& c) { return o << c.symbol; }

// In the first row item 6 on "hit1" leads from "s1" to "s2", a plain tap on "hit2" to "s3", and
// item 7 on "hit3" to the end at "s4".
const MultiStageCase kMultiStage[] = {
    {"M_zoom11_use", {{6, "hit1", "i_hit6", "s1"}, {0, "hit2", "puzzlesolved3", "s2"}, {7, "hit3", "i_hit7", "s3"}},
     "s4", "mcHint_04", "obj8", "obj_taken25"},
    {"M_iner2_battery", {{15, "", "i_hit11", "s1"}, {9, "", "i_hit12", "s2"}}, "s3", "mcHint_13", "", ""},
    {"M_zoom22_use",
     {{18, "rt1", "i_hit13", "s1"}, {17, "hit1", "i_hit14", "s2"}, {0, "hit2", "i_hit15", "s3"}, {16, "hit3", "i_hit16", "s4"}},
     "s5", "mcHint_08", "obj19", "obj_taken19"},
};

struct MultiStage : FamilyStage, ::testing::WithParamInterface<MultiStageCase> {
  const MultiStageCase& c = GetParam();
  void SetUp() override {
    start();
    standIn(c.hint);
  }
  std::int32_t wrongFor(std::int32_t item) { return item == 1 ? 2 : 1; }
  // Does stage k (from 0) and lets its animation run out.
  void doStep(std::size_t k) {
    const Step& s = c.steps[k];
    if (s.item != 0) select(s.item);
    tapPart(s.target);
    // A flat wait for all stages; the expectAt() that follows in the callers fails if a stage's
    // animation is still playing by then.
    frames(80);
  }
  void expectAt(const char* rest) {
    EXPECT_EQ(member->currentFrameLabel(), rest);
    EXPECT_FALSE(member->isPlaying());
    EXPECT_TRUE(inputOn());
  }
};

TEST_P(MultiStage, EachStageTakesItsItemOrTapInOrderToTheEnd) {
  enter(c.symbol);
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    expectAt(c.steps[k].rest);
    EXPECT_TRUE(shown(c.hint));
    doStep(k);
    EXPECT_TRUE(flags().flag(c.steps[k].flag)) << c.steps[k].flag;
    EXPECT_TRUE(host.game1->get(c.steps[k].flag).toBoolean());
    // Holds for tap stages too: the item of the stage before must already be gone.
    EXPECT_TRUE(held().empty());
  }
  expectAt(c.end);
  EXPECT_FALSE(shown(c.hint));
  if (*c.reward) {
    EXPECT_TRUE(offered(c.reward));
    EXPECT_TRUE(take(c.reward, c.rewardFlag));
  }
}

TEST_P(MultiStage, AWrongItemOrNoItemLeavesTheCurrentStageListening) {
  enter(c.symbol);
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    const Step& s = c.steps[k];
    // A tap stage has no item to refuse, so it is simply done to reach the next one.
    if (s.item != 0) {
      tapPart(s.target);
      select(wrongFor(s.item));
      tapPart(s.target);
      frames(5);
      expectAt(s.rest);
      EXPECT_FALSE(flags().flag(s.flag));
      EXPECT_EQ(held().size(), 1u);
      // The wrong item is put away so that the next stage starts with empty hands and its count of
      // 1 means its own wrong item alone.
      inv().visiblefalse(wrongFor(s.item));
    }
    doStep(k);
    EXPECT_TRUE(flags().flag(s.flag)) << "the right item still works at stage " << s.rest;
  }
}

TEST_P(MultiStage, EnteringRunsThroughTheFinishedStagesToTheFirstOpenOne) {
  // Pass k enters with the first k flags set and no taps made. For M_zoom22_use the passes rest on
  // "s1" to "s4", and the entry after the loop on "s5".
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    enter(c.symbol);
    expectAt(c.steps[k].rest);
    done(c.steps[k].flag);
  }
  enter(c.symbol);
  expectAt(c.end);
  EXPECT_FALSE(shown(c.hint));
  if (*c.reward) {
    EXPECT_TRUE(offered(c.reward));
  }
}

TEST_P(MultiStage, AResumedGameShowsTheStageReached) {
  enter(c.symbol);
  doStep(0);
  resume();
  standIn(c.hint);
  enter(c.symbol);
  // Needs at least two steps in each row; the battery has exactly two.
  expectAt(c.steps[1].rest);
  EXPECT_TRUE(flags().flag(c.steps[0].flag));
}

INSTANTIATE_TEST_SUITE_P(Level1, MultiStage, ::testing::ValuesIn(kMultiStage));

TEST_F(FamilyStage, BatteryStageTwoTakesTheWireButNotTheElectrometerAgain) {
  start();
  enter("M_iner2_battery");
  select(15);
  tapPart("");
  frames(10);
  ASSERT_EQ(member->currentFrameLabel(), "s2");
  select(15);  // a second electrometer-framed item: the first stage is done
  tapPart("");
  // Item 15 is neither consumed nor accepted again, so it has to be removed by hand before the
  // wire is tried.
  EXPECT_EQ(held(), std::vector<std::int32_t>{15});
  inv().visiblefalse(15);
  select(9);
  tapPart("");
  EXPECT_TRUE(flags().flag("i_hit12"));
}

TEST_F(FamilyStage, CabinetTapStageMovesOnAtOnceWithoutAnimation) {
  start();
  done("i_hit6");
  enter("M_zoom11_use");
  ASSERT_EQ(member->currentFrameLabel(), "s2");
  tapPart("hit2");
  // Checked with no frames() after the tap, so the move must happen within the tap itself.
  EXPECT_EQ(member->currentFrameLabel(), "s3");
  EXPECT_TRUE(host.game1->get("puzzlesolved3").toBoolean());
}

TEST_F(FamilyStage, StonBlockTutorialWaitsAndSkipsItsWaitsOnceTheTutorialIsOver) {
  start();
  standIn("mcHint_01");
  enter("M_zoom3_puz3");
  EXPECT_EQ(member->currentFrameLabel(), "a1");
  EXPECT_TRUE(part("ht1")->visible());
  done("hint_view");
  member->gotoAndStop("s1");  // the hint button's move
  // Arriving at "s2" sets i_hit31, as the next line checks.
  member->gotoAndStop("s2");  // the steel's selection
  EXPECT_TRUE(flags().flag("i_hit31"));
  select(1);
  tapPart("mc");
  frames(20);
  EXPECT_EQ(member->currentFrameLabel(), "s3") << "the hammer's selection is awaited";
  EXPECT_TRUE(inputOn());

  // With the tutorial over, entering passes the wait at "s3", where the member stood a moment ago,
  // and rests on "s4".
  done("skip1");
  enter("M_zoom3_puz3");
  EXPECT_EQ(member->currentFrameLabel(), "s4");
  EXPECT_FALSE(part("arr6")->visible());
  // Marks the room's other step as done, so the hammer's tap below is the last one and leads on to
  // "main1".
  done("i_hit3");
  select(2);
  tapPart("mc1");
  frames(40);
  EXPECT_EQ(label(), "main1") << "the first room's two steps are done";
}

}  // namespace
}  // namespace bc::test
