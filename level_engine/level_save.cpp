/*
 * Binds a level's progress to one record, which belongs to the shell, to a local store or to
 * memory alone. `hosted` and `local` make that choice by filling `host_`, `store_` or neither, and
 * `clear` follows it later. `restoreInto` works in the other direction, from the saved record to
 * the live flags.
 */
#include "level_engine/level_save.h"

#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/storage/local_store.h"

namespace bc {

namespace {

// A saved list is taken as the live list only when it is a list; anything else is left alone.
void restoreList(const Record& saved, std::string_view key, ListPtr& into) {
  if (!saved.has(key)) return;
  if (ListPtr l = saved.get(key).asList()) {
    into = l;
  } else {
    log::warn(std::string("level save: '") + std::string(key) + "' is not a list; kept the live one");
  }
}

}  // namespace

LevelSave LevelSave::hosted(LevelHost& host, RecordPtr record) {
  LevelSave save;
  save.host_ = &host;
  save.data = record;
  if (!save.data) {
    // The shell keeps no record for this level yet: give it one, so both share it from now on.
    save.data = makeRecord();
    // A failed write is only logged: the level still plays on the new record.
    if (Status st = host.storeData1(save.data); !st) log::warn("level save: " + st.error());
  }
  return save;
}

LevelSave LevelSave::local(LevelHost* host, int level) {
  LevelSave save;
  if (host != nullptr && host->localStores() != nullptr) {
    auto store = host->localStores()->getLocal("Caskel_" + std::to_string(level));
    if (store.ok()) {
      save.store_ = store.value();
      save.data = save.store_->data();
      return save;
    }
    log::warn("level save: local store unavailable (" + store.error() + "); progress kept in memory only");
  }
  // Reached with no host, no stores or a failed open. `store_` and `host_` both stay null, so
  // `clear` then just swaps in another blank record.
  save.data = makeRecord();
  return save;
}

void LevelSave::clear() {
  if (store_) {
    if (Status st = store_->clear(); !st) log::warn("level save: " + st.error());
    // Fetched again after the clear, so `data` is the record the store holds now, even if clearing
    // failed.
    data = store_->data();
    return;
  }
  data = makeRecord();
  if (host_ != nullptr) {
    if (Status st = host_->storeData1(data); !st) log::warn("level save: " + st.error());
  }
}

void LevelSave::restoreInto(LevelData& record, const LevelConfig& config) const {
  const Record& saved = *data;
  restoreList(saved, "arrShownHint", record.arrShownHint);
  restoreList(saved, "invFrameHint", record.invFrameHint);
  restoreList(saved, "invShownHint", record.invShownHint);
  record.timeCount = saved.get("timeCount").toInt32();
  // Written for each declared key, present or not, so a flag already true in `record` turns false
  // when the save lacks it.
  for (const std::string& key : config.boolKeys) record.set(key, saved.get(key).toBoolean());
  for (const std::string& key : config.intKeys) record.set(key, saved.get(key).toInt32());
  const Value label = saved.get("labelname");
  // A label that is not text, such as a number, counts as no scene.
  record.currentlabel = label.isText() ? label : Value();
}

}  // namespace bc
