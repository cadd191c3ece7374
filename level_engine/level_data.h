// The static flag record of a level (`Data_1`, `Data_2`, ...): the live values of the level's
// progress, one record per level number that lives for the whole run. The level's save object
// holds their saved copies under the same names.
//
// Flags and counters are kept by their names ("obj_taken6", "i_hit3", "Gobj10", "CFrameL", ...)
// and are set and read by name, so level content and the save keys reach them alike. The lists
// and the scene to resume have fields of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/value.h"

namespace bc {

class LevelData {
 public:
  // The record of level `level` (made on first use).
  static LevelData& of(int level);

  std::weak_ptr<MovieClip> stageIns;  // the level's engine clip (the input lock works on it)
  std::int32_t timeCount = 0;         // seconds played
  Value currentlabel = "main1";       // the scene to resume; undefined: none
  ListPtr arrShownHint = makeList();  // hint ids shown
  ListPtr invShownHint = makeList();  // occupied inventory cells ...
  ListPtr invFrameHint = makeList();  // ... and their frames, paired by position

  // Declares the saved flags and counters of the level, so that `resets` knows them; a declared
  // field not set yet starts false or 0.
  void declare(const std::vector<std::string>& booleans, const std::vector<std::string>& counters);

  // The new-game state: clock 0, `currentlabel` = firstScene, new empty lists, every declared flag
  // false and counter 0, the selection 0. `skip1`, `numb` and `stageIns` keep their values.
  void resets(std::string_view firstScene = "main1");

  // Pointer input of the engine clip and everything inside it off / on.
  void enablefalse();
  void enabletrue();

  Value get(std::string_view name) const { return fields_->get(name); }
  void set(std::string_view name, Value v) { fields_->set(name, std::move(v)); }
  bool flag(std::string_view name) const { return get(name).toBoolean(); }
  std::int32_t number(std::string_view name) const { return get(name).toInt32(); }

 private:
  RecordPtr fields_ = makeRecord();
  std::vector<std::string> booleans_;
  std::vector<std::string> counters_;
};

// The records of levels 1 and 2 by their own names.
inline LevelData& Data_1() { return LevelData::of(1); }
inline LevelData& Data_2() { return LevelData::of(2); }

}  // namespace bc
