// An object the player opens with one tap, which then offers the item inside: frame 1 is the
// closed object with its tap target, the last frame the open one. No input lock is taken while it
// opens, and a later showing with the open flag set shows it open at once.
//
// Row ("members" table, keyed by the symbol name):
//   "flag": "puzzlesolved4"              the open flag (required)
//   "target": "mc1"                      the child that takes the opening tap ("": the clip)
//   "item": {"child": "obj22", "item": 22, "flag": "obj_taken22"}   absent: it holds no item
//   "playFrom": 0 | 2 | "last"           play on from frame 1 (0), play from that frame, or show
//                                        the last frame at once
//   "keepListener": false                the opening tap keeps listening
#pragma once

#include <string>

#include "level_engine/families/family_member.h"

namespace bc {

class OpenableHolder : public FamilyMember {
 protected:
  void readRow(RowReader& row) override;
  void frameEntered(int frame) override;

 private:
  void fun1();

  std::string flag_, target_;
  ItemOffer item_;
  int playFrom_ = 0;  // 0: play on; -1: the last frame at once
  bool keepListener_ = false;
};

}  // namespace bc
