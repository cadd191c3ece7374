// The window's sounds by class name, at the audio device's format. Several names may play one
// sound (a level plays the shell's sounds under names of its own): such a sound is converted
// once and held once, for all of its names.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

struct Mix_Chunk;

namespace bc::app {

class SoundBank {
 public:
  using Sound = std::shared_ptr<Mix_Chunk>;
  // Converts a complete sound file to the device's format; null when the bytes do not decode.
  using Convert = std::function<Sound(const Bytes& file)>;

  explicit SoundBank(Convert convert) : convert_(std::move(convert)) {}

  // Converts `file` once and gives it to each of `names`, in place of what they played. False
  // when it does not decode: every name keeps its sound.
  bool load(const std::vector<std::string>& names, const Bytes& file);
  Mix_Chunk* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The sounds held, each counted once however many names play it.
  std::size_t distinctSounds() const;
  void clear() { sounds_.clear(); }

 private:
  Convert convert_;
  std::map<std::string, Sound, std::less<>> sounds_;
};

}  // namespace bc::app
