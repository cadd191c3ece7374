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

// Every placeholder under each name the game uses for it (the shell's names and the level's
// names with "_2"). Deterministic: the same bytes on every run.
std::vector<PlaceholderSound> placeholderSounds();

// The bytes of a 16-bit mono PCM WAV file holding `samples` at `rate` Hz.
Bytes encodeWav(const std::vector<float>& samples, int rate);

}  // namespace bc::app
