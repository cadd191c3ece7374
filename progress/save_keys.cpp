// Sections: range checks | the table | lookup | restore | write
#include "progress/save_keys.h"

#include <cmath>
#include <string>

#include "runtime/log.h"

namespace bc {

namespace {

// ---- range checks ----

bool wholeIn(const Value& v, double lo, double hi) {
  // Other kinds are turned away before the conversion. NaN fails both comparisons, and the floor
  // test refuses fractions: with 0..3, a 3 passes while 2.5 and 4 do not.
  if (!v.isNumeric()) return false;
  const double d = v.toNumber();
  return d >= lo && d <= hi && d == std::floor(d);
}

// Like the other checks, it returns null for a good value and otherwise a phrase that
// `restoreFrom` puts after the key name in its warning. Zero is refused here because levels count
// from 1.
const char* levelNumber(const Value& v) { return wholeIn(v, 1, kLevelCount) ? nullptr : "not a level number 1..101"; }
const char* profileFrame(const Value& v) { return wholeIn(v, 0, 5) ? nullptr : "not a profile frame 0..5"; }
const char* section(const Value& v) { return wholeIn(v, 0, 10) ? nullptr : "not a map section 0..10"; }
const char* missionDay(const Value& v) { return wholeIn(v, 0, 6) ? nullptr : "not a mission day 0..6"; }
// Zero passes and stands for no slot, unlike in `levelNumber`.
const char* chestSlotOrNone(const Value& v) { return wholeIn(v, 0, kChestCount) ? nullptr : "not a chest slot 0..24"; }
// Relies on the value being numeric already, which holds because `restoreFrom` converts before it
// checks.
const char* notNegative(const Value& v) { return v.toNumber() >= 0 ? nullptr : "negative"; }

// "" then one entry per slot 1..24.
const char* chestsHeld(const Value& v) {
  // `asList` needs no test of its own, since the key's kind is List and `convertStored` has
  // refused anything else. Only the length is limited: 25 entries pass, 26 do not, and an empty
  // list passes.
  return v.asList()->size() <= kChestCount + 1 ? nullptr : "more than 24 chests";
}
const char* slotPictures(const Value& v) {
  const ListPtr l = v.asList();
  // Shorter lists are accepted, so a reader of the field cannot count on 25 entries.
  if (l->size() > kChestCount + 1) return "more than 24 slots";
  // Starts at 1 because entry 0 is only a placeholder; its content is not examined.
  for (std::size_t i = 1; i < l->size(); ++i) {
    if (!wholeIn(l->at(i), 0, kChestCount)) return "a slot picture is not a chest ordinal 0..24";
  }
  return nullptr;
}
// "", the slot whose timer runs (0 none), that chest's ordinal.
const char* runningChest(const Value& v) {
  const ListPtr l = v.asList();
  // The length is tested first, so that entries 1 and 2 exist when they are read below.
  if (l->size() != 3) return "not 3 entries";
  if (!wholeIn(l->at(1), 0, kChestCount) || !wholeIn(l->at(2), 0, kChestCount)) return "slot or ordinal not 0..24";
  return nullptr;
}
// "" then the stars 0..3 of each level.
const char* stars(const Value& v) {
  const ListPtr l = v.asList();
  // The length has to match exactly, one placeholder plus 101 levels, so a level number can be
  // used as an index into a restored list.
  if (l->size() != kLevelCount + 1) return "not 102 entries";
  // `isText` is asked first, so `asText` is only called on a text.
  if (!l->at(0).isText() || !l->at(0).asText().empty()) return "entry 0 is not \"\"";
  for (std::size_t i = 1; i < l->size(); ++i) {
    // One bad entry refuses the whole list: a single 4 among the levels leaves the field with the
    // value it had before the restore.
    if (!wholeIn(l->at(i), 0, 3)) return "a level's stars are not 0..3";
  }
  return nullptr;
}

// ---- the table ----

constexpr SaveRecord GD = SaveRecord::GameData;
constexpr SaveRecord PS = SaveRecord::PlayerState;
// The kind of a row picks the branch of `convertStored`, and so decides which stored values are
// accepted and how they are converted.
constexpr FieldKind I = FieldKind::Integer;
constexpr FieldKind R = FieldKind::Real;
constexpr FieldKind F = FieldKind::Flag;
constexpr FieldKind T = FieldKind::Text;
constexpr FieldKind L = FieldKind::List;
constexpr FieldKind Rec = FieldKind::Record;

// A key restoring the field of the same name.
constexpr SaveKey key(SaveRecord r, std::string_view name, FieldKind k, std::string_view writer,
                      RangeCheck check = nullptr) {
  // The name is given twice, as the key in the file and as the field to look up. A row whose two
  // names differ cannot use this helper.
  return SaveKey{name, r, k, Numbering::None, name, KeyUse::Restored, writer, check};
}
// A game-data key that older player-state records may also hold.
constexpr SaveKey migrated(SaveKey k) {
  // Works on its own copy of the row, so it can wrap any of the other helpers in the table.
  k.migrated = true;
  return k;
}
// A numbered family restoring the family of the same prefix.
constexpr SaveKey family(SaveRecord r, std::string_view prefix, Numbering n, FieldKind k, std::string_view writer) {
  // Key and field hold just the prefix; `SaveKeyRef::key` adds the number, so "puzzleskip_" with
  // 12 becomes "puzzleskip_12". No range check is attached to a family.
  return SaveKey{prefix, r, k, n, prefix, KeyUse::Restored, writer};
}
constexpr SaveKey levelRecords(SaveRecord r, std::string_view writer) {
  return SaveKey{"Game", r, Rec, Numbering::Level, "Game", KeyUse::Restored, writer, nullptr, true};
}
constexpr SaveKey writtenOnly(SaveRecord r, std::string_view name, FieldKind k, std::string_view writer) {
  // `restoreFrom` passes over these rows, while `writeInto` and `writeKey` still copy the field
  // into the record.
  return SaveKey{name, r, k, Numbering::None, name, KeyUse::WrittenOnly, writer};
}
constexpr SaveKey foreign(SaveRecord r, std::string_view name, FieldKind k, Numbering n, std::string_view writer) {
  // The empty field name makes `SaveKeyRef::field` return nothing, so the value is neither
  // restored nor written from a field. The row still lets `findSaveKey` recognise the key.
  return SaveKey{name, r, k, n, "", KeyUse::Foreign, writer};
}

// A row ties a key to a field, so renaming a key cuts off the values in existing files. "tcoin"
// and "completed" are spelled out in full because their fields have other names. "Game" stands in
// both records, restored from game data but foreign in player state; `belongsTo` keeps the two
// apart.
const SaveKey kSaveKeys[] = {
    // game-data record
    migrated(key(GD, "effctsound", F, "every game-data save; deactivation; settings screen")),
    migrated(key(GD, "bgsoundon", F, "every game-data save; deactivation; settings screen")),
    migrated(key(GD, "GtaotalRtime", R, "daily-mission clock; daily reset")),
    migrated(key(GD, "GofferTimeFinish", F, "daily reset; migration")),
    migrated(key(GD, "GsaveTime", R, "daily-mission clock")),
    migrated(key(GD, "TGsaveTime", R, "chest timer")),
    migrated(key(GD, "OverallTime", R, "chest timer")),
    migrated(key(GD, "timeCount", I, "chest timer", &notNegative)),
    migrated(levelRecords(GD, "game-data save with a level record; migration")),
    writtenOnly(GD, "GtotalReduce", R, "daily reset"),
    writtenOnly(GD, "GTotalWaitingT", R, "daily reset"),
    foreign(GD, "data", Rec, Numbering::None, "start-up"),

    // player-state record: wallet and tokens
    SaveKey{"tcoin", PS, I, Numbering::None, "totalCoins", KeyUse::Restored, "every player-state save; coin changes"},
    key(PS, "totalGems", I, "every player-state save; gem changes"),
    key(PS, "TotalHintCount", R, "economy"),
    key(PS, "TotalSkipCount", R, "economy"),
    key(PS, "TotalWalkCount", R, "walkthrough tokens; economy"),
    // levels, map and completion
    SaveKey{"completed", PS, Rec, Numbering::None, "sharedobj.data", KeyUse::Restored, "completion record"},
    key(PS, "StarArray", L, "completion record", &stars),
    key(PS, "StarForAchieve", I, "completion record"),
    key(PS, "G_count", I, "completion record"),
    key(PS, "levelComplete", F, "completion record; level skip"),
    writtenOnly(PS, "levelComplete1", F, "level skip"),
    key(PS, "ssst", I, "level map", &levelNumber),
    key(PS, "LevelSelect", I, "level map", &section),
    key(PS, "EntryGameNo", I, "level entry"),
    key(PS, "GameCompleted1", F, "level map"),
    key(PS, "GameCompleted2", F, "completion record"),
    key(PS, "gCount1", I, "level map"),
    family(PS, "isWaitingTimeRemove_level_", Numbering::Level, F, "completion record; level map; economy"),
    family(PS, "isAllreadyEnter_level_", Numbering::Level, F, "level entry"),
    family(PS, "isWalkthroughEnabled_level_id_", Numbering::Level, F, "economy"),
    family(PS, "puzzleskip_", Numbering::Level, I, "economy"),
    family(PS, "hintUse_", Numbering::Level, I, "economy"),
    family(PS, "puzzleskip_var_", Numbering::Level, F, "economy"),
    family(PS, "hintUse_var_", Numbering::Level, F, "economy"),
    family(PS, "VideoUse_var_", Numbering::Level, F, "economy"),
    family(PS, "puzzlevideoVar", Numbering::PuzzleVideo, F, "economy"),
    foreign(PS, "Game", Rec, Numbering::Level, "completion record (an empty record per finished level)"),
    // missions and achievements
    key(PS, "MissionCount", I, "economy; title screen", &missionDay),
    key(PS, "GlobalTimerOn", F, "title screen"),
    family(PS, "achieveFin", Numbering::Achievement, F, "completion record; economy"),
    family(PS, "isAchieve_", Numbering::Achievement, F, "economy"),
    family(PS, "isAchieveGet_", Numbering::Achievement, F, "economy"),
    key(PS, "AchieveShow1", L, "economy"),
    key(PS, "TAchieveShow1", L, "economy"),
    key(PS, "starCount", I, "completion record; economy"),
    key(PS, "TotalstarCount", I, "completion record; economy"),
    key(PS, "ObjCollectCount", I, "completion record; economy"),
    key(PS, "TotalObjCollectCount", I, "completion record; economy"),
    key(PS, "PuzzCompleteCount", I, "completion record; economy"),
    key(PS, "TotalPuzzCompleteCount", I, "completion record; economy"),
    key(PS, "ReplyUseCount", I, "completion record; economy"),
    key(PS, "VideoUseCount", I, "completion record; economy"),
    key(PS, "PuzzVideoUseCount", I, "completion record; economy"),
    key(PS, "SkipUseCount", I, "completion record; economy"),
    key(PS, "HintUseCount", I, "completion record; economy"),
    key(PS, "levelSkipCount", I, "completion record; economy"),
    // treasure chests
    key(PS, "Arr", L, "chests", &chestsHeld),
    key(PS, "FArr", L, "chests", &slotPictures),
    key(PS, "GArr", L, "chests", &runningChest),
    key(PS, "TotalBox", I, "chests", &chestSlotOrNone),
    key(PS, "h", I, "chests"),
    key(PS, "st", I, "chests", &chestSlotOrNone),
    key(PS, "cf", I, "chests", &chestSlotOrNone),
    key(PS, "Treatime", F, "chests"),
    family(PS, "treaOpen", Numbering::ChestSlot, F, "chests"),
    key(PS, "TreasureCount", I, "chests"),
    family(PS, "TreasureAchieve", Numbering::ChestLevel, F, "chests"),
    key(PS, "BoxFull", F, "chests"),
    key(PS, "TreasurePanelVar", F, "message popup"),
    key(PS, "NotificationBlocked", F, "chests"),
    // tutorial, promotion, rating, social, profile, news
    key(PS, "TutorialVar", F, "outer screens; first-run intro"),
    key(PS, "TutorialRef", F, "outer screens"),
    key(PS, "TutorialVar1", F, "level map"),
    key(PS, "TutorialVar4", F, "level map"),
    key(PS, "skipTutorial", F, "title screen"),
    key(PS, "PromoStart", F, "completion record"),
    key(PS, "PromoSkipVar", F, "completion record; promotion clip"),
    key(PS, "PromoSkipVar1", F, "outer screens; rating prompt"),
    key(PS, "NotRated", F, "rating prompt"),
    key(PS, "isFacebookAvaiable", F, "economy"),
    key(PS, "name_select", T, "profile panel"),
    key(PS, "frame_select", I, "profile panel", &profileFrame),
    key(PS, "isFirsttime_Profile", F, "profile panel"),
    key(PS, "Entry1", F, "promotion"),
    key(PS, "CurChange", T, "promotion"),
    key(PS, "PromoCount", I, "promotion"),
    key(PS, "BlockPromotion", F, "promotion"),
    key(PS, "news_version", T, "news page"),
    key(PS, "BgnGameData", F, "player-state restore"),
    // written by their owners, read by nobody
    foreign(PS, "RateConfirm", F, Numbering::None, "rating prompt"),
    foreign(PS, "isRandomLevel", F, Numbering::None, "level map"),
    foreign(PS, "ProfileEnter", F, Numbering::None, "profile panel"),
    foreign(PS, "TutorialVar2", F, Numbering::None, "level map"),
    foreign(PS, "GameCompleted", F, Numbering::None, "level map"),
    foreign(PS, "nameStr", T, Numbering::None, "profile panel"),
    foreign(PS, "frame_str", I, Numbering::None, "profile panel"),
    foreign(PS, "data", Rec, Numbering::None, "start-up"),
};

// The stored value as the key's kind, or nothing when it is of another kind.
std::optional<Value> convertStored(FieldKind kind, const Value& v) {
  // A value that does not fit its kind leaves the switch by `break` and ends at the empty result,
  // which `restoreFrom` reports as a refusal.
  switch (kind) {
    case FieldKind::Integer:
      // The conversion comes before any range check, so the check of an Integer key sees a whole
      // number already.
      if (v.isNumeric()) return Value(v.toInt32());
      break;
    case FieldKind::Real:
      if (v.isNumeric()) return Value(v.toNumber());
      break;
    case FieldKind::Flag:
      // Only a real boolean counts; a stored 1 or 0 is refused and not taken as true or false.
      if (v.isBool()) return v;
      break;
    case FieldKind::Text:
      if (v.isText()) return v;
      // A number is accepted as its text, so a version stored as a number still restores into a
      // text field.
      if (v.isNumeric()) return Value(v.toText());
      break;
    case FieldKind::List:
      // Entries are not looked at here; a list key that cares about them needs its own check in
      // the table.
      if (v.isList()) return v;
      break;
    case FieldKind::Record:
      if (v.isRecord()) return v;
      break;
  }
  return std::nullopt;
}

// Foreign keys are left out, so the value their owner put into the record is not overwritten from
// here.
bool isWritten(const SaveKey& e) { return e.use == KeyUse::Restored || e.use == KeyUse::WrittenOnly; }

// The old game-data keys of a player-state record are the migrated game-data entries.
bool belongsTo(const SaveKey& e, SaveRecord which) {
  // Migration has no rows of its own: it reads the player-state record with the marked game-data
  // rows. That is how "Game3" in an old player-state file is restored as a level record, although
  // its player-state row is foreign.
  if (which == SaveRecord::Migration) return e.record == SaveRecord::GameData && e.migrated;
  return e.record == which;
}

}  // namespace

const char* saveRecordName(SaveRecord which) {
  switch (which) {
    case SaveRecord::GameData: return "game data";
    case SaveRecord::PlayerState: return "player state";
    case SaveRecord::Migration: return "player state (old game-data keys)";
  }
  return "?";
}

// The table lives for the whole run, so the row pointers held by each `SaveKeyRef` stay valid.
std::span<const SaveKey> saveKeyTable() { return kSaveKeys; }

// ---- lookup ----

std::string SaveKeyRef::key() const {
  // An unnumbered key ignores `number`, so no digit is added to its name.
  if (entry->numbering == Numbering::None) return std::string(entry->key);
  return std::string(entry->key) + std::to_string(number);
}

std::optional<FieldRef> SaveKeyRef::field() const {
  if (entry->field.empty()) return std::nullopt;
  return findMember(entry->field, number);
}

// Takes the first row that fits, in table order. An unnumbered row needs the exact name, a
// numbered one its prefix followed by a number its numbering allows.
std::optional<SaveKeyRef> findSaveKey(SaveRecord which, std::string_view key) {
  for (const SaveKey& e : kSaveKeys) {
    if (!belongsTo(e, which)) continue;
    if (e.numbering == Numbering::None) {
      if (e.key == key) return SaveKeyRef{&e, 0};
      continue;
    }
    if (!key.starts_with(e.key)) continue;
    std::optional<int> n = parseMemberNumber(key.substr(e.key.size()));
    // A tail that gives no allowed number lets the search go on, so "hintUse_var_7" can pass the
    // row "hintUse_" and match "hintUse_var_" with the tail "7".
    if (n && isMemberNumber(e.numbering, *n)) return SaveKeyRef{&e, *n};
  }
  return std::nullopt;
}

// Returns a reference so that callers can put a new record in place. Migration gives `sharedobj3`,
// the record the old keys are read from.
RecordPtr& stateRecord(ShellState& state, SaveRecord which) {
  return which == SaveRecord::GameData ? state.SaveObj : state.sharedobj3;
}

// ---- restore ----

RestoreOutcome restoreFrom(const RecordPtr& record, SaveRecord which, ShellState& state) {
  RestoreOutcome out;
  // Without a record the fields stay as they are, and the outcome reports nothing restored and
  // nothing refused.
  if (!record) return out;
  const bool migrating = which == SaveRecord::Migration;
  // Needed before the loop, which puts each migrated value into `SaveObj` as well.
  if (migrating && !state.SaveObj) state.SaveObj = makeRecord();
  for (const SaveKey& e : kSaveKeys) {
    if (!belongsTo(e, which) || e.use != KeyUse::Restored) continue;
    for (int n : memberNumbers(e.numbering)) {
      const SaveKeyRef ref{&e, n};
      const std::optional<FieldRef> field = ref.field();
      if (!field) continue;
      const std::string k = ref.key();
      const Value stored = record->get(k);
      // An absent or null entry is no error: the field keeps its present value and nothing is
      // logged.
      if (!stored.isNullish()) {
        // Conversion first, check second: the list checks call `asList` without testing, so they
        // may only see a value of the right kind.
        std::optional<Value> value = convertStored(e.kind, stored);
        const char* problem = nullptr;
        if (!value) problem = "is not of its kind";
        else if (e.check) problem = e.check(*value);
        if (!problem) {
          (void)storeField(state, *field, *value);
          // Stored under the same key in its converted form, so the next game-data save carries
          // what the player-state record used to hold.
          if (migrating) state.SaveObj->set(k, *value);
          ++out.restored;
          // Skips the fallback at the end of the loop, which is meant for missing and refused
          // values only.
          continue;
        }
        log::warn(std::string("save record ") + saveRecordName(which) + ": key \"" + k + "\" " + problem + " (" +
                  fieldKindName(e.kind) + " wanted, found " + stored.debugString() + "); treated as missing");
        out.refused.push_back(k);
      }
      // Gives a row marked this way a new record of its own, so a refused or absent entry does not
      // leave an earlier one in the field. During a migration this goes into the field only, not
      // into `SaveObj`.
      if (e.missingGivesEmptyRecord) (void)storeField(state, *field, Value(makeRecord()));
    }
  }
  return out;
}

// ---- write ----

void writeInto(const RecordPtr& record, SaveRecord which, const ShellState& state) {
  // Migration is a way of reading, not a record that gets written, so it is turned away together
  // with a null record.
  if (!record || which == SaveRecord::Migration) return;
  for (const SaveKey& e : kSaveKeys) {
    if (e.record != which || !isWritten(e)) continue;
    for (int n : memberNumbers(e.numbering)) {
      const SaveKeyRef ref{&e, n};
      const std::optional<FieldRef> field = ref.field();
      if (!field) continue;
      Value v = readField(state, *field);
      // A field without a value leaves the entry in the record untouched, and keys outside the
      // table are not removed either.
      if (!v.isNullish()) record->set(ref.key(), std::move(v));
    }
  }
}

// Copies one field into its record in memory; the file changes only when the record is saved. For
// "tcoin" in the player state it reads `totalCoins` and sets the entry "tcoin".
Status writeKey(ShellState& state, SaveRecord which, std::string_view key) {
  const std::optional<SaveKeyRef> ref = findSaveKey(which, key);
  if (!ref) return fail(std::string("no key \"") + std::string(key) + "\" in the " + saveRecordName(which) + " record");
  const std::optional<FieldRef> field = ref->field();
  // Refuses keys that have no field to copy from, such as the foreign ones; their owners set them
  // in the record directly.
  if (which == SaveRecord::Migration || !isWritten(*ref->entry) || !field) {
    return fail(std::string("key \"") + std::string(key) + "\" is not written from a field");
  }
  Value v = readField(state, *field);
  // Nothing to copy counts as success; the old entry stays, and no record is created for it.
  if (v.isNullish()) return Status::success();
  RecordPtr& target = stateRecord(state, which);
  // The record is made on first use, and since `target` is a reference it becomes the state's own.
  if (!target) target = makeRecord();
  target->set(ref->key(), std::move(v));
  return Status::success();
}

}  // namespace bc
