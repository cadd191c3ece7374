// A clip placed in a view that shows a clue: each showing sets the clue's flag (in the level's
// record and in its save); it takes no tap and does nothing else.
//
// Row ("members" table, keyed by the symbol name):
//   "flag": "i_hit26"
#pragma once

#include <string>

#include "level_engine/families/family_member.h"

namespace bc {

class ClueMarker : public FamilyMember {
 protected:
  void readRow(RowReader& row) override { flag_ = row.requiredText("flag"); }
  void frameEntered(int frame) override;

 private:
  std::string flag_;
};

}  // namespace bc
