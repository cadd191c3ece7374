// The BACK key on each screen, the exit panel's faces and buttons, the idle and focus-loss pause
// with their saves, and continue.
#include <gtest/gtest.h>

#include <filesystem>

#include "panels/common/common_code.h"
#include "runtime/storage/record_file.h"
#include "services/link_handler/link_handler.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

class BackKeyTest : public ScreensFixture {
 protected:
  // Sends BACK; true when its default action (leaving the application) would happen.
  bool back() { return stage.application().keyDown(AppKey::Back); }
  // Borrowed from the shell and fetched again on each call, so no test holds on to a panel across
  // a screen change.
  MovieClip* panel() { return shell().backKey().exit_panel.get(); }
  bool panelShown() { return shown(panel()); }
  DisplayObject* popup() { return shell().childByName("popupMc"); }
};

TEST_F(BackKeyTest, OnTheLogoAndThePreloaderBackDoesNothing) {
  start();
  EXPECT_FALSE(back());
  EXPECT_EQ(label(), "draviklogo");
  answer(true);
  throughLogo();
  EXPECT_FALSE(back());
  EXPECT_EQ(label(), "preloader");
  // Enough loop time for the preloader to reach the title. The two presses swallowed earlier must
  // leave no trace there: the panel is closed and the counter is 0.
  loop.advance(2300);
  EXPECT_EQ(label(), "title1");
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(shell().backKey().Exit_count, 0);
}

TEST_F(BackKeyTest, OnTheNewsPageBackGoesToTheTitle) {
  toTitle();
  shell().showScreen("news");
  // False means the default action is held back: the press is used up by going to the title and
  // does not open the exit panel.
  EXPECT_FALSE(back());
  EXPECT_EQ(label(), "title1");
  EXPECT_FALSE(panelShown());
}

TEST_F(BackKeyTest, BackOpensAndClosesThePanelAndEveryOpeningShowsTheNextFace) {
  toTitle();
  // The panel exists before its first opening and is only hidden, so later checks can use the
  // pointer without opening it first.
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panelShown());
  // Three faces take turns, and the fourth opening shows that the turn wraps from 3 back to 1.
  // Only openings advance it, since each pass also closes the panel once.
  for (int face : {1, 2, 3, 1}) {
    SCOPED_TRACE(face);
    EXPECT_FALSE(back());
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(panel()->currentFrame(), face);
    // Frame 1 of this text belongs to leaving the application, as no level is attached.
    EXPECT_EQ(frameOf(panel()->childByName("ext_txt")), 1);
    // The counter acts as the open flag: 1 while the panel is up and 0 once it is closed. The next
    // press depends on it.
    EXPECT_EQ(shell().backKey().Exit_count, 1);
    EXPECT_FALSE(back());
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(shell().backKey().Exit_count, 0);
  }
}

TEST_F(BackKeyTest, TheTitlesExitButtonSharesTheCounterWithBack) {
  toTitle();
  ASSERT_TRUE(tap(title({"Exit_btn"})));
  EXPECT_TRUE(panelShown());
  // The button and BACK use one counter, so this single press closes what the tap opened. With
  // separate counters it would count as a first press and try to open the panel again.
  EXPECT_FALSE(back());
  EXPECT_FALSE(panelShown());
  ASSERT_TRUE(tap(title({"Exit_btn"})));
  EXPECT_TRUE(panelShown());
  // The tap at the start showed face 1 and the closing press did not use up a turn, so the second
  // opening shows face 2.
  EXPECT_EQ(panel()->currentFrame(), 2);
}

TEST_F(BackKeyTest, StayClosesThePanelAndLeaveEndsTheApplicationWithNoLevel) {
  toTitle();
  back();
  ASSERT_TRUE(tap(panel()->childByName("enter_inside")));
  EXPECT_FALSE(panelShown());
  // Closing by the button must also clear the counter, or the next BACK would be taken for a
  // closing press and exit_btn could not be tapped.
  EXPECT_EQ(shell().backKey().Exit_count, 0);
  EXPECT_FALSE(stage.application().exitRequested());
  back();
  ASSERT_TRUE(tap(panel()->childByName("exit_btn")));
  EXPECT_EQ(shell().backKey().Exit_count, 0);
  EXPECT_TRUE(stage.application().exitRequested());
}

