// AMF 3 round trips: records shaped like the game's save files, sharing and cycles, and a save
// file written by another writer (fixture in tests/data/amf3/).
#include "runtime/amf3/amf3.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/runtime/amf3_test_support.h"

namespace bc::amf3 {
namespace {

using test::breakCycles;
using test::hex;
using test::saveLikeRecord;
using test::toHex;

Bytes readFixture(const std::string& name) {
  std::ifstream in(std::string(BC_TEST_DATA_DIR) + "/amf3/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Amf3RoundTripTest, SaveShapedRecord) {
  Value save = saveLikeRecord();
  Bytes bytes = encode(save);
  // About the size the real game writes: tens of kilobytes.
  EXPECT_GT(bytes.size(), 20'000u);
  EXPECT_LT(bytes.size(), 100'000u);
  auto back = decode(bytes);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(back->deepEquals(save));
  // Field types survive as the save-file reader expects them.
  Value g7 = back->get("Game7");
  EXPECT_TRUE(g7.get("solved").isBool());
  EXPECT_TRUE(g7.get("stars").isInt());
  EXPECT_TRUE(g7.get("bestTime").isDouble());
  EXPECT_TRUE(g7.get("bigScore").isDouble());  // beyond 29 bits
  EXPECT_EQ(g7.get("bigScore").toInt32(), 300000007);
  EXPECT_EQ(g7.get("room").asText(), "room_7");
  EXPECT_EQ(g7.get("inventory").asList()->size(), 6u);
  EXPECT_EQ(back->get("hintUse_101").asInt(), 101 % 3);
  EXPECT_EQ(back->get("lastPlayed").asDate().ms, 1.7e12);
  // Writing what was read gives the same bytes.
  EXPECT_EQ(encode(back.value()), bytes);
}

// The records of a decoded save share one block of memory (their first entries and indexes): the
// game may still keep any of them after the rest is gone, grow them, shrink them, copy them and
// assign to them, and each holds what it was given.
TEST(Amf3RoundTripTest, DecodedRecordsStayTheGamesToChange) {
  const Bytes bytes = encode(saveLikeRecord());
  RecordPtr level;
  RecordPtr camera;
  ListPtr inventory;
  std::weak_ptr<List> switches;  // a weak handle keeps what it names readable as expired, no more
  Record copy;
  {
    auto back = decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error();
    level = back->get("Game7").asRecord();
    ASSERT_TRUE(level);
    camera = level->get("cameraPos").asRecord();
    ASSERT_TRUE(camera);
    inventory = level->get("inventory").asList();
    ASSERT_TRUE(inventory);
    switches = level->get("switches").asList();
    copy = *back->asRecord();  // assigned into a record of the heap
    back->asRecord()->clear();
  }
  const std::size_t keys = level->size();
  for (int i = 0; i < 200; ++i) level->set("added" + std::to_string(i), Value(i));  // grows past its block room
  EXPECT_EQ(level->size(), keys + 200);
  EXPECT_EQ(level->get("room").asText(), "room_7");
  EXPECT_EQ(level->get("added199").asInt(), 199);
  EXPECT_TRUE(level->erase("room"));
  EXPECT_FALSE(level->has("room"));
  EXPECT_EQ(level->get("added0").asInt(), 0);
  camera->set("x", Value(-1.5));
  camera->set("extra", Value("a text longer than any short-string buffer"));
  Record cameraCopy(*camera);
  camera->clear();
  EXPECT_EQ(cameraCopy.get("x").asDouble(), -1.5);
  EXPECT_EQ(cameraCopy.get("extra").asText(), "a text longer than any short-string buffer");
  EXPECT_EQ(copy.get("hintUse_101").asInt(), 101 % 3);
  EXPECT_EQ(copy.get("Game7").asRecord(), level);
  copy.clear();
  *level = cameraCopy;  // the block's record takes a heap record's entries
  EXPECT_EQ(level->size(), cameraCopy.size());
  EXPECT_EQ(level->get("extra").asText(), "a text longer than any short-string buffer");
  EXPECT_TRUE(Value(level).deepEquals(Value(std::make_shared<Record>(cameraCopy))));
  EXPECT_TRUE(switches.expired());  // its record was replaced: the list went with it

  ASSERT_EQ(inventory->size(), 6u);
  EXPECT_EQ(inventory->at(0).asText(), "item7");
  for (int i = 0; i < 100; ++i) inventory->push(Value(i));
  List listCopy(*inventory);
  inventory->items.erase(inventory->items.begin(), inventory->items.begin() + 6);
  EXPECT_EQ(inventory->size(), 100u);
  EXPECT_EQ(inventory->at(99).asInt(), 99);
  EXPECT_EQ(listCopy.size(), 106u);
  EXPECT_EQ(listCopy.at(0).asText(), "item7");
  *inventory = listCopy;
  EXPECT_EQ(inventory->at(105).asInt(), 99);
}

// Records read with as many members as the one before share its index only where their keys are
// the same in the same order: the same keys reordered, one key changed, or a key of the first one
// missing must each still be found by every key they hold, and by none they do not.
TEST(Amf3RoundTripTest, RecordsOfOneSizeAreIndexedByTheirOwnKeys) {
  const std::size_t n = Record::kIndexFrom + 8;
  std::vector<std::vector<std::string>> shapes(5);
  for (std::size_t i = 0; i < n; ++i) shapes[0].push_back("key" + std::to_string(i));
  shapes[1] = shapes[0];                                            // the same
  shapes[2].assign(shapes[0].rbegin(), shapes[0].rend());           // reordered
  shapes[3] = shapes[0];
  shapes[3][n / 2] = "other";                                       // one changed
  shapes[4] = shapes[0];
  shapes[4].back() = "a key long enough to be kept on the heap";    // a long one
  auto root = makeRecord();
  auto list = makeList();
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    auto r = makeRecord();
    for (std::size_t i = 0; i < n; ++i) r->set(shapes[s][i], Value(static_cast<std::int32_t>(s * 100 + i)));
    list->push(Value(r));
    list->push(Value(r->get("key0")));  // something between the records
  }
  root->set("records", Value(list));
  auto back = decode(encode(Value(root)));
  ASSERT_TRUE(back.ok()) << back.error();
  ListPtr read = back->get("records").asList();
  ASSERT_TRUE(read);
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    RecordPtr r = read->at(2 * s).asRecord();
    ASSERT_TRUE(r);
    SCOPED_TRACE("record " + std::to_string(s));
    ASSERT_EQ(r->size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(r->entries()[i].first, shapes[s][i]);
      EXPECT_EQ(r->get(shapes[s][i]).asInt(), static_cast<std::int32_t>(s * 100 + i)) << shapes[s][i];
    }
    EXPECT_EQ(r->has("other"), s == 3);
    EXPECT_EQ(r->has("key" + std::to_string(n - 1)), s != 4);
    EXPECT_FALSE(r->has("key" + std::to_string(n)));
    r->set("added", Value(1));  // a shared index is the record's own to change
    EXPECT_EQ(r->get("added").asInt(), 1);
  }
  EXPECT_FALSE(read->at(0).asRecord()->has("key" + std::to_string(n)));
  EXPECT_TRUE(read->at(2).asRecord()->has("added"));
}

TEST(Amf3RoundTripTest, SaveRecordsUseReferencesAfterTheFirst) {
  Bytes bytes = encode(saveLikeRecord(3));
  std::string text(bytes.begin(), bytes.end());
  // Each key is spelled once; the records after the first share its traits (`0A 01`).
  EXPECT_EQ(text.find("bestTime"), text.rfind("bestTime"));
  EXPECT_EQ(text.find("cameraPos"), text.rfind("cameraPos"));
  std::size_t traitsRefs = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0x0A && bytes[i + 1] == 0x01) ++traitsRefs;
  EXPECT_GE(traitsRefs, 3u * 2 - 1);  // 3 level records and 3 camera positions, less the first
}

TEST(Amf3RoundTripTest, ScalarsOfEveryKind) {
  auto rec = makeRecord();
  rec->set("u", Value());
  rec->set("n", Value::null());
  rec->set("t", Value(true));
  rec->set("f", Value(false));
  rec->set("i", Value(-5));
  rec->set("edge", Value((1 << 28) - 1));
  rec->set("d", Value(1e300));
  rec->set("s", Value("sp\xC3\xA4t"));
  rec->set("empty", Value(""));
  rec->set("date", Value(Date{-1000.5}));
  rec->set("bytes", Value(makeBytes({0, 255, 7})));
  rec->set("list", Value(makeList({Value(1), Value("a"), Value(makeList())})));
  Value v(rec);
  auto back = decode(encode(v));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(back->deepEquals(v)) << back->debugString();
}

TEST(Amf3RoundTripTest, SharedObjectsStayShared) {
  auto shared = makeRecord();
  shared->set("k", Value(1));
  auto list = makeList({Value(2)});
  auto bytes = makeBytes({1});
  auto root = makeRecord();
  root->set("a", Value(shared));
  root->set("b", Value(shared));
  root->set("l1", Value(list));
  root->set("l2", Value(list));
  root->set("x1", Value(bytes));
  root->set("x2", Value(bytes));
  auto back = decode(encode(Value(root)));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->get("a").asRecord(), back->get("b").asRecord());
  EXPECT_EQ(back->get("l1").asList(), back->get("l2").asList());
  EXPECT_EQ(back->get("x1").asBytes(), back->get("x2").asBytes());
  EXPECT_NE(back->get("a").asRecord(), shared);  // a new value, not the old one
}

// Whether a shared container is also held outside the tree changes nothing in the bytes: the
// second place still refers to the first, and a container held once is written in full.
TEST(Amf3RoundTripTest, SharingHeldOnlyByTheTreeIsWrittenTheSame) {
  auto make = [](bool keepOutsideHandles) {
    auto shared = makeRecord();
    shared->set("k", Value(1));
    auto list = makeList({Value(2), Value(shared)});
    auto root = makeRecord();
    root->set("a", Value(shared));
    root->set("l1", Value(list));
    root->set("l2", Value(list));
    root->set("once", Value(makeList({Value(3)})));
    Value v(root);
    root.reset();
    if (!keepOutsideHandles) {
      shared.reset();
      list.reset();
    }
    return std::pair{encode(v), std::pair{shared, list}};
  };
  const auto [held, handles] = make(true);
  const auto [treeOnly, none] = make(false);
  EXPECT_EQ(treeOnly, held);
  auto back = decode(treeOnly);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->get("l1").asList(), back->get("l2").asList());
  EXPECT_EQ(back->get("a").asRecord(), back->get("l1").asList()->at(1).asRecord());
}

