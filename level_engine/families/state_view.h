// A picture that shows a later state of the level by its flags (an item gone, an object open) and
// takes no tap. Its look is worked out on every showing of frame 1.
//
// Row ("members" table, keyed by the symbol name):
//   "children": [{"name": "obj1", "shownWhile": ["!obj_taken1"], "item": 1}]
//                                        children shown by condition; "item" puts an item
//                                        picture on that item's frame
//   "endWhen": ["i_hit3", "i_hit2"]      the last frame (stopped) while this holds, else frame 1
//   "loops": false                       while "endWhen" does not hold the clip plays on in a
//   "loopEnd": 11                        loop, from frame "loopEnd" back to frame 1 (absent: the
//                                        loop runs through the last frame)
//   "states": [{"frame": "a2", "when": ["i_hit4"]}, ...]
//                                        the steps of an object worked in several steps: the clip
//                                        stands on the frame of the last entry whose condition
//                                        holds (frame 1 when none does)
#pragma once

#include <string>
#include <vector>

#include "level_engine/families/family_member.h"

namespace bc {

class StateView : public FamilyMember {
 protected:
  void readRow(RowReader& row) override;
  void frameEntered(int frame) override;

 private:
  void showChildren();

  struct ChildRule {
    std::string name;
    Condition shownWhile;
    std::int32_t item = 0;
  };
  std::vector<ChildRule> children_;
  bool hasEnd_ = false;
  Condition endWhen_;
  bool loops_ = false;
  int loopEnd_ = 0;
  struct StepRule {
    int frame = 0;
    Condition when;
  };
  std::vector<StepRule> states_;
};

}  // namespace bc
