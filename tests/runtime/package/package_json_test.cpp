#include "runtime/package/package_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bc {
namespace {

using Json = nlohmann::ordered_json;

// Our reading of the text as nlohmann's values; nullopt where it refuses it.
std::optional<Json> ourRead(std::string_view text) {
  auto doc = JsonDocument::read(text);
  if (!doc) return std::nullopt;
  return toOrderedJson(doc->root());
}

// What nlohmann's own reader makes of the text; nullopt where it refuses it.
std::optional<Json> referenceRead(const std::string& text) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

TEST(PackageJson, ReadsEveryDocumentAsTheReferenceReaderDoes) {
  const char* texts[] = {
      "{}", "[]", "0", "\"text\"", "null", "true", "-12.5e3", "18446744073709551615", "-9223372036854775808",
      R"({"b": 1, "a": [1, 2, {"z": null, "y": [[], {}]}], "c": {"x": "\u00e9\ud83d\ude00"}})",
      // A repeated key keeps the place of its first and the value of its last.
      R"({"k": 1, "other": 2, "k": {"deep": [3]}, "last": 4})",
      R"([{"a": 1, "a": 2, "a": 3}, {"a": [], "b": {}, "a": {"n": 1}}])",
      " \n\t{ \"spaced\" : [ 1 , 2 ] } \n",
      // Escapes, UTF-8 as written and a byte order mark.
      R"(["\"\\\/\b\f\n\r\t", "\u0000x", "\u00E9\u20ac\uD834\uDD1E", "é€𝄞", "\u007f"])", "\xEF\xBB\xBF[1]",
      // Numbers at the edges of the integer kinds and of a double.
      "[0, -0, -0.0, 1e2, 1E-2, 9223372036854775807, 9223372036854775808, -9223372036854775809, 18446744073709551616]",
      "[1.7976931348623157e308, 4.9e-324, 2e-320, 1e-400, -1e-400, 0.1, 123456789012345678901234567890]",
      // A large object with repeated keys: its keys are found through a table.
      R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8, "i": 9, "j": 10, "k": 11, "l": 12,
          "m": 13, "n": 14, "o": 15, "p": 16, "q": 17, "b": [], "r": 18, "a": {"again": true}, "q": null})",
  };
  for (const char* t : texts) {
    auto ours = ourRead(t);
    auto reference = referenceRead(t);
    ASSERT_TRUE(ours.has_value()) << t;
    ASSERT_TRUE(reference.has_value()) << t;
    EXPECT_EQ(ours->dump(), reference->dump()) << t;  // dump keeps the members' order
  }
}

TEST(PackageJson, RefusesWhatIsNotOneJsonValue) {
  for (const char* t : {"", " ", "{", "[1, 2", "{\"a\" 1}", "{\"a\": 1,}", "[1] [2]", "{} x", "nul",
                        "\"unterminated", "{\"a\": 01}", "[1, 2]]",
                        // Numbers: a sign or point without digits, an overflowing double.
                        "-", "1.", ".5", "1e", "1e+", "+1", "[1e400]", "[-1e400]", "0x10", "NaN", "Infinity",
                        // Texts: raw control characters, bad escapes, lone surrogates, broken UTF-8.
                        "\"a\tb\"", "\"\\x\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"",
                        "\"\xC3\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xFF\"",
                        // A partial byte order mark, comments, a key that is not text.
                        "\xEF\xBB[1]", "[1] // no", "{1: 2}", "{\"a\"}", "[true, fals]"}) {
    EXPECT_FALSE(ourRead(t).has_value()) << t;
    EXPECT_FALSE(referenceRead(t).has_value()) << t;
  }
}

TEST(PackageJson, ANulByteIsNotTheEndOfTheDocument) {
  // nlohmann's reader takes a NUL outside a text for the end of its input and accepts whatever
  // follows; a package whose document is followed by anything but white space is refused.
  for (std::string_view t : {std::string_view("{}\0", 3), std::string_view("{\"a\": 1}\0{\"b\"", 13),
                             std::string_view("[1,\0 2]", 7), std::string_view("\"a\0\"", 4)})
    EXPECT_FALSE(ourRead(t).has_value());
}

TEST(PackageJson, ALargeDocumentMatchesMemberForMember) {
  // Many members at one level and a deep nest: where growing objects copied their members.
  std::ostringstream text;
  text << "{\"symbols\": {";
  for (int i = 0; i < 2000; ++i) text << (i ? "," : "") << "\"s" << (i * 7919) % 2003 << "\": {\"frames\": " << i
                                      << ", \"children\": [{\"name\": \"c" << i << "\", \"at\": [1.5, -2]}]}";
  text << "}, \"deep\": ";
  for (int i = 0; i < 500; ++i) text << "[{\"d\": ";
  text << "0";
  for (int i = 0; i < 500; ++i) text << "}]";
  text << "}";
  auto ours = ourRead(text.str());
  ASSERT_TRUE(ours.has_value());
  EXPECT_EQ(ours->dump(), referenceRead(text.str())->dump());
}

TEST(PackageJson, TheFixturePackageReadsAsTheReferenceReaderDoes) {
  std::ifstream in(std::filesystem::path(BC_TEST_DATA_DIR) / "packages" / "Fixture_Ui.json", std::ios::binary);
  ASSERT_TRUE(in);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto ours = ourRead(text);
  ASSERT_TRUE(ours.has_value());
  EXPECT_EQ(ours->dump(), referenceRead(text)->dump());
}

}  // namespace
}  // namespace bc
