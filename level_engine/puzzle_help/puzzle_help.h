// The skip and walkthrough buttons of a level's two skippable puzzles.
//
// Entering a puzzle close-up of the level's help table makes the skip button "btnskip" (instance
// "skip<k>") into the holder `scont`, its base "PuzzleBase" ("skipBase<k>") into `scont1` and the
// walkthrough button "btnvideo" ("video<k>") into `vcont`, badges hidden; the walkthrough button
// only while the shell hosts the level, both only once the row's clue flag is set.
//
// Skip: hosted, a "Puzzleskip" dialog asks first (`btn1` yes, `btn2` no); yes charges the shell's
// `reduceSkip` only while the puzzle is unsolved, then sets and saves its solved flag, hides the
// skip button and moves to the result scene. Run by itself, the level skips at once, uncharged.
//
// Walkthrough: the page address is the walkthrough base address (a setting of the host) followed
// by the page name. With the paid mark set the page opens at once; else a "Videoskip" dialog asks,
// and yes charges `reduceWalk`, sets and saves the paid mark (later views open at once) and opens
// the page through the host's link handler. With no base address configured the button opens and
// charges nothing.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "level_engine/puzzle_help/help_table.h"
#include "runtime/display/display_object.h"

namespace bc {

class GameMc;

class PuzzleHelp {
 public:
  explicit PuzzleHelp(GameMc& engine) : engine_(engine) {}

  // The engine showed scene `label`: a puzzle close-up gets its buttons.
  void sceneShown(const std::string& label);

  // The press handlers of the buttons of puzzle `k` (1 or 2; `add_skip1fun` is skip(1)).
  void skip(std::size_t k);
  void video(std::size_t k);

  // The address of puzzle `k`'s walkthrough page; "" when no base address is configured.
  std::string pageAddress(std::size_t k) const;

  // The pieces of one puzzle: `skip1`/`skip2`, `skipBase1`/`skipBase2`, the open "Puzzleskip"
  // dialog (`puzzleskip1`/`puzzleskip3`), `video1`/`video2`, the open "Videoskip" dialog
  // (`videoskip1`/`videoskip2`).
  struct Pieces {
    DisplayObjectPtr skip, skipBase, puzzleskip, video, videoskip;
  };
  const Pieces& pieces(std::size_t k) const { return pieces_.at(k - 1); }

 private:
  const PuzzleHelpRow* row(std::size_t k) const;
  bool hosted() const;
  // A new dialog on top of the engine clip; `yes` runs after its own removal.
  DisplayObjectPtr openDialog(const char* className, const std::function<void()>& yes);
  void solve(std::size_t k);
  void open(std::size_t k);

  GameMc& engine_;
  std::array<Pieces, 2> pieces_;
};

}  // namespace bc
