// The start-up of the outer clip: from the permission answer through the logo and the preloader to
// the title, with the save files where each answer puts them, a package that loads late or not at
// all, the logo started again by a move, and saves on the preloader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "panels/common/common_code.h"
#include "runtime/display/text_field.h"
#include "shell/shell_packages.h"
#include "tests/game/shell/shell_test_fixture.h"

namespace bc::testing {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ShellFixture {};

TEST_F(StartupTest, TheOuterClipHasItsThirteenScreensAndWaitsOnTheLogoForTheAnswer) {
  start();
  GameShell& s = shell();
  ASSERT_EQ(s.totalFrames(), GameShell::kFrameCount);
  for (const GameShell::FrameEntry& f : GameShell::frameTable()) EXPECT_EQ(s.frameOfLabel(f.label), f.frame) << f.label;
  EXPECT_EQ(label(), "draviklogo");
  auto* logo = s.child<LogoIntroClip>("Dravik");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->totalFrames(), LogoIntroClip::kFrames);
  loop.advance(2000);
  EXPECT_EQ(label(), "draviklogo");
  EXPECT_EQ(logo->currentFrame(), 1);
  EXPECT_EQ(s.path, "/data/data/app.brindlecove/Brindlecove/Local Store");
  EXPECT_EQ(s.state().UserStr, ShellState::kPlayerStatePath);
}

// Each answer reaches the title after the logo's frames 2..100, the preloader's frames from where
// the read started it (4 with no game data, 3 with) to 70, and 50 ms.
struct StartupCase {
  const char* name;
  bool granted;
  bool oldFiles;
  int preloaderFrames;
  bool permitCheck;
  std::int32_t coins;
  const char* filesFolder;  // where the save files are afterwards
};

