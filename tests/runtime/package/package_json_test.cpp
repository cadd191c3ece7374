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
                        "\"unterminated", "{\"a\": 01}", "[1, 2]]"}) {
    EXPECT_FALSE(ourRead(t).has_value()) << t;
    EXPECT_FALSE(referenceRead(t).has_value()) << t;
  }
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
