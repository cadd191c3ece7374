// The level save object `sharedobj`: the level's in-progress record and its writer.
//
// Attached to the shell, `data` is the shell's record "Game" + n itself (one object, so a write
// here is what the shell saves) and `clear` gives the shell a new empty record at once. Run
// without the shell, `data` is the level's own local store "Caskel_<n>", one per level number so
// that levels never overwrite each other's progress.
#pragma once

#include <memory>
#include <string_view>

#include "level_engine/level_config.h"
#include "level_engine/level_data.h"
#include "runtime/value.h"

namespace bc {

class LevelHost;

namespace storage {
class LocalStore;
}

class LevelSave {
 public:
  // Attached to the shell: `record` is the root's `bbj`.
  static LevelSave hosted(LevelHost& host, RecordPtr record);
  // Without the shell: the local store of level `level` (an in-memory record when the host has no
  // stores or the store cannot be opened).
  static LevelSave local(LevelHost* host, int level);

  RecordPtr data;

  // `clean`: a new empty record, handed to the shell (or the store emptied).
  void clear();
  // Writes one key; a progress mark also writes "saved".
  void put(std::string_view key, Value v) { data->set(key, std::move(v)); }
  void markSaved() { data->set("saved", "saved"); }
  bool hasSaved() const { return data->has("saved"); }

  // `sharedfun`: copies the saved keys into the flag record. The lists only when present; every
  // declared flag and counter always (an absent key reads false or 0); "labelname" into
  // `currentlabel` (absent: no scene).
  void restoreInto(LevelData& record, const LevelConfig& config) const;

 private:
  LevelHost* host_ = nullptr;
  std::shared_ptr<storage::LocalStore> store_;
};

}  // namespace bc
