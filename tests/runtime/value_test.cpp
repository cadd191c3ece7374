#include "runtime/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <nlohmann/json.hpp>

namespace bc {
namespace {

TEST(ValueTest, TextToNumberFollowsScriptingRules) {
  struct Case {
    const char* text;
    double expected;  // NaN means "not a number"
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"", 0},        {"  ", 0},     {"42", 42},     {" 7 ", 7},     {"-3.5", -3.5}, {"1e3", 1000},
      {"0x1F", 31},   {"abc", nan},  {"12abc", nan}, {"inf", nan},   {"nan", nan},   {".", nan},
      {"Infinity", INFINITY},        {"+5", 5},      {"1e400", INFINITY},
  };
  for (const auto& c : cases) {
    double got = Value(c.text).toNumber();
    if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << c.text;
    else EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(ValueTest, NanComparesFalseEverywhere) {
  Value nan = Value("x").toNumber();
  EXPECT_FALSE(nan.strictEquals(nan));
  EXPECT_FALSE(nan.looseEquals(Value(0)));
  EXPECT_FALSE(nan.toBoolean());
}

TEST(ValueTest, Int32FieldDropsFractionAndWraps) {
  struct Case {
    Value in;
    std::int32_t expected;
  };
  const Case cases[] = {
      {Value(3.9), 3},
      {Value(-3.9), -3},
      {Value(2147483648.0), -2147483647 - 1},
      {Value(4294967297.0), 1},
      {Value(-2147483649.0), 2147483647},
      {Value(), 0},
      {Value::null(), 0},
      {Value("12"), 12},
      {Value("zz"), 0},
      {Value(true), 1},
      {Value(std::numeric_limits<double>::infinity()), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.toInt32(), c.expected) << c.in.debugString();
}

TEST(ValueTest, MissingKeyReadsUndefinedAndBecomesFalseOrZero) {
  auto r = makeRecord();
  Value v = Value(r).get("absent");
  EXPECT_TRUE(v.isUndefined());
  EXPECT_FALSE(v.toBoolean());
  EXPECT_EQ(v.toInt32(), 0);
  EXPECT_TRUE(Value(5).get("x").isUndefined());
  EXPECT_TRUE(Value(makeList()).at(3).isUndefined());
}

TEST(ValueTest, WholeNumbersPrintWithoutFraction) {
  EXPECT_EQ(Value(3.0).toText(), "3");
  EXPECT_EQ(Value(-0.0).toText(), "0");
  EXPECT_EQ(Value(2.5).toText(), "2.5");
  EXPECT_EQ(Value(0.1).toText(), "0.1");
  EXPECT_EQ(Value(1e21).toText(), "1e+21");
  EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).toText(), "NaN");
  EXPECT_EQ(Value(makeList({Value(1), Value("a"), Value()})).toText(), "1,a,");
}

TEST(ValueTest, ListsAndRecordsAreSharedByReference) {
  Value a = Value::newRecord();
  Value b = a;
  b.asRecord()->set("k", Value(1));
  EXPECT_EQ(a.get("k").asInt(), 1);
  EXPECT_TRUE(a.strictEquals(b));

  Value copy = a.deepCopy();
  copy.asRecord()->set("k", Value(2));
  EXPECT_EQ(a.get("k").asInt(), 1);
  EXPECT_FALSE(copy.strictEquals(a));
  EXPECT_FALSE(copy.deepEquals(a));
}

TEST(ValueTest, DeepCopyKeepsSharingAndCycles) {
  auto inner = makeList({Value(1)});
  auto outer = makeRecord();
  outer->set("a", Value(inner));
  outer->set("b", Value(inner));
  outer->set("self", Value(outer));
  Value copy = Value(outer).deepCopy();
  auto c = copy.asRecord();
  EXPECT_EQ(c->get("a").asList(), c->get("b").asList());
  EXPECT_NE(c->get("a").asList(), inner);
  EXPECT_EQ(c->get("self").asRecord(), c);
  outer->erase("self");  // break the cycle so the test does not leak
  c->erase("self");
}

TEST(ValueTest, RecordKeepsKeyOrderAcrossReplaceAndErase) {
  Record r;
  r.set("b", Value(1));
  r.set("a", Value(2));
  r.set("c", Value(3));
  r.set("b", Value(9));
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(r.erase("a"));
  EXPECT_FALSE(r.erase("a"));
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(r.get("c").asInt(), 3);
  EXPECT_EQ(r.get("b").asInt(), 9);
}

// A record is searched in place while small and through its index from Record::kIndexFrom keys
// on; every size on both sides of that line, and the index's growth, must find the same keys.
TEST(ValueTest, RecordFindsEveryKeyAtEverySizeAndAfterErase) {
  for (std::size_t n : {std::size_t{1}, Record::kIndexFrom - 1, Record::kIndexFrom, Record::kIndexFrom + 1,
                        std::size_t{100}, std::size_t{1000}}) {
    Record r;
    for (std::size_t i = 0; i < n; ++i) r.set("key" + std::to_string(i), Value(static_cast<std::int32_t>(i)));
    r.set("key0", Value(-1));  // replaced in place, not added
    ASSERT_EQ(r.size(), n);
    EXPECT_EQ(r.entries().front().first, "key0");
    EXPECT_EQ(r.get("key0").asInt(), -1);
    for (std::size_t i = 1; i < n; ++i) ASSERT_EQ(r.get("key" + std::to_string(i)).asInt(), static_cast<int>(i));
    EXPECT_FALSE(r.has("key" + std::to_string(n)));
    EXPECT_FALSE(r.has(""));

    // Erasing the first key moves every other: each must still be found, in order.
    Record copy = r;
    EXPECT_TRUE(copy.erase("key0"));
    EXPECT_FALSE(copy.has("key0"));
    ASSERT_EQ(copy.size(), n - 1);
    for (std::size_t i = 1; i < n; ++i) {
      ASSERT_EQ(copy.get("key" + std::to_string(i)).asInt(), static_cast<int>(i));
      ASSERT_EQ(copy.entries()[i - 1].first, "key" + std::to_string(i));
    }
    copy.set("key0", Value(7));
    EXPECT_EQ(copy.entries().back().first, "key0");
    EXPECT_EQ(r.get("key0").asInt(), -1);  // the original is untouched
    copy.clear();
    EXPECT_FALSE(copy.has("key1"));
    copy.set("key1", Value(1));
    EXPECT_EQ(copy.get("key1").asInt(), 1);
  }
}

// Keys of up to 15 bytes are held in place, longer ones on the heap: the two must read, compare,
// hash, copy, move and assign alike, across the boundary and between the two kinds.
TEST(ValueTest, KeysShortAndLongBehaveAlike) {
  const std::vector<std::string> texts{"", "a", "flag0", "fifteen_bytes__", "sixteen_bytes___",
                                       std::string("nul\0inside", 11), "a key far longer than any short key"};
  for (const std::string& a : texts) {
    const Key ka(a);
    EXPECT_EQ(ka.view(), a);
    EXPECT_EQ(ka.size(), a.size());
    EXPECT_EQ(ka.empty(), a.empty());
    EXPECT_EQ(ka.hash(), Key::hashOf(a)) << a;
    for (const std::string& b : texts) {
      Key kb(b);
      EXPECT_EQ(ka == kb, a == b) << a << " / " << b;
      EXPECT_EQ(ka == std::string_view(b), a == b);
      Key assigned(b);
      assigned = ka;  // copy between the kinds
      EXPECT_EQ(assigned, ka);
      EXPECT_EQ(assigned.hash(), ka.hash());
      Key moved(std::move(kb));
      EXPECT_EQ(moved.view(), b);
      EXPECT_TRUE(kb.empty());  // NOLINT: a moved-from key is empty
      moved = Key(a);
      EXPECT_EQ(moved.view(), a);
    }
  }
  // Records look both kinds up through the index and in place.
  for (std::size_t n : {std::size_t{3}, Record::kIndexFrom + 3}) {
    Record r;
    for (std::size_t i = 0; i < n; ++i) r.set(texts[i % texts.size()] + std::to_string(i), Value(static_cast<int>(i)));
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(r.get(texts[i % texts.size()] + std::to_string(i)).asInt(), static_cast<int>(i));
    EXPECT_EQ("key " + r.entries().back().first + ".", "key " + r.keys().back() + ".");
  }
}

// A text's short form is the words a key holds it in, at every length, read from within a longer
// text whose next bytes are not zero; texts that differ in one byte or only in length (a trailing
// NUL) have different words.
TEST(ValueTest, ShortFormOfATextIsItsKeysWords) {
  const std::string buffer = std::string("0123456789abcdef", 16) + std::string("\0\xFF", 2) + "tail";
  for (std::size_t n = 0; n <= buffer.size(); ++n) {
    const std::string_view text(buffer.data(), n);
    ShortKey k;
    ASSERT_EQ(ShortKey::of(text, k), n <= ShortKey::kMax) << n;
    if (n > ShortKey::kMax) continue;
    const Key key(text);
    ASSERT_TRUE(key.isShort());
    EXPECT_EQ(k, key.shortKey()) << n;
    EXPECT_EQ(k.hash(), key.hash()) << n;
    for (std::size_t j = 0; j < n; ++j) {
      std::string changed(text);
      changed[j] = static_cast<char>(changed[j] ^ 0x20);
      ShortKey other;
      ASSERT_TRUE(ShortKey::of(changed, other));
      EXPECT_FALSE(other == k) << n << " byte " << j;
    }
    if (n < ShortKey::kMax) {
      ShortKey longer;
      ASSERT_TRUE(ShortKey::of(std::string(text) + '\0', longer));
      EXPECT_FALSE(longer == k) << n;
    }
  }
}

// setAll is set() for each pair in one step: the same keys, order and values at every size, into
// an empty record and onto one that already has keys (below, at and above the index), with keys
// given again among the pairs and keys already present.
TEST(ValueTest, SetAllIsSetOneByOne) {
  for (std::size_t before : {std::size_t{0}, std::size_t{3}, Record::kIndexFrom, std::size_t{40}}) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, Record::kIndexFrom - 1, Record::kIndexFrom,
                          std::size_t{100}}) {
      Record bulk;
      Record single;
      for (std::size_t i = 0; i < before; ++i) {
        bulk.set("old" + std::to_string(i), Value(1));
        single.set("old" + std::to_string(i), Value(1));
      }
      std::vector<std::string> keys;
      for (std::size_t i = 0; i < n; ++i) keys.push_back("key" + std::to_string(i % 7 == 6 ? i / 2 : i));
      if (before > 0 && n > 0) keys.back() = "old0";
      std::vector<std::pair<Key, Value>> pairs;
      std::size_t replaced = 0;
      for (std::size_t i = 0; i < keys.size(); ++i) {
        pairs.emplace_back(keys[i], Value("v" + std::to_string(i)));
        if (single.has(keys[i])) ++replaced;
        single.set(keys[i], Value("v" + std::to_string(i)));
      }
      SCOPED_TRACE(std::to_string(before) + " keys before, " + std::to_string(n) + " pairs");
      EXPECT_EQ(bulk.setAll(pairs), replaced);
      ASSERT_TRUE(Value(std::make_shared<Record>(bulk)).deepEquals(Value(std::make_shared<Record>(single))));
      for (const auto& [key, value] : single.entries()) ASSERT_EQ(bulk.get(key).asText(), value.asText()) << key;
      EXPECT_FALSE(bulk.has("missing"));
      bulk.set("after", Value(2));  // the index still takes new keys
      EXPECT_EQ(bulk.get("after").asInt(), 2);
      EXPECT_EQ(bulk.entries().back().first, "after");
    }
  }
}

