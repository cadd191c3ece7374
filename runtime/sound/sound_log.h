// What the sound system was asked to do, in order, for tests and the headless driver to read.
#pragma once

#include <string>
#include <vector>

#include "runtime/sound/sound_backend.h"

namespace bc {

struct SoundLogEntry {
  enum class Kind {
    Play,     // a sound started on `channel`
    Unknown,  // a sound name no class has: nothing played
    Stop,     // `channel` was stopped
    StopAll,  // every sound was stopped
  };
  Kind kind;
  std::string className;  // Play and Unknown; for Stop the class that channel played
  int loops = 0;          // Play and Unknown, as given
  double volume = 0;      // Play and Unknown, as given
  ChannelId channel = kNoChannel;

  bool operator==(const SoundLogEntry&) const = default;
};

using SoundLog = std::vector<SoundLogEntry>;

}  // namespace bc
