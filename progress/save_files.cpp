// Sections: places | permission and moves | start-up read | restore | writers | helpers
#include "progress/save_files.h"

#include <utility>

#include "runtime/log.h"
#include "runtime/storage/storage_permission.h"

namespace bc {

namespace {

// Gives a record's position in `slots_`, so it has to agree with the order in which the
// constructor lists them: player state 0, game data 1. Whatever is not GameData lands on 0.
constexpr std::size_t indexOf(SaveRecord which) { return which == SaveRecord::GameData ? 1 : 0; }

// Cuts a path at its last slash: "/a/b.conf" gives "/a". A name without a slash gives an empty
// folder.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The key whose presence makes a record valid.
const char* validityKey(SaveRecord which) { return which == SaveRecord::GameData ? "GtaotalRtime" : "tcoin"; }

}  // namespace

SaveFiles::SaveFiles(ShellState& state, storage::FileSystem& files, SaveFilesHooks hooks)
    : state_(state),
      files_(files),
      hooks_(std::move(hooks)),
      slots_{Slot{SaveRecord::PlayerState, kPlayerStateFile}, Slot{SaveRecord::GameData, kGameDataFile}} {}

// ---- places ----

SaveFiles::Slot& SaveFiles::slot(SaveRecord which) { return slots_[indexOf(which)]; }
const SaveFiles::Slot& SaveFiles::slot(SaveRecord which) const { return slots_[indexOf(which)]; }

// True while the application-storage file is the one that counts. The move flags belong to the
// slot, so after one failed move the two records can live in different places.
bool SaveFiles::inApplicationStorage(const Slot& s) const {
  return state_.permitCheck || s.moveFailed || s.moveInFlight;
}

std::string SaveFiles::applicationPath(const Slot& s) const {
  return files_.paths().applicationStorage() + "/" + s.fileName;
}

// `UserStr` and `UserStr1` hold whole file paths, not folders, which is why callers cut the result
// with `folderOf` before creating folders.
std::string SaveFiles::sharedPath(const Slot& s) const {
  return s.which == SaveRecord::GameData ? state_.UserStr1 : state_.UserStr;
}

// Worked out afresh on each call, as the answer changes with `permitCheck` and the move flags.
// Code that changes a flag has to do so before asking for the path.
std::string SaveFiles::filePath(SaveRecord which) const {
  const Slot& s = slot(which);
  return inApplicationStorage(s) ? applicationPath(s) : sharedPath(s);
}

// ---- permission and moves ----

void SaveFiles::onPerm(std::string_view status) {
  if (status == storage::kPermissionGranted) {
    state_.permitCheck = false;
    int started = 0;
    for (Slot& s : slots_) {
      const std::string from = applicationPath(s);
      if (!files_.exists(from)) continue;
      const std::string to = sharedPath(s);
      // A folder that cannot be made fails the move, which is reported like any failed move.
      (void)files_.createFolders(folderOf(to));
      // Set before the move starts, so that from here on `write` postpones saves of this record
      // until `moveEnded` clears the flag.
      s.moveInFlight = true;
      ++started;
      const SaveRecord which = s.which;
      files_.moveAsync(from, to, [this, which](const Status& st) { moveEnded(which, st); }, lifetime_.owner());
    }
    // With moves under way the logo is left to `moveEnded`, which starts it for each file; only
    // with nothing to move does it start here.
    if (started == 0 && hooks_.startLogo) hooks_.startLogo();
    return;
  }
  // The second condition makes a repeated "denied" do nothing, so the logo is not started again.
  if (status == storage::kPermissionDenied && !state_.permitCheck) {
    state_.permitCheck = true;
    if (hooks_.startLogo) hooks_.startLogo();
  }
}

int SaveFiles::movesInFlight() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.moveInFlight ? 1 : 0;
  return n;
}

