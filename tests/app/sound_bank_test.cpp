/*
 * Tests how SoundBank shares one converted sound among several names and when it lets go of it,
 * with a counting converter in place of the mixer, so no audio device is opened. Loading replaces
 * what a name held, and a sound is freed when its last name goes. The final test reads the WAV
 * headers of placeholders made for a given rate and channel count.
 */
#include "app/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <set>

#include "app/audio/placeholder_sounds.h"

namespace bc::app {
namespace {

// A converter that makes a fresh chunk per call and counts conversions and frees, so the test
// sees what the window's mixer would be asked to do.
struct CountingConverter {
  int conversions = 0;
  int freed = 0;
  // The returned function and each sound's deleter hold `this`, so the counter must outlive the
  // bank and its sounds; declaring it before the bank ensures that.
  SoundBank::Convert convert() {
    return [this](const Bytes& file) -> SoundBank::Sound {
      if (file.size() < 44) return nullptr;  // not a WAV file
      ++conversions;
      return SoundBank::Sound(new Mix_Chunk{}, [this](Mix_Chunk* c) {
        ++freed;
        delete c;
      });
    };
  }
};

TEST(SoundBank, EachPlaceholderIsConvertedOnceForAllTheNamesThatPlayIt) {
  CountingConverter counter;
  std::set<std::string> names;
  {
    // The bank lives in an inner block so that its destruction, which lets go of the sounds, comes
    // before the frees are compared.
    SoundBank bank(counter.convert());
    const auto sets = placeholderSoundSets(48000, 2);
    for (const auto& s : sets) {
      ASSERT_TRUE(bank.load(s.classNames, s.wav));
      names.insert(s.classNames.begin(), s.classNames.end());
    }
    EXPECT_EQ(counter.conversions, static_cast<int>(sets.size()));
    EXPECT_EQ(bank.distinctSounds(), sets.size());
    // Every name the game plays a placeholder by has one, and a level's name plays the shell's sound.
    for (const auto& p : placeholderSounds()) EXPECT_TRUE(bank.has(p.className)) << p.className;
    EXPECT_EQ(names.size(), placeholderSounds().size());
    EXPECT_EQ(bank.find("arrowsnd"), bank.find("arrowsnd_2"));
    EXPECT_NE(bank.find("arrowsnd"), bank.find("soundBg"));
    EXPECT_EQ(counter.freed, 0);
  }
  EXPECT_EQ(counter.freed, counter.conversions) << "each sound is freed once, by the last name that held it";
}

TEST(SoundBank, ReplacingOneNameKeepsTheSoundItsOtherNamesPlay) {
  CountingConverter counter;
  SoundBank bank(counter.convert());
  const Bytes wav = encodeWav(std::vector<float>(100, 0.25f), 22050);
  ASSERT_TRUE(bank.load({"clap", "clap_2"}, wav));
  Mix_Chunk* shared = bank.find("clap");

  EXPECT_FALSE(bank.load({"clap"}, Bytes{1, 2, 3})) << "bytes that do not decode are refused";
  EXPECT_EQ(bank.find("clap"), shared) << "and the name keeps its sound";

  ASSERT_TRUE(bank.load({"clap"}, wav));
  // Comparing addresses is enough: clap_2 still holds the first chunk, so the new one cannot have
  // been given the same address.
  EXPECT_NE(bank.find("clap"), shared);
  EXPECT_EQ(bank.find("clap_2"), shared);
  EXPECT_EQ(counter.freed, 0);
  EXPECT_EQ(bank.distinctSounds(), 2u);

  ASSERT_TRUE(bank.load({"clap_2"}, wav));
  EXPECT_EQ(counter.freed, 1) << "the first sound goes when no name plays it";
  EXPECT_EQ(bank.find("nothing"), nullptr);
}

TEST(PlaceholderSounds, MadeAtTheDeviceFormatTheyNeedNoConversion) {
  for (auto [rate, channels] : {std::pair{44100, 2}, std::pair{48000, 1}, std::pair{22050, 6}}) {
    for (const auto& s : placeholderSoundSets(rate, channels)) {
      SCOPED_TRACE(s.classNames.front() + " at " + std::to_string(rate) + " Hz");
      ASSERT_GT(s.wav.size(), 44u);
      // WAV numbers are little-endian, so the low byte comes first.
      auto u16 = [&](std::size_t at) { return s.wav[at] | (s.wav[at + 1] << 8); };
      auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16); };
      EXPECT_EQ(u16(22), channels);
      EXPECT_EQ(u32(24), static_cast<std::uint32_t>(rate));
      // Bytes per second at two bytes a sample: 44100 Hz with 2 channels gives 176400.
      EXPECT_EQ(u32(28), static_cast<std::uint32_t>(rate * channels * 2));
      EXPECT_EQ(u16(32), channels * 2);
      EXPECT_EQ(u32(40) + 44, s.wav.size());
      // The data must end on a whole frame, one sample for each channel; with 6 channels a frame
      // is 12 bytes.
      EXPECT_EQ((s.wav.size() - 44) % (channels * 2), 0u);
    }
  }
}

}  // namespace
}  // namespace bc::app