TEST(Amf3RoundTripTest, CyclesRoundTrip) {
  auto a = makeRecord();
  auto b = makeList();
  a->set("child", Value(b));
  b->push(Value(a));
  b->push(Value(b));
  Bytes bytes = encode(Value(a));
  auto back = decode(bytes);
  ASSERT_TRUE(back.ok()) << back.error();
  auto a2 = back->asRecord();
  auto b2 = a2->get("child").asList();
  ASSERT_TRUE(b2);
  EXPECT_EQ(b2->at(0).asRecord(), a2);
  EXPECT_EQ(b2->at(1).asList(), b2);
  EXPECT_EQ(encode(back.value()), bytes);
  breakCycles(Value(a));
  breakCycles(back.value());
}

TEST(Amf3RoundTripTest, DroppedValuesWithCyclesAreFreed) {
  // Member a is first an array holding itself (object 1), then null: the array is dropped, and
  // its cycle must not keep it alive (the sanitizer build's leak checker watches this test).
  auto r = decode(hex("0A 0B 01 03 'a' 09 03 01 09 02 00 01 01"));
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->get("a").isNull());
  EXPECT_EQ(r->asRecord()->size(), 1u);
  // A dictionary keyed by an array that holds itself keeps only the key's text.
  auto d = decode(hex("11 03 00 09 03 01 09 02 03"));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_TRUE(d->get("[object Array]").asBool());
  // Values that stay reachable are left alone.
  auto kept = decode(hex("0A 0B 01 03 'a' 09 03 01 09 02 03 'b' 09 02 00 01 01"));
  ASSERT_TRUE(kept.ok()) << kept.error();
  auto list = kept->get("b").asList();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->at(0).asList(), list);
  breakCycles(kept.value());
}

