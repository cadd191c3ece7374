// The shell's class lookup, its sounds and the feedback mail texts of the start-up.
#include <gtest/gtest.h>

#include "runtime/sound/sound_system.h"
#include "shell/app_version.h"
#include "tests/game/shell/shell_test_fixture.h"

namespace bc::testing {
namespace {

// Brings the shell to the title and then checks the services it offers to the rest of the game:
// making clips by class name, playing and stopping sounds, and the texts prepared for feedback
// mail. The mail tests stop right after the start or switch the fake services off before it, since
// the start is what reads them. The others go through toTitle, which empties the sound log so that
// start-up sounds are not counted.
class ShellServicesTest : public ShellFixture {
 protected:
  void toTitle() {
    start();
    answer(true);
    throughLogo();
    // Enough for the rest of the preloader: at most 70 frames at 30 a second take about 2333 ms,
    // and the title follows 50 ms later.
    loop.advance(3000);
    ASSERT_EQ(label(), "title1");
    host->sound().clearLog();
  }
};

TEST_F(ShellServicesTest, GetClassFindsPackageClassesThenTheGamesOwnAndFailsOnUnknownNames) {
  toTitle();
  auto first = shell().getClass("Rate_us");
  auto second = shell().getClass("Rate_us");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Two lookups of one name must give separate objects, so a caller can change its clip without
  // touching another's.
  EXPECT_NE(first->get(), second->get());
  EXPECT_EQ((*first)->className(), "Rate_us");
  auto own = shell().getClass("LogoIntroClip");  // registered by the game, in no package
  ASSERT_TRUE(own);
  EXPECT_NE(dynamic_cast<LogoIntroClip*>(own->get()), nullptr);
  EXPECT_FALSE(shell().getClass("no_such_panel_mc"));
}

// Sounds are heard when effects is set and keySound is not. A set keySound silences them even with
// effects on.
struct SoundCase {
  bool effects;
  bool keySound;
  bool heard;
};

class ShellSoundTest : public ShellServicesTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ShellSoundTest, EffectsPlayOnlyWhenOnAndNotSilencedByTheNameField) {
  toTitle();
  shell().state().effctsound = GetParam().effects;
  shell().state().keySound = GetParam().keySound;
  shell().btnSoundFun();
  shell().Playsound1("clap");
  std::vector<std::string> heard = host->takeSounds();
  // The order matters: arrowsnd comes from btnSoundFun, called first, and clap from Playsound1.
  if (GetParam().heard) EXPECT_EQ(heard, (std::vector<std::string>{"arrowsnd", "clap"}));
  else EXPECT_TRUE(heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, ShellSoundTest,
                         ::testing::Values(SoundCase{true, false, true}, SoundCase{false, false, false},
                                           SoundCase{true, true, false}, SoundCase{false, true, false}));

TEST_F(ShellServicesTest, SoundOffStopsEveryChannelAndUnknownSoundsPlayNothing) {
  toTitle();
  SoundSystem& sound = host->sound();
  shell().Playsound1("clap");
  shell().btnSoundFun();
  // Started on the sound system directly and looped without end, so that soundOff is seen to stop
  // a channel the shell did not open itself.
  ChannelId levelMusic = sound.play("clap", kLoopForever);  // a level's own sound
  ASSERT_EQ(sound.playingCount(), 3u);
  shell().soundOff();
  EXPECT_EQ(sound.playingCount(), 0u);
  EXPECT_FALSE(sound.isPlaying(levelMusic));
  EXPECT_EQ(sound.log().back().kind, SoundLogEntry::Kind::StopAll);
  shell().Playsound1("no_such_sound");
  EXPECT_EQ(sound.playingCount(), 0u);
  // A count of zero would also hold if the call had been ignored; the log entry shows that the
  // name was looked up and not found.
  EXPECT_EQ(sound.log().back().kind, SoundLogEntry::Kind::Unknown);
}

TEST_F(ShellServicesTest, TheFeedbackMailCarriesTheDeviceAndVersionAndTheServicesStart) {
  start();
  const GameShell& s = shell();
  EXPECT_EQ(s.version, kAppVersion);
  EXPECT_EQ(s.GameName, "Thistledown-Brindlecove");
  EXPECT_EQ(s.subj, "Regarding Issue/Feedback");
  EXPECT_EQ(s.MyMess, std::string("Hello Dravik,\n\nGame: Thistledown-Brindlecove\nFor Version: ") + kAppVersion +
                          "\n\nIssue Description : \nComment : ");
  // The device lines come first, then a blank line and the whole of MyMess, so a change to that
  // text appears in both.
  EXPECT_EQ(s.MySpecs, "Device OS : Android 13\nDevice Manufacturer : Maker\nDevice Model : Model X\n\n" + s.MyMess);
  EXPECT_TRUE(device.log.contains("create()"));
  EXPECT_TRUE(rating.log.contains("create(Rate This App,If you like this app, Please rate it 5 stars!,false)"));
  EXPECT_TRUE(analytics.log.contains("screenView(Brindlecove-homescreen)"));
}

TEST_F(ShellServicesTest, WithoutDeviceServicesTheMailTextsStayEmptyAndStartUpRunsTheSame) {
  // Must be set before start(), which is when the shell asks the services.
  device.supported = false;
  rating.supported = false;
  start();
  EXPECT_EQ(shell().subj, "");
  EXPECT_EQ(shell().MySpecs, "");
  EXPECT_EQ(shell().MyOS, "");
  EXPECT_TRUE(rating.log.calls().empty());
  answer(true);
  throughLogo();
  loop.advance(3000);
  EXPECT_EQ(label(), "title1");
}

}  // namespace
}  // namespace bc::testing
