// The sound system's backend for the window: each of our channels plays on a mixer channel.
// Mixer channels are few and reused, so a channel of ours remembers which mixer channel it got
// and is counted as ended once that mixer channel is silent or has been taken by a newer sound.
#pragma once

#include <map>
#include <vector>

#include "app/audio/mixer_audio.h"
#include "runtime/sound/sound_backend.h"

namespace bc::app {

class MixerSoundBackend final : public SoundBackend {
 public:
  // `audio` must outlive the backend.
  explicit MixerSoundBackend(MixerAudio& audio) : audio_(audio) {}

  void play(ChannelId channel, const std::string& className, int loops, double volume) override;
  void stop(ChannelId channel) override;
  void stopAll() override;

  // Channels whose sound has finished since the last call (loop thread; polled once a frame).
  std::vector<ChannelId> takeEnded();

 private:
  MixerAudio& audio_;
  std::map<ChannelId, int> mixerChannelOf_;
  std::map<int, ChannelId> ownerOfMixerChannel_;
  std::vector<ChannelId> taken_;  // channels whose mixer channel went to a newer sound
};

}  // namespace bc::app
