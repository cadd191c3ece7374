// A level's help data, read from its package's table "puzzle_help": the two skippable puzzles
// (their close-ups, the flag a skip sets, where a skip leads, the walkthrough page and the flag
// that marks it paid) and the flag that keeps the hint container's tutorial arrows up.
//
// Every level shares the code of the skip and walkthrough buttons; what differs is this table.
#pragma once

#include <string>
#include <vector>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

struct PuzzleHelpRow {
  std::string scene;        // the puzzle's close-up ("zoom61")
  std::string solvedFlag;   // set by a skip as by solving the puzzle ("puzzlesolved61")
  std::string resultScene;  // where a skip leads ("zoom18")
  std::string videoFlag;    // the walkthrough page counts as paid
  std::string page;         // the page's name after the walkthrough base address ("mox-l1p1")
  std::string shownWhen;    // a clue flag the skip and walkthrough buttons wait for ("": none)
};

struct HelpTable {
  std::vector<PuzzleHelpRow> puzzles;  // puzzle k is entry k - 1
  // The hint container's arrows ("ar1", "ar2", ...) show while this flag is false ("": never).
  std::string tutorialFlag;

  // The row of a close-up, or null.
  const PuzzleHelpRow* rowOf(const std::string& scene) const;
  // Every flag the rows name, so the level declares and saves them.
  std::vector<std::string> flags() const;
};

// Reads the table; an absent table is a level without skippable puzzles. A row without its
// close-up, solved flag, result scene, walkthrough flag or page, or two rows on one close-up, is
// refused with a message naming the row.
Result<HelpTable> readHelpTable(const Value& table);

}  // namespace bc
