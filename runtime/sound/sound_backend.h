// Where sounds are heard. The window plays them through the machine's audio; tests and the
// headless driver use the silent backend. The sound system decides what plays; a backend only
// carries it out.
#pragma once

#include <cstdint>
#include <string>

namespace bc {

// A channel is one playing sound. 0 is no channel.
using ChannelId = std::uint64_t;
inline constexpr ChannelId kNoChannel = 0;

// A loop count that means "for ever".
inline constexpr int kLoopForever = 2147483647;

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Starts the sound of `className` from its start on the new channel `channel`, `loops` times
  // (at least 1; kLoopForever for ever), at `volume` (0..1). Overlaps whatever else plays.
  virtual void play(ChannelId channel, const std::string& className, int loops, double volume) = 0;
  // Stops one channel; harmless when it has already ended.
  virtual void stop(ChannelId channel) = 0;
  virtual void stopAll() = 0;
};

// Plays nothing.
class SilentSoundBackend final : public SoundBackend {
 public:
  void play(ChannelId, const std::string&, int, double) override {}
  void stop(ChannelId) override {}
  void stopAll() override {}
};

}  // namespace bc
