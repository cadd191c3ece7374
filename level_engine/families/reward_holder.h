// The picture of an object that a step elsewhere opens (a hotspot, a lock, a puzzle): frame 1 is
// the closed object, the last frame the open one with the reward item; the frames between are
// never shown. Members offering the same item share its flag, so once it is taken in one view
// every other view shows it gone.
//
// Row ("members" table, keyed by the symbol name):
//   "flag": "i_hit25"                    the step that opens it (required)
//   "reward": {"child": "obj13", "item": 13, "flag": "obj_taken13"}
//                                        with "shownWhile": [...] the reward is only displayed
//   "inputOn": true                      the last frame turns level input on
//   "hidesWhenTaken": ["zoom18"]         children hidden once the reward is taken
#pragma once

#include <string>
#include <vector>

#include "level_engine/families/family_member.h"

namespace bc {

class RewardHolder : public FamilyMember {
 protected:
  void readRow(RowReader& row) override;
  void frameEntered(int frame) override;

 private:
  std::string flag_;
  ItemOffer reward_;
  bool inputOn_ = true;
  std::vector<std::string> hidesWhenTaken_;
};

}  // namespace bc
