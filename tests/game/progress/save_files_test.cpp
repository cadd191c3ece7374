/*
 * Plays whole runs of the game's save handling against real files in a temporary folder that
 * stands in for the phone's storage. `start` is one launch: it gives the permission result, waits
 * for the file moves, sets the initial values and reads the files. Calling it again acts as a
 * restart, because the state is built anew and only the files carry over. The tests change the
 * state or place fixture files between launches, then look at the restored state, the files on
 * disk and the recorded preloader hooks.
 */
#include "progress/save_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "progress/shell_fields.h"
#include "runtime/log.h"
#include "tests/game/progress/differing_fields.h"
#include "runtime/storage/storage_permission.h"
#include "tests/runtime/storage/temp_folder.h"

// Fixture files of tests/data/saves are written by tests/data/saves/make_saves.py, an AMF 3 writer
// independent of the game's encoder that uses the reference tables.

namespace bc {
namespace {

namespace fs = std::filesystem;
using storage::testing::readRaw;
using storage::testing::TempFolder;
using storage::testing::writeRaw;

// Where the files live once permission is granted. Without it, or when a record's move fails, that
// record stays under `kApp`.
constexpr const char* kShared = "/mnt/sdcard/Dravik/SavedGame";
constexpr const char* kApp = "/data/data/app.brindlecove/Brindlecove/Local Store";
constexpr const char* kPlayer = "brindlecove.conf";
constexpr const char* kGame = "gamedata.conf";

std::string shared(const std::string& name) { return std::string(kShared) + "/" + name; }
std::string app(const std::string& name) { return std::string(kApp) + "/" + name; }
fs::path fixture(const std::string& name) { return fs::path(BC_TEST_DATA_DIR) / "saves" / name; }

class SaveFilesTest : public ::testing::Test {
 protected:
  // `files` takes the folder's path and the loop, so both are declared before it.
  SaveFilesTest() : files(storage::PathMap({dir.path(), "brindlecove"}), loop) {}

  // One run of the game up to the end of the save-file read: the permission result, the moves,
  // the preloader's initial values, the read.
  void start(std::string_view permission = storage::kPermissionGranted) {
    // Dropped before the state is replaced, because it works on the old state by reference.
    saves.reset();
    state = std::make_unique<ShellState>();
    state->initFrame1();
    reveals.clear();
    logos = 0;
    coinUpdates = 0;
    onPreloader = true;
    saves = std::make_unique<SaveFiles>(*state, files, hooks());
    saves->onPerm(permission);
    // Moves finish on the loop. Reading before they end could miss a file that is still on its way
    // to the shared folder.
    settle();
    // Comes before the read, so that the initial values cannot overwrite what the files restore.
    state->initFrame2();
    saves->readSaveFiles();
    onPreloader = false;  // the title screen follows
  }

  // The hooks only count or note what they are asked. `isOnPreloader` reads the member at the time
  // of the call, so a test can switch it later.
  SaveFilesHooks hooks() {
    SaveFilesHooks h;
    h.playRevealFrom = [this](int frame) { reveals.push_back(frame); };
    h.isOnPreloader = [this] { return onPreloader; };
    h.startLogo = [this] { ++logos; };
    h.updateCoins = [this] { ++coinUpdates; };
    return h;
  }

  // Waits up to 30 seconds. A failed assertion here leaves only this helper, and the calling test
  // goes on.
  void settle() { ASSERT_TRUE(loop.waitIdle(std::chrono::seconds(30))); }

  fs::path local(const std::string& phone) const { return files.paths().toLocal(phone).value(); }

  // Makes the parent folder from the path up to its last slash and replaces any file already
  // there, so it works before the first start as well as over earlier saves.
  void place(const std::string& fixtureName, const std::string& phone) {
    ASSERT_TRUE(files.createFolders(phone.substr(0, phone.rfind('/'))).ok());
    fs::copy_file(fixture(fixtureName), local(phone), fs::copy_options::overwrite_existing);
  }

  // The record in a file on disk (its backup if the main file is unreadable); null when none.
  RecordPtr onDisk(const std::string& phone) const { return files.readRecord(phone).record; }
  // An undefined value when there is no readable record, so a test can ask for a key without
  // checking for the file first.
  Value diskKey(const std::string& phone, const char* key) const {
    RecordPtr r = onDisk(phone);
    return r ? r->get(key) : Value();
  }

