/*
 * Plays sounds by class name on the mixer's channels. open loads the mixer library, starts SDL
 * audio, opens the device and then fills the sound bank with placeholders; a failure to get that
 * far logs the reason and returns null. Later load calls convert files through the same bank, and
 * play looks a chunk up there and returns the channel number that setVolume, stop and playing
 * take. The destructor halts playback and frees the chunks before it closes the device.
 */
#include "app/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "app/audio/mixer_library.h"
#include "app/audio/placeholder_sounds.h"
#include "runtime/log.h"

namespace bc::app {

namespace {

constexpr int kChannels = 16;

int mixVolume(double v) {
  // NaN and infinities give full volume; other values are clamped before scaling, so 0.5 gives 64
  // of 128 and 3.0 gives 128.
  if (!std::isfinite(v)) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// A sound file converted by the mixer to the device's format; null when it does not decode.
SoundBank::Sound convertForDevice(const MixerLibrary& mixer, const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The stream is closed here, not by the mixer: some of its versions leave it open when the
  // bytes do not decode.
  Mix_Chunk* chunk = mixer.loadWavRw(rw, 0);
  SDL_RWclose(rw);
  if (!chunk) return nullptr;
  return SoundBank::Sound(chunk, mixer.freeChunk);
}

}  // namespace

MixerAudio::MixerAudio(const MixerLibrary& mixer)
    : mixer_(mixer), sounds_([&mixer](const Bytes& file) { return convertForDevice(mixer, file); }) {}

std::unique_ptr<MixerAudio> MixerAudio::open() {
  std::string why;
  const MixerLibrary* mixer = systemMixer(why);
  if (!mixer) {
    log::warn("audio: SDL2_mixer cannot be opened, the game runs silent: " + why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no audio device, the game runs silent: ") + SDL_GetError());
    return nullptr;
  }
  if (mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warn(std::string("audio: mixer failed to open, the game runs silent: ") + Mix_GetError());
    // SDL audio is already running here and no MixerAudio exists yet whose destructor would stop
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer->allocateChannels(kChannels);
  // The device may differ from what was asked: the placeholders are made at what it is.
  int rate = 44100, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  if (mixer->querySpec(&rate, &format, &channels) == 0) {
    rate = 44100;
    channels = 2;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio(*mixer));
  for (const PlaceholderSoundSet& s : placeholderSoundSets(rate, channels)) {
    if (!audio->sounds_.load(s.classNames, s.wav))
      log::warn("audio: placeholder " + s.classNames.front() + " did not load: " + Mix_GetError());
  }
  return audio;
}

MixerAudio::~MixerAudio() {
  mixer_.haltChannel(-1);
  // The chunks are freed while the device is still open; left to the member's own destruction,
  // they would go after closeAudio.
  sounds_.clear();
  mixer_.closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::load(const std::string& className, const Bytes& bytes) {
  if (sounds_.load({className}, bytes)) return true;
  log::warn("audio: " + className + ": " + Mix_GetError());
  return false;
}

int MixerAudio::play(const std::string& className, int loops, double volume) {
  Mix_Chunk* chunk = sounds_.find(className);
  if (!chunk) return -1;
  int channel = mixer_.playChannel(-1, chunk, std::max(loops, -1));
  // A mixer channel keeps the volume last set on it, so it is set anew after each start.
  if (channel >= 0) mixer_.volume(channel, mixVolume(volume));
  return channel;
}

void MixerAudio::setVolume(int channel, double volume) {
  // The mixer reads -1 as every channel, so the -1 of a failed play must not get through.
  if (channel >= 0 && channel < kChannels) mixer_.volume(channel, mixVolume(volume));
}

void MixerAudio::stop(int channel) {
  if (channel >= 0 && channel < kChannels) mixer_.haltChannel(channel);
}

void MixerAudio::stopAll() { mixer_.haltChannel(-1); }

bool MixerAudio::playing(int channel) const {
  return channel >= 0 && channel < kChannels && mixer_.playing(channel) != 0;
}

}  // namespace bc::app
