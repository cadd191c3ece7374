/*
 * Checks the settings panel and the pause overlay against a running clock. Opening the panel puts
 * it on top of the level and sets pausevar, and closing it takes it off and clears the flag, while
 * pausing swaps it for the overlay and keeps the flag set until a press resumes. The sound flags,
 * the panel and the clock's count live in the fixture, so they carry over from one round of a loop
 * to the next. The tests drain the level's call log after opening, so that the click it plays is
 * not counted with the button under test.
 */
#include "panels/views/settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/views/pause_ui.h"
#include "progress/shell_state.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

using Calls = std::vector<std::string>;

// The play frame as the engine builds it: a room below, the pause overlay placed hidden, the
// settings panel made once, and a clock that counts each second while `pausevar` is false.
struct SettingsView : test::ViewStage {
  std::shared_ptr<MovieClip> room = std::make_shared<MovieClip>();
  std::shared_ptr<Settings_panel> panel;
  int seconds = 0;

  // The room goes in first so that it lies below the rest. The panel is made but not added,
  // because open is what puts it on the level.
  SettingsView() {
    level->addChild(room);
    level->overlay = placed<PauseUI>("PauseUI");
    if (level->overlay) level->overlay->setVisible(false);
    panel = make<Settings_panel>("Settings_panel");
    // The flag is read at each tick, so ticks that fall in a pause are lost and not made up later.
    loop.setInterval(1000, [this] { if (!common->pausevar) ++seconds; }, lifetime.owner());
  }
  // Frames count from 1, so the 0 returned for a missing part matches no expected frame.
  int frameOf(const char* part) const {
    auto* clip = dynamic_cast<MovieClip*>(panel->childByName(part));
    return clip != nullptr ? clip->currentFrame() : 0;
  }
  // Being open means being a child of the level; visibility plays no part in it.
  bool open() const { return panel->parent() == level.get(); }
};

TEST_F(SettingsView, OpensOnTopStopsTheClockAndShowsTheSoundFlags) {
  ASSERT_TRUE(panel);
  struct Case {
    bool effects, music;
    int effectsFrame, musicFrame;
  };
  // Frame 1 stands for on and frame 2 for off, separately for each button: effects off with music
  // on gives 2 and 1.
  for (Case c : {Case{true, true, 1, 1}, Case{false, true, 2, 1}, Case{true, false, 1, 2}, Case{false, false, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.effects) + std::to_string(c.music));
    common->effctsound = c.effects;
    common->bgsoundon = c.music;
    // Proves that the clock runs before the panel stops it. The count keeps growing over the
    // rounds: 2 here and 3 at the end of the first, then 5 here in the second.
    loop.advance(2000);
    const int before = seconds;
    EXPECT_GT(before, 0);

    panel->open(*level);
    EXPECT_EQ(level->children().back().get(), panel.get());
    EXPECT_TRUE(common->pausevar);
    // Opening plays its click only while effects are on.
    EXPECT_EQ(levelCalls(), c.effects ? Calls{"playsound arrowsnd"} : Calls{});
    EXPECT_EQ(frameOf("btnMute"), c.effectsFrame);
    EXPECT_EQ(frameOf("btnMute1"), c.musicFrame);
    // The panel covers the room: a tap beside its buttons reaches nothing below.
    EXPECT_EQ(stage->hitTarget({20, 240}), panel.get());
    // Three ticks fall in this time and none may count.
    loop.advance(3000);
    EXPECT_EQ(seconds, before);

    ASSERT_TRUE(tap(*panel, {"close_sound"}));
    EXPECT_FALSE(open());
    EXPECT_FALSE(common->pausevar);
    loop.advance(1000);
    EXPECT_EQ(seconds, before + 1);
  }
}

