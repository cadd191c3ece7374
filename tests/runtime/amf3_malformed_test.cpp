// AMF 3 decoding of hostile input: every malformed stream is refused with a clear error value.
#include "runtime/amf3/amf3.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/runtime/amf3_test_support.h"

namespace bc::amf3 {
namespace {

using test::hex;
using test::toHex;

// Hand-written byte streams go to decode, whose result must carry an error text instead of a
// value. A table covers single malformed streams; the tests after it cut a valid stream at each
// length, or push the limits on depth, values and text that DecodeOptions can change. Two of the
// limit tests decode the same bytes again under a higher limit, which shows that the limit, not
// the encoding, caused the refusal.
struct Malformed {
  const char* name;
  Bytes bytes;
  const char* error;  // a part of the expected message
};

// Repeating an opening piece nests containers instead of lining them up, and the tail supplies the
// innermost value. With piece 09 03 01, two times and tail 01, the result is 09 03 01 09 03 01 01:
// an array holding an array holding null.
Bytes repeat(const Bytes& piece, int times, const Bytes& tail = {}) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST(Amf3MalformedTest, EachIsRefused) {
  // In the length and reference headers a low bit of 1 means the data follows and 0 means a table
  // index: 07 is (3 << 1) | 1, length 3, while 02 is index 1. FF FF FF FF is the largest header,
  // giving 268435455, or 1073741820 bytes for four-byte vector items. Object headers use more low
  // bits: 0B is an inline dynamic object without sealed members, 23 has two sealed members and no
  // dynamic ones, 07 is externalizable.
  const Malformed cases[] = {
      {"empty input", {}, "empty input"},
      {"unknown marker", hex("12"), "unknown marker 0x12"},
      {"unknown marker FF", hex("FF"), "unknown marker 0xFF"},
      {"unknown marker inside an array", hex("09 03 01 20"), "unknown marker 0x20 (at byte 3)"},
      {"trailing bytes", hex("01 01"), "1 trailing bytes after the value"},
      {"trailing bytes after an object", hex("0A 0B 01 01 00 00"), "2 trailing bytes"},
      {"truncated integer", hex("04"), "truncated data: an integer"},
      {"truncated integer continuation", hex("04 80"), "truncated data: an integer"},
      {"truncated 4-byte integer", hex("04 FF FF FF"), "truncated data: an integer"},
      {"truncated double", hex("05 3F F0 00"), "a double: length 8 is beyond the 3 remaining bytes"},
      {"double without bytes", hex("05"), "truncated data: a double"},
      {"string longer than the input", hex("06 07 'ba'"), "a string: length 3 is beyond the 2 remaining bytes"},
      {"huge string length", hex("06 FF FF FF FF 'a'"), "beyond the 1 remaining bytes"},
      {"string reference out of range", hex("06 00"), "string reference 0 out of range (0 strings so far)"},
      {"string reference past the table", hex("09 05 01 06 03 'a' 06 02"), "string reference 1 out of range"},
      {"truncated array", hex("09 03 01"), "the array's items need at least 1 bytes but only 0 remain"},
      {"array count beyond the input", hex("09 FF FF FF FF 01 01"), "the array's items need at least"},
      {"array without the end of its associative part", hex("09 01"), "truncated data: an array member name"},
      {"array member name beyond the input", hex("09 01 0B 'ab'"), "an array member name: length 5"},
      {"object reference out of range", hex("09 00"), "array reference 0 out of range (0 objects so far)"},
      {"array reference naming a date", hex("09 05 01 08 01 00 00 00 00 00 00 00 00 09 02"),
       "array reference 1 names a date"},
      {"object reference naming an array", hex("09 03 01 0A 00"), "object reference 0 names a array"},
      {"date reference naming an object", hex("0A 0B 01 03 'd' 08 00 01"), "date reference 0 names a object"},
      {"byte array reference naming an array", hex("09 03 01 0C 00"), "byte array reference 0 names a array"},
      {"object reference past the table", hex("0A 02"), "object reference 1 out of range"},
      {"traits reference out of range", hex("0A 01"), "traits reference 0 out of range (0 traits so far)"},
      {"traits reference past the table", hex("09 05 01 0A 0B 01 01 0A 05 01"), "traits reference 1 out of range"},
      {"externalizable object", hex("0A 07 07 'Foo' 00"), "externalizable object of class 'Foo'"},
      {"externalizable object, truncated name", hex("0A 07 07 'F'"), "a class name: length 3"},
      {"object without the end of its members", hex("0A 0B 01"), "truncated data: a dynamic member name"},
      {"object with a member but no value", hex("0A 0B 01 03 'a'"), "truncated data: a value marker"},
      {"sealed member count beyond the input", hex("0A BF FF FF F3 01 01"), "the sealed member names need at least"},
      {"sealed names but no values", hex("0A 23 01 03 'a' 03 'b'"), "the sealed member values need at least 2"},
      {"truncated sealed values", hex("0A 23 01 03 'a' 03 'b' 04 01 04"), "truncated data: an integer"},
      {"truncated class name", hex("0A 0B 05 'x'"), "a class name: length 2"},
      {"truncated date", hex("08 01 00 00"), "a date: length 8"},
      {"date reference out of range", hex("08 00"), "date reference 0 out of range"},
      {"truncated date header", hex("08"), "truncated data: a date header"},
      {"truncated byte array", hex("0C 07 01 02"), "a byte array: length 3 is beyond the 2 remaining bytes"},
      {"huge byte array", hex("0C FF FF FF FF 00"), "a byte array: length 268435455"},
      {"byte array reference out of range", hex("0C 00"), "byte array reference 0 out of range"},
      {"truncated xml-doc", hex("07 05 'a'"), "xml-doc text: length 2"},
      {"truncated xml", hex("0B 05 'a'"), "xml text: length 2"},
      {"xml-doc reference naming xml", hex("09 05 01 0B 03 'x' 07 02"), "xml-doc reference 1 names a xml"},
      {"xml reference out of range", hex("0B 00"), "xml reference 0 out of range"},
      {"vector without its fixed flag", hex("0D 03"), "truncated data: a vector's fixed-length flag"},
      {"truncated vector of int", hex("0D 05 00 00 00 00 01"), "the vector's items need at least 8 bytes"},
      {"truncated vector of double", hex("0F 03 00 3F F0"), "need at least 8 bytes but only 2 remain"},
      {"huge vector of uint", hex("0E FF FF FF FF 00"), "the vector's items need at least 1073741820 bytes"},
      {"vector of int reference naming a vector of uint", hex("09 05 01 0E 01 00 0D 02"),
       "vector of int reference 1 names a vector of uint"},
      {"vector of object without a type name", hex("10 03 00"), "truncated data: a vector's type name"},
      {"truncated vector of object", hex("10 05 00 01 04"), "the vector's items need at least 2 bytes"},
      {"vector of object missing an item", hex("10 05 00 01 04 01 04"), "truncated data: an integer"},
      {"dictionary without its weak flag", hex("11 03"), "truncated data: a dictionary's weak-keys flag"},
      {"dictionary count beyond the input", hex("11 FF FF FF FF 00 01"), "the dictionary's entries need at least"},
      {"dictionary missing a value", hex("11 03 00 04"), "the dictionary's entries need at least 2"},
      {"dictionary truncated value", hex("11 03 00 04 01 04"), "truncated data: an integer"},
      {"dictionary reference naming an object", hex("0A 0B 01 03 'd' 11 00 01"),
       "dictionary reference 0 names a object"},
      {"nesting deeper than the limit", repeat(hex("09 03 01"), 300, hex("01")), "nesting deeper than 256 levels"},
      {"objects nested deeper than the limit", repeat(hex("0A 0B 01 03 'a'"), 300, hex("01")),
       "nesting deeper than 256 levels"},
      // A cycle closed before the data ends: the partly read record must still be freed (the
      // sanitizer build's leak checker watches this one).
      {"truncated after a cycle", hex("0A 0B 01 03 'a' 0A 00 03 'b'"), "truncated data: a value marker"},
  };
  for (const auto& c : cases) {
    auto r = decode(c.bytes);
    // ASSERT ends the test here if a stream decodes, because the checks below need an error text
    // to read.
    ASSERT_FALSE(r.ok()) << c.name << ": " << toHex(c.bytes) << " decoded to " << r.value().debugString();
    EXPECT_NE(r.error().find(c.error), std::string::npos)
        << c.name << ": got \"" << r.error() << "\", want a part \"" << c.error << "\"";
    // Searching backwards from position 0 can match only at the start, so the prefix must open the
    // message, not merely occur in it.
    EXPECT_EQ(r.error().rfind("amf3: ", 0), 0u) << c.name << ": " << r.error();
  }
}

TEST(Amf3MalformedTest, EveryTruncationOfAValidStreamIsRefused) {
  auto rec = makeRecord();
  rec->set("name", Value("x"));
  rec->set("list", Value(makeList({Value(1), Value(2.5), Value(Date{5}), Value(makeBytes({1, 2}))})));
  // 1 << 28 is 268435456, one past the largest integer AMF 3 can hold, so this member is written
  // as a double and the stream also covers that case.
  rec->set("big", Value(1 << 28));
  Bytes full = encode(Value(rec));
  // Starts with the empty prefix and stops one byte short of the whole stream.
  for (std::size_t n = 0; n < full.size(); ++n) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    auto r = decode(cut);
    EXPECT_FALSE(r.ok()) << "prefix of " << n << " bytes";
  }
  // Without this check, a stream that was invalid from the start would pass the loop above.
  EXPECT_TRUE(decode(full).ok());
}

TEST(Amf3MalformedTest, DepthLimitIsExactAndConfigurable) {
  // 256 nested arrays are fine; 257 are not.
  EXPECT_TRUE(decode(repeat(hex("09 03 01"), 255, hex("09 01 01"))).ok());
  // The repeat count covers just the outer arrays; the tail 09 01 01 is an empty array and adds a
  // level. So 255 repeats make 256 levels and 256 repeats make 257.
  EXPECT_FALSE(decode(repeat(hex("09 03 01"), 256, hex("09 01 01"))).ok());
  DecodeOptions shallow;
  shallow.maxDepth = 3;
  EXPECT_TRUE(decode(hex("09 03 01 09 03 01 09 01 01"), shallow).ok());
  // Three one-item arrays around an empty one make four levels, one more than maxDepth; the
  // accepted stream above has three.
  auto r = decode(hex("09 03 01 09 03 01 09 03 01 09 01 01"), shallow);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("nesting deeper than 3 levels"), std::string::npos) << r.error();
}

