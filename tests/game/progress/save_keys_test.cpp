/*
 * Exercises the table that ties keys of stored records to ShellState fields, and the functions
 * driven by it. restoreFrom moves a record's values into a state and reports how many were
 * restored and which keys were refused; writeInto and writeKey carry values the other way. The
 * tests build small records with recordOf and listOf, restore them into a new state and compare
 * the fields. The round-trip test fills one state, writes two records, restores both into a second
 * state and compares the two, so changeEveryField and kNotRestored must stay in step with the
 * field table.
 */
#include "progress/save_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/log.h"
#include "tests/game/progress/differing_fields.h"

namespace bc {
namespace {

RecordPtr recordOf(std::initializer_list<std::pair<const char*, Value>> entries) {
  RecordPtr r = makeRecord();
  for (const auto& [k, v] : entries) r->set(k, v);
  return r;
}

// Slot 0 gets first and slots 1 to n - 1 get fill, so listOf(102, Value(3)) holds 101 threes after
// its first slot. The size n counts slot 0, and an n of 0 still gives one entry because the list
// is created with first in it.
ListPtr listOf(std::size_t n, Value fill, Value first = Value("")) {
  ListPtr l = makeList({first});
  for (std::size_t i = 1; i < n; ++i) l->push(fill);
  return l;
}

// Collects log messages while the object lives, so a test can check that a refusal was reported.
// The sink's lambda holds this, so the object has to stay where it was built. lines is declared
// ahead of sink because members are built in order and destroyed in reverse: the vector exists
// before a message can arrive and outlasts the sink.
struct CapturedLog {
  std::vector<std::string> lines;
  log::ScopedSink sink{[this](log::Level, std::string_view m) { lines.emplace_back(m); }};
  bool mentions(const std::string& s) const {
    for (const auto& l : lines) {
      if (l.find(s) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(SaveKeysTest, TableNamesRealFieldsOfTheSameKind) {
  // The record is part of the pair because one key may be listed for several records, as timeCount
  // is for the game data and the migration. A repeat within one record makes insert return false.
  std::set<std::pair<int, std::string>> keys;
  for (const SaveKey& e : saveKeyTable()) {
    // A numbered entry stands for a whole family of keys, so the checks run per member and not per
    // entry.
    for (int n : memberNumbers(e.numbering)) {
      SaveKeyRef ref{&e, n};
      EXPECT_TRUE(keys.insert({static_cast<int>(e.record), ref.key()}).second) << "twice: " << ref.key();
      std::optional<SaveKeyRef> back = findSaveKey(e.record, ref.key());
      ASSERT_TRUE(back.has_value()) << ref.key();
      // Comparing addresses shows that the lookup ended at this very row and not at another one
      // with a similar key.
      EXPECT_EQ(back->entry, &e) << ref.key();
      // Foreign rows name keys with no field behind them, so there is nothing to resolve and no
      // kind to compare.
      if (e.use == KeyUse::Foreign) {
        EXPECT_TRUE(e.field.empty()) << ref.key();
        continue;
      }
      std::optional<FieldRef> field = ref.field();
      ASSERT_TRUE(field.has_value()) << ref.key() << " names no field";
      EXPECT_EQ(field->kind(), e.kind) << ref.key();
    }
  }
  // Numbers 701 and 713 belong to the family while 703 does not, so membership is not a plain
  // range. Lookups also depend on the record: tcoin is known for the player state but not for the
  // game data or the migration.
  EXPECT_TRUE(findSaveKey(SaveRecord::PlayerState, "puzzlevideoVar701").has_value());
  EXPECT_TRUE(findSaveKey(SaveRecord::PlayerState, "puzzlevideoVar713").has_value());
  EXPECT_FALSE(findSaveKey(SaveRecord::PlayerState, "puzzlevideoVar703").has_value());
  EXPECT_FALSE(findSaveKey(SaveRecord::GameData, "tcoin").has_value());
  EXPECT_TRUE(findSaveKey(SaveRecord::Migration, "Game101").has_value());
  EXPECT_TRUE(findSaveKey(SaveRecord::Migration, "timeCount").has_value());
  EXPECT_FALSE(findSaveKey(SaveRecord::Migration, "GtotalReduce").has_value());
  EXPECT_FALSE(findSaveKey(SaveRecord::Migration, "tcoin").has_value());
}

TEST(SaveKeysTest, OnlyTheWalletComesBackFromARecordHoldingOnlyCoins) {
  ShellState fresh;
  ShellState s;
  RestoreOutcome out = restoreFrom(recordOf({{"tcoin", Value(250)}}), SaveRecord::PlayerState, s);
  EXPECT_EQ(out.restored, 1);
  EXPECT_TRUE(out.refused.empty());
  EXPECT_EQ(s.totalCoins, 250);
  // Comparing against an untouched state shows that keys absent from the record left their fields
  // alone.
  EXPECT_EQ(differingFields(fresh, s), std::vector<std::string>{"totalCoins"});
}

TEST(SaveKeysTest, UnknownKeysSurviveRestoreAndWrite) {
  ShellState s;
  RecordPtr rec = recordOf({{"tcoin", Value(5)},
                            {"mystery", Value("kept")},
                            {"RateConfirm", Value(true)},
                            {"Game4", Value(makeRecord())}});
  // The state and the test hold the same record, so whatever writeInto puts into s.sharedobj3 can
  // be read through rec. Clearing the record before writing would lose mystery, which has no field
  // to be rebuilt from.
  s.sharedobj3 = rec;
  ShellState before = s;
  restoreFrom(rec, SaveRecord::PlayerState, s);
  EXPECT_EQ(s.totalCoins, 5);
  // The coins change between restore and write, so finding 9 afterwards proves a write. Left at 5,
  // the old entry would pass as well.
  s.totalCoins = 9;
  writeInto(s.sharedobj3, SaveRecord::PlayerState, s);
  EXPECT_TRUE(rec->get("mystery").strictEquals(Value("kept")));
  EXPECT_TRUE(rec->get("RateConfirm").strictEquals(Value(true)));
  EXPECT_TRUE(rec->get("tcoin").strictEquals(Value(9)));
  // A finished level's empty record in the player state is not a level record to restore.
  EXPECT_NE(s.Game[4], rec->get("Game4").asRecord());
}

TEST(SaveKeysTest, NumbersAreTakenForEitherNumericKindAndOtherKindsAreRefused) {
  CapturedLog log;
  ShellState s;
  // The first five entries are numbers that must be accepted: an integer field takes 250.0, the
  // real field TotalHintCount takes 5, and the text field news_version turns 3 into its text form.
  // The next four have a kind their field cannot take.
  RecordPtr rec = recordOf({
      {"tcoin", Value(250.0)},
      {"ssst", Value(7.0)},
      {"puzzleskip_9", Value(2.0)},
      {"TotalHintCount", Value(5)},
      {"news_version", Value(3)},
      {"NotRated", Value(makeList())},        // a list where a flag is wanted
      {"isFacebookAvaiable", Value(0)},       // a number where a flag is wanted
      {"name_select", Value(makeRecord())},   // a record where a text is wanted
      {"AchieveShow1", Value("1,2")},         // a text where a list is wanted
      {"BoxFull", Value::null()},             // no value: simply missing
  });
  RestoreOutcome out = restoreFrom(rec, SaveRecord::PlayerState, s);
  EXPECT_EQ(s.totalCoins, 250);
  EXPECT_EQ(s.ssst, 7);
  EXPECT_EQ(s.puzzleskip[9], 2);
  EXPECT_EQ(s.TotalHintCount, 5.0);
  EXPECT_EQ(s.news_version, "3");
  EXPECT_FALSE(s.NotRated);
  EXPECT_TRUE(s.isFacebookAvaiable);
  EXPECT_EQ(s.name_select, "");
  EXPECT_EQ(s.AchieveShow1->size(), 0u);
  // Sets are compared so that the order of refusals does not matter. BoxFull is not among them: a
  // null counts as an absent key and is neither refused nor logged.
  EXPECT_EQ(std::set<std::string>(out.refused.begin(), out.refused.end()),
            (std::set<std::string>{"NotRated", "isFacebookAvaiable", "name_select", "AchieveShow1"}));
  EXPECT_TRUE(log.mentions("NotRated"));
  EXPECT_FALSE(log.mentions("BoxFull"));
}

// A file whose every key holds a value no field takes (a date, bytes) restores nothing and
// changes nothing.
TEST(SaveKeysTest, ARecordOfStrangeValuesChangesNothing) {
  const Value strange[] = {Value(Date{5}), Value(makeBytes({1, 2}))};
  for (const Value& v : strange) {
    for (SaveRecord which : {SaveRecord::GameData, SaveRecord::PlayerState, SaveRecord::Migration}) {
      CapturedLog log;
      RecordPtr rec = makeRecord();
      for (const SaveKey& e : saveKeyTable()) {
        // One record receives the keys of the whole table, whichever record they are listed for,
        // so restoreFrom also meets keys that do not belong to the record it is asked to treat
        // this as.
        for (int n : memberNumbers(e.numbering)) rec->set(SaveKeyRef{&e, n}.key(), v);
      }
      // Works out the expected number of refusals: keys listed for this record and marked as
      // restored. Other keys must be passed over without appearing in refused.
      int listed = 0;
      for (const std::string& k : rec->keys()) {
        std::optional<SaveKeyRef> ref = findSaveKey(which, k);
        if (ref && ref->entry->use == KeyUse::Restored) ++listed;
      }
      ShellState fresh;
      ShellState s;
      RestoreOutcome out = restoreFrom(rec, which, s);
      EXPECT_EQ(out.restored, 0) << saveRecordName(which);
      EXPECT_EQ(static_cast<int>(out.refused.size()), listed) << saveRecordName(which);
      EXPECT_EQ(differingFields(fresh, s), std::vector<std::string>{}) << saveRecordName(which);
    }
  }
}

TEST(SaveKeysTest, OutOfRangeValuesAreRefusedAndTheFieldKeepsItsValue) {
  ListPtr goodStars = listOf(102, Value(3));
  // The list has the accepted length and a single bad entry, so a refusal can only come from
  // looking at the entries and not from the size.
  ListPtr starsWithFour = listOf(102, Value(1));
  starsWithFour->items[50] = Value(4);
  ListPtr starsWithFraction = listOf(102, Value(1));
  starsWithFraction->items[2] = Value(1.5);
  struct Case {
    SaveRecord record;
    const char* key;
    Value stored;
    bool accepted;
  };
  // Many cases sit on either side of a limit. ssst takes 101 but neither 0 nor 102, frame_select
  // ends at 5 and MissionCount at 6. Arr and FArr accept 25 slots but not 26, and an FArr entry
  // may be 24 but not 25. GArr passes with three slots and fails with two or four. StarArray
  // passes with 102 slots and fails with 101 or 103, with an entry of 4 or 1.5, or with a number
  // in slot 0.
  const Case cases[] = {
      {SaveRecord::PlayerState, "ssst", Value(0), false},
      {SaveRecord::PlayerState, "ssst", Value(102), false},
      {SaveRecord::PlayerState, "ssst", Value(-1), false},
      {SaveRecord::PlayerState, "ssst", Value(101), true},
      {SaveRecord::PlayerState, "frame_select", Value(6), false},
      {SaveRecord::PlayerState, "frame_select", Value(-1), false},
      {SaveRecord::PlayerState, "frame_select", Value(5), true},
      {SaveRecord::PlayerState, "LevelSelect", Value(11), false},
      {SaveRecord::PlayerState, "MissionCount", Value(7), false},
      {SaveRecord::PlayerState, "MissionCount", Value(6), true},
      {SaveRecord::PlayerState, "TotalBox", Value(25), false},
      {SaveRecord::PlayerState, "TotalBox", Value(-1), false},
      {SaveRecord::PlayerState, "TotalBox", Value(0), true},
      {SaveRecord::PlayerState, "st", Value(25), false},
      {SaveRecord::PlayerState, "cf", Value(-3), false},
      {SaveRecord::PlayerState, "Arr", Value(listOf(26, Value(1))), false},
      {SaveRecord::PlayerState, "Arr", Value(listOf(25, Value(1))), true},
      {SaveRecord::PlayerState, "FArr", Value(listOf(26, Value(1))), false},
      {SaveRecord::PlayerState, "FArr", Value(listOf(3, Value(25))), false},
      {SaveRecord::PlayerState, "FArr", Value(listOf(3, Value("x"))), false},
      {SaveRecord::PlayerState, "FArr", Value(listOf(25, Value(24))), true},
      {SaveRecord::PlayerState, "GArr", Value(listOf(2, Value(0))), false},
      {SaveRecord::PlayerState, "GArr", Value(listOf(4, Value(0))), false},
      {SaveRecord::PlayerState, "GArr", Value(makeList({Value(""), Value(25), Value(1)})), false},
      {SaveRecord::PlayerState, "GArr", Value(makeList({Value(""), Value(2), Value(7)})), true},
      {SaveRecord::PlayerState, "StarArray", Value(listOf(101, Value(0))), false},
      {SaveRecord::PlayerState, "StarArray", Value(listOf(103, Value(0))), false},
      {SaveRecord::PlayerState, "StarArray", Value(starsWithFour), false},
      {SaveRecord::PlayerState, "StarArray", Value(starsWithFraction), false},
      {SaveRecord::PlayerState, "StarArray", Value(listOf(102, Value(0), Value(0))), false},
      {SaveRecord::PlayerState, "StarArray", Value(goodStars), true},
      {SaveRecord::GameData, "timeCount", Value(-1), false},
      {SaveRecord::GameData, "timeCount", Value(0), true},
      {SaveRecord::Migration, "timeCount", Value(-5), false},
  };
  for (const Case& c : cases) {
    CapturedLog log;
    ShellState s;
    std::optional<SaveKeyRef> ref = findSaveKey(c.record, c.key);
    ASSERT_TRUE(ref.has_value()) << c.key;
    // The field is reached through the key's own reference because key and field names can differ,
    // as tcoin and totalCoins do.
    const Value before = readField(s, *ref->field());
    RestoreOutcome out = restoreFrom(recordOf({{c.key, c.stored}}), c.record, s);
    const Value after = readField(s, *ref->field());
    const std::string what = std::string(c.key) + " = " + c.stored.debugString();
    if (c.accepted) {
      EXPECT_TRUE(out.refused.empty()) << what;
      // deepEquals looks at list contents, so this holds whether the restore shares the stored
      // list or copies it.
      EXPECT_TRUE(after.deepEquals(c.stored)) << what;
    } else {
      // A refusal covers the whole value: one bad entry, such as the 4 at index 50, leaves the old
      // list in place. The key must be reported exactly once.
      EXPECT_EQ(out.refused, std::vector<std::string>{c.key}) << what;
      EXPECT_TRUE(after.deepEquals(before)) << what;
      EXPECT_TRUE(log.mentions(c.key)) << what;
    }
  }
}

TEST(SaveKeysTest, LevelRecordsAreSharedWithTheGameDataAndMissingOnesStartEmpty) {
  CapturedLog log;
  ShellState s;
  RecordPtr level3 = recordOf({{"obj_taken1", Value(true)}});
  // Slot 4 gets old content while the record below has no Game4. The slot must come out empty, or
  // progress from before the restore would linger in a level the file says nothing about.
  s.Game[4]->set("stale", Value(1));
  RecordPtr rec = recordOf({{"GtaotalRtime", Value(100)}, {"Game3", Value(level3)}, {"Game5", Value("junk")}});
  RestoreOutcome out = restoreFrom(rec, SaveRecord::GameData, s);
  EXPECT_EQ(s.GtaotalRtime, 100.0);
  // This compares pointers: the state holds the very record stored in the game data, so a later
  // change to the level shows in both.
  EXPECT_EQ(s.Game[3], level3);
  ASSERT_TRUE(s.Game[4]);
  EXPECT_TRUE(s.Game[4]->empty());
  ASSERT_TRUE(s.Game[5]);
  EXPECT_TRUE(s.Game[5]->empty());
  // Game4 was merely missing and is not reported, while Game5 was present with a text in place of
  // a record. Both slots still end up with a non-null, empty record.
  EXPECT_EQ(out.refused, std::vector<std::string>{"Game5"});
}

TEST(SaveKeysTest, MigrationCopiesOldKeysIntoFieldsAndTheGameData) {
  ShellState s;
  RecordPtr level2 = makeRecord();
  // tcoin is there as a key the migration does not list, so totalCoins has to stay at 0 even
  // though the old record holds 1.
  RecordPtr old = recordOf({{"tcoin", Value(1)},
                            {"effctsound", Value(false)},
                            {"timeCount", Value(30)},
                            {"GsaveTime", Value(12345)},
                            {"Game2", Value(level2)}});
  restoreFrom(old, SaveRecord::Migration, s);
  EXPECT_FALSE(s.effctsound);
  EXPECT_EQ(s.timeCount, 30);
  EXPECT_EQ(s.GsaveTime, 12345.0);
  EXPECT_EQ(s.totalCoins, 0);
  EXPECT_EQ(s.Game[2], level2);
  // A migration fills two targets, the fields and s.SaveObj. The level record is passed on by
  // pointer, so the old record, s.Game[2] and SaveObj share one object.
  EXPECT_EQ(s.SaveObj->get("Game2").asRecord(), level2);
  EXPECT_TRUE(s.SaveObj->get("effctsound").strictEquals(Value(false)));
  EXPECT_TRUE(s.SaveObj->get("GsaveTime").strictEquals(Value(12345.0)));
  // Keys the old record lacked are not added to SaveObj with default values.
  EXPECT_FALSE(s.SaveObj->has("Game3"));
  EXPECT_FALSE(s.SaveObj->has("bgsoundon"));
}

// Fields the save records never carry back: they start each run at their initial values.
const std::set<std::string> kNotRestored = {
    "timeValue", "GameEnter", "Goto46level", "walkNO", "MenuVar", "funHomevar", "selectedState",
    "levelComplete1", "earntrue", "GTotalWaitingT", "GtotalReduce", "TreArray1", "keySound",
    "permitCheck", "UserStr", "UserStr1", "idleVar"};

// Gives every field a value unlike its initial one (within the ranges a restore accepts).
void changeEveryField(ShellState& s) {
  // Advanced for the skipped fields too, so a value follows from the field's position in the
  // table.
  int i = 0;
  for (const FieldRef& f : allShellFields()) {
    ++i;
    const std::string name = f.name();
    // These are holders in which other fields live. Replacing sharedobj3 in this loop could throw
    // away puzzlevideoVar flags already stored in it.
    if (name == "sharedobj" || name == "sharedobj3" || name == "SaveObj") continue;
    Value v;
    switch (f.kind()) {
      // The result stays within 1 to 5, for instance 3 at i = 7. That fits the narrow integer
      // limits tested above, such as frame_select ending at 5 and ssst starting at 1.
      case FieldKind::Integer: v = Value(1 + i % 5); break;
      case FieldKind::Real: v = Value(0.5 + i); break;
      // Inverts what the state holds now. An unset puzzlevideoVar flag reads as undefined, which
      // counts as false, so it becomes true.
      case FieldKind::Flag: v = Value(!readField(s, f).toBoolean()); break;
      case FieldKind::Text: v = Value("t" + std::to_string(i)); break;
      case FieldKind::List: v = Value(makeList({Value(i)})); break;
      case FieldKind::Record: v = Value(recordOf({{"k", Value(i)}})); break;
    }
    // ASSERT_TRUE leaves the function with a plain return, so this helper has to return void.
    ASSERT_TRUE(storeField(s, f, v).ok()) << name;
  }
  // The one-entry lists from the loop would fail the checks on restore, since StarArray needs 102
  // slots and GArr three, so valid lists take their place. Entry 7 differs from its neighbours to
  // reveal values that moved to another index.
  ListPtr stars = listOf(102, Value(2));
  stars->items[7] = Value(3);
  s.StarArray = stars;
  s.Arr = makeList({Value(""), Value(1), Value(1)});
  s.FArr = makeList({Value(""), Value(3), Value(1)});
  s.GArr = makeList({Value(""), Value(2), Value(7)});
}

// The test that the writers and the restore cover the same keys: a field written but not
// restored, or restored from a key no writer sets, shows up as a difference.
TEST(SaveKeysTest, WhatIsWrittenIsWhatComesBack) {
  ShellState s;
  changeEveryField(s);
  RecordPtr gameData = makeRecord();
  RecordPtr player = makeRecord();
  writeInto(gameData, SaveRecord::GameData, s);
  writeInto(player, SaveRecord::PlayerState, s);

  ShellState fresh;
  // Both restores go into the same state because the fields are divided between the two records.
  // Neither restore may undo what the other brought back.
  ShellState t;
  RestoreOutcome a = restoreFrom(gameData, SaveRecord::GameData, t);
  RestoreOutcome b = restoreFrom(player, SaveRecord::PlayerState, t);
  EXPECT_TRUE(a.refused.empty());
  EXPECT_TRUE(b.refused.empty());
  for (const FieldRef& f : allShellFields()) {
    const std::string name = f.name();
    if (name == "sharedobj3" || name == "SaveObj") continue;  // the records themselves
    // Names in kNotRestored are expected at their initial value, the rest at the changed one. A
    // field that starts or stops being restored has to leave or join that set, or this comparison
    // fails.
    const ShellState& want = kNotRestored.count(name) ? fresh : s;
    EXPECT_TRUE(readField(t, f).deepEquals(readField(want, f)))
        << name << ": " << readField(t, f).debugString() << " vs " << readField(want, f).debugString();
  }
  // Keys written but never read back are still in the files.
  EXPECT_TRUE(gameData->get("GtotalReduce").strictEquals(Value(s.GtotalReduce)));
  EXPECT_TRUE(player->get("levelComplete1").strictEquals(Value(s.levelComplete1)));
  EXPECT_TRUE(player->get("tcoin").strictEquals(Value(s.totalCoins)));
  // The coins are saved under the key tcoin, so the field's own name must not turn up as a key.
  EXPECT_FALSE(player->has("totalCoins"));
}

TEST(SaveKeysTest, OneWriterStepSetsItsKeyInTheStatesOwnRecord) {
  ShellState s;
  s.totalCoins = 70;
  s.Game[7]->set("x", Value(1));
  // writeKey finds its target record from the state: s.sharedobj3 for the player state and
  // s.SaveObj for the game data.
  ASSERT_TRUE(writeKey(s, SaveRecord::PlayerState, "tcoin").ok());
  ASSERT_TRUE(writeKey(s, SaveRecord::GameData, "Game7").ok());
  ASSERT_TRUE(writeKey(s, SaveRecord::PlayerState, "puzzleskip_7").ok());
  EXPECT_TRUE(s.sharedobj3->get("tcoin").strictEquals(Value(70)));
  EXPECT_EQ(s.SaveObj->get("Game7").asRecord(), s.Game[7]);
  // Nothing has set puzzleskip[7], yet its initial 0 is written: a write does not depend on the
  // value having changed.
  EXPECT_TRUE(s.sharedobj3->get("puzzleskip_7").strictEquals(Value(0)));
  // Three refusals: RateConfirm, which restore and write also leave alone; totalCoins, which is a
  // field name and not a key; and timeCount for the migration, which can be restored from but not
  // written to.
  EXPECT_FALSE(writeKey(s, SaveRecord::PlayerState, "RateConfirm").ok());
  EXPECT_FALSE(writeKey(s, SaveRecord::PlayerState, "totalCoins").ok());
  EXPECT_FALSE(writeKey(s, SaveRecord::Migration, "timeCount").ok());
}

}  // namespace
}  // namespace bc
