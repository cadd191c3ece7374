// The screens after the title: the settings toggles and buttons, how to play, the first-run
// intro, the map's set-up and the chest screen's saved lists.
#include <gtest/gtest.h>

#include "runtime/sound/sound_system.h"
#include "shell/screens/outer_screens.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Runs the shell to the title, jumps to an outer screen by its label and checks what is visible
// there, what a tap changes and what reaches the saved objects. The callback given to toTitle
// prepares the flags and saved lists before the screen that reads them is opened. Clips are looked
// up by path from a holder, such as SMmc1 for the settings, and judged by frame number, visibility
// or text. They are looked up again for each check, so no pointer is kept across a change of
// screen.
class ScreensTest : public ScreensFixture {
 protected:
  DisplayObject* settings(std::string_view part) { return at("SMmc1", {part}); }
};

TEST_F(ScreensTest, TheSettingsTogglesShowTheFlagsSaveThemAndTurnOff) {
  toTitle([](ShellState& s) { s.bgsoundon = false; });
  shell().showScreen("settingpanel");
  // Frame 2 stands for a flag that is on and frame 1 for one that is off. btnMute follows
  // effctsound, untouched by the set-up, and bgsnd_btn follows bgsoundon, which the set-up
  // cleared.
  EXPECT_EQ(frameOf(settings("btnMute")), 2);
  EXPECT_EQ(frameOf(settings("bgsnd_btn")), 1);
  EXPECT_FALSE(shell().state().SaveObj->get("bgsoundon").toBoolean());

  ASSERT_TRUE(tap(settings("btnMute")));
  EXPECT_EQ(frameOf(settings("btnMute")), 1);
  EXPECT_FALSE(shell().state().effctsound);
  EXPECT_FALSE(shell().state().SaveObj->get("effctsound").toBoolean());
  ASSERT_TRUE(tap(settings("bgsnd_btn")));
  EXPECT_EQ(frameOf(settings("bgsnd_btn")), 2);
  EXPECT_TRUE(shell().state().bgsoundon);
  EXPECT_TRUE(shell().state().SaveObj->get("bgsoundon").toBoolean());
  // A second tap must bring the effects back, which shows that the button flips the flag and does
  // not just clear it.
  ASSERT_TRUE(tap(settings("btnMute")));
  EXPECT_TRUE(shell().state().effctsound);
}

TEST_F(ScreensTest, TheSettingsButtonsMoveBetweenScreens) {
  toTitle();
  shell().showScreen("settingpanel");
  ASSERT_TRUE(tap(settings("tutorial")));
  EXPECT_EQ(label(), "hintPPage");
  ASSERT_TRUE(tap(at("storymc", {"back_btn"})));
  EXPECT_EQ(label(), "settingpanel");
  ASSERT_TRUE(tap(settings("close_btn")));
  EXPECT_EQ(label(), "title1");
  // Closing went back to the title, so the panel has to be shown again before its quit button can
  // be tapped.
  shell().showScreen("settingpanel");
  ASSERT_TRUE(tap(settings("quit_it")));
  EXPECT_TRUE(stage.application().exitRequested());
}

TEST_F(ScreensTest, SkippingTheIntroSavesTheTutorialAndShowsTheMap) {
  toTitle();
  shell().showScreen("Promo");
  ASSERT_TRUE(tap(at("promoMc", {"skipBtn"})));
  EXPECT_EQ(label(), "gameselection1");
  // The flag is checked in the running state and in sharedobj3, because a value held only in
  // memory would be gone at the next start.
  EXPECT_TRUE(shell().state().TutorialVar);
  EXPECT_TRUE(shell().state().sharedobj3->get("TutorialVar").toBoolean());
  EXPECT_TRUE(shell().state().TutorialRef);
  EXPECT_FALSE(shown(shell().childByName("OutMc")));
  // With the tutorial done the intro frame shows nothing more.
  shell().showScreen("Promo");
  EXPECT_EQ(at("promoMc", {"skipBtn"}), nullptr);
}

