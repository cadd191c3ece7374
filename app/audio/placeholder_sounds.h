// Small sounds made at start-up so that the game is heard before any real sound files exist:
// a click for buttons, a chime for pickups, a clap for completions and a music loop.
#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace bc::app {

struct PlaceholderSound {
  std::string className;  // the sound class name the game plays it by
  Bytes wav;              // a complete 16-bit mono PCM WAV file
};

// One placeholder and every name the game plays it by (the shell's name and the level's with "_2").
struct PlaceholderSoundSet {
  std::vector<std::string> classNames;
  Bytes wav;  // a complete 16-bit PCM WAV file
};

// Each placeholder once, made at `rate` Hz on `channels` channels (the audio device's, so that
// the mixer has nothing to resample). Deterministic: the same bytes on every run.
std::vector<PlaceholderSoundSet> placeholderSoundSets(int rate, int channels);

// Every placeholder under each name the game uses for it, mono at 22,050 Hz.
std::vector<PlaceholderSound> placeholderSounds();

// The bytes of a 16-bit PCM WAV file holding `samples` at `rate` Hz, each sample on every one
// of `channels` channels.
Bytes encodeWav(const std::vector<float>& samples, int rate, int channels = 1);

}  // namespace bc::app
