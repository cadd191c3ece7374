// The keys of the two save records, in one table that both the writers and the restore use, so a
// key added for one direction is there for the other.
//
// The game-data record (`SaveObj`, "gamedata.conf") holds the sound flags, the two clocks and the
// in-progress records of the levels; the player-state record (`sharedobj3`, "brindlecove.conf")
// holds everything else. A player-state file from before the game-data file existed may still hold
// the game-data keys; those are read once, by the migration, and are listed as a record of their own.
//
// Save files live on shared storage and are outside input: a restore copies only the keys the
// table lists, takes a key only when its value is of the field's kind (a stored integer or real is
// accepted for either numeric kind), and refuses values that would become indices or parts of names
// when they are out of range. A refused or missing key leaves its field as it was (a level's record
// excepted: a level without a stored record starts from a new empty one). Refusals are logged.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/shell_fields.h"
#include "progress/shell_state.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

enum class SaveRecord {
  GameData,     // SaveObj
  PlayerState,  // sharedobj3
  // Old game-data keys in a player-state record, read once: the game-data entries marked
  // `migrated`, looked for in the player-state record.
  Migration,
};
const char* saveRecordName(SaveRecord which);

enum class KeyUse {
  Restored,     // written from its field and restored into it
  WrittenOnly,  // written from its field, never read back
  Foreign,      // set by its writer with a value of its own; no field is copied to or from it
};

// A range check on a restored value already converted to the key's kind: nullptr when the value
// is acceptable, else what is wrong with it.
using RangeCheck = const char* (*)(const Value& value);

struct SaveKey {
  std::string_view key;  // the key, or the prefix of a numbered family
  SaveRecord record;
  FieldKind kind;
  Numbering numbering;
  std::string_view field;  // the field (or family prefix) it restores; "" when it has none
  KeyUse use;
  std::string_view writer;  // who sets the key
  RangeCheck check = nullptr;
  bool missingGivesEmptyRecord = false;  // a level record: absent means a new empty record
  bool migrated = false;  // a game-data key that older player-state records also hold
};

std::span<const SaveKey> saveKeyTable();

// A key of one record, resolved to its table entry and member number.
struct SaveKeyRef {
  const SaveKey* entry = nullptr;
  int number = 0;
  std::string key() const;
  // The field it restores or is written from; none for a foreign key.
  std::optional<FieldRef> field() const;
};
std::optional<SaveKeyRef> findSaveKey(SaveRecord which, std::string_view key);

// The state's own record for `which` (the migration reads the player-state record).
RecordPtr& stateRecord(ShellState& state, SaveRecord which);

struct RestoreOutcome {
  int restored = 0;                  // keys copied into fields
  std::vector<std::string> refused;  // keys present but of the wrong kind or out of range
};

// Copies every key the table lists for `which` and that `record` holds into its field. The
// migration also copies each key it takes into the game-data record `SaveObj`, so the migrated
// values reach the game-data file at its next save. Lists and records are taken by reference: after
// a restore, `Game<n>` and the record's "Game<n>" are one record. A null `record` restores nothing.
RestoreOutcome restoreFrom(const RecordPtr& record, SaveRecord which, ShellState& state);

// Sets every key that is written from a field for `which` into `record`, from the state. Keys
// already in the record that the table does not list, or that are foreign, are kept; a field with
// no value (a list not set yet, an unpaid puzzle video) writes no key.
void writeInto(const RecordPtr& record, SaveRecord which, const ShellState& state);

// One writer's step: copies the field of `key` into the state's own record for `which` (creating
// the record if the state has none). An unknown or foreign key is an error.
Status writeKey(ShellState& state, SaveRecord which, std::string_view key);

}  // namespace bc
