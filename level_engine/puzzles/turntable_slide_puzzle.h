// A slide puzzle with a turntable: seven slots in a chain and an eighth on a disk that a button
// turns a quarter turn counter-clockwise per press. A piece moves by two taps (the piece, then an
// empty neighbouring slot). The disk's slot joins the chain only at two of the disk's four
// positions: with slot 2 at rotation 0 (both slots over the contact zone `hit1`) and, leaving the
// disk only, with slot 6 at -90 (both over `hit2`); a piece that leaves the disk for slot 6 turns
// one orientation step.
//
// Row of the level's "puzzles" table: "start" (the frame of n1..n8), "target" (the frame of
// n1..n7 that solves it), "solvedFlag", "delayMs", "result" (puzzle_outcome.h).
//
// Parts, in the board clip `puzz1`: slots n1..n7, the disk `m` holding n8, the disk button `btn`,
// `reset_btn` and the contact zones `hit1`, `hit2`. A slot shows its content as its frame: 5 is
// empty; piece P (1..4) in orientation 0..3 shows P, P + 5, P + 9, P + 13.
//
// Every showing starts from the start with the disk at 0, also after solving (only the solved
// flag is saved), and solving again reports again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level_engine/puzzles/puzzle_outcome.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class TurntableSlidePuzzle : public MovieClip {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kDisk = 8;   // the slot on the disk
  static constexpr int kEmpty = 5;  // the frame of an empty slot
  static constexpr double kTurnSeconds = 0.5;
  static constexpr double kSettleMs = 100;

  // ---- the rules, without the art ----
  // The slots a piece in `slot` may move to.
  static const std::vector<int>& neighbours(int slot);
  // The frame of a piece one orientation step on.
  static int turned(int frame);
  // Whether a piece may move from `from` to the empty `to` with the disk turned `quarterTurns`
  // quarter turns (0..3) from its start, as the art's contact zones give it; and the frame it
  // arrives with.
  static bool mayMove(int from, int to, int quarterTurns);
  static int arriving(int from, int to, int frame);

  // ---- the state shown ----
  bool configured() const { return start_.has_value(); }
  std::vector<int> frames() const;  // n1..n8
  double diskRotation() const;
  bool busy() const { return busy_; }

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  void init();
  void turnDisk();
  void slotTapped(int slot);
  void moveTo(int from, int to);
  void refuse();
  void test();
  void settle(bool refused);
  void setBoardInput(bool on);
  void clearGlow();
  bool overlaps(int slot, const char* zone) const;
  bool linked(int from, int to) const;

  MovieClip* board() const;
  MovieClip* slot(int n) const;
  DisplayObject* boardPart(const char* name) const;

  std::optional<std::array<int, kSlots>> start_;
  std::array<int, kSlots - 1> target_{};
  PuzzleOutcome outcome_;
  int first_ = 0, second_ = 0;  // the picked slots; 0 for none
  std::string path_;            // the picked slots' names joined ("n8n6")
  bool busy_ = false;
};

}  // namespace bc