// A record knows whether it holds the key "" without a search, through every way of changing it,
// small and indexed.
TEST(ValueTest, RecordKnowsWhetherItHoldsTheEmptyKey) {
  for (std::size_t n : {std::size_t{2}, Record::kIndexFrom + 3}) {
    SCOPED_TRACE(std::to_string(n) + " keys");
    const auto pairs = [n](bool withEmpty) {
      std::vector<std::pair<Key, Value>> out;
      for (std::size_t i = 0; i < n; ++i) out.emplace_back(withEmpty && i == 1 ? "" : "k" + std::to_string(i), Value(1));
      return out;
    };
    Record r;
    const auto agrees = [&r](bool want) {
      EXPECT_EQ(r.has(""), want);
      EXPECT_EQ(r.hasEmptyKey(), want);
    };
    for (std::size_t i = 0; i < n; ++i) r.set("k" + std::to_string(i), Value(1));
    agrees(false);
    r.set("", Value(2));
    agrees(true);
    EXPECT_TRUE(Record(r).hasEmptyKey());
    Record assigned;
    assigned = r;
    EXPECT_TRUE(assigned.hasEmptyKey());
    EXPECT_FALSE(r.erase("missing"));
    agrees(true);
    EXPECT_TRUE(r.erase(""));
    agrees(false);
    r.set("", Value(3));
    r.clear();
    agrees(false);

    auto some = pairs(true);
    EXPECT_EQ(r.setAll(some), 0u);
    agrees(true);
    Record plain;
    auto none = pairs(false);
    plain.setAll(none);
    EXPECT_FALSE(plain.hasEmptyKey());
    // Filled from a record of the same keys, whose index it takes.
    Record shaped;
    auto again = pairs(true);
    shaped.setAll(again, &r);
    EXPECT_TRUE(shaped.hasEmptyKey());
    EXPECT_EQ(shaped.get("").asInt(), 1);
  }
}

