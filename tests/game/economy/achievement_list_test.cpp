// The achievements list over a fake host with the shipped ACHIEVEMENT_panel on the stage: the
// boxes of the current day, the progress bars and texts of the counted boxes, claims paid once,
// a claim at the end of a drag ignored, and the two ways out.
#include <gtest/gtest.h>

#include "economy/achievement_list.h"
#include "economy/mission_table.h"
#include "progress/save_keys.h"
#include "tests/game/economy/help_fixture.h"

namespace bc {
namespace {

// Stands in for the shell around the list. Class lookups and saves go through to the stage's own
// fakes, so paid coins land in the same record the tests read, while the calls that lead out of
// the list are just counted.
struct FakeListHost : AchievementHost {
  FakeListHost(ClassDomain& domain, ShellState& state, Loop& loop, test::FakeEconomyHost& saves)
      : domain_(domain), state_(state), loop_(loop), saves_(saves) {}
  Result<DisplayObjectPtr> getClass(std::string_view name) const override { return domain_.getClass(name); }
  ShellState& state() override { return state_; }
  Loop& loop() override { return loop_; }
  Status SaveData() override { return saves_.SaveData(); }
  void btnSoundFun() override {}
  // The total is raised before the key is written, because writeKey is given no value, just the
  // state and the key. A reversed order would save the coins from before the claim.
  void creditMissionCoins(std::int32_t coins) override {
    state_.totalCoins += coins;
    (void)writeKey(state_, SaveRecord::PlayerState, "tcoin");
    (void)saves_.SaveData();
  }
  void coinUpdate() override { ++coinUpdates; }
  void Achivement_FBpost() override { ++shares; }
  void gameearn_reset() override { ++earnOpened; }
  void showScreen(std::string_view label) override { screens.emplace_back(label); }

  int coinUpdates = 0, shares = 0, earnOpened = 0;
  std::vector<std::string> screens;

 private:
  ClassDomain& domain_;
  ShellState& state_;
  Loop& loop_;
  test::FakeEconomyHost& saves_;
};

struct List : test::EconomyStage {
  // Built from members of the base stage, which C++ constructs first, so the references it keeps
  // are valid by then.
  FakeListHost listHost{domain, state, loop, host};
  std::shared_ptr<AchievementListClip> list;