TEST_F(BackKeyTest, EachFacesAdvertOpensThatGamesStorePage) {
  services::FakeLinkHandler links;
  toTitle({}, [&](ShellHostOptions& o) {
    o.services.links = &links;
    o.settings.otherGameStorePages = {{"Gloamreach", "https://store.example/gloam"},
                                      {"Fennick", "https://store.example/fenn"},
                                      {"Umbervale", ""}};
  });
  const char* buttons[] = {"install_Gloam", "install_Fenn", "install_Umber"};
  for (const char* button : buttons) {
    // The first press opens the next face, so the pass number matches the face that carries the
    // button. A tap on an advert leaves the panel open, and the second press closes it ready for
    // the next pass.
    back();
    ASSERT_TRUE(tap(panel()->childByName(button))) << button;
    back();
  }
  ASSERT_EQ(links.log.calls().size(), 2u) << "a game without a store page opens nothing";
  EXPECT_EQ(links.log.calls()[0], "open(https://store.example/gloam,_blank)");
  EXPECT_EQ(links.log.calls()[1], "open(https://store.example/fenn,_blank)");
}

TEST_F(BackKeyTest, BackWorksOnEveryScreenAfterTheTitle) {
  toTitle();
  for (const char* screen : {"gameselection1", "hintPPage", "Promo", "profilepanel", "settingpanel", "TreasureBg",
                             "achieve"}) {
    SCOPED_TRACE(screen);
    shell().showScreen(screen);
    EXPECT_FALSE(back());
    EXPECT_TRUE(panelShown());
    // Closes the panel again so that the next screen starts with the counter at 0. Without it,
    // every second screen would see a closing press.
    back();
    EXPECT_FALSE(panelShown());
  }
}

TEST_F(BackKeyTest, IdleShowsThePopupOnceAndContinueHidesIt) {
  toTitle();
  loop.advance(GameShell::kIdleThresholdMs + 100);
  EXPECT_TRUE(shown(popup()));
  EXPECT_TRUE(shell().state().idleVar);
  // Hidden by hand rather than through continue, so idleVar stays set. The second idle period must
  // then pass without the popup, which shows that the flag holds it back.
  popup()->setVisible(false);
  stage.application().noteInput();
  loop.advance(GameShell::kIdleThresholdMs + 100);
  EXPECT_FALSE(shown(popup())) << "idle fires once until continue";
  // The popup has to be visible again for the tap on its continue button to land. That tap is what
  // clears idleVar.
  popup()->setVisible(true);
  ASSERT_TRUE(tap(popup()->asContainer()->childByName("continu")));
  EXPECT_FALSE(shown(popup()));
  EXPECT_FALSE(shell().state().idleVar);
}

TEST_F(BackKeyTest, DeactivateShowsThePopupAndSavesTheGameDataEveryTime) {
  toTitle();
  std::filesystem::path file;
  // The test directory is searched by file name, so the test does not depend on the folders the
  // save is put in.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    if (e.path().filename() == "gamedata.conf") file = e.path();
  ASSERT_FALSE(file.empty());
  // Two rounds with different marks: the second cannot pass on the file the first one left. The
  // mark is read back from disk, not from the record in memory.
  for (int mark : {7, 8}) {
    SCOPED_TRACE(mark);
    shell().state().SaveObj->set("deactivateMark", Value(mark));
    stage.application().deactivate();
    EXPECT_TRUE(shown(popup()));
    stage.application().activate();
    storage::RecordRead read = storage::readRecordFile(file);
    ASSERT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.record->get("deactivateMark").toInt32(), mark);
  }
  // Losing focus shows the same popup but does not set the idle flag, which is why it can save on
  // each occasion.
  EXPECT_FALSE(shell().state().idleVar);
}

}  // namespace
}  // namespace bc::testing
