/*
 * Each entry to frame 1 recomputes which pieces show from the flags alone, so nothing is
 * remembered between showings.
 */
#include "level_engine/families/clue_paper_view.h"

namespace bc {

namespace {

std::string pieceChild(std::size_t index) { return "q" + std::to_string(index + 1); }

}  // namespace

void CluePaperView::readRow(RowReader& row) {
  pieces_ = row.texts("pieces");
  flag_ = row.requiredText("flag");
  clear_ = row.text("clear");
  if (!row.ok()) return;
  // With no pieces, the test on frame 1 would pass at once and set the completion flag.
  if (pieces_.empty()) row.refuse("pieces", "must name at least one piece");
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (childByName(pieceChild(i)) == nullptr) row.refuse("pieces", "needs a child \"" + pieceChild(i) + "\", which the clip does not have");
  }
}

void CluePaperView::frameEntered(int frame) {
  if (frame != 1) return;
  stop();
  bool all = true;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const bool taken = flag(pieces_[i]);
    all = all && taken;
    if (DisplayObject* piece = childByName(pieceChild(i))) piece->setVisible(taken);
  }
  if (all) setFlag(flag_);
  // Runs after the completion test, so hiding the pieces cannot hold back the flag.
  if (!clear_.empty() && flag(clear_)) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (DisplayObject* piece = childByName(pieceChild(i))) piece->setVisible(false);
    }
  }
}

}  // namespace bc
