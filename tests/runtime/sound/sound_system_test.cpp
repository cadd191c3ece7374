/*
 * Drives SoundSystem through a backend that turns each call into a line of text. The tests compare
 * two views of the same actions: the system's own log, which keeps what was asked, and the lines
 * that reached the backend. The channel number returned by play is the handle for later stops and
 * queries, and kNoChannel stands for a sound that did not start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/sound_system.h"

namespace bc {
namespace {

// Records what reached the backend, so the tests see what would be heard.
class RecordingBackend final : public SoundBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  void play(ChannelId c, const std::string& name, int loops, double volume) override {
    // std::to_string writes a double with six decimals, so a volume of 1 is expected as
    // "1.000000".
    calls_.push_back("play " + std::to_string(c) + " " + name + " " + std::to_string(loops) + " " +
                     std::to_string(volume));
  }
  void stop(ChannelId c) override { calls_.push_back("stop " + std::to_string(c)); }
  void stopAll() override { calls_.push_back("stopAll"); }

 private:
  std::vector<std::string>& calls_;
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : sounds(std::make_unique<RecordingBackend>(calls)) {
    for (const char* name : {"arrowsnd", "clap", "soundBg"}) sounds.registerSound(name);
  }
  // Declared before sounds, so it is built first and destroyed last: the backend owned by sounds
  // keeps a reference to it.
  std::vector<std::string> calls;
  SoundSystem sounds;
};

using Kind = SoundLogEntry::Kind;

TEST_F(SoundTest, EffectsOverlapEachOnItsOwnChannel) {
  ChannelId a = sounds.play("arrowsnd");
  ChannelId b = sounds.play("arrowsnd");
  ChannelId music = sounds.play("soundBg", kLoopForever, 0.5);
  EXPECT_NE(a, b);
  EXPECT_EQ(sounds.playingCount(), 3u);
  sounds.stop(a);
  EXPECT_TRUE(sounds.isPlaying(b));
  // Calls without loops or volume are logged as 1 and 1, while a stop entry carries the name of
  // the sound it ended and zeros for both numbers.
  EXPECT_EQ(sounds.log(), (SoundLog{{Kind::Play, "arrowsnd", 1, 1, a},
                                    {Kind::Play, "arrowsnd", 1, 1, b},
                                    {Kind::Play, "soundBg", kLoopForever, 0.5, music},
                                    {Kind::Stop, "arrowsnd", 0, 0, a}}));
  EXPECT_EQ(calls.back(), "stop " + std::to_string(a));
}

TEST_F(SoundTest, StopAllSilencesEverySoundAndLaterStopsAreHarmless) {
  ChannelId music = sounds.play("soundBg", kLoopForever, 1);
  sounds.play("clap");
  sounds.stopAll();
  EXPECT_EQ(sounds.playingCount(), 0u);
  sounds.stop(music);  // already stopped by stopAll
  sounds.stop(kNoChannel);
  sounds.stop(999);
  // The three stops above left no trace in the log or at the backend, or the last entry would be a
  // Stop.
  EXPECT_EQ(sounds.log().back().kind, Kind::StopAll);
  EXPECT_EQ(calls.back(), "stopAll");
  sounds.clearLog();
  EXPECT_TRUE(sounds.log().empty());
}

TEST_F(SoundTest, UnknownNameIsLoggedAndPlaysNothing) {
  EXPECT_EQ(sounds.play("doorCreak"), kNoChannel);
  EXPECT_EQ(sounds.log(), (SoundLog{{Kind::Unknown, "doorCreak", 1, 1, kNoChannel}}));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sounds.playingCount(), 0u);
}

TEST_F(SoundTest, OutOfRangeLoopsAndVolumesReachTheBackendClamped) {
  sounds.play("clap", 0, 3);
  sounds.play("clap", -7, -1);
  // NaN compares false with both bounds, so a simple range check would let it through. It has to
  // come out as full volume.
  sounds.play("clap", 2, std::nan(""));
  EXPECT_EQ(calls, (std::vector<std::string>{"play 1 clap 1 1.000000", "play 2 clap 1 0.000000",
                                             "play 3 clap 2 1.000000"}));
  EXPECT_EQ(sounds.log()[0].loops, 0);  // the log keeps what was asked
}

TEST_F(SoundTest, ChannelThatEndedByItselfIsNoLongerPlaying) {
  ChannelId c = sounds.play("clap");
  sounds.channelEnded(c);
  EXPECT_FALSE(sounds.isPlaying(c));
  // Stopping a channel that has already ended adds no entry, so the log still holds just the play.
  sounds.stop(c);
  EXPECT_EQ(sounds.log().size(), 1u);
}

TEST(SilentSound, DefaultSystemIsSilentAndStillLogs) {
  SoundSystem sounds;
  sounds.registerSound("clap");
  // Without a backend the caller still gets a usable channel number and needs no special case.
  EXPECT_NE(sounds.play("clap"), kNoChannel);
  EXPECT_EQ(sounds.log().size(), 1u);
}

}  // namespace
}  // namespace bc
