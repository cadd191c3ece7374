// The five paid-help dialogs (skip a level, skip a puzzle, a puzzle's video page, a level's
// walkthrough page, a hint), the direct charges a level makes after its own dialogs, and the
// pending-spend check that brings a dialog waiting for coins back.
//
// Prices: a level skip costs `REQUIRED_SKIP_LEVEL_COINS` coins on every level; the other helps one
// token of their kind (walkthrough tokens pay walkthrough and video pages), taken on levels above 5
// only, except the hint, which is paid on every level. A walkthrough or video page once opened
// stays free for good (its saved mark).
//
// Each dialog is a clip with frame 1 "can pay" and frame 2 "short" and the buttons `btnConfirm`,
// `btnClose` (and `btnConfirm1` in the puzzle-skip and video dialogs). A short confirm opens the
// earn panel with the dialog's pending code; `checkYouHaveEnoughCoins` then re-opens the dialog
// once the wallet covers it.
//
// A request remembers the level that made it. Its dialog pays, answers a callback or re-opens only
// while that level is still attached: a level left in the meantime gets nothing, and nothing is
// charged for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "economy/economy_host.h"
#include "economy/wallet.h"
#include "panels/shell_access.h"
#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class Economy;

// The dialogs of one title visit, made by class name and put hidden in their holders.
struct HelpDialogs {
  MovieClipPtr mcSkiplevelContainer;    // "levelskip_mc": its frame 2 holds `mcSkiplevel`
  MovieClipPtr mcVideoPuzzleContainer;  // holds `mcVideoPuzzle`
  MovieClipPtr mcSkipPuzzleContainer;   // holds `mcSkipPuzzle`
  MovieClipPtr mcWalkthrough;           // is the dialog itself
  MovieClipPtr mcHintPuzzleContainer;   // holds `mcHintPuzzle`
};

class PaidHelp {
 public:
  // Levels up to this one take no token for a skip, a video or a walkthrough page.
  static constexpr int kLastFreeLevel = 5;
  // Levels whose puzzle videos always open without the dialog.
  static constexpr int kLastFreeVideoLevel = 2;
  static constexpr std::int32_t kLevelSkipPrice = ShellState::REQUIRED_SKIP_LEVEL_COINS;

  PaidHelp(Economy& economy, ShellState& state, EconomyHost& host);
  PaidHelp(const PaidHelp&) = delete;
  PaidHelp& operator=(const PaidHelp&) = delete;

  // A new set of dialogs (each title entry): every pay flag false, nothing pending.
  void adopt(HelpDialogs made);
  const HelpDialogs& dialogs() const { return dialogs_; }
  // One of the puzzle-skip, video, walkthrough and hint dialogs is on screen.
  bool tokenDialogShown() const;
  bool hintDialogShown() const;

  // ---- level skip ----
  void deductSkiplevelkeys(int code, PaidHelpCallback callback);
  void updatelevelPanel();
  void updateCoinsSkiplevel();
  // ---- puzzle skip ----
  void deductSkipPuzzleCoins(int level, int puzzle, PaidHelpCallback callback);
  void updatePanel();
  void deductCoins();
  // ---- puzzle video ----
  void skippuzzlefun(int level, int puzzle);
  void deductvideoPuzzleCoins();
  void updatePanel1() { deductvideoPuzzleCoins(); }
  void deductCoins1();
  void gotoskipvideoPage();
  // ---- walkthrough ----
  void walkthroughFun(int level);
  void deductWalkthroughCoins();
  void updateWalkthroughPanel() { deductWalkthroughCoins(); }
  void deductCoinsWalkthrough();
  void gotoWalkthroughPage();
  // ---- hint ----
  void deductHintPuzzleCoins(int level, int puzzle, PaidHelpCallback callback);
  void HintdeductCoins();
  void HintupdatePanel() {}
  // ---- direct charges of the level being played ----
  void reduceSkip();
  void reduceWalk();
  void reduceHint();
  // Opens an address of the level (its puzzle walkthrough buttons).
  void NativerUrl(std::string_view url);

  // After each earning and each close of the earn panel: every wallet display, then the step of the
  // pending code (`selectedState`).
  void checkYouHaveEnoughCoins();

  // Pay flags: the wallet covered the dialog when it last opened.
  bool isLevelEnoughCoinAvaiable = false;
  bool isEnoughCoinAvaiable = false;             // puzzle skip
  bool isEnoughCoinAvaiable1 = false;            // puzzle video
  bool isEnoughCoinAvaiable_Walkthrough = false;
  bool isHintEnoughCoinAvaiable = false;
  // The last requests.
  int walkthorughNum = 0;
  int gameIdNum = 0;
  int skippuzzleNum = 0;

 private:
  enum class Kind { SkipLevel, SkipPuzzle, Video, Walkthrough, Hint };
  struct Request {
    PaidHelpCallback callback;
    std::weak_ptr<DisplayObject> level;  // the level that asked; empty when none was attached
    bool fromLevel = false;
  };

  // Opens a dialog that has a container: frame 2 of the container, the dialog shown on `payable`.
  MovieClip* open(const MovieClipPtr& container, std::string_view dialogName, bool payable, Kind kind);
  void listen(MovieClip* dialog, Kind kind);
  void tapped(Kind kind, DisplayObject* target);
  void close(Kind kind);
  void confirm(Kind kind);
  // The level that made the request of `kind` is still the one attached (or none asked from one).
  bool requesterHere(Kind kind) const;
  // When the level that asked is gone: the dialog is hidden, the refusal logged, true.
  bool gone(Kind kind, DisplayObject* container);
  void remember(Kind kind, PaidHelpCallback callback);
  void answer(Kind kind, bool paid);
  void payLevelSkip();
  void LeveldeductCoins();
  // One more use of a day counter or per-level value, stored under its key.
  void count(std::int32_t& field, const std::string& key);
  void mark(std::string_view prefix, int level);
  // One token of `which`, when one is held, on levels above 5 (or on every level).
  void takeToken(Balance which, bool onEveryLevel);
  void hudCoins();
  void hudWalkCount();
  void missionTestAndSave();
  void save();
  bool aboveFreeLevels() const { return state_.ssst > kLastFreeLevel; }
  Request& request(Kind kind) { return requests_[static_cast<int>(kind)]; }
  const Request& request(Kind kind) const { return requests_[static_cast<int>(kind)]; }

  Economy& economy_;
  ShellState& state_;
  EconomyHost& host_;
  HelpDialogs dialogs_;
  Request requests_[5];
};

}  // namespace bc