TEST_F(SettingsView, ClosingAPanelThatIsNotOpenLeavesThePauseAsItIs) {
  ASSERT_TRUE(panel);
  common->pausevar = true;  // held by something else, e.g. a dialog
  panel->close();
  EXPECT_TRUE(common->pausevar);

  panel->open(*level);
  // This close ends the pause that open took over; the second one finds the panel already off the
  // level and must do nothing.
  panel->close();
  panel->close();
  EXPECT_FALSE(open());
  EXPECT_FALSE(common->pausevar);
}

TEST_F(SettingsView, AttachedTheRateHomeAndSkipButtonsAct) {
  ASSERT_TRUE(panel);
  struct Case {
    const char* button;
    Calls shellAsked;
    Calls levelAsked;
    bool staysOpen;
    bool clockStopped;
    bool toMap, toTitle;  // how the shell is told to leave
  };
  // Only the rate button closes the panel and lets the clock go on. The home buttons both ask for
  // MainMenu and differ in the flag they set: funHomevar for home_btn, MenuVar for home_btn1.
  const Case cases[] = {
      {"rate_btn", {"rateusFun"}, {}, false, false, false, false},
      {"home_btn", {"MainMenu"}, {}, true, true, true, false},
      {"home_btn1", {"MainMenu"}, {}, true, true, false, true},
      {"Levelskip", {}, {"skiplevelAction"}, true, true, false, false},
  };
  ShellState& state = shell->shellState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared for each row, or the flag set by home_btn would still be true when home_btn1 is
    // checked.
    state.funHomevar = state.MenuVar = false;
    panel->open(*level);
    levelCalls();
    ASSERT_TRUE(shown(panel->childByName(c.button)));
    ASSERT_TRUE(tap(*panel, {c.button}));
    EXPECT_EQ(shellCalls(), c.shellAsked);
    EXPECT_EQ(levelCalls(), c.levelAsked);
    EXPECT_EQ(open(), c.staysOpen);
    EXPECT_EQ(common->pausevar, c.clockStopped);
    EXPECT_EQ(state.funHomevar, c.toMap);
    EXPECT_EQ(state.MenuVar, c.toTitle);
    // Needed after the rows that leave the panel open; after the rate button it is already closed
    // and this does nothing.
    panel->close();
  }
}

TEST_F(SettingsView, RunByItselfOffersNoRateHomeOrSkip) {
  attached(false);
  // The shell can be reached, so the empty call log below is due to the level not being attached.
  common->rootAccess = shell.get();
  ASSERT_TRUE(panel);
  panel->open(*level);
  for (const char* hidden : {"rate_btn", "home_btn", "Levelskip"}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(shown(panel->childByName(hidden)));
    EXPECT_FALSE(tap(*panel, {hidden}));
  }
  // The one home button still offered here: it takes the tap, but asks nothing of the shell and
  // leaves the panel open.
  ASSERT_TRUE(tap(*panel, {"home_btn1"}));
  EXPECT_EQ(shellCalls(), Calls{});
  EXPECT_TRUE(open());
  ASSERT_TRUE(tap(*panel, {"close_sound"}));
  EXPECT_FALSE(open());
}

TEST_F(SettingsView, TheSoundTogglesFlipTheFlagsOnceATapEvenWhenOpenedAgain) {
  ASSERT_TRUE(panel);
  // Opened twice on purpose: if each opening added another listener, one tap would flip the flag
  // twice and leave it as it was.
  panel->open(*level);
  panel->close();
  panel->open(*level);
  levelCalls();

  ASSERT_TRUE(tap(*panel, {"btnMute"}));
  EXPECT_FALSE(common->effctsound);
  EXPECT_EQ(frameOf("btnMute"), 2);
  EXPECT_EQ(levelCalls(), Calls{"playsound arrowsnd"});  // the click before the sound went off
  ASSERT_TRUE(tap(*panel, {"btnMute"}));
  EXPECT_TRUE(common->effctsound);
  EXPECT_EQ(frameOf("btnMute"), 1);
  EXPECT_EQ(levelCalls(), Calls{"playsound arrowsnd"});  // the click once it is on again

  ASSERT_TRUE(tap(*panel, {"btnMute1"}));
  EXPECT_FALSE(common->bgsoundon);
  EXPECT_EQ(frameOf("btnMute1"), 2);
  // All three calls come from this one tap, as the log was emptied just before it: the click
  // twice, then gamesound.
  EXPECT_EQ(levelCalls(), (Calls{"playsound arrowsnd", "playsound arrowsnd", "gamesound"}));
  ASSERT_TRUE(tap(*panel, {"btnMute1"}));
  EXPECT_TRUE(common->bgsoundon);
  EXPECT_EQ(frameOf("btnMute1"), 1);
  levelCalls();
  EXPECT_TRUE(open());
  EXPECT_TRUE(common->pausevar);
}

