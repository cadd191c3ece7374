// Sound output through SDL2_mixer: sounds by class name on mixer channels. Opening may fail (no
// audio device); the game then runs silent, since no sound is required for it to run.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/value.h"

struct Mix_Chunk;

namespace bc::app {

class MixerAudio {
 public:
  // Opens the audio device (SDL_AUDIODRIVER chooses the driver; "dummy" for headless runs) and
  // loads the placeholder sounds. Null when there is no audio at all.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Adds or replaces the sound of a class name from the bytes of a WAV (or any format the mixer
  // reads). False when the bytes do not decode; the previous sound stays.
  bool load(const std::string& className, const Bytes& bytes);
  bool has(const std::string& className) const { return chunks_.count(className) != 0; }

  // Plays a sound; `loops` extra repeats (-1 forever); volume 0..1. Returns the mixer channel, or
  // -1 when the class has no sound or every channel is busy.
  int play(const std::string& className, int loops = 0, double volume = 1.0);
  void setVolume(int channel, double volume);
  void stop(int channel);
  void stopAll();
  bool playing(int channel) const;

 private:
  MixerAudio() = default;
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const;
  };
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

}  // namespace bc::app