// The flags are settled first, because `write` and `filePath` read them; then a postponed save is
// done; the logo comes last.
void SaveFiles::moveEnded(SaveRecord which, const Status& status) {
  Slot& s = slot(which);
  // With this flag still set, the `write` below would only postpone itself again.
  s.moveInFlight = false;
  if (status.ok()) {
    s.moveFailed = false;
    log::info(std::string("save files: ") + s.fileName + " moved to shared storage");
  } else {
    // Keeps `filePath` on application storage from now on, so the postponed save below goes there
    // too.
    s.moveFailed = true;
    log::warn(std::string("save files: moving ") + s.fileName + " to shared storage failed (" + status.error() +
              "); it stays in application storage for this run and is moved at the next start");
  }
  // However many saves came in during the move, one write is enough: it takes the whole record as
  // it stands now.
  if (s.writeWaiting) {
    s.writeWaiting = false;
    (void)write(s);
  }
  if (status.ok()) fileMoveCompleteHandler();
  else fileMoveIOErrorEventHandler();
}

void SaveFiles::fileMoveCompleteHandler() {
  if (hooks_.startLogo) hooks_.startLogo();
}

void SaveFiles::fileMoveIOErrorEventHandler() {
  if (hooks_.startLogo) hooks_.startLogo();
}

// ---- start-up read ----

void SaveFiles::readSaveFiles() {
  if (state_.permitCheck) NoSave();
  else getUserFile();
}

void SaveFiles::getUserFile() {
  Slot& s = slot(SaveRecord::PlayerState);
  const Loaded got = load(s);
  // A file is created only when nothing was read and the main file is absent; an empty or
  // unreadable one is not created anew here.
  if (!adopt(s, got) && got.missing) createEmpty(s);
  getGameData();
}

void SaveFiles::getGameData() {
  Slot& s = slot(SaveRecord::GameData);
  const Loaded got = load(s);
  // True covers an invalid record as well. In both cases the reveal is left to `retriveGame_Data`
  // or `storeData1`, which play it from frame 3 on the preloader; frame 4 below is for no record
  // at all.
  if (adopt(s, got)) return;
  if (got.missing) createEmpty(s);
  playReveal(4);
}

void SaveFiles::NoSave() {
  playReveal(4);
  Slot& s = slot(SaveRecord::PlayerState);
  (void)adopt(s, load(s));
  NoSaveGame();
}

void SaveFiles::NoSaveGame() {
  Slot& s = slot(SaveRecord::GameData);
  (void)adopt(s, load(s));
}

bool SaveFiles::adopt(Slot& s, const Loaded& got) {
  if (!got.record) return false;
  // Has to come before the calls below, which work on the state's record and not on `got`.
  stateRecord(state_, s.which) = got.record;
  // Only the presence of the key counts here; a value of the wrong kind is refused later, in
  // `restoreFrom`.
  const bool valid = got.record->has(validityKey(s.which));
  if (s.which == SaveRecord::PlayerState) {
    if (valid) retriveDatas1();
    else SaveData();  // written back with the wallet; none of its keys restored
  } else {
    if (valid) retriveGame_Data();
    else storeData1();  // written back with the sound flags; no level record restored
  }
  return true;
}

// ---- restore ----

void SaveFiles::retriveDatas1() {
  const RecordPtr record = state_.sharedobj3;
  if (!record) return;
  const Value done = record->get("BgnGameData");
  if (done.isBool()) state_.BgnGameData = done.asBool();
  if (!state_.BgnGameData) {
    // Player-state files from before the game-data file hold the sound flags, the clocks and the
    // level records; they move into the game data once, and reach its file at its next save.
    state_.BgnGameData = true;
    // The flag goes into the record too, so the next player-state save carries it and later starts
    // skip this block.
    record->set("BgnGameData", Value(true));
    // At start-up this runs before the game-data file is read; a record found in that file then
    // replaces the `SaveObj` filled here.
    const RestoreOutcome moved = restoreFrom(record, SaveRecord::Migration, state_);
    log::info("save files: old game-data keys moved into the game data (" + std::to_string(moved.restored) + " keys)");
  }
  (void)restoreFrom(record, SaveRecord::PlayerState, state_);
  if (hooks_.updateCoins) hooks_.updateCoins();
}

void SaveFiles::retriveGame_Data() {
  (void)restoreFrom(state_.SaveObj, SaveRecord::GameData, state_);
  if (onPreloader()) playReveal(3);
}

// ---- writers ----

void SaveFiles::SaveData() {
  (void)writeKey(state_, SaveRecord::PlayerState, "tcoin");
  (void)writeKey(state_, SaveRecord::PlayerState, "totalGems");
  (void)write(slot(SaveRecord::PlayerState));
}