// Scalars live as bits beside the texts and handles: copies, moves and reassignments between
// every pair of kinds keep what each holds.
TEST(ValueTest, CopyMoveAndAssignAcrossKinds) {
  auto list = makeList({Value(1)});
  const std::vector<Value> kinds{Value(), Value::null(), Value(true), Value(-7), Value(2.5), Value(Date{9}),
                                 Value("a text longer than the short-string buffer"), Value("short"),
                                 Value(list), Value::newRecord(), Value(makeBytes({1, 2}))};
  for (const Value& a : kinds) {
    for (const Value& b : kinds) {
      Value x = a;
      x = b;
      ASSERT_TRUE(x.strictEquals(b) || (x.isDate() && x.asDate() == b.asDate())) << a.debugString() << " = " << b.debugString();
      Value y = a;
      Value moved = b;
      y = std::move(moved);
      ASSERT_EQ(y.type(), b.type());
      ASSERT_EQ(y.debugString(), b.debugString());
      Value z(std::move(y));
      ASSERT_EQ(z.debugString(), b.debugString());
      z = z;  // NOLINT: assignment to itself keeps the value
      ASSERT_EQ(z.debugString(), b.debugString());
    }
  }
  EXPECT_EQ(list.use_count(), 2);  // every copy above was released
}

TEST(ValueTest, LooseEquality) {
  EXPECT_TRUE(Value().looseEquals(Value::null()));
  EXPECT_TRUE(Value(1).looseEquals(Value(1.0)));
  EXPECT_TRUE(Value("1").looseEquals(Value(1)));
  EXPECT_TRUE(Value(true).looseEquals(Value(1)));
  EXPECT_FALSE(Value("").looseEquals(Value::null()));
  EXPECT_FALSE(Value("a").looseEquals(Value("b")));
}

TEST(ValueTest, JsonRoundTripKeepsOrderAndIntegers) {
  auto j = nlohmann::ordered_json::parse(R"({"z":1,"a":[true,"x",2.5,null],"big":5000000000})");
  Value v = valueFromJson(j);
  EXPECT_EQ(v.asRecord()->keys(), (std::vector<std::string>{"z", "a", "big"}));
  EXPECT_TRUE(v.get("z").isInt());
  EXPECT_TRUE(v.get("big").isDouble());
  EXPECT_EQ(valueToJson(v), j);
}

}  // namespace
}  // namespace bc
