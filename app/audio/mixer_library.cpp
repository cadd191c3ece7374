/*
 * Opens the mixer library at run time and fills a table of function pointers, all or nothing, once
 * per process. systemMixer triggers the opening and hands out the same table afterwards; a failed
 * opening is remembered too and is not tried again.
 */
#include "app/audio/mixer_library.h"

#include "runtime/system_library.h"

namespace bc::app {

namespace {

std::unique_ptr<const MixerLibrary> openMixerLibrary(std::string& why) {
  SystemLibrary library(kMixerSoname, why);
  if (!library.open()) return nullptr;
  auto lib = std::make_unique<MixerLibrary>();
  // The chain stops at the first name that does not resolve, so why is left with the reason for
  // that one.
  const bool complete = library.resolve("Mix_OpenAudio", lib->openAudio, why) &&
                        library.resolve("Mix_QuerySpec", lib->querySpec, why) &&
                        library.resolve("Mix_AllocateChannels", lib->allocateChannels, why) &&
                        library.resolve("Mix_LoadWAV_RW", lib->loadWavRw, why) &&
                        library.resolve("Mix_FreeChunk", lib->freeChunk, why) &&
                        library.resolve("Mix_PlayChannel", lib->playChannel, why) &&
                        library.resolve("Mix_Volume", lib->volume, why) &&
                        library.resolve("Mix_HaltChannel", lib->haltChannel, why) &&
                        library.resolve("Mix_Playing", lib->playing, why) &&
                        library.resolve("Mix_CloseAudio", lib->closeAudio, why);
  if (!complete) return nullptr;  // and the library closes
  // The mixer's thread and chunks may outlive one audio object: it stays for the rest of the process.
  library.keep();
  return lib;
}

}  // namespace

const MixerLibrary* systemMixer(std::string& why) {
  // Declared before mixer, whose initializer writes the reason into it.
  static std::string failure;
  static const std::unique_ptr<const MixerLibrary> mixer = openMixerLibrary(failure);
  if (!mixer) why = failure;
  return mixer.get();
}

}  // namespace bc::app