  // The game-data record is valid once the daily clock has written its key.
  void saveGameDataWithClock() {
    // Without this key the next start restores nothing from the game-data record, whatever else it
    // holds.
    ASSERT_TRUE(writeKey(*state, SaveRecord::GameData, "GtaotalRtime").ok());
    saves->storeData1();
  }

  // Members are destroyed from the last to the first: the log sink goes before the list it fills,
  // `saves` before the state it refers to, and the folder last.
  TempFolder dir;
  TaskQueue loop;
  storage::FileSystem files;
  std::unique_ptr<ShellState> state;
  std::unique_ptr<SaveFiles> saves;
  std::vector<int> reveals;
  int logos = 0;
  int coinUpdates = 0;
  bool onPreloader = false;
  std::vector<std::string> logged;
  log::ScopedSink sink{[this](log::Level, std::string_view m) { logged.emplace_back(m); }};
};

// ---- start-up, saves and restore ----

TEST_F(SaveFilesTest, FirstStartCreatesEmptyFilesRestoresNothingAndRevealsFromFrame4) {
  start();
  EXPECT_EQ(logos, 1);  // nothing to move: the logo starts at once
  EXPECT_EQ(reveals, std::vector<int>{4});
  for (const char* name : {kPlayer, kGame}) {
    ASSERT_TRUE(fs::exists(local(shared(name)))) << name;
    EXPECT_EQ(fs::file_size(local(shared(name))), 0u) << name;
  }
  // Compares every field with a state that has never seen a file, so an empty file must leave no
  // trace at all.
  EXPECT_EQ(differingFields(ShellState(), *state), std::vector<std::string>{});
  EXPECT_EQ(coinUpdates, 0);

  saves->SaveData();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(-1), 0);
  EXPECT_EQ(reveals, std::vector<int>{4});  // a player-state save never touches the preloader
}

TEST_F(SaveFilesTest, ChangesSavedComeBackAtTheNextStart) {
  start();
  state->totalCoins = 75;
  state->isAllreadyEnter_level[3] = true;
  // This flag has to be put into the record by hand before the save, whereas the coins set above
  // reach the file through `SaveData` alone.
  ASSERT_TRUE(writeKey(*state, SaveRecord::PlayerState, "isAllreadyEnter_level_3").ok());
  state->ssst = 3;
  ASSERT_TRUE(writeKey(*state, SaveRecord::PlayerState, "ssst").ok());
  saves->SaveData();
  RecordPtr level = makeRecord();
  level->set("room", Value("attic"));
  state->effctsound = false;
  saveGameDataWithClock();
  // The record is stored under the level in `ssst`, here 3, and so comes back as "Game3".
  saves->storeData1(level);
  EXPECT_EQ(reveals, std::vector<int>{4});  // saved after the preloader

  start();
  // Valid game data makes the reveal start at frame 3 instead of 4.
  EXPECT_EQ(reveals, std::vector<int>{3});
  EXPECT_EQ(coinUpdates, 1);
  EXPECT_EQ(state->totalCoins, 75);
  EXPECT_TRUE(state->isAllreadyEnter_level[3]);
  EXPECT_FALSE(state->isAllreadyEnter_level[4]);
  EXPECT_EQ(state->ssst, 3);
  EXPECT_FALSE(state->effctsound);
  ASSERT_TRUE(state->Game[3]);
  EXPECT_EQ(state->Game[3]->get("room").asText(), "attic");
  // The level's record and the game-data entry are one record: the level's own changes are saved.
  EXPECT_EQ(state->Game[3], state->SaveObj->get("Game3").asRecord());
  // A level without a saved record gets an empty one, not null.
  ASSERT_TRUE(state->Game[4]);
  EXPECT_TRUE(state->Game[4]->empty());
  state->Game[3]->set("room", Value("cellar"));
  saves->storeData1();
  EXPECT_EQ(diskKey(shared(kGame), "Game3").get("room").asText(), "cellar");
}

TEST_F(SaveFilesTest, GameDataSavedDuringThePreloaderReplaysTheRevealFromFrame3) {
  start();
  // Puts the run back on the preloader, where a game-data save replays the reveal. The 3 in the
  // list comes from `storeData1`; `SaveData` adds nothing.
  onPreloader = true;
  saves->storeData1();
  saves->SaveData();
  EXPECT_EQ(reveals, (std::vector<int>{4, 3}));
}

// ---- permission and moves ----

TEST_F(SaveFilesTest, DeniedKeepsFilesInApplicationStorageAndGrantedLaterMovesThem) {
  start(storage::kPermissionDenied);
  EXPECT_TRUE(state->permitCheck);
  EXPECT_EQ(logos, 1);
  EXPECT_EQ(reveals, std::vector<int>{4});
  saves->onPerm(storage::kPermissionDenied);  // a second denial changes nothing
  // A result that is neither granted nor denied is ignored, so the logo count stays at 1.
  saves->onPerm("later");
  EXPECT_EQ(logos, 1);
  EXPECT_FALSE(fs::exists(local(shared(kPlayer))));

  state->totalCoins = 12;
  saves->SaveData();
  saveGameDataWithClock();
  EXPECT_EQ(diskKey(app(kPlayer), "tcoin").asInt(), 12);
  EXPECT_TRUE(onDisk(app(kGame)));
  EXPECT_FALSE(fs::exists(local(shared(kPlayer))));

  start(storage::kPermissionDenied);
  // With game data on disk, a denied run reveals from 4 and then from 3, while the granted run
  // below reveals from 3 alone.
  EXPECT_EQ(reveals, (std::vector<int>{4, 3}));
  EXPECT_EQ(state->totalCoins, 12);

  start(storage::kPermissionGranted);
  EXPECT_FALSE(state->permitCheck);
  EXPECT_EQ(logos, 2);  // once per ended move
  // The files were moved, not copied: an old copy left behind could be taken for the current save
  // later.
  EXPECT_FALSE(fs::exists(local(app(kPlayer))));
  EXPECT_FALSE(fs::exists(local(app(kGame))));
  EXPECT_EQ(state->totalCoins, 12);
  EXPECT_EQ(saves->filePath(SaveRecord::PlayerState), shared(kPlayer));
  EXPECT_EQ(reveals, std::vector<int>{3});
}

TEST_F(SaveFilesTest, AFailedMoveKeepsThatRecordInApplicationStorageForTheRun) {
  start(storage::kPermissionDenied);
  state->totalCoins = 10;
  saves->SaveData();
  saveGameDataWithClock();
  // A folder in the way of the player-state file makes its move fail.
  fs::create_directories(local(shared(kPlayer)) / "in-the-way");

  start(storage::kPermissionGranted);
  EXPECT_EQ(logos, 2);  // the failed move starts the logo too
  // The two records are decided separately: the player state stays behind while the game data
  // moves on.
  EXPECT_EQ(saves->filePath(SaveRecord::PlayerState), app(kPlayer));
  EXPECT_EQ(saves->filePath(SaveRecord::GameData), shared(kGame));
  EXPECT_EQ(state->totalCoins, 10);
  state->totalCoins = 20;
  saves->SaveData();
  EXPECT_EQ(diskKey(app(kPlayer), "tcoin").asInt(), 20);

  fs::remove_all(local(shared(kPlayer)));
  start(storage::kPermissionGranted);
  EXPECT_EQ(state->totalCoins, 20);  // the newest file is the one that moved
  EXPECT_FALSE(fs::exists(local(app(kPlayer))));
}

TEST_F(SaveFilesTest, ASaveDuringAMoveWaitsForItAndReachesTheMovedFile) {
  start(storage::kPermissionDenied);
  state->totalCoins = 10;
  saves->SaveData();

  // Repeats the beginning of `start` by hand, because `start` would wait for the move and the save
  // has to fall before its end.
  saves.reset();
  state = std::make_unique<ShellState>();
  saves = std::make_unique<SaveFiles>(*state, files, hooks());
  saves->onPerm(storage::kPermissionGranted);
  EXPECT_EQ(saves->movesInFlight(), 1);
  state->totalCoins = 33;
  saves->SaveData();
  settle();
  EXPECT_EQ(saves->movesInFlight(), 0);
  // The moved file held 10. Finding 33 shows that the save was neither lost nor overwritten by the
  // move, and the check below that it left no second file at the old place.
  EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(), 33);
  EXPECT_FALSE(fs::exists(local(app(kPlayer))));
}

