// Sounds by class name, each on a channel of its own.
//
// The game registers the names of its sound classes; `play` of a name that is not registered is
// logged and plays nothing, and the caller goes on. Every request is written to the log.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "runtime/sound/sound_backend.h"
#include "runtime/sound/sound_log.h"

namespace bc {

class SoundSystem {
 public:
  // Without a backend the system is silent.
  explicit SoundSystem(std::unique_ptr<SoundBackend> backend = nullptr);

  void registerSound(std::string className);
  bool hasSound(std::string_view className) const;

  // Plays `className` from its start, `loops` times (below 1 counts as 1; kLoopForever for ever),
  // at `volume` (clamped to 0..1; not a number plays at 1). Returns the new channel, or
  // kNoChannel when no class has that name.
  ChannelId play(std::string_view className, int loops = 1, double volume = 1);
  // Harmless for a channel that was stopped before or never existed.
  void stop(ChannelId channel);
  // Stops every sound of the application, whoever started it.
  void stopAll();

  // The backend tells the system that a channel has finished by itself (loop thread only).
  void channelEnded(ChannelId channel);
  bool isPlaying(ChannelId channel) const { return playing_.count(channel) != 0; }
  std::size_t playingCount() const { return playing_.size(); }

  const SoundLog& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  std::unique_ptr<SoundBackend> backend_;
  std::set<std::string, std::less<>> classes_;
  std::map<ChannelId, std::string> playing_;
  ChannelId nextChannel_ = 1;
  SoundLog log_;
};

}  // namespace bc