TEST(Amf3RoundTripTest, TypedRecordsKeepTheirClass) {
  auto rec = makeRecord();
  rec->className = "com.example.Thing";
  rec->set("x", Value(1));
  auto back = decode(encode(Value(rec)));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->asRecord()->className, "com.example.Thing");
  EXPECT_TRUE(back->deepEquals(Value(rec)));
}

TEST(Amf3RoundTripTest, AssociativeMembersRoundTrip) {
  auto list = makeList({Value(1)});
  list->assoc = makeRecord();
  list->assoc->set("name", Value("n"));
  list->assoc->set("", Value(5));  // cannot be written: left out
  auto back = decode(encode(Value(list)));
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_TRUE(back->asList()->assoc);
  EXPECT_EQ(back->asList()->assoc->keys(), std::vector<std::string>{"name"});
  EXPECT_EQ(back->at(0).asInt(), 1);
}

TEST(Amf3RoundTripTest, DeepButLegalNesting) {
  Value v = Value::newList();
  for (int i = 0; i < 255; ++i) v = Value(makeList({v}));
  Bytes bytes = encode(v);
  auto back = decode(bytes);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(back->deepEquals(v));
  // The encoder does not recurse: far deeper values are written too (and refused on reading).
  Value deep = Value::newList();
  for (int i = 0; i < 100000; ++i) deep = Value(makeList({deep}));
  Bytes deepBytes = encode(deep);
  EXPECT_EQ(deepBytes.size(), 100000u * 3 + 3);
  EXPECT_FALSE(decode(deepBytes).ok());
  // Free the chain from the top without recursing through 100000 destructors.
  std::vector<ListPtr> chain;
  for (ListPtr l = deep.asList(); l;) {
    chain.push_back(l);
    l = l->empty() ? nullptr : l->at(0).asList();
  }
  deep = Value();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->items.clear();
  while (!chain.empty()) chain.pop_back();
}

