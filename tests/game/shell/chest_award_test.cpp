// The chest award in the running shell: which finished levels give a chest and of which kind, the
// chest-got popup and the two messages that may come with it, what a tap on the chest does, and
// what the player-state record keeps.
#include <gtest/gtest.h>

#include "economy/treasure_award.h"
#include "panels/popups/mission_mc.h"
#include "panels/popups/tre_get_mc.h"
#include "progress/level_completion.h"
#include "progress/save_keys.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

class ChestAwardTest : public ScreensFixture {
 protected:
  void SetUp() override { toTitle([](ShellState& s) { s.NotRated = true; }); }

  // Finishes the levels `from`..`to` in turn (no level attached), letting each chest arrive and
  // answering the first-chest message; returns the picture of each chest given, by finished count.
  std::map<int, int> finishLevels(int from, int to) {
    // Keyed by the finished count, with the chest's picture frame as the value. A chest counts as
    // given only when held() grows, so an award that adds none to the list leaves no entry.
    std::map<int, int> given;
    for (int level = from; level <= to; ++level) {
      const std::int32_t before = state().TreasureCount;
      const std::size_t held = shell().chests().held();
      EXPECT_TRUE(shell().completion().shared_object(level));
      loop.advance(400);
      if (shell().chests().held() > held) given[state().G_count] = chestFrame();
      // Only the step that takes TreasureCount from 0 to 1 brings the first-chest message. It has
      // to be answered, because it covers the chest and keeps the popup open.
      if (state().TreasureCount == 1 && before == 0) tap(okButton());
      // The result is ignored, since most levels bring no chest to tap. The line below closes a
      // popup that is still up, so each level starts with it hidden.
      tap(chest());
      if (popup()->visible()) shell().BoxFalse();
    }
    return given;
  }

  ShellState& state() { return shell().state(); }
  TreGet_mc* popup() { return shell().TreGet.get(); }
  Mission_mc* message() { return shell().MissionGet.get(); }
  DisplayObject* chest() { return popup()->childByName("Box"); }
  DisplayObject* okButton() { return message()->childByName("ok_btn"); }
  int chestFrame() { return frameOf(chest()); }
  int clapsSinceCleared() {
    int n = 0;
    // Only claps that were really played are counted, and only since the last clearLog, so a test
    // must clear the log just before the step it measures.
    for (const SoundLogEntry& e : host->sound().log())
      if (e.className == "clap" && e.kind == SoundLogEntry::Kind::Play) ++n;
    return n;
  }
  bool recorded(const std::string& key) {
    // Reads the player record in memory, not the saved file. With no record the answer is false.
    return state().sharedobj3 && state().sharedobj3->get(key).toBoolean();
  }
};

TEST_F(ChestAwardTest, EveryFourthFinishedLevelGivesTheChestOfItsTurn) {
  const std::map<int, int> given = finishLevels(1, 28);
  // Wooden, wooden, silver, silver, golden, golden, very rare.
  EXPECT_EQ(given, (std::map<int, int>{{4, 1}, {8, 1}, {12, 2}, {16, 2}, {20, 3}, {24, 3}, {28, 4}}));
  // 28 finished levels at one chest for every four make seven.
  EXPECT_EQ(state().TreasureCount, 7);
  EXPECT_EQ(shell().chests().held(), 7u);
  for (int m = 4; m <= 28; m += 4) EXPECT_TRUE(recorded("TreasureAchieve" + std::to_string(m))) << m;
  EXPECT_FALSE(recorded("TreasureAchieve32"));
  ASSERT_NE(state().sharedobj3->get("Arr").asList(), nullptr);
  // Seven chests behind the leading empty entry make eight items, while held() above reports
  // seven.
  EXPECT_EQ(state().sharedobj3->get("Arr").asList()->size(), 8u);
}

TEST_F(ChestAwardTest, AReplayThatFinishesNoNewLevelGivesNothing) {
  finishLevels(1, 4);
  ASSERT_EQ(state().TreasureCount, 1);
  // The finished count is still 4 here, a multiple of four. The award must therefore depend on a
  // newly finished level and not on the count alone.
  finishLevels(4, 4);
  finishLevels(2, 2);
  EXPECT_EQ(state().TreasureCount, 1);
  EXPECT_EQ(shell().chests().held(), 1u);
}

