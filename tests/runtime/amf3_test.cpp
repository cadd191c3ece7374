// AMF 3 against the published format's byte layouts (the vectors of the project's AMF3.md notes):
// what the encoder writes, and what the decoder reads from streams written elsewhere.
#include "runtime/amf3/amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tests/runtime/amf3_test_support.h"

namespace bc::amf3 {
namespace {

using test::breakCycles;
using test::hex;
using test::toHex;

Value decodeOk(const Bytes& b) {
  auto r = decode(b);
  EXPECT_TRUE(r.ok()) << toHex(b) << ": " << (r.ok() ? "" : r.error());
  return r.ok() ? r.value() : Value();
}

// Encoding `v` gives exactly `expected`, and decoding `expected` gives a value deepEquals to `v`.
void expectBoth(const Value& v, const char* expected) {
  EXPECT_EQ(toHex(encode(v)), toHex(hex(expected))) << v.debugString();
  EXPECT_TRUE(decodeOk(hex(expected)).deepEquals(v)) << expected;
}

TEST(Amf3Test, SimpleMarkers) {
  expectBoth(Value(), "00");
  expectBoth(Value::null(), "01");
  expectBoth(Value(false), "02");
  expectBoth(Value(true), "03");
  EXPECT_TRUE(decodeOk(hex("00")).isUndefined());
  EXPECT_TRUE(decodeOk(hex("01")).isNull());
}

TEST(Amf3Test, IntegerBoundaries) {
  struct Case {
    std::int32_t value;
    const char* bytes;
  };
  const Case integers[] = {
      {0, "04 00"},
      {127, "04 7F"},
      {128, "04 81 00"},
      {0x3FF, "04 87 7F"},
      {0x3FFF, "04 FF 7F"},
      {0x4000, "04 81 80 00"},
      {0x1FFFFF, "04 FF FF 7F"},
      {0x200000, "04 80 C0 80 00"},
      {(1 << 28) - 1, "04 BF FF FF FF"},
      {-1, "04 FF FF FF FF"},
      {-(1 << 28), "04 C0 80 80 00"},
  };
  for (const auto& c : integers) {
    EXPECT_EQ(toHex(encode(Value(c.value))), toHex(hex(c.bytes))) << c.value;
    Value back = decodeOk(hex(c.bytes));
    EXPECT_TRUE(back.isInt()) << c.bytes;
    EXPECT_EQ(back.asInt(), c.value) << c.bytes;
  }
  // Outside -2^28 .. 2^28 - 1 an integer is written as a double, and reads back as a number.
  const Case doubles[] = {
      {1 << 28, "05 41 B0 00 00 00 00 00 00"},
      {-(1 << 28) - 1, "05 C1 B0 00 00 01 00 00 00"},
      {std::numeric_limits<std::int32_t>::max(), "05 41 DF FF FF FF C0 00 00"},
      {std::numeric_limits<std::int32_t>::min(), "05 C1 E0 00 00 00 00 00 00"},
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(toHex(encode(Value(c.value))), toHex(hex(c.bytes))) << c.value;
    Value back = decodeOk(hex(c.bytes));
    EXPECT_TRUE(back.isDouble()) << c.bytes;
    EXPECT_EQ(back.asDouble(), static_cast<double>(c.value)) << c.bytes;
  }
}

TEST(Amf3Test, FourthU29ByteCarriesEightBits) {
  // 0x0FFFFFFF as `BF FF FF FF`: the last byte's high bit is data, not a continuation.
  EXPECT_EQ(decodeOk(hex("04 BF FF FF FF")).asInt(), 0x0FFFFFFF);
  EXPECT_EQ(decodeOk(hex("04 80 80 80 FF")).asInt(), 0xFF);
}

TEST(Amf3Test, DoublesStayDoubles) {
  expectBoth(Value(0.5), "05 3F E0 00 00 00 00 00 00");
  expectBoth(Value(-2.25), "05 C0 02 00 00 00 00 00 00");
  // A whole double is written and read as a double: the save-file reader converts per field.
  EXPECT_EQ(toHex(encode(Value(1.0))), "05 3F F0 00 00 00 00 00 00");
  Value one = decodeOk(hex("05 3F F0 00 00 00 00 00 00"));
  EXPECT_TRUE(one.isDouble());
  EXPECT_EQ(one.asDouble(), 1.0);
  Value nan = decodeOk(encode(Value(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(nan.isDouble() && std::isnan(nan.asDouble()));
  Value inf = decodeOk(hex("05 FF F0 00 00 00 00 00 00"));
  EXPECT_EQ(inf.asDouble(), -std::numeric_limits<double>::infinity());
  Value negZero = decodeOk(encode(Value(-0.0)));
  EXPECT_TRUE(std::signbit(negZero.asDouble()));
}

TEST(Amf3Test, Strings) {
  expectBoth(Value("bar"), "06 07 'bar'");
  expectBoth(Value(""), "06 01");
  // Non-ASCII text: the length counts UTF-8 bytes.
  expectBoth(Value("\xC3\xA9t\xC3\xA9"), "06 0B C3 A9 74 C3 A9");
}

TEST(Amf3Test, StringReferences) {
  auto list = makeList({Value("bar"), Value("bar"), Value("foobar"), Value("bar"), Value("qux"), Value("foobar"),
                        Value("qux")});
  expectBoth(Value(list), "09 0F 01 06 07 'bar' 06 00 06 0D 'foobar' 06 00 06 07 'qux' 06 02 06 04");
}

// Texts are told apart by every byte and by their length: the prefixes of one text (with a NUL
// inside), across the lengths a text is looked up by its words and beyond, are each written
// once and then by reference, as values and as member names alike.
TEST(Amf3Test, PrefixesOfOneTextAreDistinctTexts) {
  const std::string text = std::string("abcdefg\0hijklmnopqrstuvwxyz0123456789", 38);
  auto list = makeList();
  std::size_t inlineBytes = 0;
  for (int round = 0; round < 2; ++round)
    for (std::size_t n = 1; n <= text.size(); ++n) {
      list->push(Value(text.substr(0, n)));
      if (round == 0) inlineBytes += 2 + n;  // marker, length, bytes
    }
  const Bytes bytes = encode(Value(list));
  // The header (09, a two-byte count, 01), then each text inline and each again by reference.
  EXPECT_EQ(bytes.size(), 4 + inlineBytes + 2 * text.size());
  EXPECT_TRUE(decodeOk(bytes).deepEquals(Value(list)));

  auto rec = makeRecord();
  for (std::size_t n = text.size(); n >= 1; --n) rec->set(text.substr(0, n), Value(text.substr(0, text.size() - n + 1)));
  EXPECT_TRUE(decodeOk(encode(Value(rec))).deepEquals(Value(rec)));
}

TEST(Amf3Test, EmptyStringNeverEntersTheTable) {
  auto list = makeList({Value(""), Value("a"), Value(""), Value("a")});
  // The second "" is a literal again; "a" is string 0.
  expectBoth(Value(list), "09 09 01 06 01 06 03 'a' 06 01 06 00");
  // So a reference 0 after only an empty string has nothing to name.
  auto r = decode(hex("09 05 01 06 01 06 00"));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("string reference 0 out of range"), std::string::npos) << r.error();
}

TEST(Amf3Test, KeysAndClassNamesShareTheStringTable) {
  auto rec = makeRecord();
  rec->set("bar", Value("bar"));
  expectBoth(Value(rec), "0A 0B 01 07 'bar' 06 00 01");
  // A text equal to a class name is written by reference to it.
  auto typed = makeRecord();
  typed->className = "Foo";
  typed->set("k", Value("Foo"));
  expectBoth(Value(typed), "0A 0B 07 'Foo' 03 'k' 06 00 01");
}

TEST(Amf3Test, EmptyObjects) {
  expectBoth(Value::newRecord(), "0A 0B 01 01");
  // An empty sealed anonymous object reads as an empty record.
  Value sealed = decodeOk(hex("0A 03 01"));
  ASSERT_TRUE(sealed.isRecord());
  EXPECT_TRUE(sealed.asRecord()->empty());
  EXPECT_EQ(sealed.asRecord()->className, "");
}

TEST(Amf3Test, ObjectWithDynamicMembers) {
  auto rec = makeRecord();
  rec->set("a", Value(1));
  rec->set("b", Value("x"));
  rec->set("c", Value(true));
  expectBoth(Value(rec), "0A 0B 01 03 'a' 04 01 03 'b' 06 03 'x' 03 'c' 03 01");
}

// A name met twice keeps its first place and its last value, in a small record and in one large
// enough to be indexed, whether the second name comes inline or by reference.
TEST(Amf3Test, MemberNamedTwiceKeepsItsPlaceAndLastValue) {
  Value small = decodeOk(hex("0A 0B 01 03 'a' 04 01 03 'b' 04 02 00 04 03 03 'a' 04 04 01"));
  ASSERT_TRUE(small.isRecord());
  EXPECT_EQ(small.asRecord()->keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(small.get("a").asInt(), 4);
  EXPECT_EQ(small.get("b").asInt(), 2);

  // k0..k9 with the values 1..10, then again with 11..20: the even names by reference to their
  // first time, the odd ones inline.
  std::string stream = "0A 0B 01";
  for (int i = 0; i < 20; ++i) {
    char member[32];
    const int k = i % 10;
    if (i >= 10 && k % 2 == 0)
      std::snprintf(member, sizeof member, " %02X 04 %02X", k * 2, i + 1);
    else
      std::snprintf(member, sizeof member, " 05 'k%d' 04 %02X", k, i + 1);
    stream += member;
  }
  stream += " 01";
  Value large = decodeOk(hex(stream.c_str()));
  ASSERT_TRUE(large.isRecord());
  ASSERT_EQ(large.asRecord()->size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(large.asRecord()->entries()[i].first, "k" + std::to_string(i));
    EXPECT_EQ(large.get("k" + std::to_string(i)).asInt(), 11 + i);
  }
}

// Records of one member count in a row, as a save holds them: the second repeats a name among
// as many members as the first had keys (so it must not take the first one's index), the third
// has the first one's keys again (and takes it) and begins with a record that begins with the
// same name. Names come inline and by reference, short and long (a long name by reference is an
// equal key in another place); texts inline and by reference.
TEST(Amf3Test, RecordsOfOneSizeReadAsSetOneByOne) {
  const std::string longName = "the_thirteenth_member";  // longer than a key holds in place
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("k" + std::to_string(i));
  names.push_back(longName);
  // The string table: k0..k11 are strings 0..11, the long name 12, "inline text" 13.
  Bytes b = hex("09 07 01");  // three items
  const auto integer = [&b](int v) {
    b.push_back(0x04);
    b.push_back(static_cast<std::uint8_t>(0x80 | (v >> 7)));
    b.push_back(static_cast<std::uint8_t>(v & 0x7F));
  };
  const auto literal = [&b](const std::string& text) {
    b.push_back(static_cast<std::uint8_t>(text.size() << 1 | 1));
    b.insert(b.end(), text.begin(), text.end());
  };
  const auto reference = [&b](int index) { b.push_back(static_cast<std::uint8_t>(index << 1)); };
  b.insert(b.end(), {0x0A, 0x0B, 0x01});
  for (int i = 0; i < 13; ++i) {
    literal(names[i]);
    integer(i);
  }
  b.push_back(0x01);
  b.insert(b.end(), {0x0A, 0x01});  // traits by reference from here on
  for (int i = 0; i < 12; ++i) {
    reference(i);
    integer(100 + i);
  }
  reference(0);
  integer(200);
  b.push_back(0x01);
  b.insert(b.end(), {0x0A, 0x01});
  reference(0);
  b.insert(b.end(), {0x0A, 0x01});
  reference(0);
  b.push_back(0x06);
  literal("inline text");
  reference(1);
  b.push_back(0x06);
  reference(13);
  b.push_back(0x01);
  for (int i = 1; i < 13; ++i) {
    reference(i);
    integer(300 + i);
  }
  b.push_back(0x01);

  std::vector<Value> want;
  for (int r = 0; r < 3; ++r) {
    auto record = makeRecord();
    if (r == 2) {
      auto inner = makeRecord();
      inner->set("k0", Value("inline text"));
      inner->set("k1", Value("inline text"));
      record->set("k0", Value(inner));
    }
    for (int i = r == 2 ? 1 : 0; i < 13; ++i) {
      if (r == 1 && i == 12) break;
      record->set(names[i], Value((r == 2 ? 300 : r * 100) + i));
    }
    if (r == 1) record->set("k0", Value(200));
    want.push_back(Value(record));
  }
  Value got = decodeOk(b);
  ASSERT_TRUE(got.isList());
  ASSERT_EQ(got.asList()->size(), 3u);
  for (std::size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    RecordPtr record = got.at(r).asRecord();
    ASSERT_TRUE(record);
    EXPECT_TRUE(got.at(r).deepEquals(want[r])) << got.at(r).debugString();
    for (const auto& [key, value] : want[r].asRecord()->entries())  // each key found through the index
      EXPECT_TRUE(record->get(key).deepEquals(value)) << key;
    EXPECT_FALSE(record->has("missing"));
    EXPECT_EQ(record->has(longName), r != 1);
    record->set("after", Value(1));
    EXPECT_EQ(record->get("after").asInt(), 1);
  }
}

TEST(Amf3Test, SecondAnonymousObjectUsesTraitsReference) {
  auto a = makeRecord();
  a->set("n", Value(1));
  auto b = makeRecord();
  b->set("n", Value(2));
  auto list = makeList({Value(a), Value(b), Value::newRecord()});
  expectBoth(Value(list), "09 07 01 0A 0B 01 03 'n' 04 01 01 0A 01 00 04 02 01 0A 01 01");
}

TEST(Amf3Test, GameRecordsShareTraitsAndNames) {
  auto g1 = makeRecord();
  g1->set("a", Value(1));
  auto g2 = makeRecord();
  g2->set("a", Value(2));
  auto root = makeRecord();
  root->set("Game1", Value(g1));
  root->set("Game2", Value(g2));
  expectBoth(Value(root), "0A 0B 01 0B 'Game1' 0A 01 03 'a' 04 01 01 0B 'Game2' 0A 01 02 04 02 01 01");
}

// Records with as many keys as the one before them take a key by the index it had there when the
// key matches at its place; every other key goes through the string table as usual. Keys that
// match, keys that differ, keys in another order and a record of the same size inside another
// must all give the format's bytes.
TEST(Amf3Test, RecordsOfOneSizeShareKeyIndexesOnlyWhereTheKeysMatch) {
  auto record = [](std::initializer_list<std::pair<const char*, Value>> members) {
    auto r = makeRecord();
    for (const auto& [key, value] : members) r->set(key, value);
    return Value(r);
  };
  Value list(makeList({record({{"a", Value(1)}, {"b", Value(2)}}), record({{"a", Value(3)}, {"c", Value(4)}}),
                       record({{"b", Value(5)}, {"a", Value(6)}}),
                       record({{"c", record({{"a", Value(7)}, {"d", Value(8)}})}, {"b", Value(9)}})}));
  expectBoth(list,
             "09 09 01"
             " 0A 0B 01 03 'a' 04 01 03 'b' 04 02 01"  // a = string 0, b = 1
             " 0A 01 00 04 03 03 'c' 04 04 01"         // a matches its place; c = 2
             " 0A 01 02 04 05 00 04 06 01"             // b and a in the other order
             " 0A 01 04 0A 01 00 04 07 03 'd' 04 08 01 02 04 09 01");  // d = 3
}

TEST(Amf3Test, ObjectReferences) {
  auto shared = makeRecord();
  auto list = makeList({Value(shared), Value(shared)});
  // The array is object 0, the record object 1.
  expectBoth(Value(list), "09 05 01 0A 0B 01 01 0A 02");
  Value back = decodeOk(hex("09 05 01 0A 0B 01 01 0A 02"));
  EXPECT_EQ(back.at(0).asRecord(), back.at(1).asRecord()) << "a reference gives the same record";
}

TEST(Amf3Test, TypedObjectsReadAsRecordsKeepingTheClassName) {
  // Inline traits: class "Foo", not dynamic, two sealed members a and b; then a traits reference.
  const char* stream = "09 05 01 0A 23 07 'Foo' 03 'a' 03 'b' 04 01 04 02 0A 01 04 03 04 04";
  Value v = decodeOk(hex(stream));
  ASSERT_TRUE(v.isList());
  ASSERT_EQ(v.asList()->size(), 2u);
  for (int i = 0; i < 2; ++i) {
    auto r = v.at(static_cast<std::size_t>(i)).asRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->className, "Foo");
    EXPECT_EQ(r->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r->get("a").asInt(), 1 + 2 * i);
    EXPECT_EQ(r->get("b").asInt(), 2 + 2 * i);
  }
  // Written back as inline dynamic traits of the same class, then a traits reference.
  EXPECT_EQ(toHex(encode(v)),
            toHex(hex("09 05 01 0A 0B 07 'Foo' 03 'a' 04 01 03 'b' 04 02 01 0A 01 02 04 03 04 04 04 01")));
}

TEST(Amf3Test, SealedMembersComeBeforeDynamicOnes) {
  // Class Foo, dynamic, one sealed member a; dynamic member c.
  Value v = decodeOk(hex("0A 1B 07 'Foo' 03 'a' 04 01 03 'c' 04 05 01"));
  auto r = v.asRecord();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->className, "Foo");
  EXPECT_EQ(r->keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(r->get("c").asInt(), 5);
}

TEST(Amf3Test, TraitsReferenceAfterOtherObjects) {
  // Traits 0 anonymous dynamic, traits 1 class Bar sealed x; the third object refers to traits 1.
  Value v = decodeOk(hex("09 07 01 0A 0B 01 01 0A 13 07 'Bar' 03 'x' 04 07 0A 05 04 08"));
  ASSERT_TRUE(v.isList());
  EXPECT_EQ(v.at(2).asRecord()->className, "Bar");
  EXPECT_EQ(v.at(2).get("x").asInt(), 8);
}

TEST(Amf3Test, MemberNamedEmptyIsWrittenAsSealed) {
  // "" would end a dynamic member list: the members up to it go into the traits as sealed ones.
  auto rec = makeRecord();
  rec->set("x", Value(1));
  rec->set("", Value(2));
  rec->set("y", Value(3));
  expectBoth(Value(rec), "0A 2B 01 03 'x' 01 04 01 04 02 03 'y' 04 03 01");
}

TEST(Amf3Test, ExternalizableObjectsAreRefused) {
  auto r = decode(hex("0A 07 43 'flex.messaging.io.ArrayCollection' 09 01 01"));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("externalizable"), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("flex.messaging.io.ArrayCollection"), std::string::npos) << r.error();
}

TEST(Amf3Test, Arrays) {
  expectBoth(Value::newList(), "09 01 01");
  expectBoth(Value(makeList({Value(1), Value(2), Value(3)})), "09 07 01 04 01 04 02 04 03");
  auto nested = makeList({Value(makeList({Value(1)})), Value("s"), Value::null()});
  expectBoth(Value(nested), "09 07 01 09 03 01 04 01 06 03 's' 01");
}

TEST(Amf3Test, ArrayWithAssociativePart) {
  // One dense item (2) and the named member a = 1.
  const char* stream = "09 03 03 'a' 04 01 01 04 02";
  Value v = decodeOk(hex(stream));
  auto l = v.asList();
  ASSERT_TRUE(l);
  ASSERT_EQ(l->size(), 1u);
  EXPECT_EQ(l->at(0).asInt(), 2);
  ASSERT_TRUE(l->assoc);
  EXPECT_EQ(l->assoc->get("a").asInt(), 1);
  EXPECT_EQ(toHex(encode(v)), toHex(hex(stream)));
  // A purely dense array has no associative record.
  EXPECT_FALSE(decodeOk(hex("09 03 01 04 01")).asList()->assoc);
}

TEST(Amf3Test, Dates) {
  expectBoth(Value(Date{136969002755210.0}), "08 01 42 DF 24 A5 30 49 22 80");
  // The array is object 0, the date object 1: `08 02` refers back to it.
  Value v = decodeOk(hex("09 05 01 08 01 42 DF 24 A5 30 49 22 80 08 02"));
  ASSERT_TRUE(v.isList());
  EXPECT_EQ(v.at(1).asDate().ms, 136969002755210.0);
}

TEST(Amf3Test, DatesTakeObjectIndexes) {
  // bc::Date has no identity, so each is written inline, but it counts in the object table: the
  // record after it is object 2.
  auto rec = makeRecord();
  auto list = makeList({Value(Date{0}), Value(rec), Value(rec)});
  expectBoth(Value(list), "09 07 01 08 01 00 00 00 00 00 00 00 00 0A 0B 01 01 0A 04");
}

TEST(Amf3Test, ByteArrays) {
  expectBoth(Value(makeBytes({1, 2, 3})), "0C 07 01 02 03");
  expectBoth(Value(makeBytes()), "0C 01");
  auto b = makeBytes({9});
  expectBoth(Value(makeList({Value(b), Value(b)})), "09 05 01 0C 03 09 0C 02");
  Value back = decodeOk(hex("09 05 01 0C 03 09 0C 02"));
  EXPECT_EQ(back.at(0).asBytes(), back.at(1).asBytes());
}

TEST(Amf3Test, XmlReadsAsTextThroughTheObjectTable) {
  Value v = decodeOk(hex("09 07 01 07 09 '<a/>' 0B 09 '<b/>' 07 02"));
  ASSERT_TRUE(v.isList());
  EXPECT_EQ(v.at(0).asText(), "<a/>");
  EXPECT_EQ(v.at(1).asText(), "<b/>");
  EXPECT_EQ(v.at(2).asText(), "<a/>");
  EXPECT_EQ(decodeOk(hex("0B 09 '<b/>'")).asText(), "<b/>");
  // XML text does not enter the string table...
  EXPECT_FALSE(decode(hex("09 05 01 0B 09 '<b/>' 06 00")).ok());
  // ...and a reference must name an entry of its own kind.
  auto wrong = decode(hex("09 05 01 0B 09 '<b/>' 07 02"));
  ASSERT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error().find("xml-doc reference 1 names a xml"), std::string::npos) << wrong.error();
}

TEST(Amf3Test, Vectors) {
  Value ints = decodeOk(hex("0D 07 00 00 00 00 01 FF FF FF FF 7F FF FF FF"));
  ASSERT_TRUE(ints.isList());
  ASSERT_EQ(ints.asList()->size(), 3u);
  EXPECT_TRUE(ints.at(0).isInt());
  EXPECT_EQ(ints.at(1).asInt(), -1);
  EXPECT_EQ(ints.at(2).asInt(), 0x7FFFFFFF);

  Value uints = decodeOk(hex("0E 05 01 FF FF FF FF 00 00 00 02"));
  EXPECT_TRUE(uints.at(0).isDouble());
  EXPECT_EQ(uints.at(0).asDouble(), 4294967295.0);
  EXPECT_TRUE(uints.at(1).isInt());
  EXPECT_EQ(uints.at(1).asInt(), 2);

  Value doubles = decodeOk(hex("0F 03 00 3F F0 00 00 00 00 00 00"));
  EXPECT_TRUE(doubles.at(0).isDouble());
  EXPECT_EQ(doubles.at(0).asDouble(), 1.0);

  // Vector of objects: fixed flag, type name "String" (string 0), then values ("x" is string 1).
  Value objects = decodeOk(hex("10 05 00 0D 'String' 06 03 'x' 06 02"));
  ASSERT_TRUE(objects.isList());
  EXPECT_EQ(objects.at(0).asText(), "x");
  EXPECT_EQ(objects.at(1).asText(), "x");

  // Vectors are objects: a reference gives the same list.
  Value refs = decodeOk(hex("09 05 01 0D 03 00 00 00 00 01 0D 02"));
  EXPECT_EQ(refs.at(0).asList(), refs.at(1).asList());
  // Written back as dense arrays; int32 items outside 29 bits become doubles.
  EXPECT_EQ(toHex(encode(ints)), toHex(hex("09 07 01 04 01 04 FF FF FF FF 05 41 DF FF FF FF C0 00 00")));
}

TEST(Amf3Test, Dictionaries) {
  // Two entries: "a" -> 1 and the integer 2 -> "b"; keys become their text form.
  Value d = decodeOk(hex("11 05 00 06 03 'a' 04 01 04 02 06 03 'b'"));
  auto r = d.asRecord();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->keys(), (std::vector<std::string>{"a", "2"}));
  EXPECT_EQ(r->get("2").asText(), "b");
  // An object key has no text of its own.
  Value o = decodeOk(hex("11 03 01 0A 0B 01 01 03"));
  EXPECT_TRUE(o.get("[object Object]").asBool());
  // Written back as an anonymous object.
  EXPECT_EQ(toHex(encode(d)), toHex(hex("0A 0B 01 03 'a' 04 01 03 '2' 06 03 'b' 01")));
}

TEST(Amf3Test, CyclesDecode) {
  // A record whose member `self` refers to the record being read (object 0).
  Value rec = decodeOk(hex("0A 0B 01 09 'self' 0A 00 01"));
  ASSERT_TRUE(rec.isRecord());
  EXPECT_EQ(rec.get("self").asRecord(), rec.asRecord());
  Value list = decodeOk(hex("09 03 01 09 00"));
  ASSERT_TRUE(list.isList());
  EXPECT_EQ(list.at(0).asList(), list.asList());
  breakCycles(rec);
  breakCycles(list);
}

TEST(Amf3Test, CyclesEncode) {
  auto rec = makeRecord();
  rec->set("self", Value(rec));
  EXPECT_EQ(toHex(encode(Value(rec))), toHex(hex("0A 0B 01 09 'self' 0A 00 01")));
  auto list = makeList();
  list->push(Value(list));
  EXPECT_EQ(toHex(encode(Value(list))), toHex(hex("09 03 01 09 00")));
  breakCycles(Value(rec));
  breakCycles(Value(list));
}

}  // namespace
}  // namespace bc::amf3