// ---- writes that must not lose progress ----

TEST_F(SaveFilesTest, ASaveMakesAVanishedFolderAgainAndAFailedSaveIsRetried) {
  start();
  fs::remove_all(local(kShared));
  state->totalCoins = 5;
  saves->SaveData();
  EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(), 5);

  fs::remove_all(local(kShared));
  // The folder cannot be made again while a file has its name, so this save must fail.
  writeRaw(local(kShared), {1, 2, 3});  // a file where the folder belongs
  state->totalCoins = 6;
  // Cleared so that the message looked for below must come from this save.
  logged.clear();
  saves->SaveData();
  EXPECT_FALSE(saves->lastWrite(SaveRecord::PlayerState).ok());
  bool reported = false;
  for (const auto& l : logged) reported = reported || l.find("next save") != std::string::npos;
  EXPECT_TRUE(reported);

  fs::remove(local(kShared));
  // Nothing has changed since the failed save; the state still holds the 6 and a plain save brings
  // it to disk.
  saves->SaveData();
  EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(), 6);
}

TEST_F(SaveFilesTest, WritesKeepTheLastGoodRecordAsABackup) {
  start();
  state->totalCoins = 1;
  saves->SaveData();
  state->totalCoins = 2;
  saves->SaveData();
  // The backup is one save behind: after saving 1 and then 2, it holds 1 and the main file 2.
  const storage::RecordRead backup = files.readRecord(shared(kPlayer) + ".bak");
  ASSERT_TRUE(backup.ok());
  EXPECT_EQ(backup.record->get("tcoin").asInt(), 1);
  EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(), 2);
}