void SaveFiles::storeData1(const RecordPtr& levelRecord) {
  if (!state_.SaveObj) state_.SaveObj = makeRecord();
  (void)writeKey(state_, SaveRecord::GameData, "effctsound");
  (void)writeKey(state_, SaveRecord::GameData, "bgsoundon");
  if (levelRecord) {
    // The number is checked before it becomes an index: with `ssst` 7 the record goes to `Game[7]`
    // and the key "Game7", with 0 it is only logged.
    const int n = state_.ssst;
    if (n >= 1 && n <= kLevelCount) {
      state_.Game[n] = levelRecord;
      state_.SaveObj->set("Game" + std::to_string(n), Value(levelRecord));
    } else {
      log::warn("save files: a level record came with no level selected (ssst " + std::to_string(n) +
                "); the game data is saved without it");
    }
  }
  (void)write(slot(SaveRecord::GameData));
  // Played whether or not the write succeeded, so a failed save does not hold up the preloader.
  if (onPreloader()) playReveal(3);
}

const Status& SaveFiles::lastWrite(SaveRecord which) const { return slot(which).lastWrite; }

// ---- helpers ----

SaveFiles::Loaded SaveFiles::load(Slot& s) {
  const std::string path = filePath(s.which);
  const storage::RecordRead read = files_.readRecord(path);
  s.checked = true;
  // Done at reading time, before `adopt` can write a record back to the same path.
  keepAsideIfUnreadable(s, path, read.mainUnreadable());
  if (read.source == storage::RecordSource::Backup) {
    log::warn("save files: " + path + " could not be read (" + read.problem + "); restored from its backup");
  } else if (!read.ok() && read.main == storage::FileState::Empty) {
    log::info("save files: " + path + " is empty (not saved yet)");  // created at an earlier start
  } else if (!read.ok() && read.main != storage::FileState::Missing) {
    log::warn("save files: " + path + " could not be read (" + read.problem + "); starting from fresh state");
  }
  // A main file that is absent does not count as missing when the read still produced a record, so
  // no empty file is then created.
  return Loaded{read.record, !read.ok() && read.main == storage::FileState::Missing};
}

void SaveFiles::keepAsideIfUnreadable(Slot& s, const std::string& path, bool mainUnreadable) {
  if (!mainUnreadable) return;
  const Status aside = files_.keepAside(path, kUnreadableSuffix);
  if (!aside.ok()) {
    log::error(std::string("save files: could not keep the unreadable ") + s.fileName + " aside (" + aside.error() +
               ")");
  }
}

void SaveFiles::createEmpty(const Slot& s) {
  // In application storage nothing is created in advance; the first save makes the file.
  if (inApplicationStorage(s)) return;
  const std::string path = sharedPath(s);
  Status st = files_.createFolders(folderOf(path));
  if (st.ok()) st = files_.writeBytes(path, {});
  if (!st.ok()) log::warn("save files: could not create " + path + " (" + st.error() + "); the first save tries again");
}

Status SaveFiles::write(Slot& s) {
  // The file is on its way to another place, so the save is only noted; `moveEnded` repeats it
  // once the final path is known.
  if (s.moveInFlight) {
    s.writeWaiting = true;
    s.lastWrite = Status::success();
    return s.lastWrite;
  }
  // A reference into the state, so a record made here becomes the state's own.
  RecordPtr& record = stateRecord(state_, s.which);
  if (!record) record = makeRecord();
  const std::string path = filePath(s.which);
  if (!s.checked) {
    // A save before the file was read: an unreadable file there is kept, never overwritten.
    const storage::RecordRead read = files_.readRecord(path);
    keepAsideIfUnreadable(s, path, read.mainUnreadable());
    s.checked = true;
  }
  Status st = files_.createFolders(folderOf(path));
  if (st.ok()) st = files_.writeRecord(path, record);
  if (!st.ok()) {
    log::error("save files: saving " + path + " failed (" + st.error() + "); the next save writes it again");
    // Makes the next save look at the file again before it writes.
    s.checked = false;
  }
  s.lastWrite = st;
  return st;
}

void SaveFiles::playReveal(int frame) const {
  if (hooks_.playRevealFrom) hooks_.playRevealFrom(frame);
}

bool SaveFiles::onPreloader() const { return hooks_.isOnPreloader && hooks_.isOnPreloader(); }

}  // namespace bc