class StartupTimeTest : public ShellFixture, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTimeTest, ReachesTheTitleAtTheExpectedTime) {
  const StartupCase& c = GetParam();
  start();
  if (c.oldFiles) {
    oldFile("referenced_player.conf", "brindlecove.conf");
    oldFile("referenced_game.conf", "gamedata.conf");
  }
  answer(c.granted);
  throughLogo();
  EXPECT_EQ(revealFrame(), 70 - c.preloaderFrames + 1);
  const double title = (98 + c.preloaderFrames) * kFrameMs + GameShell::kTitleDelayMs;
  loop.advance(title - 99 * kFrameMs - 1);
  EXPECT_EQ(label(), "preloader");
  loop.advance(2);
  EXPECT_EQ(label(), "title1");
  EXPECT_EQ(shell().state().permitCheck, c.permitCheck);
  EXPECT_EQ(shell().state().totalCoins, c.coins);
  // Without the permission and without files nothing is written before the first save.
  if (c.oldFiles || c.granted) {
    EXPECT_TRUE(fs::exists(dir.path() / c.filesFolder / "brindlecove.conf"));
    EXPECT_TRUE(fs::exists(dir.path() / c.filesFolder / "gamedata.conf"));
  }
  if (c.granted) {
    EXPECT_FALSE(fs::exists(dir.path() / "Local Store" / "brindlecove.conf"));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, StartupTimeTest,
                         ::testing::Values(StartupCase{"GrantedNoOldFiles", true, false, 66, false, 0, "SavedGame"},
                                           StartupCase{"GrantedBothOldFiles", true, true, 67, false, 300, "SavedGame"},
                                           StartupCase{"DeniedNoFiles", false, false, 66, true, 0, "Local Store"},
                                           StartupCase{"DeniedFiles", false, true, 67, true, 300, "Local Store"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartupTest, ASecondDeniedChangesNothing) {
  start();
  answer(false);
  loop.advance(30 * kFrameMs);
  const int frame = shell().child<LogoIntroClip>("Dravik")->currentFrame();
  EXPECT_EQ(frame, 32);
  answer(false);
  EXPECT_EQ(shell().child<LogoIntroClip>("Dravik")->currentFrame(), frame);
  EXPECT_TRUE(shell().state().permitCheck);
}

TEST_F(StartupTest, AMoveEndingDuringTheLogoStartsItAgainButNeverAfterIt) {
  start();
  answer(true);
  loop.advance(40 * kFrameMs);
  auto* logo = shell().child<LogoIntroClip>("Dravik");
  ASSERT_EQ(logo->currentFrame(), 42);
  shell().startLogo();  // what the end of a second move does
  EXPECT_EQ(logo->currentFrame(), 2);
  loop.advance(98 * kFrameMs);
  ASSERT_EQ(label(), "preloader");
  settle();
  const int frame = revealFrame();
  shell().startLogo();  // a move that ends after the logo
  loop.advance(kFrameMs);
  EXPECT_EQ(label(), "preloader");
  EXPECT_EQ(revealFrame(), frame + 1);
  EXPECT_EQ(shell().packages().completed(), kShippedPackageCount);
}

TEST_F(StartupTest, TheTitleWaitsForAPackageThatLoadsLate) {
  PackageLoader* late = nullptr;
  start([&](ShellHostOptions& o) {
    o.startPackageLoad = [&](PackageLoader& loader, const std::string& name) {
      if (name == "PROMO_panel") late = &loader;
      else loader.load(builtPackages() / (name + ".json"));
    };
  });
  answer(true);
  throughLogo();
  ASSERT_NE(late, nullptr);
  loop.advance(5000);
  EXPECT_EQ(label(), "preloader");
  EXPECT_EQ(shell().packages().completed(), kShippedPackageCount - 1);
  late->load(builtPackages() / "PROMO_panel.json");
  settle();
  EXPECT_EQ(label(), "title1");
}

TEST_F(StartupTest, ThePreloaderWaitsForTheCommonUiPackageAndTakesItsSharedObject) {
  PackageLoader* late = nullptr;
  start([&](ShellHostOptions& o) {
    o.startPackageLoad = [&](PackageLoader& loader, const std::string& name) {
      if (name == kCommonUiPackage) late = &loader;
      else loader.load(builtPackages() / (name + ".json"));
    };
  });
  answer(true);
  throughLogo();
  EXPECT_EQ(shell().commonObj, nullptr);
  late->load(builtPackages() / (std::string(kCommonUiPackage) + ".json"));
  settle();
  ASSERT_NE(shell().commonObj, nullptr);
  EXPECT_EQ(shell().commonObj, CommonCode::getInstance());
  EXPECT_TRUE(shell().getClass("Rate_us"));  // a class of the common UI package, in the shared domain
  loop.advance(3000);
  EXPECT_EQ(label(), "title1");
}

TEST_F(StartupTest, APackageThatCannotBeLoadedEndsTheStartUpWithAMessageNamingIt) {
  start([&](ShellHostOptions& o) {
    o.startPackageLoad = [&](PackageLoader& loader, const std::string& name) {
      loader.load((name == "HINT_panel" ? dir.path() / "missing" : builtPackages()) / (name + ".json"));
    };
  });
  answer(true);
  throughLogo();
  ASSERT_EQ(fatalMessages.size(), 1u);
  EXPECT_NE(fatalMessages[0].find("HINT_panel"), std::string::npos) << fatalMessages[0];
  auto* shown = shell().child<TextField>("packageError");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->text().find("HINT_panel"), std::string::npos);
  loop.advance(5000);
  EXPECT_EQ(label(), "preloader");
}

TEST_F(StartupTest, ASaveOnThePreloaderRestartsItsAnimationOnce) {
  start();
  answer(true);
  throughLogo();
  loop.advance(20 * kFrameMs);
  ASSERT_EQ(revealFrame(), 25);
  ASSERT_TRUE(shell().storeData1());
  EXPECT_EQ(revealFrame(), 3);
  loop.advance(30 * kFrameMs);
  ASSERT_TRUE(shell().storeData1());
  EXPECT_EQ(revealFrame(), 33);  // later saves leave it running
  loop.advance(37 * kFrameMs + GameShell::kTitleDelayMs + 1);
  EXPECT_EQ(label(), "title1");
}

}  // namespace
}  // namespace bc::testing
