// The paired dial puzzle's row: what a consistent row gives, and the rows it refuses (the puzzle
// then logs the cause and takes no presses).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level_engine/puzzles/paired_dial_puzzle.h"

namespace bc::test {
namespace {

// Turns JSON text into the value that PairedDialTable::read takes, so the tests need neither a
// stage nor a level. Reading gives either a table, whose fields are compared with the text, or an
// error, whose wording is searched for the cause.
Value row(const char* json) { return valueFromJson(nlohmann::ordered_json::parse(json)); }

TEST(PairedDialTable, AConsistentRowGivesItsRowsColumnsAndOutcome) {
  auto t = PairedDialTable::read(row(R"({"holder": "puz61", "rows": [
      {"first": [4, 5, 1], "second": [2, 3, 5], "display": "dp2"},
      {"first": [5, 4, 5], "second": [1, 2, 4], "display": "dp1"}],
      "solvedFlag": "puzzlesolved61", "delayMs": 200, "result": "zoom12"})"));
  ASSERT_TRUE(t.ok()) << t.error();
  // The column count is the length of the dial lists, here three entries in "first" and in
  // "second" alike.
  EXPECT_EQ(t.value().columns(), 3u);
  EXPECT_EQ(t.value().rows[1].second, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(t.value().rows[0].display, "dp2");
  // The row gives no "seconds", so 0.4 is the default.
  EXPECT_DOUBLE_EQ(t.value().seconds, 0.4);
  EXPECT_EQ(t.value().outcome.result, "zoom12");
  EXPECT_DOUBLE_EQ(t.value().outcome.delayMs, 200);
}

TEST(PairedDialTable, RowsThatMakeNoPuzzleAreRefusedWithTheirCause) {
  // Pairs a row with words its error must contain, so that a row refused for some other reason
  // fails the test. The two lists in {"first": [1, 0], "second": [2, 2]} are equally long, yet the
  // row gets the "equal length" cause: a dial value of 0 is refused by the same message.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"rows": [{"first": [1], "second": [2], "display": "d"}], "solvedFlag": "f", "result": "r"})", "holder"},
      {R"({"holder": "h", "rows": [], "solvedFlag": "f", "result": "r"})", "rows"},
      {R"({"holder": "h", "rows": [{"first": [1, 2], "second": [2], "display": "d"}], "solvedFlag": "f", "result": "r"})", "equal length"},
      {R"({"holder": "h", "rows": [{"first": [1, 0], "second": [2, 2], "display": "d"}], "solvedFlag": "f", "result": "r"})", "equal length"},
      {R"({"holder": "h", "rows": [{"first": [1, 2], "second": [2, 1], "display": "d"},
                                   {"first": [1], "second": [2], "display": "e"}], "solvedFlag": "f", "result": "r"})", "as many dials"},
      {R"({"holder": "h", "rows": [{"first": [1], "second": [2]}], "solvedFlag": "f", "result": "r"})", "display"},
      {R"({"holder": "h", "rows": [{"first": [1], "second": [2], "display": "d"}], "seconds": -1, "solvedFlag": "f", "result": "r"})", "seconds"},
      {R"({"holder": "h", "rows": [{"first": [1], "second": [2], "display": "d"}], "result": "r"})", "solvedFlag"},
  };
  for (const auto& [json, cause] : bad) {
    auto t = PairedDialTable::read(row(json));
    ASSERT_FALSE(t.ok()) << json;
    // Only part of the message is compared, so the rest of its wording may change.
    EXPECT_NE(t.error().find(cause), std::string::npos) << t.error();
  }
}

}  // namespace
}  // namespace bc::test
