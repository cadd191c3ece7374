// The members table of level 1 against its symbols: every member symbol has a row it reads in
// full, every row belongs to a member symbol, and a broken row leaves its member inert.
#include "family_fixture.h"

#include <set>

#include "level_engine/families/dial_lock.h"

namespace bc::test {
namespace {

// Class names that mark a symbol as a member. A family left out here has its symbols skipped by
// the scan below, and their rows are then reported as rows without a member.
const std::set<std::string> kFamilies = {"ItemUseHotspot", "MultiStageHotspot", "DialLock", "ItemPickup",
                                         "RewardHolder", "OpenableHolder", "StateView"};

TEST_F(FamilyStage, EveryMemberSymbolReadsItsRowAndEveryRowHasItsSymbol) {
  start();
  std::set<std::string> members;
  for (const auto& [name, def] : level->symbols->symbols()) {
    if (kFamilies.count(def.className) == 0) continue;
    members.insert(name);
    // A fresh log for each symbol, so an error is charged to the member whose entry caused it.
    Logged logged;
    enter(name);
    EXPECT_FALSE(fam().inert()) << name;
    EXPECT_TRUE(logged.errors.empty()) << name << ": " << (logged.errors.empty() ? "" : logged.errors.front());
  }
  // Keeps the test from passing on an empty scan: if no class name matched, the loop above would
  // check nothing.
  EXPECT_GE(members.size(), 40u);
  for (const std::string& key : rows()->keys()) EXPECT_EQ(members.count(key), 1u) << "row without a member: " << key;
}

struct BrokenCase {
  const char* symbol;
  const char* key;
  // Undefined means the key is erased from the row instead of being set, which is how the missing
  // "flag" case is made.
  Value value;
  const char* says;
};

TEST_F(FamilyStage, ABrokenRowIsLoggedAndItsMemberStaysInert) {
  start();
  const BrokenCase cases[] = {
      {"M_zoom10_use", "item", Value("five"), "'item' must be a whole number"},
      {"M_zoom11_use", "end", Value("s9"), "'end' names frame \"s9\""},
      {"M_zoom19_mc6", "dials", Value(makeList({Value(2), Value(1), Value(2), Value(1), Value(3)})), "dial q5"},
      {"M_zoom19_mc6", "dials", Value(makeList({Value(12), Value(1), Value(2), Value(1)})), "cannot show"},
      {"M_iner3_pouch", "flag", Value(), "'flag' is missing"},
      {"M_main1_door", "endWhen", Value(makeList({Value("!")})), "empty flag"},
  };
  done("i_hit12");
  for (const BrokenCase& c : cases) {
    RecordPtr r = row(c.symbol).asRecord();
    // The old value goes back at the end of the pass, so each case meets a row with one fault
    // only. An undefined value here means the key was absent and is erased again.
    const Value keep = r->get(c.key);
    if (c.value.isUndefined()) {
      r->erase(c.key);
    } else {
      r->set(c.key, c.value);
    }
    Logged logged;
    enter(c.symbol);
    EXPECT_TRUE(fam().inert()) << c.symbol;
    // Exactly one error, and an ASSERT because the lines below index errors[0].
    ASSERT_EQ(logged.errors.size(), 1u) << c.symbol;
    EXPECT_NE(logged.errors[0].find(c.symbol), std::string::npos) << logged.errors[0];
    EXPECT_NE(logged.errors[0].find(c.says), std::string::npos) << logged.errors[0];
    EXPECT_EQ(member->currentFrame(), 1);
    EXPECT_FALSE(member->isPlaying());
    tapPart("");
    frames(3);
    EXPECT_EQ(member->currentFrame(), 1) << "an inert member takes no tap";
    if (keep.isUndefined()) {
      r->erase(c.key);
    } else {
      r->set(c.key, keep);
    }
  }
}

TEST_F(FamilyStage, AMemberWithoutARowIsLoggedAndInert) {
  start();
  rows()->erase("M_zoom9_pickup");
  Logged logged;
  enter("M_zoom9_pickup");
  EXPECT_TRUE(fam().inert());
  ASSERT_EQ(logged.errors.size(), 1u);
  EXPECT_NE(logged.errors[0].find("no row"), std::string::npos);
  EXPECT_FALSE(part("obj4")->handCursor());
}

TEST_F(FamilyStage, AMemberKeptPastItsLevelDoesNothing) {
  start();
  done("i_hit12");
  enter("M_zoom19_mc6");
  // This copy of the shared pointer keeps the clip alive after detach(), so it can still be
  // clicked and called.
  std::shared_ptr<MovieClip> kept = member;
  detach();
  EXPECT_TRUE(dynamic_cast<FamilyMember&>(*kept).inert());
  kept->childByName("q1")->dispatchEvent(EventType::Click);
  // Called directly as well as through the click, since both ways in must leave a member without
  // its level untouched.
  dynamic_cast<DialLock&>(*kept).checkfun2();
  EXPECT_EQ(kept->currentFrame(), 1);
}

// Frame keys come from downloaded tables: one that is no number, or a number beyond int, is refused
// by name (its conversion to int would be undefined).
TEST(MemberRowFrameActs, KeysThatAreNoFrameNumberAreRefused) {
  // Frames count from 1, so "0" and "-1" are refused along with the fraction "1.5". "2147483648"
  // is one more than the largest 32-bit int.
  for (const char* key : {"x", "nan", "inf", "-1", "0", "1.5", "2147483648", "1e300", "-1e300"}) {
    RecordPtr acts = Value::newRecord().asRecord();
    acts->set(key, Value::newRecord());
    RecordPtr row = Value::newRecord().asRecord();
    row->set("frameActs", Value(acts));
    RowReader reader{Value(row), "m"};
    // One bad key gives an empty result and an error.
    EXPECT_TRUE(reader.frameActs("frameActs").empty()) << key;
    EXPECT_NE(reader.error().find("no frame number"), std::string::npos) << key << ": " << reader.error();
  }
  // The largest int itself is still a valid key, so the range check must not be off by one.
  RecordPtr acts = Value::newRecord().asRecord();
  acts->set("2147483647", Value::newRecord());
  RecordPtr row = Value::newRecord().asRecord();
  row->set("frameActs", Value(acts));
  RowReader reader{Value(row), "m"};
  EXPECT_EQ(reader.frameActs("frameActs").count(2147483647), 1u);
  EXPECT_TRUE(reader.ok()) << reader.error();
}

}  // namespace
}  // namespace bc::test