  // The clip class has to be registered before the package is parsed against that registry. A
  // constructor cannot use ASSERT, so a failed step is recorded with EXPECT, and a missing clip
  // ends the setup early.
  List() {
    classes.add<AchievementListClip>("AchievementListClip");
    auto package = parsePackage(test::shippedPackageJson("ACHIEVEMENT_panel"), "ACHIEVEMENT_panel", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      EXPECT_TRUE(domain.define(package.value()).ok());
    }
    list = make<AchievementListClip>("AchievementListClip");
    if (!list) return;
    list->setHost(&listHost);
    shell->addChild(list);
  }
  // Tests set the state first and then call this, since the boxes are built from the state on
  // entering frame 2. Calling it again on an open list rebuilds them.
  void open() {
    list->setVisible(true);
    list->gotoAndStop(2);
  }
  // An empty part returns the box itself, and a missing box gives null. The raw pointer stays
  // valid as long as the display tree holds the object, so it should not be kept across a rebuild.
  DisplayObject* boxPart(int n, std::string_view part) {
    DisplayObjectPtr b = childAtPath(list->mcContent.get(), {"mcContent", "mcContainer", "Box" + std::to_string(n)});
    if (!b || part.empty()) return b.get();
    return findDescendant(b->asContainer(), part);
  }
  int bar(int n) { return boxPart(n, "a" + std::to_string(n))->asMovieClip()->currentFrame(); }
  std::string count(int n) { return boxPart(n, "_txt" + std::to_string(n))->asTextField()->text(); }
};

// Day d owns boxes 5d-4 to 5d, so day 3 shows 11 to 15.
TEST_F(List, OnlyTheCurrentDaysFiveBoxesShowAndNoneBeforeTheFirstDay) {
  state.MissionCount = 0;
  open();
  for (int n = 1; n <= 30; ++n) EXPECT_FALSE(boxPart(n, "")->visible()) << n;
  state.MissionCount = 3;
  open();
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(boxPart(n, "")->visible(), n >= 11 && n <= 15) << n;
  EXPECT_EQ(count(12), "00") << "an uncounted box not done";
  EXPECT_EQ(count(11), "0");
  EXPECT_EQ(bar(11), 1);
}

TEST_F(List, CountedBoxesShowTheirBarAndCountUpToTheBoundAndTheFullBarPastIt) {
  struct Case {
    int day;
    std::function<void()> set;
    int box;
    int frame;
    const char* text;
  };
  // Bounds differ by box: 140 items are cut to 100 in both bar and text, while 31 stars drop back
  // to frame 1. A run of six levels already sits on frame 100, yet its text stays 6.
  const Case cases[] = {
      {2, [this] { state.levelSkipCount = 3; }, 9, 99, "3"},
      {3, [this] { state.TotalstarCount = 30; }, 11, 90, "30"},
      {3, [this] { state.TotalstarCount = 31; }, 11, 1, "00"},  // past the bound, no full bar
      {3, [this] { state.TotalObjCollectCount = 140; }, 15, 100, "100"},
      {5, [this] {
         state.AchieveShow1 = makeList();
         for (int i = 0; i < 6; ++i) state.AchieveShow1->push(Value(i + 1));
       }, 24, 100, "6"},
      {6, [this] { state.HintUseCount = 7; }, 29, 7, "7"},
  };
  for (const Case& c : cases) {
    // Assigning a fresh state clears the previous row's counters while keeping the object that the
    // hosts refer to.
    state = ShellState();
    state.MissionCount = c.day;
    c.set();
    open();
    EXPECT_EQ(bar(c.box), c.frame) << "box " << c.box;
    EXPECT_EQ(count(c.box), c.text) << "box " << c.box;
  }
}

TEST_F(List, ADoneMissionIsMarkedAndItsClaimPaysOnceThenOffersTheShare) {
  state.MissionCount = 1;
  state.totalCoins = 40;
  state.achieveFin[5] = true;
  open();
  EXPECT_TRUE(state.isAchieve[5]);
  EXPECT_TRUE(host.lastSaved("isAchieve_5").toBoolean());
  EXPECT_EQ(count(5), std::to_string(findMission(5)->doneText));
  EXPECT_FALSE(boxPart(5, "Lock")->visible());
  EXPECT_EQ(list->onclickRFF6(4), AchievementListClip::Claimed::Nothing) << "not done: the claim is not wired";
  ASSERT_TRUE(tap(*boxPart(5, "")->asContainer(), "claim5"));
  EXPECT_EQ(state.totalCoins, 40 + findMission(5)->reward);
  EXPECT_TRUE(host.lastSaved("isAchieveGet_5").toBoolean());
  EXPECT_EQ(host.lastSaved("tcoin").toInt32(), 40 + findMission(5)->reward);
  EXPECT_EQ(boxPart(5, "share")->asMovieClip()->currentFrame(), 2);
  EXPECT_FALSE(boxPart(5, "Ctxt")->visible());
  EXPECT_EQ(listHost.coinUpdates, 1);
  // The same button now posts the share, since the first tap set the claimed mark.
  ASSERT_TRUE(tap(*boxPart(5, "")->asContainer(), "claim5"));
  EXPECT_EQ(state.totalCoins, 40 + findMission(5)->reward) << "paid once";
  EXPECT_EQ(listHost.shares, 1);
  open();
  EXPECT_EQ(boxPart(5, "share")->asMovieClip()->currentFrame(), 2) << "a rebuild keeps the claimed face";
  loop.advance(1500);
  EXPECT_EQ(test::textOf(list->mcContent.get(), {"Cmc", "txtCoins"}), std::to_string(state.totalCoins));
}

TEST_F(List, AClaimAtTheEndOfADragDoesNothing) {
  state.MissionCount = 1;
  state.achieveFin[1] = true;
  open();
  DisplayObject* claim = boxPart(1, "claim1");
  const Point at = claim->bounds().centre();
  stage->pointerPress(at);
  stage->pointerMove({at.x, at.y - 40});
  stage->pointerRelease({at.x, at.y - 40});
  // Mission 1 is done, so the drag alone can refuse this claim. The list must still remember the
  // drag after the pointer is released.
  EXPECT_EQ(list->onclickRFF6(1), AchievementListClip::Claimed::AfterDrag);
  EXPECT_FALSE(state.isAchieveGet[1]);
}

TEST_F(List, ClosingLeadsToTheTitleOrBackToTheEarnPanel) {
  open();
  list->closeFun2();
  EXPECT_FALSE(list->visible());
  EXPECT_EQ(listHost.screens, std::vector<std::string>{"title1"});
  // With this flag set, closing opens the earn panel and clears the flag; the single recorded
  // screen is left from the first close.
  state.earntrue = true;
  open();
  list->closeFun2();
  EXPECT_EQ(listHost.earnOpened, 1);
  EXPECT_FALSE(state.earntrue);
  EXPECT_EQ(listHost.screens.size(), 1u);
}

}  // namespace
}  // namespace bc
