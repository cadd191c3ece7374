// An item lying in a view: the clip stops on its frame 1 and offers its one item child; a tap
// takes the item into the inventory. Once the item's flag is set the child stays hidden.
//
// Row ("members" table, keyed by the symbol name):
//   "child": "obj4", "item": 4, "flag": "obj_taken4"   (all required)
#pragma once

#include "level_engine/families/family_member.h"

namespace bc {

class ItemPickup : public FamilyMember {
 protected:
  void readRow(RowReader& row) override { item_ = row.offer(""); }
  void frameEntered(int frame) override {
    if (frame != 1) return;
    stop();
    offer(item_);
  }

 private:
  ItemOffer item_;
};

}  // namespace bc
