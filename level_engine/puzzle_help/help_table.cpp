/*
 * Turns the package's loose "puzzle_help" value into checked rows, and answers lookups on them by
 * scene and by flag. Reading stops at the first bad row and fails the whole table, so code that
 * gets a table can rely on the five required texts of each row being filled.
 */
#include "level_engine/puzzle_help/help_table.h"

#include <algorithm>

namespace bc {

const PuzzleHelpRow* HelpTable::rowOf(const std::string& scene) const {
  for (const PuzzleHelpRow& row : puzzles) {
    if (row.scene == scene) return &row;
  }
  return nullptr;
}

std::vector<std::string> HelpTable::flags() const {
  std::vector<std::string> out;
  for (const PuzzleHelpRow& row : puzzles) {
    for (const std::string* f : {&row.solvedFlag, &row.videoFlag}) {
      // Rows may share a flag, so each name goes in once, in the order first met.
      if (std::find(out.begin(), out.end(), *f) == out.end()) out.push_back(*f);
    }
  }
  return out;
}

Result<HelpTable> readHelpTable(const Value& table) {
  HelpTable help;
  if (table.isUndefined()) return help;
  if (!table.isRecord()) return fail("'puzzle_help' table is not an object");
  if (table.get("tutorialFlag").isText()) help.tutorialFlag = table.get("tutorialFlag").asText();
  const Value rows = table.get("puzzles");
  if (rows.isUndefined()) return help;
  ListPtr list = rows.asList();
  if (!list) return fail("'puzzle_help' table: 'puzzles' is not a list");
  for (std::size_t k = 0; k < list->items.size(); ++k) {
    const Value& r = list->items[k];
    // Messages count puzzles from 1, so entry 0 is reported as puzzle 1.
    const std::string where = "'puzzle_help' table: puzzle " + std::to_string(k + 1);
    PuzzleHelpRow row;
    struct Field {
      const char* key;
      std::string* into;
    };
    for (const Field& f : {Field{"scene", &row.scene}, Field{"solvedFlag", &row.solvedFlag},
                           Field{"resultScene", &row.resultScene}, Field{"videoFlag", &row.videoFlag},
                           Field{"page", &row.page}}) {
      const Value v = r.get(f.key);
      if (!v.isText() || v.asText().empty()) return fail(where + " has no '" + f.key + "'");
      *f.into = v.asText();
    }
    // Optional, unlike the fields above: anything but text leaves it "", meaning no clue to wait
    // for.
    if (r.get("shownWhen").isText()) row.shownWhen = r.get("shownWhen").asText();
    // Paying for the page sets `videoFlag`. With one shared flag, payment would also mark the
    // puzzle solved, and solving it would make the page free.
    if (row.solvedFlag == row.videoFlag) {
      return fail(where + ": the walkthrough's paid mark must not be the puzzle's solved flag");
    }
    // `rowOf` returns the first match, so it could never find a second row for the same scene.
    if (help.rowOf(row.scene) != nullptr) return fail(where + ": close-up '" + row.scene + "' is listed twice");
    help.puzzles.push_back(std::move(row));
  }
  return help;
}

}  // namespace bc
