/*
 * Checks the placeholder sounds in two ways: as WAV bytes whose header must agree with their size,
 * and as sounds MixerAudio has loaded and can play by name. The mixer tests choose SDL's dummy
 * driver before open(), since the variable matters when audio is opened, and skip when open()
 * gives nothing.
 */
#include "app/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <set>

#include "app/audio/placeholder_sounds.h"

namespace bc::app {
namespace {

TEST(PlaceholderSounds, EveryGameSoundNameHasAValidWav) {
  std::set<std::string> names;
  for (const auto& s : placeholderSounds()) {
    names.insert(s.className);
    // A plain PCM WAV header takes 44 bytes, so a longer file also carries samples. ASSERT leaves
    // the test on failure, which keeps the indexing below in range.
    ASSERT_GT(s.wav.size(), 44u) << s.className;
    EXPECT_EQ(std::string(s.wav.begin(), s.wav.begin() + 4), "RIFF");
    // The RIFF size field covers the whole file but its first 8 bytes.
    std::uint32_t riff = s.wav[4] | (s.wav[5] << 8) | (s.wav[6] << 16) | (std::uint32_t(s.wav[7]) << 24);
    EXPECT_EQ(riff + 8, s.wav.size()) << s.className;
  }
  for (const char* n : {"arrowsnd", "itemcollect", "clap", "soundBg", "arrowsnd_2", "itemcollect_2", "soundBg_2"})
    EXPECT_TRUE(names.count(n)) << n;
}

TEST(MixerAudio, PlaysPlaceholdersOnTheDummyDriverAndRefusesGarbage) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = MixerAudio::open();
  if (!audio) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
  EXPECT_TRUE(audio->has("arrowsnd"));
  int ch = audio->play("soundBg_2", -1, 0.5);
  EXPECT_GE(ch, 0);
  EXPECT_TRUE(audio->playing(ch));
  audio->stopAll();
  EXPECT_FALSE(audio->playing(ch));
  EXPECT_EQ(audio->play("noSuchSound"), -1);
  EXPECT_FALSE(audio->load("arrowsnd", Bytes{1, 2, 3, 4, 5}));
  EXPECT_TRUE(audio->has("arrowsnd"));  // the old sound stays
}

TEST(MixerAudio, HoldsEachPlaceholderOnceForAllItsNames) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = MixerAudio::open();
  if (!audio) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
  for (const auto& s : placeholderSounds()) EXPECT_TRUE(audio->has(s.className)) << s.className;
  // Names that share a sound count once, so the expected number is that of the sets, not of the
  // names.
  EXPECT_EQ(audio->distinctSounds(), placeholderSoundSets(44100, 2).size());
  EXPECT_GE(audio->play("itemcollect_2"), 0);
  EXPECT_GE(audio->play("itemcollect"), 0) << "two names of one sound play at once on two channels";
}

}  // namespace
}  // namespace bc::app