// ---- fixture files ----

TEST_F(SaveFilesTest, PlayerStateWithoutTcoinIsWrittenBackAndRestoredOnlyAtTheNextStart) {
  place("no_tcoin.conf", shared(kPlayer));
  start();
  // The record itself was loaded, but none of its values reached the other fields.
  EXPECT_EQ(differingFields(ShellState(), *state), std::vector<std::string>{"sharedobj3"});
  EXPECT_EQ(coinUpdates, 0);
  RecordPtr back = onDisk(shared(kPlayer));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("tcoin").asInt(-1), 0);
  EXPECT_EQ(back->get("totalGems").asInt(-1), 0);  // the wallet's own value replaces the file's 7
  EXPECT_EQ(back->get("ssst").asInt(), 12);
  EXPECT_TRUE(back->get("TutorialVar").asBool());

  // The write-back has added "tcoin", so the same file now counts as complete and its values are
  // restored.
  start();
  EXPECT_EQ(state->ssst, 12);
  EXPECT_TRUE(state->TutorialVar);
  EXPECT_EQ(state->totalGems, 0);
}

TEST_F(SaveFilesTest, GameDataWithoutGtaotalRtimeRestoresNoLevelRecordAndIsWrittenBack) {
  place("no_gtaotalrtime.conf", shared(kGame));
  start();
  EXPECT_EQ(reveals, std::vector<int>{3});  // written back during the preloader
  ASSERT_TRUE(state->Game[3]);
  EXPECT_TRUE(state->Game[3]->empty());
  EXPECT_TRUE(state->effctsound);
  RecordPtr back = onDisk(shared(kGame));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->get("effctsound").asBool());  // the sound flags of the state
  EXPECT_TRUE(back->get("bgsoundon").asBool());
  EXPECT_EQ(back->get("Game3").get("room").asText(), "hall");  // kept, not restored
  // The write-back does not add the missing key, unlike "tcoin" in the player state.
  EXPECT_FALSE(back->has("GtaotalRtime"));
}

TEST_F(SaveFilesTest, OldPlayerStateMovesItsGameDataKeysOnce) {
  place("old_player_state.conf", shared(kPlayer));
  start();
  // Marks the transfer as done. It is saved with the player state, which is what keeps the next
  // start from repeating it.
  EXPECT_TRUE(state->BgnGameData);
  EXPECT_EQ(state->totalCoins, 40);
  EXPECT_FALSE(state->effctsound);
  EXPECT_FALSE(state->bgsoundon);
  EXPECT_DOUBLE_EQ(state->GtaotalRtime, 500.5);
  EXPECT_FALSE(state->GofferTimeFinish);
  EXPECT_DOUBLE_EQ(state->GsaveTime, 1.7e12);
  EXPECT_DOUBLE_EQ(state->TGsaveTime, 1.6e12);
  EXPECT_DOUBLE_EQ(state->OverallTime, 3600);
  EXPECT_EQ(state->timeCount, 30);
  ASSERT_TRUE(state->Game[2]);
  EXPECT_EQ(state->Game[2]->get("room").asText(), "attic");
  // One shared object, as with records read from the game-data file, so the level's changes are
  // saved from here on.
  EXPECT_EQ(state->Game[2], state->SaveObj->get("Game2").asRecord());
  EXPECT_FALSE(state->SaveObj->has("Game1"));
  EXPECT_EQ(fs::file_size(local(shared(kGame))), 0u);  // no game-data file yet: created empty
  EXPECT_EQ(reveals, std::vector<int>{4});

  saves->storeData1();
  saves->SaveData();
  EXPECT_DOUBLE_EQ(diskKey(shared(kGame), "GtaotalRtime").asDouble(), 500.5);
  EXPECT_EQ(diskKey(shared(kGame), "timeCount").asInt(), 30);
  EXPECT_EQ(diskKey(shared(kGame), "Game2").get("tries").asInt(), 2);
  EXPECT_TRUE(diskKey(shared(kPlayer), "BgnGameData").asBool());

  // The level changes its record; the old copy in the player-state file must not come back.
  state->ssst = 2;
  RecordPtr level = makeRecord();
  level->set("room", Value("cellar"));
  saves->storeData1(level);
  start();
  // The player-state file still began with "attic" for this level; a second transfer would have
  // brought that back.
  EXPECT_EQ(state->Game[2]->get("room").asText(), "cellar");
  EXPECT_EQ(reveals, std::vector<int>{3});
}

