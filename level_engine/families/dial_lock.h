// A row of dials and, beside it on the engine clip, a lock button. The player turns each dial by
// tapping it; the level's lock-button handler calls `checkfun2`, which opens the lock when every
// dial shows its target face and the lock's clue has been found. The opening plays from frame 2 to
// the last frame, which shows the open lock, takes the spent clue item out of the inventory and
// offers the reward. Dial faces are not kept: every showing of an unsolved lock starts on face 1.
//
// Row ("members" table, keyed by the symbol name):
//   "dials": [2, 1, 2, 1]      target face of each dial q1, q2, ... (required)
//   "clue": "i_hit12", "solved": "i_hit23"        (both required)
//   "button": "lock1"          the engine clip's lock button, sent to frame 2 on opening
//   "wiresButton": false       the lock wires its button itself: a tap clicks and checks; an
//                              open lock shows the button on frame 2, taking no taps (else the
//                              level's script wires it)
//   "lockFrom": 2              the opening frame that turns input off; the last turns it on
//                              (0: input stays on while it opens)
//   "hint": "mcHint_07"        hidden on opening while the member's scene is shown
//   "remove": [8]              items taken out of the inventory
//   "at": "end" | "lock"       the hint and the removal on the last frame (end) or as the opening
//                              starts (lock; then a later showing of the open lock does neither)
//   "reward": {"child": "obj16", "item": 16, "flag": "obj_taken16"}
//   "dialSound": true          a dial tap clicks
//   "clueAt": "test" | "entry" the clue is asked by the check, or already for the dials to turn
//                              (then the check asks the dials alone)
//   "wrap": "last" | "beforeLast"  a dial steps back to face 1 after its last face, or instead of
//                              showing it
//   "dialHolder": "dials"      the child clip that holds the dials ("": the lock itself)
//   "opens": "play" | "jump"   the check plays the opening from frame 2, or shows the open lock
//                              at once
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_engine/families/family_member.h"

namespace bc {

class DialLock : public FamilyMember {
 public:
  // The check of the lock button: opens the lock when every dial shows its target face and the
  // clue flag is set; otherwise (or once open) changes nothing.
  void checkfun2();
  // The names other levels' lock buttons call the same check by.
  void checkfun1() { checkfun2(); }
  void checkfun28() { checkfun2(); }
  // The face dial `k` (from 1) shows; 0 when the lock has no such dial.
  int face(int k);

 protected:
  void readRow(RowReader& row) override;
  void frameEntered(int frame) override;

 private:
  MovieClip* dial(std::size_t i);
  void clickFun1(std::size_t i);
  void spend();
  void wireButton(bool open);

  std::vector<int> targets_;
  std::string clue_, solved_, button_, hint_;
  int lockFrom_ = 2;
  std::vector<std::int32_t> remove_;
  bool atLock_ = false;
  ItemOffer reward_;
  bool dialSound_ = true;
  bool clueAtEntry_ = false;
  bool wrapBeforeLast_ = false;
  std::string dialHolder_;
  bool jumps_ = false;
  bool wiresButton_ = false;
};

}  // namespace bc
