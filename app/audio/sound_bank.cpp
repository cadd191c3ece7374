/*
 * Maps names to shared converted chunks; the bank lets go of a chunk when the last name holding it
 * is replaced or cleared.
 */
#include "app/audio/sound_bank.h"

#include <set>

namespace bc::app {

bool SoundBank::load(const std::vector<std::string>& names, const Bytes& file) {
  // Converting before the map is touched keeps the old sounds on failure.
  Sound sound = convert_ ? convert_(file) : nullptr;
  if (!sound) return false;
  for (const std::string& name : names) sounds_[name] = sound;
  return true;
}

Mix_Chunk* SoundBank::find(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second.get();
}

std::size_t SoundBank::distinctSounds() const {
  std::set<const Mix_Chunk*> held;
  for (const auto& [name, sound] : sounds_) held.insert(sound.get());
  return held.size();
}

}  // namespace bc::app