// tests/data/amf3/external_save.amf was written by tests/data/amf3/make_fixtures.py, an AMF 3
// writer of its own (not runtime/amf3), in the manner of the Flash player: a typed class with sealed members (inline traits once, then traits references), string
// references for repeated names and texts, an object reference to a shared list, a date, a byte
// array, an xml-doc and a later reference to it, an array with an associative part, a vector of
// int and a dictionary.
TEST(Amf3RoundTripTest, SaveWrittenElsewhere) {
  Bytes bytes = readFixture("external_save.amf");
  ASSERT_FALSE(bytes.empty());
  auto r = decode(bytes);
  ASSERT_TRUE(r.ok()) << r.error();
  const Value& v = r.value();
  ASSERT_TRUE(v.isRecord());
  EXPECT_EQ(v.asRecord()->className, "");
  for (int n = 1; n <= 3; ++n) {
    Value g = v.get("Game" + std::to_string(n));
    ASSERT_TRUE(g.isRecord()) << n;
    EXPECT_EQ(g.asRecord()->className, "LevelRecord");
    EXPECT_EQ(g.asRecord()->keys(), (std::vector<std::string>{"solved", "stars", "room", "tries"})) << n;
    EXPECT_EQ(g.get("solved").asBool(), n != 2);
    EXPECT_EQ(g.get("stars").asInt(), n);
    EXPECT_EQ(g.get("room").asText(), n == 3 ? "hall" : "attic");
  }
  // Game2 and Game3 share one list of tries.
  EXPECT_EQ(v.get("Game2").get("tries").asList(), v.get("Game3").get("tries").asList());
  EXPECT_TRUE(v.get("Game1").get("tries").deepEquals(Value(makeList({Value(1), Value(2), Value(3)}))));
  EXPECT_EQ(v.get("saved").asDate().ms, 1262304000000.0);
  EXPECT_EQ(*v.get("blob").asBytes(), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(v.get("layout").asText(), "<room id=\"1\"/>");
  EXPECT_EQ(v.get("layoutAgain").asText(), "<room id=\"1\"/>");
  auto mixed = v.get("mixed").asList();
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->size(), 2u);
  ASSERT_TRUE(mixed->assoc);
  EXPECT_EQ(mixed->assoc->get("label").asText(), "attic");
  EXPECT_TRUE(v.get("codes").deepEquals(Value(makeList({Value(7), Value(-7), Value(1 << 30)}))));
  EXPECT_EQ(v.get("seen").get("attic").asBool(), true);
  EXPECT_EQ(v.get("seen").get("3").asBool(), false);
  EXPECT_EQ(v.get("hintUse_2").asInt(), 4);
  EXPECT_EQ(v.get("puzzleskip_2").asBool(), true);
  EXPECT_EQ(v.get("ratio").asDouble(), 0.25);

  // Re-encoding keeps everything readable and equal (typed records become dynamic objects of the
  // same class; xml becomes text; the vector and the dictionary a list and a record).
  auto again = decode(encode(v));
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_TRUE(again->deepEquals(v));
  EXPECT_EQ(again->get("Game2").get("tries").asList(), again->get("Game3").get("tries").asList());
}

}  // namespace
}  // namespace bc::amf3