TEST(Amf3MalformedTest, ChainsThroughReferencesCountAsDepth) {
  // An outer array of 300 arrays, each holding a reference to the one before it: every one is at
  // depth 2, but they chain 300 deep (walking or freeing the value would recurse that far).
  Bytes b = hex("09 84 59 01 09 01 01");  // 300 items; the first is an empty array (object 1)
  // The outer array is object 0 and its items take the numbers from 1 on, so i is also the object
  // number of the array built in this round. References add no numbers of their own.
  for (int i = 2; i <= 300; ++i) {
    // Opens a one-item array and gives the marker of that item; the reference appended below
    // completes it. For i = 2 the item is 09 03 01 09 02, whose last byte names object 1.
    Bytes item = hex("09 03 01 09");
    std::uint32_t ref = static_cast<std::uint32_t>(i - 1) << 1;  // the previous array
    // One byte holds seven bits. At i = 65 the value reaches 128 and becomes 81 00. The largest,
    // 598 at i = 300, becomes 84 56, so two bytes are enough throughout.
    if (ref < 0x80) {
      item.push_back(static_cast<std::uint8_t>(ref));
    } else {
      item.push_back(static_cast<std::uint8_t>((ref >> 7) | 0x80));
      item.push_back(static_cast<std::uint8_t>(ref & 0x7F));
    }
    b.insert(b.end(), item.begin(), item.end());
  }
  auto r = decode(b);
  ASSERT_FALSE(r.ok());
  // The wording differs from the plain nesting error, so this shows that the check on chains
  // refused the stream, not the one on nested bytes.
  EXPECT_NE(r.error().find("references chain containers deeper than 256 levels"), std::string::npos) << r.error();
  DecodeOptions deep;
  deep.maxDepth = 1000;
  auto ok = decode(b, deep);
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok->asList()->size(), 300u);
}