TEST_F(ChestAwardTest, TheFirstChestWaitsForItsMessageWhichLeadsToTheChestScreenOnce) {
  // Stops one level short, because the helper would answer the message that this test wants to
  // watch. Level 4 is finished by hand instead.
  finishLevels(1, 3);
  ASSERT_TRUE(shell().completion().shared_object(4));
  EXPECT_TRUE(popup()->visible());
  EXPECT_EQ(chestFrame(), 1);
  // The rays stay hidden while the chest is on its way and appear once it has reached kBoxShownY,
  // 400 ms later.
  EXPECT_FALSE(popup()->childByName("ray")->visible());
  loop.advance(400);
  EXPECT_EQ(chest()->y(), TreGet_mc::kBoxShownY);
  EXPECT_TRUE(popup()->childByName("ray")->visible());
  EXPECT_TRUE(message()->visible());
  EXPECT_EQ(message()->currentFrame(), Mission_mc::kFirstTreasureFrame);
  // The message covers the chest; even a tap that reached it would not close the popup.
  host->sound().clearLog();
  loop.advance(400);
  EXPECT_FALSE(tap(chest()));
  // Called directly to get past the message that took the tap. The chest's own handler must also
  // refuse while the first-chest message waits.
  shell().chests().TreasureOpen();
  EXPECT_TRUE(popup()->visible());
  ASSERT_TRUE(tap(okButton()));
  // The OK button does the work of the tap: it hides the popup, puts the chest back at 0 for the
  // next arrival, opens the chest screen and records TreasurePanelVar.
  EXPECT_FALSE(popup()->visible());
  EXPECT_EQ(chest()->y(), 0);
  EXPECT_EQ(label(), "TreasureBg");
  EXPECT_TRUE(state().TreasurePanelVar);
  EXPECT_TRUE(recorded("TreasurePanelVar"));
  // The log was cleared before the refused tap, so neither that attempt nor the OK button has
  // clapped.
  EXPECT_EQ(clapsSinceCleared(), 0);
}

TEST_F(ChestAwardTest, ALaterChestClosesOnATapWithAClapExceptAfterAPaidSkip) {
  finishLevels(1, 7);
  host->sound().clearLog();
  ASSERT_TRUE(shell().completion().shared_object(8));
  loop.advance(400);
  // Another message may be up at this point, so the frame is checked along with the visibility.
  EXPECT_FALSE(message()->visible() && message()->currentFrame() == Mission_mc::kFirstTreasureFrame);
  host->sound().clearLog();
  ASSERT_TRUE(tap(chest()));
  EXPECT_FALSE(popup()->visible());
  EXPECT_EQ(chest()->y(), 0);
  EXPECT_EQ(clapsSinceCleared(), 1);

  finishLevels(9, 11);
  // Marks the coming chest as following a paid skip. The tap still closes the popup, but without
  // the clap.
  state().levelComplete1 = true;
  ASSERT_TRUE(shell().completion().shared_object(12));
  loop.advance(400);
  host->sound().clearLog();
  ASSERT_TRUE(tap(chest()));
  EXPECT_FALSE(popup()->visible());
  EXPECT_EQ(clapsSinceCleared(), 0);
}

TEST_F(ChestAwardTest, TheFullSlotsMessageComesWithTheFifthChestAndNeverAgain) {
  // Chests come at 4, 8, 12 and 16, so four are held and level 20 brings the fifth.
  finishLevels(1, 19);
  ASSERT_EQ(shell().chests().held(), 4u);
  ASSERT_TRUE(shell().completion().shared_object(20));
  EXPECT_TRUE(state().BoxFull);
  EXPECT_TRUE(recorded("BoxFull"));
  EXPECT_TRUE(message()->visible());
  EXPECT_EQ(message()->currentFrame(), 2);
  ASSERT_TRUE(tap(okButton()));
  finishLevels(21, 23);
  ASSERT_TRUE(shell().completion().shared_object(24));
  // The sixth chest finds BoxFull already set, so the message stays away although the chest itself
  // is still added.
  EXPECT_FALSE(message()->visible() && message()->currentFrame() == 2);
  EXPECT_EQ(shell().chests().held(), 6u);
}

TEST_F(ChestAwardTest, NoMoreThanTwentyThreeChestsAreHeld) {
  // The list needs its leading empty entry, so 24 items stand for 23 held chests.
  state().Arr = makeList({Value("")});
  for (int i = 0; i < 23; ++i) state().Arr->items.push_back(Value(1));
  // Brings the player record into line with the list just changed in memory.
  ASSERT_TRUE(writeKey(state(), SaveRecord::PlayerState, "Arr"));
  finishLevels(1, 4);
  EXPECT_EQ(shell().chests().held(), 23u);
  // The award is still counted and its mark recorded although the list stays at 23, so this
  // milestone is used up without adding a chest.
  EXPECT_EQ(state().TreasureCount, 1);
  EXPECT_TRUE(recorded("TreasureAchieve4"));
}

}  // namespace
}  // namespace bc::testing