TEST_F(SaveFilesTest, TruncatedOrEmptyFilesFallBackToTheBackupOrToFreshState) {
  // A truncated file has content worth keeping and is renamed aside. An empty one is not, and
  // either way a backup supplies the 44 coins.
  struct Case {
    const char* fixture;
    bool goodBackup;   // an earlier save left a backup
    int coins;         // restored coins
    bool keptAside;    // the unreadable file is renamed aside
  } cases[] = {
      {"truncated.conf", true, 44, true},
      {"truncated.conf", false, 0, true},
      {"empty.conf", true, 44, false},
      {"empty.conf", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.goodBackup ? " with backup" : " alone"));
    // Clears the backup and the renamed file of the case before, which would otherwise decide this
    // one.
    fs::remove_all(local(kShared));
    ASSERT_TRUE(files.createFolders(kShared).ok());
    if (c.goodBackup) {
      RecordPtr r = makeRecord();
      r->set("tcoin", Value(44));
      ASSERT_TRUE(files.writeRecord(shared(kPlayer), r).ok());
      // The second write turns the first into the backup; the fixture placed next then replaces
      // only the main file.
      ASSERT_TRUE(files.writeRecord(shared(kPlayer), r).ok());
    }
    place(c.fixture, shared(kPlayer));
    place(c.fixture, shared(kGame));
    // Read before the start, which renames the file.
    const Bytes broken = readRaw(local(shared(kPlayer)));

    start();
    EXPECT_EQ(state->totalCoins, c.coins);
    EXPECT_EQ(reveals, std::vector<int>{4});  // no game data read
    const fs::path aside = local(shared(kPlayer) + SaveFiles::kUnreadableSuffix);
    EXPECT_EQ(fs::exists(aside), c.keptAside);
    // After the fallback the game must be able to save normally again.
    state->totalCoins = 9;
    saves->SaveData();
    EXPECT_EQ(diskKey(shared(kPlayer), "tcoin").asInt(), 9);
    if (c.keptAside) {
      // Compared after the new save, which must not have touched the file put aside.
      EXPECT_EQ(readRaw(aside), broken);
    }
  }
}

TEST_F(SaveFilesTest, UnknownKeysAreWrittenBackUnchanged) {
  place("unknown_keys.conf", shared(kPlayer));
  start();
  EXPECT_EQ(state->totalCoins, 15);
  state->totalCoins = 16;
  saves->SaveData();
  RecordPtr back = onDisk(shared(kPlayer));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("tcoin").asInt(), 16);
  EXPECT_TRUE(back->get("futureFlag").asBool());
  EXPECT_TRUE(back->get("RateConfirm").asBool());
  // Nested content has to survive as well: the unknown record holds a list, and the comparison
  // goes through its items.
  RecordPtr expected = makeRecord();
  expected->set("a", Value(makeList({Value(1), Value(2)})));
  EXPECT_TRUE(back->get("futureRecord").deepEquals(Value(expected)));
}

TEST_F(SaveFilesTest, NumbersWrittenAsDoublesOrIntegersTakeTheFieldsType) {
  place("doubles.conf", shared(kPlayer));
  start();
  EXPECT_EQ(state->totalCoins, 120);
  EXPECT_EQ(state->totalGems, 3);
  EXPECT_EQ(state->ssst, 7);
  EXPECT_EQ(state->puzzleskip[5], 2);
  EXPECT_EQ(state->frame_select, 2);
  EXPECT_DOUBLE_EQ(state->TotalHintCount, 4);
  saves->SaveData();
  EXPECT_TRUE(diskKey(shared(kPlayer), "tcoin").isInt());  // written back in the field's type
}

