// The inner window of a torn clue paper: it shows the pieces picked up so far and, once every
// piece has been picked up, sets the paper's completion flag, which a code lock asks for. Its look
// is worked out on every showing of frame 1; it takes no tap.
//
// Row ("members" table, keyed by the symbol name):
//   "pieces": ["obj_taken2", "obj_taken5", ...]
//                         the taken flag of each piece, in order: entry k shows child "q<k>"
//   "flag": "i_hit14"     set (and saved) when every piece's taken flag is set; never cleared
//   "clear": "flag"       optional: while it is set every piece is hidden (the completion flag is
//                         still set)
#pragma once

#include <string>
#include <vector>

#include "level_engine/families/family_member.h"

namespace bc {

class CluePaperView : public FamilyMember {
 protected:
  void readRow(RowReader& row) override;
  void frameEntered(int frame) override;

 private:
  std::vector<std::string> pieces_;
  std::string flag_;
  std::string clear_;
};

}  // namespace bc
