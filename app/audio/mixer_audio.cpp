#include "app/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "app/audio/placeholder_sounds.h"
#include "runtime/log.h"

namespace bc::app {

namespace {

constexpr int kChannels = 16;

int mixVolume(double v) {
  if (!std::isfinite(v)) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no audio device, the game runs silent: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warn(std::string("audio: mixer failed to open, the game runs silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  for (const PlaceholderSound& s : placeholderSounds()) {
    if (!audio->load(s.className, s.wav)) log::warn("audio: placeholder " + s.className + " did not load");
  }
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::load(const std::string& className, const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    log::warn("audio: " + className + ": " + Mix_GetError());
    return false;
  }
  chunks_[className].reset(chunk);
  return true;
}

int MixerAudio::play(const std::string& className, int loops, double volume) {
  auto it = chunks_.find(className);
  if (it == chunks_.end()) return -1;
  int channel = Mix_PlayChannel(-1, it->second.get(), std::max(loops, -1));
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
  return channel;
}

void MixerAudio::setVolume(int channel, double volume) {
  if (channel >= 0 && channel < kChannels) Mix_Volume(channel, mixVolume(volume));
}

void MixerAudio::stop(int channel) {
  if (channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

void MixerAudio::stopAll() { Mix_HaltChannel(-1); }

bool MixerAudio::playing(int channel) const {
  return channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

}  // namespace bc::app
