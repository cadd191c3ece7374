/*
 * Checks how a name is resolved to a ShellState field and how values pass through it. findField
 * and findMember yield a FieldRef, a table entry plus a member number, which storeField and
 * readField use to reach the typed member; both also accept the name directly. Storing into scalar
 * fields converts loosely, while list and record fields refuse unfit kinds. Some fields are
 * entries in a record held by the state instead of members of their own.
 */
#include "progress/shell_fields.h"

#include <gtest/gtest.h>

#include <set>

namespace bc {
namespace {

TEST(ShellFieldsTest, BuiltNamesResolveOnlyForMembersOfTheirFamily) {
  struct Case {
    const char* name;
    bool found;
    const char* family;  // table entry it must resolve to
    // Stays 0 for a field that is not part of a numbered family.
    int number;
  };
  // A number must be written plainly: 07, +7, 7x and a bare prefix find nothing, so a member has
  // one spelling and name() can rebuild it. Prefixes overlap: puzzleskip_var_5 also starts with
  // puzzleskip_ and GameEnter with Game, yet they resolve to their own entries. Numbers outside
  // the family, such as 0 and 102 for puzzleskip_, find nothing either.
  const Case cases[] = {
      {"puzzleskip_101", true, "puzzleskip_", 101}, {"puzzleskip_1", true, "puzzleskip_", 1},
      {"puzzleskip_0", false, "", 0}, {"puzzleskip_102", false, "", 0}, {"puzzleskip_07", false, "", 0},
      {"puzzleskip_", false, "", 0}, {"puzzleskip_+7", false, "", 0}, {"puzzleskip_7x", false, "", 0},
      {"puzzleskip_var_5", true, "puzzleskip_var_", 5}, {"hintUse_var_9", true, "hintUse_var_", 9},
      {"Game101", true, "Game", 101}, {"Game0", false, "", 0}, {"GameEnter", true, "GameEnter", 0},
      {"GameCompleted1", true, "GameCompleted1", 0}, {"achieveFin30", true, "achieveFin", 30},
      {"achieveFin31", false, "", 0}, {"isAchieve_1", true, "isAchieve_", 1},
      {"isAchieveGet_30", true, "isAchieveGet_", 30}, {"treaOpen4", true, "treaOpen", 4},
      {"treaOpen5", false, "", 0}, {"TreasureAchieve8", true, "TreasureAchieve", 8},
      {"TreasureAchieve6", false, "", 0}, {"TreasureAchieve100", false, "", 0},
      {"puzzlevideoVar1013", true, "puzzlevideoVar", 1013}, {"puzzlevideoVar111", true, "puzzlevideoVar", 111},
      {"puzzlevideoVar702", true, "puzzlevideoVar", 702}, {"puzzlevideoVar703", false, "", 0},
      {"puzzlevideoVar713", true, "puzzlevideoVar", 713}, {"puzzlevideoVar13", false, "", 0},
      {"puzzlevideoVar10", false, "", 0}, {"puzzlevideoVar1014", false, "", 0},
      {"TreArray1", true, "TreArray1", 0}, {"AchieveShow1", true, "AchieveShow1", 0},
      {"nosuchfield", false, "", 0}, {"", false, "", 0},
  };
  for (const Case& c : cases) {
    std::optional<FieldRef> f = findField(c.name);
    ASSERT_EQ(f.has_value(), c.found) << c.name;
    // The assertion above has already matched the lookup against found, so an empty result at this
    // point is the expected one.
    if (!f) continue;
    EXPECT_EQ(f->def->name, c.family) << c.name;
    EXPECT_EQ(f->number, c.number) << c.name;
    EXPECT_EQ(f->name(), c.name);
  }
}

// No two fields share a name, and every built name leads back to its own field: a new family
// whose prefix swallowed another's names would fail here.
TEST(ShellFieldsTest, EveryNameIsUniqueAndResolvesBack) {
  std::set<std::string> seen;
  for (const FieldRef& f : allShellFields()) {
    const std::string name = f.name();
    EXPECT_TRUE(seen.insert(name).second) << name;
    std::optional<FieldRef> back = findField(name);
    ASSERT_TRUE(back.has_value()) << name;
    // Members of a family share one table entry, so the entry pointer and the number must both
    // match to identify a field.
    EXPECT_EQ(back->def, f.def) << name;
    EXPECT_EQ(back->number, f.number) << name;
  }
  // The sum is 140 + 93 = 233 numbers. A member that is dropped by mistake fails here, although
  // the loop above would not miss it.
  EXPECT_EQ(memberNumbers(Numbering::PuzzleVideo).size(), 70u * 2 + 31u * 3);
  EXPECT_EQ(memberNumbers(Numbering::ChestLevel).size(), 24u);
}

TEST(ShellFieldsTest, StoresReachTheTypedMember) {
  ShellState s;
  // This name and puzzleskip_5 use the same index in two different arrays, so a mix-up of the two
  // prefixes would show in the checks below.
  ASSERT_TRUE(storeField(s, "puzzleskip_var_5", Value(true)).ok());
  ASSERT_TRUE(storeField(s, "puzzleskip_5", Value(3)).ok());
  ASSERT_TRUE(storeField(s, "TreasureAchieve8", Value(true)).ok());
  ASSERT_TRUE(storeField(s, "Game7", Value(makeRecord())).ok());
  EXPECT_TRUE(s.puzzleskip_var[5]);
  EXPECT_EQ(s.puzzleskip[5], 3);
  EXPECT_FALSE(s.puzzleskip_var[4]);
  EXPECT_TRUE(s.TreasureAchieve[8]);

  // findMember takes the family prefix and the number separately, so no name has to be built. An
  // unknown prefix or a number outside the family gives an empty result.
  std::optional<FieldRef> byNumber = findMember("hintUse_", 12);
  ASSERT_TRUE(byNumber.has_value());
  ASSERT_TRUE(storeField(s, *byNumber, Value(2)).ok());
  EXPECT_EQ(s.hintUse[12], 2);
  EXPECT_FALSE(findMember("hintUse_", 0).has_value());
  EXPECT_FALSE(findMember("nosuch_", 1).has_value());
}

TEST(ShellFieldsTest, StoresConvertByTheScriptingRules) {
  struct Case {
    const char* name;
    Value stored;
    Value expected;
  };
  // Integers wrap at 32 bits and drop the fraction: 4294967297 is 2^32 + 1 and becomes 1,
  // 2147483648 becomes the lowest int, and -7.9 becomes -7. Text is parsed first, so "12.7" gives
  // 12 and "abc" gives 0. The text "0" is a true flag while the number 0 is false. A list field
  // accepts null and keeps it. restoreFrom is stricter than this: it refuses a number for a flag.
  const Case cases[] = {
      {"totalCoins", Value(2147483648.0), Value(-2147483647 - 1)},
      {"totalCoins", Value(4294967297.0), Value(1)},
      {"totalCoins", Value(-7.9), Value(-7)},
      {"totalCoins", Value("12.7"), Value(12)},
      {"totalCoins", Value("abc"), Value(0)},
      {"totalCoins", Value(true), Value(1)},
      {"totalCoins", Value(), Value(0)},
      {"puzzleskip_3", Value(" 42 "), Value(42)},
      {"TotalHintCount", Value("1e3"), Value(1000.0)},
      {"TotalHintCount", Value::null(), Value(0.0)},
      {"effctsound", Value(""), Value(false)},
      {"effctsound", Value("0"), Value(true)},
      {"effctsound", Value(0), Value(false)},
      {"name_select", Value(5), Value("5")},
      {"name_select", Value(2.5), Value("2.5")},
      {"name_select", Value::null(), Value("")},
      {"news_version", Value(true), Value("true")},
      {"FArr", Value::null(), Value::null()},
  };
  for (const Case& c : cases) {
    // A new state per case keeps a result from being left over from an earlier store to the same
    // field.
    ShellState s;
    ASSERT_TRUE(storeField(s, c.name, c.stored).ok()) << c.name;
    Result<Value> got = readField(s, c.name);
    ASSERT_TRUE(got.ok());
    EXPECT_TRUE(got->deepEquals(c.expected))
        << c.name << " <- " << c.stored.debugString() << " gave " << got->debugString();
  }
}

TEST(ShellFieldsTest, ListAndRecordFieldsRefuseOtherValuesAndStayAsTheyWere) {
  ShellState s;
  // Keeps the pointer, so the later comparison shows that the refused store left the same list
  // object in place and not merely an equal one.
  ListPtr arr = s.Arr;
  EXPECT_FALSE(storeField(s, "Arr", Value(3)).ok());
  EXPECT_FALSE(storeField(s, "Game3", Value("x")).ok());
  EXPECT_FALSE(storeField(s, "nosuch", Value(1)).ok());
  EXPECT_FALSE(readField(s, "nosuch").ok());
  EXPECT_EQ(s.Arr, arr);
  ASSERT_TRUE(s.Game[3]);
  // A list is shared, not copied: a write through the field is seen by whoever stored it.
  ListPtr mine = makeList();
  // This entry and the one added through the state below make up the final size of 2.
  mine->items.emplace_back(1);
  ASSERT_TRUE(storeField(s, "AchieveShow1", Value(mine)).ok());
  s.AchieveShow1->items.emplace_back(4);
  EXPECT_EQ(mine->size(), 2u);
}

TEST(ShellFieldsTest, PuzzleVideoFlagsLiveInThePlayerStateRecord) {
  ShellState s;
  // A flag that has not been stored reads as undefined, not as false.
  EXPECT_TRUE(readField(s, "puzzlevideoVar1013")->isUndefined());
  // The number 1 is turned into a flag before it goes into the record, so the entry found in
  // sharedobj3 is true and not 1.
  ASSERT_TRUE(storeField(s, "puzzlevideoVar1013", Value(1)).ok());
  EXPECT_TRUE(s.sharedobj3->get("puzzlevideoVar1013").strictEquals(Value(true)));
  EXPECT_TRUE(readField(s, "puzzlevideoVar1013")->strictEquals(Value(true)));
  // A stored value that is not a flag reads as not paid.
  s.sharedobj3->set("puzzlevideoVar11", Value(makeList()));
  EXPECT_TRUE(readField(s, "puzzlevideoVar11")->isUndefined());
  // The completion map is the member "data" of the holder record.
  RecordPtr done = makeRecord();
  done->set("Game1", Value(true));
  // The dotted name reaches the entry data inside the record s.sharedobj. The pointer check that
  // follows shows the map is shared and not copied.
  ASSERT_TRUE(storeField(s, "sharedobj.data", Value(done)).ok());
  EXPECT_EQ(s.sharedobj->get("data").asRecord(), done);
}

}  // namespace
}  // namespace bc