TEST(Amf3MalformedTest, ItemLimit) {
  DecodeOptions few;
  few.maxItems = 3;
  EXPECT_TRUE(decode(hex("09 05 01 04 01 04 02"), few).ok());  // the array and two items
  // Three items and the array itself make four values, one over the limit.
  auto r = decode(hex("09 07 01 04 01 04 02 04 03"), few);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("more than 3 values"), std::string::npos) << r.error();
  // Vector elements count too, before any is stored.
  auto v = decode(hex("0D 09 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04"), few);
  // All four elements are present in full, so the refusal cannot come from missing bytes.
  ASSERT_FALSE(v.ok());
  EXPECT_NE(v.error().find("more than 3 values"), std::string::npos) << v.error();
}

TEST(Amf3MalformedTest, ReferencesCannotMultiplyTextBeyondTheLimit) {
  // One 1000-byte string, then 20,000 two-byte references to it: 40 KB of input asking for 20 MB.
  Bytes b = hex("09 82 B8 43 01");  // 20001 dense items: U29 (20001 << 1) | 1 = 0x9C43
  b.push_back(0x06);
  b.push_back(0x8F);
  b.push_back(0x51);  // (1000 << 1) | 1 = 2001 = 0x7D1
  b.insert(b.end(), 1000, 'x');
  // Reference 0 names the long string because it is the first one in the table: the empty name
  // that ends the associative part is not entered there.
  for (int i = 0; i < 20000; ++i) {
    b.push_back(0x06);
    b.push_back(0x00);
  }
  auto r = decode(b);
  ASSERT_FALSE(r.ok());
  // Text reached by reference counts at its full length: 20,001 items of 1000 bytes ask for
  // 20,001,000.
  EXPECT_NE(r.error().find("bytes of text"), std::string::npos) << r.error();
  DecodeOptions generous;
  // 32u << 20 is 33,554,432, which leaves room for those bytes.
  generous.maxTextBytes = 32u << 20;
  auto ok = decode(b, generous);
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok->asList()->size(), 20001u);
  // The last item is a reference, so this checks that it yields the whole string.
  EXPECT_EQ(ok->at(20000).asText().size(), 1000u);
}

TEST(Amf3MalformedTest, TraitsReferencesCannotMultiplyMemberNames) {
  // Traits with one sealed member whose name is 2000 bytes long, then thousands of one-value
  // objects by traits reference: each would copy the name.
  Bytes b = hex("09 82 B8 43 01 0A 13 01 9F 21");  // a sealed name of 2000 bytes: (2000 << 1) | 1 = 0xFA1
  // The traits header 13 above is (1 << 4) | 3: one sealed member and no dynamic ones. Each object
  // is therefore just one value, with no end mark after it.
  b.insert(b.end(), 2000, 'n');
  b.push_back(0x01);  // the first object's value
  // Each round adds an object marker, a reference to traits 0 and a null value. Together with the
  // first object this fills the 20,001 items; 60,000 bytes of input would ask for about 40 MB of
  // names.
  for (int i = 0; i < 20000; ++i) {
    b.push_back(0x0A);
    b.push_back(0x01);
    b.push_back(0x01);
  }
  auto r = decode(b);
  ASSERT_FALSE(r.ok());
  // The values are all null, so it is the member names that use up the text limit here.
  EXPECT_NE(r.error().find("bytes of text"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace bc::amf3
