// The two save files and their restore.
//
// The player-state record `sharedobj3` lives in "brindlecove.conf", the game-data record `SaveObj`
// in "gamedata.conf"; each file holds exactly that one record (AMF 3). With the storage permission
// granted (`permitCheck` false) both live on shared storage at `UserStr` / `UserStr1`; denied, in the
// application storage folder. On "granted" the files still in application storage are moved to
// shared storage; the outer clip reads both files at start-up and every later change is saved by
// `SaveData` (player state) or `storeData1` (game data).
//
// What the files are allowed to do to the player's progress:
//  - Every write is atomic and keeps the previous good record as a backup; a main file that cannot
//    be read falls back to its backup.
//  - An unreadable file is renamed aside ("<file>.unreadable") before anything overwrites it.
//  - A save never silently does nothing: when the shared folder or file has disappeared it is
//    created again. A failed write is logged and the next save writes the whole record again.
//  - When the move of a record's file to shared storage fails, that record stays in application
//    storage for the rest of the run, so the file that the next start moves is the newest one.
//    While a move is in flight its record's writes wait and are done when the move ends.
//  - Values restored from a file go through the key table (save_keys.h): converted to their field's
//    type, range-checked where they become indices or names, unknown keys kept for the next write.
//
// Everything runs on the loop thread; reads and writes finish before the call returns, moves end
// later as loop events.
//
// How the outer clip drives it:
//  - frame 1, after `ShellState::initFrame1()`: construct it, then request the storage permission;
//    the result goes to `onPerm(status)` (it sets `permitCheck` and starts the logo through the hook).
//  - frame 2, after the initial values (`initFrame2()`, `sharedobj3` new): `readSaveFiles()`.
//  - afterwards, every change of saved state: put the key into its record, then `SaveData()` or
//    `storeData1(levelRecord)`.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/lifetime.h"
#include "runtime/storage/file_system.h"
#include "runtime/value.h"

namespace bc {

// What the save files need of the outer clip. Unset hooks do nothing (isOnPreloader: false).
struct SaveFilesHooks {
  // The preloader clip `revealGame` plays on from this frame (3 or 4) to its last one.
  std::function<void(int frame)> playRevealFrom;
  // The outer clip shows "preloader": a game-data save there restarts `revealGame` from frame 3.
  std::function<bool()> isOnPreloader;
  // The logo clip `Dravik` plays from its frame 2 (after the permission result, once per ended move).
  std::function<void()> startLogo;
  // The wallet displays show the restored coins and gems (`updateCoins`).
  std::function<void()> updateCoins;
};

class SaveFiles {
 public:
  static constexpr const char* kPlayerStateFile = "brindlecove.conf";
  static constexpr const char* kGameDataFile = "gamedata.conf";
  // Suffix of an unreadable save file kept aside ("brindlecove.conf.unreadable", then ".1", ...).
  static constexpr const char* kUnreadableSuffix = ".unreadable";

  // `state`, `files` and the loop behind `files` must outlive this object. Move completions that
  // arrive after it is gone are dropped.
  SaveFiles(ShellState& state, storage::FileSystem& files, SaveFilesHooks hooks = {});
  SaveFiles(const SaveFiles&) = delete;
  SaveFiles& operator=(const SaveFiles&) = delete;

  // ---- permission result and the move of old files ----
  // "granted": `permitCheck` false, and each file still in application storage (player state, then
  // game data) is moved to shared storage, replacing what is there; every move that ends, completed
  // or failed, starts the logo; with nothing to move the logo starts at once. "denied" while
  // `permitCheck` is false: `permitCheck` true and the logo starts. Anything else changes nothing.
  void onPerm(std::string_view status);
  // Moves started by `onPerm` that have not ended yet.
  int movesInFlight() const;

  // ---- start-up read ----
  // Permission granted: reads the player-state file, then (itself) calls `getGameData`. A missing
  // shared file is created empty; no game-data record read starts `revealGame` from frame 4.
  void getUserFile();
  void getGameData();
  // Permission denied: starts `revealGame` from frame 4, reads the player-state file of application
  // storage, then (itself) calls `NoSaveGame`. Missing or unreadable files are skipped.
  void NoSave();
  void NoSaveGame();
  // The step of the preloader frame: `getUserFile()` when `permitCheck` is false, else `NoSave()`.
  void readSaveFiles();

  // Copies `sharedobj3` into the fields, first running the one-time move of old game-data keys
  // (`BgnGameData`), then refreshes the wallet displays.
  void retriveDatas1();
  // Copies `SaveObj` into the fields and the level records; on "preloader" restarts `revealGame`
  // from frame 3.
  void retriveGame_Data();

  // ---- writers ----
  // Writers never show an error: a failed write is logged and the next save writes the whole
  // record again. `lastWrite` says how the latest write of a record went.
  //
  // Sets `tcoin` and `totalGems` of `sharedobj3` from the wallet and writes the record. Other keys
  // are put into `sharedobj3` by their writers before they call this.
  void SaveData();
  // Sets the sound flags of `SaveObj`; a given level record becomes `Game<ssst>` and the entry
  // "Game<ssst>" of `SaveObj`; writes the record; on "preloader" restarts `revealGame` from frame 3.
  void storeData1(const RecordPtr& levelRecord = nullptr);
  // Success also while the write waits for a move in flight.
  const Status& lastWrite(SaveRecord which) const;

  // The phone path the record is read from and written to in this run.
  std::string filePath(SaveRecord which) const;

 private:
  struct Slot {
    SaveRecord which;
    const char* fileName;
    bool checked = false;       // the file on disk was looked at (read, or checked before a write)
    bool moveInFlight = false;
    bool moveFailed = false;    // stays in application storage for this run
    bool writeWaiting = false;  // a save came while the move was in flight
    Status lastWrite = Status::success();
  };
  struct Loaded {
    RecordPtr record;   // null when nothing could be read
    bool missing = false;  // no main file (and nothing read)
  };

  Slot& slot(SaveRecord which);
  const Slot& slot(SaveRecord which) const;
  bool inApplicationStorage(const Slot& s) const;
  std::string applicationPath(const Slot& s) const;
  std::string sharedPath(const Slot& s) const;
  Loaded load(Slot& s);
  // Takes a record read from its file as the state's record: restores it when valid, else writes it
  // back at once. False when nothing was read.
  bool adopt(Slot& s, const Loaded& got);
  void keepAsideIfUnreadable(Slot& s, const std::string& path, bool mainUnreadable);
  void createEmpty(const Slot& s);
  Status write(Slot& s);
  void fileMoveCompleteHandler();
  void fileMoveIOErrorEventHandler();
  void moveEnded(SaveRecord which, const Status& status);
  void playReveal(int frame) const;
  bool onPreloader() const;

  ShellState& state_;
  storage::FileSystem& files_;
  SaveFilesHooks hooks_;
  std::array<Slot, 2> slots_;
  Lifetime lifetime_;
};

}  // namespace bc