TEST_F(ScreensTest, TheMapShowsTheLevelMapAndTheRatingPromptOnlyOnce) {
  toTitle([](ShellState& s) { s.PromoStart = true; });
  shell().showScreen("gameselection1");
  ASSERT_NE(shell().screens().TGame1, nullptr);
  EXPECT_EQ(shell().screens().TGame1->currentFrame(), 3);
  EXPECT_TRUE(shown(shell().screens().TGame1.get()));
  EXPECT_NE(shell().screens().RateMc, nullptr);
  EXPECT_TRUE(shell().state().PromoSkipVar1);
  EXPECT_TRUE(shell().state().sharedobj3->get("PromoSkipVar1").toBoolean());
  // Both checked entries are four times their index: entry 1 holds 4 and entry 24 holds 96.
  EXPECT_EQ(shell().screens().TreArray->at(1).toInt32(), 4);
  EXPECT_EQ(shell().screens().TreArray->at(24).toInt32(), 96);
}

TEST_F(ScreensTest, WithNoChestTheChestScreenShowsTheFourEmptySlots) {
  toTitle();
  shell().showScreen("TreasureBg");
  // With 25 entries the last index is 24, and entry 7 holding 7 shows a kind equal to its index.
  // The size is asserted first so that the read at 7 stays in range.
  ASSERT_EQ(shell().state().FArr->size(), 25u);
  EXPECT_EQ(shell().state().FArr->at(7).toInt32(), 7);
  EXPECT_EQ(shell().state().Arr->size(), 0u);
  for (int i = 1; i <= OuterScreens::kChestSlots; ++i) EXPECT_FALSE(shown(at("Treasure", {"b" + std::to_string(i)}))) << i;
  for (int i = 1; i <= OuterScreens::kActiveSlots; ++i) {
    EXPECT_TRUE(shown(at("Treasure", {"s" + std::to_string(i)}))) << i;
    EXPECT_FALSE(shown(at("Treasure", {"addbtn" + std::to_string(i)}))) << i;
  }
  EXPECT_EQ(textOf(at("Treasure", {"Cmc", "txtCoins"})), std::to_string(shell().state().totalCoins));
  ASSERT_TRUE(tap(at("Treasure", {"close_btn"})));
  EXPECT_EQ(label(), "title1");
}

TEST_F(ScreensTest, TheChestScreenIsBuiltFromTheSavedLists) {
  toTitle([](ShellState& s) {
    ListPtr held = makeList();
    ListPtr kinds = makeList();
    // The loop runs through kChestSlots inclusive, giving one entry more than there are slots, so
    // that index i belongs to clip "b" + i and index 0 to none. Chests are held at 1 and 5; the
    // kind is 3 at index 1 and 2 elsewhere, which is why b1 is expected on frame 3 and b5 on frame
    // 2.
    for (int i = 0; i <= OuterScreens::kChestSlots; ++i) {
      held->push(i == 1 || i == 5 ? Value(1) : Value(0));
      kinds->push(Value(i == 1 ? 3 : 2));
    }
    s.sharedobj3->set("Arr", Value(held));
    s.sharedobj3->set("FArr", Value(kinds));
    // Opens slot 1 alone, so the inner clip of b1 must stand on frame 2 while that of b2 stays on
    // frame 1.
    s.treaOpen[1] = true;
    s.NotificationBlocked = true;
  });
  shell().showScreen("TreasureBg");
  EXPECT_TRUE(shown(at("Treasure", {"b1"})));
  EXPECT_EQ(frameOf(at("Treasure", {"b1"})), 3);
  EXPECT_EQ(frameOf(at("Treasure", {"b1", "mc"})), 2) << "unlocked";
  EXPECT_FALSE(shown(at("Treasure", {"s1"})));
  EXPECT_TRUE(shown(at("Treasure", {"s2"})));
  EXPECT_EQ(frameOf(at("Treasure", {"b2", "mc"})), 1);
  // A chest beyond the active slots has no empty mark and no video button.
  EXPECT_TRUE(shown(at("Treasure", {"b5"})));
  EXPECT_EQ(frameOf(at("Treasure", {"b5"})), 2);
  EXPECT_EQ(at("Treasure", {"s5"}), nullptr);
  EXPECT_EQ(at("Treasure", {"addbtn5"}), nullptr);
  EXPECT_EQ(frameOf(at("Treasure", {"cancelNOTIFICATION"})), 2);
  // Through "imageBg" the screen is built again from the same lists.
  shell().showScreen("imageBg");
  EXPECT_EQ(label(), "TreasureBg");
  EXPECT_TRUE(shown(at("Treasure", {"b1"})));
}

}  // namespace
}  // namespace bc::testing
