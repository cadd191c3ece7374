// Sound output through SDL2_mixer: sounds by class name on mixer channels. Opening may fail (no
// audio device, or no SDL2_mixer to open); the game then runs silent, since no sound is required
// for it to run.
#pragma once

#include <memory>
#include <string>

#include "app/audio/sound_bank.h"
#include "runtime/value.h"

namespace bc::app {

struct MixerLibrary;

class MixerAudio {
 public:
  // Opens SDL2_mixer and the audio device (SDL_AUDIODRIVER chooses the driver) and makes the
  // placeholder sounds at the device's format, each once. Null when there is no audio at all.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Adds or replaces the sound of a class name from the bytes of a WAV (or any format the mixer
  // reads). False when the bytes do not decode; the previous sound stays.
  bool load(const std::string& className, const Bytes& bytes);
  bool has(const std::string& className) const { return sounds_.has(className); }
  // The sounds held, each counted once however many class names play it.
  std::size_t distinctSounds() const { return sounds_.distinctSounds(); }

  // Plays a sound; `loops` extra repeats (-1 forever); volume 0..1. Returns the mixer channel, or
  // -1 when the class has no sound or every channel is busy.
  int play(const std::string& className, int loops = 0, double volume = 1.0);
  void setVolume(int channel, double volume);
  void stop(int channel);
  void stopAll();
  bool playing(int channel) const;

 private:
  explicit MixerAudio(const MixerLibrary& mixer);

  const MixerLibrary& mixer_;
  SoundBank sounds_;
};

}  // namespace bc::app
