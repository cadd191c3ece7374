#include "app/audio/mixer_sound_backend.h"

namespace bc::app {

void MixerSoundBackend::play(ChannelId channel, const std::string& className, int loops, double volume) {
  // The system counts plays (at least 1); the mixer counts extra repeats, -1 for ever.
  int repeats = loops >= kLoopForever ? -1 : (loops > 1 ? loops - 1 : 0);
  int mixerChannel = audio_.play(className, repeats, volume);
  if (mixerChannel < 0) return;
  if (auto previous = ownerOfMixerChannel_.find(mixerChannel); previous != ownerOfMixerChannel_.end()) {
    // The mixer gave the oldest sound's channel to this one: that sound has ended.
    taken_.push_back(previous->second);
    mixerChannelOf_.erase(previous->second);
  }
  mixerChannelOf_[channel] = mixerChannel;
  ownerOfMixerChannel_[mixerChannel] = channel;
}

void MixerSoundBackend::stop(ChannelId channel) {
  auto it = mixerChannelOf_.find(channel);
  if (it == mixerChannelOf_.end()) return;
  audio_.stop(it->second);
  ownerOfMixerChannel_.erase(it->second);
  mixerChannelOf_.erase(it);
}

void MixerSoundBackend::stopAll() {
  audio_.stopAll();
  taken_.clear();
  mixerChannelOf_.clear();
  ownerOfMixerChannel_.clear();
}

std::vector<ChannelId> MixerSoundBackend::takeEnded() {
  std::vector<ChannelId> ended;
  ended.swap(taken_);
  for (auto it = mixerChannelOf_.begin(); it != mixerChannelOf_.end();) {
    if (audio_.playing(it->second)) {
      ++it;
      continue;
    }
    ended.push_back(it->first);
    ownerOfMixerChannel_.erase(it->second);
    it = mixerChannelOf_.erase(it);
  }
  return ended;
}

}  // namespace bc::app
