// The tables of a level package (downloaded levels carry their own): whatever JSON they hold,
// reading the engine configuration, the help table, the tile puzzles' rows and the members'
// rows must give a configuration or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "level_engine/families/member_row.h"
#include "level_engine/level_config.h"
#include "level_engine/puzzle_help/help_table.h"
#include "level_engine/puzzles/wheel_tile_table.h"
#include "runtime/value.h"

namespace {

// Package tables reach the game at most 64 levels deep (the package loader refuses deeper ones).
bool shallow(const nlohmann::ordered_json& j, int depth) {
  if (depth > 64) return false;
  if (!j.is_structured()) return true;
  for (const auto& item : j) {
    if (!shallow(item, depth + 1)) return false;
  }
  return true;
}

// Every reading a family makes of a row, on every key the row has.
void readEveryWay(bc::RowReader& row, const bc::Value& value) {
  const bc::RecordPtr record = value.asRecord();
  if (!record) return;
  for (const auto& [key, field] : record->entries()) {
    (void)field;
    row.integer(key);
    row.boolean(key);
    row.text(key);
    row.texts(key);
    row.integers(key);
    row.frame(key, 1);
    row.condition(key);
    row.offer(key);
    row.followUp(key);
    row.frameActs(key);
    for (bc::RowReader& inner : row.records(key)) inner.text("frame");
  }
  row.offer("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !shallow(json, 0)) return 0;
  const bc::Value tables = bc::valueFromJson(json);
  (void)bc::readLevelConfig(tables);
  (void)bc::readHelpTable(tables.get("puzzle_help"));
  if (const bc::RecordPtr puzzles = tables.get("puzzles").asRecord()) {
    for (const auto& [name, row] : puzzles->entries()) (void)bc::WheelTileTable::read(row);
  }
  if (const bc::RecordPtr members = tables.get("members").asRecord()) {
    for (const auto& [name, row] : members->entries()) {
      bc::RowReader reader(row, name.str());
      readEveryWay(reader, row);
    }
  }
  return 0;
}
