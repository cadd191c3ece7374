/*
 * Keeps the registered sound names, the channels still playing and the log, and passes accepted
 * requests to the backend. A channel enters the map in `play` and leaves it through `stop`,
 * `stopAll` or the report that it ended. Unknown names and channels never reach the backend.
 */
#include "runtime/sound/sound_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/log.h"

namespace bc {

SoundSystem::SoundSystem(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<SilentSoundBackend>();
}

void SoundSystem::registerSound(std::string className) { classes_.insert(std::move(className)); }

bool SoundSystem::hasSound(std::string_view className) const { return classes_.find(className) != classes_.end(); }

ChannelId SoundSystem::play(std::string_view className, int loops, double volume) {
  std::string name(className);
  if (!hasSound(className)) {
    log::warn("sound: no sound class is named \"" + name + "\"; nothing plays");
    log_.push_back({SoundLogEntry::Kind::Unknown, name, loops, volume, kNoChannel});
    return kNoChannel;
  }
  int effectiveLoops = std::max(loops, 1);
  // NaN is caught first because clamp would let it through: it compares false with both bounds.
  double effectiveVolume = std::isnan(volume) ? 1.0 : std::clamp(volume, 0.0, 1.0);
  ChannelId channel = nextChannel_++;
  // Entered before the backend starts, so an end reported from within that call still finds its
  // channel.
  playing_.emplace(channel, name);
  log_.push_back({SoundLogEntry::Kind::Play, name, loops, volume, channel});
  backend_->play(channel, name, effectiveLoops, effectiveVolume);
  return channel;
}

void SoundSystem::stop(ChannelId channel) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  // Must come before the erase, which invalidates the iterator the name is read through.
  log_.push_back({SoundLogEntry::Kind::Stop, it->second, 0, 0, channel});
  playing_.erase(it);
  backend_->stop(channel);
}

void SoundSystem::stopAll() {
  log_.push_back({SoundLogEntry::Kind::StopAll, "", 0, 0, kNoChannel});
  playing_.clear();
  backend_->stopAll();
}

// Erasing an absent channel does nothing, so a report that arrives after a stop is harmless.
void SoundSystem::channelEnded(ChannelId channel) { playing_.erase(channel); }

}  // namespace bc