TEST_F(SettingsView, PauseStopsSoundsAndTheClockAndAPressOnTheOverlayResumes) {
  ASSERT_TRUE(panel);
  auto overlay = level->overlay;
  ASSERT_TRUE(overlay);
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects);
    common->effctsound = effects;
    panel->open(*level);
    levelCalls();
    loop.advance(1000);
    const int before = seconds;

    DisplayObject* pause = panel->childByName("pause_btn");
    ASSERT_TRUE(pause != nullptr && stage->topmostAt(*pause) == pause);
    // Press and release are sent apart because the pause already happens on the press.
    stage->pointerPress(pause->bounds().centre());
    EXPECT_EQ(levelCalls(), effects ? (Calls{"playsound arrowsnd", "soundoff"}) : Calls{"soundoff"});
    // Closing the panel by itself clears this flag, so pausing has to leave it set although the
    // panel is gone.
    EXPECT_TRUE(common->pausevar);
    EXPECT_FALSE(open());
    EXPECT_TRUE(shown(overlay.get()));
    EXPECT_EQ(overlay->currentFrame(), 2);
    EXPECT_EQ(level->children().back().get(), overlay.get());
    // The overlay now lies under the pointer, and the release of the same tap must not count as
    // the press that resumes; the clock standing still for 5000 shows it.
    stage->pointerRelease(pause->bounds().centre());
    loop.advance(5000);
    EXPECT_EQ(seconds, before);
    // The overlay takes every tap: the room below is out of reach.
    EXPECT_EQ(stage->hitTarget({400, 400}), overlay->childByName("MC"));

    tapAt({400, 400});
    EXPECT_EQ(overlay->currentFrame(), 1);
    EXPECT_FALSE(common->pausevar);
    // Resuming starts soundBg only when effects are on.
    EXPECT_EQ(levelCalls(), effects ? Calls{"playsound soundBg"} : Calls{});
    loop.advance(1000);
    EXPECT_EQ(seconds, before + 1);
    // Idle again: it draws nothing and takes no tap, and a second press changes nothing.
    EXPECT_NE(stage->hitTarget({400, 400}), overlay.get());
    // The flag now stands for a pause held by something else, which an overlay that is already
    // idle must not end.
    common->pausevar = true;
    overlay->resume();
    EXPECT_TRUE(common->pausevar);
    EXPECT_EQ(levelCalls(), Calls{});
    common->pausevar = false;
  }
}

TEST_F(SettingsView, WithoutAPauseOverlayThePanelStaysOpen) {
  ASSERT_TRUE(panel);
  // Takes away the level's overlay, which is what a press would resume from. Pausing then does
  // nothing: no sound call, and the panel stays, so its close button can still end the pause.
  level->overlay.reset();
  panel->open(*level);
  levelCalls();
  panel->pauseGame();
  EXPECT_TRUE(open());
  EXPECT_EQ(levelCalls(), Calls{});
  ASSERT_TRUE(tap(*panel, {"close_sound"}));
  EXPECT_FALSE(common->pausevar);
}

}  // namespace
}  // namespace bc