TEST_F(SaveFilesTest, OutOfRangeValuesAreTreatedAsMissing) {
  place("out_of_range.conf", shared(kPlayer));
  place("out_of_range_game.conf", shared(kGame));
  start();
  const ShellState fresh;
  // A good value in the same file is still restored, so one bad key does not condemn the rest; the
  // 10 at the end shows the same for the game data.
  EXPECT_EQ(state->totalCoins, 5);
  EXPECT_EQ(state->ssst, fresh.ssst);
  EXPECT_EQ(state->frame_select, fresh.frame_select);
  EXPECT_EQ(state->TotalBox, fresh.TotalBox);
  EXPECT_TRUE(readField(*state, "StarArray").value().deepEquals(readField(fresh, "StarArray").value()));
  EXPECT_EQ(state->timeCount, 0);
  EXPECT_DOUBLE_EQ(state->GtaotalRtime, 10);
}

TEST_F(SaveFilesTest, RecordsWrittenWithReferenceTablesRestoreTheSameValues) {
  place("referenced_player.conf", shared(kPlayer));
  place("referenced_game.conf", shared(kGame));
  start();

  // The same records built here, restored without any file.
  RecordPtr completed = makeRecord();
  completed->set("Game1", Value(true));
  completed->set("Game2", Value(true));
  ListPtr runs = makeList({Value(1), Value(2), Value(3)});
  ListPtr stars = makeList({Value(""), Value(3), Value(2)});
  // One entry per index from 0 to 101. Index 0 belongs to no level, and the levels without stars
  // are filled with 0.
  stars->items.resize(kLevelCount + 1, Value(0));
  RecordPtr player = makeRecord();
  player->set("tcoin", Value(300));
  player->set("totalGems", Value(12));
  player->set("name_select", Value("Brindle"));
  player->set("CurChange", Value("Brindle"));
  player->set("news_version", Value("tcoin"));
  player->set("completed", Value(completed));
  // The same object under two keys, as in the fixture; `runs` and `level1` are shared in the same
  // way.
  player->set("data", Value(completed));
  player->set("AchieveShow1", Value(runs));
  player->set("TAchieveShow1", Value(runs));
  player->set("isAllreadyEnter_level_3", Value(true));
  player->set("isAllreadyEnter_level_4", Value(true));
  player->set("StarArray", Value(stars));
  player->set("BgnGameData", Value(true));
  auto levelRecord = [](const char* room, bool solved, int tries) {
    RecordPtr r = makeRecord();
    r->set("room", Value(room));
    r->set("solved", Value(solved));
    r->set("tries", Value(tries));
    return r;
  };
  RecordPtr level1 = levelRecord("attic", true, 3);
  RecordPtr game = makeRecord();
  game->set("GtaotalRtime", Value(100.0));
  game->set("effctsound", Value(false));
  game->set("Game1", Value(level1));
  game->set("Game2", Value(levelRecord("hall", false, 1)));
  game->set("Game5", Value(level1));
  game->set("data", Value(makeRecord()));

  ShellState expected;
  // The records are compared as fields too, so they must be set here, not only restored from.
  expected.sharedobj3 = player;
  expected.SaveObj = game;
  (void)restoreFrom(player, SaveRecord::PlayerState, expected);
  (void)restoreFrom(game, SaveRecord::GameData, expected);
  EXPECT_EQ(differingFields(expected, *state), std::vector<std::string>{});

  // The comparison above would not notice an error that both sides share, so some values are also
  // checked against plain constants.
  EXPECT_EQ(state->totalCoins, 300);
  EXPECT_EQ(state->CurChange, "Brindle");
  EXPECT_EQ(state->news_version, "tcoin");
  EXPECT_TRUE(state->sharedobj->get("data").get("Game2").asBool());
  EXPECT_EQ(state->StarArray->at(1).asInt(), 3);
  EXPECT_EQ(state->Game[2]->get("room").asText(), "hall");
  // An object written once and referenced stays one object.
  EXPECT_EQ(state->Game[1], state->Game[5]);
  EXPECT_EQ(state->sharedobj3->get("completed").asRecord(), state->sharedobj3->get("data").asRecord());
}

}  // namespace
}  // namespace bc
