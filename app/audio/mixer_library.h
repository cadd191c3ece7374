// SDL2_mixer, opened by the window when it opens its audio device rather than loaded with the
// binary: the mixer and its decoders (module, MIDI synthesis, Vorbis, FLAC, MP3, Opus and what
// they need) are a fifth of what the game would load at start, and a headless run plays nothing.
#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL_mixer.h>

namespace bc::app {

// The mixer functions the window's audio calls.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
};

// The system's SDL2_mixer by its soname.
inline constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

// The process's SDL2_mixer, opened on the first call (loop thread). Null when it cannot be
// opened or lacks a function; `why` then says which (the game runs silent, as with no device).
const MixerLibrary* systemMixer(std::string& why);

}  // namespace bc::app
