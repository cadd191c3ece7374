/*
 * Gives a puzzle close-up its skip and walkthrough buttons and carries out what they do.
 * `sceneShown` makes the buttons and ties each to a puzzle number counted from 1; `skip` and
 * `video` look that number up in the help table, ask through a dialog where a charge may be due,
 * and then pass to `solve` or `open`. The flags in the engine's data decide whether a yes is
 * charged, so they are read before they are set.
 */
#include "level_engine/puzzle_help/puzzle_help.h"

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kClick = "arrowsnd";

// Makes `className` into the engine's holder `holder` under the instance name `name`; null (and a
// warning) when the view or the holder is missing.
DisplayObjectPtr makeIntoHolder(GameMc& engine, const char* className, const char* holder, const std::string& name) {
  DisplayContainer* into = nullptr;
  // A missing path and an object that is not a container both leave `into` null and end in the
  // same warning.
  if (DisplayObject* at = childAtPath(engine, holder)) into = at->asContainer();
  if (into == nullptr) {
    log::warn("puzzle help: scene '" + engine.currentLabel() + "' has no holder '" + holder + "'");
    return nullptr;
  }
  auto made = engine.getClass(className);
  if (!made.ok()) {
    log::warn("puzzle help: " + made.error());
    return nullptr;
  }
  made.value()->setName(name);
  into->addChild(made.value());
  return made.value();
}

void hideBadge(const DisplayObjectPtr& button, const char* badge) {
  if (!button) return;
  if (DisplayObject* b = childAtPath(*button, badge)) b->setVisible(false);
}

// The skip button's badge carries the player's puzzle-skip tokens, whether or not it is shown.
void writeSkipCount(const DisplayObjectPtr& button, const LevelHost* host) {
  if (!button) return;
  auto* text = dynamic_cast<TextField*>(childAtPath(*button, "smc.Svalue"));
  if (text == nullptr) return;
  const double tokens = host != nullptr ? host->puzzleSkipTokens() : 0;
  // The cast drops any fraction: 2.9 tokens show as "2".
  text->setText(std::to_string(static_cast<long long>(tokens)));
}

}  // namespace

const PuzzleHelpRow* PuzzleHelp::row(std::size_t k) const {
  const auto& rows = engine_.config().help.puzzles;
  // `k` counts from 1, and 0 fails the first test before `k - 1` could wrap. The last test covers
  // a table longer than `pieces_`: with three rows, puzzle 3 gives null.
  return k >= 1 && k <= rows.size() && k <= pieces_.size() ? &rows[k - 1] : nullptr;
}

// Without a shared object the level counts as running by itself, so nothing is asked or charged.
bool PuzzleHelp::hosted() const { return engine_.objCommon && engine_.objCommon->isMobilePlatform; }

void PuzzleHelp::sceneShown(const std::string& label) {
  const auto& rows = engine_.config().help.puzzles;
  for (std::size_t i = 0; i < rows.size() && i < pieces_.size(); ++i) {
    if (rows[i].scene != label) continue;
    const std::size_t k = i + 1;
    const std::string n = std::to_string(k);
    Pieces& p = pieces_[i];
    // The holders are the scene's own, made anew on each entry: so are the buttons.
    p = Pieces{};
    // An empty `shownWhen` counts as a clue already found, so the buttons show from the first
    // visit.
    const bool clue = rows[i].shownWhen.empty() || engine_.data().flag(rows[i].shownWhen);
    p.skip = makeIntoHolder(engine_, "btnskip", "scont", "skip" + n);
    p.skipBase = makeIntoHolder(engine_, "PuzzleBase", "scont1", "skipBase" + n);
    p.video = makeIntoHolder(engine_, "btnvideo", "vcont", "video" + n);
    writeSkipCount(p.skip, engine_.host());
    hideBadge(p.skip, "smc");
    hideBadge(p.video, "vmc");
    // Each piece may be null on its own when its holder or class is missing; the others are still
    // set up.
    if (p.skip) {
      p.skip->setVisible(clue);
      p.skip->setHandCursor(true);
      // The listener keeps the number `k` and not the row, so the row is looked up again at each
      // press.
      p.skip->addEventListener(EventType::Press, "add_skipfun", [this, k](Event&) { skip(k); });
    }
    if (p.skipBase) p.skipBase->setVisible(clue);
    if (p.video) {
      p.video->setVisible(clue && hosted());
      p.video->setHandCursor(true);
      p.video->addEventListener(EventType::Press, "add_videofun", [this, k](Event&) { video(k); });
    }
  }
}

DisplayObjectPtr PuzzleHelp::openDialog(const char* className, const std::function<void()>& yes) {
  auto made = engine_.getClass(className);
  if (!made.ok()) {
    log::warn("puzzle help: " + made.error());
    return nullptr;
  }
  DisplayObjectPtr dialog = made.value();
  engine_.addChild(dialog);
  // The buttons' handlers hold the dialog weakly. A strong pointer would make the dialog own
  // itself through its own buttons and never be freed.
  std::weak_ptr<DisplayObject> weak = dialog;
  auto answer = [this, weak](bool confirmed, const std::function<void()>& then) {
    engine_.playsound(kClick);
    // The dialog leaves the screen before `then` runs, because `then` may move the engine to
    // another scene.
    if (DisplayObjectPtr d = weak.lock()) d->removeFromParent();
    if (confirmed) then();
  };
  if (DisplayObject* btn = childAtPath(*dialog, "btn1")) {
    btn->addEventListener(EventType::Press, "yes", [answer, yes](Event&) { answer(true, yes); });
  }
  if (DisplayObject* btn = childAtPath(*dialog, "btn2")) {
    // The empty function is never called, since `answer` runs `then` only when confirmed.
    btn->addEventListener(EventType::Press, "no", [answer](Event&) { answer(false, {}); });
  }
  return dialog;
}

void PuzzleHelp::skip(std::size_t k) {
  const PuzzleHelpRow* r = row(k);
  if (r == nullptr) return;
  engine_.playsound(kClick);
  if (!hosted()) {
    solve(k);
    return;
  }
  // `r` points into the engine's help table, so the table's rows must stay in place while the
  // dialog is open.
  pieces_[k - 1].puzzleskip = openDialog("Puzzleskip", [this, k, r] {
    pieces_[k - 1].puzzleskip.reset();
    // A puzzle already solved (by play or by an earlier skip) is not charged again.
    if (!engine_.data().flag(r->solvedFlag)) {
      if (LevelHost* shell = engine_.host()) shell->reduceSkip();
    }
    solve(k);
  });
}

// Expects a `k` that `row` accepts, as it uses the row untested; `skip` checks this before either
// call.
void PuzzleHelp::solve(std::size_t k) {
  const PuzzleHelpRow* r = row(k);
  engine_.data().set(r->solvedFlag, true);
  // Saved as well as set: the live flag serves this visit, the stored one a later restore.
  engine_.store(r->solvedFlag, true);
  if (pieces_[k - 1].skip) pieces_[k - 1].skip->setVisible(false);
  // Frame 0 means that the label is unknown. The flag is already saved by then, so the puzzle
  // stays solved although the player is not moved.
  if (engine_.frameOfLabel(r->resultScene) == 0) {
    log::warn("puzzle help: result scene '" + r->resultScene + "' is no scene of the level");
    return;
  }
  engine_.gotoAndStop(r->resultScene);
}

std::string PuzzleHelp::pageAddress(std::size_t k) const {
  const PuzzleHelpRow* r = row(k);
  LevelHost* shell = engine_.host();
  if (r == nullptr || shell == nullptr) return "";
  const std::string base = shell->walkthroughBaseUrl();
  // Nothing is put between the two parts: a base of "walk/" and page "mox-l1p1" give
  // "walk/mox-l1p1", so the base must bring its own separator.
  return base.empty() ? "" : base + r->page;
}

void PuzzleHelp::video(std::size_t k) {
  const PuzzleHelpRow* r = row(k);
  if (r == nullptr) return;
  engine_.playsound(kClick);
  // Tested before the dialog, so the player is never asked to pay for a page that has no address.
  if (pageAddress(k).empty()) {
    log::warn("puzzle help: no walkthrough base address is configured; page '" + r->page + "' is not opened");
    return;
  }
  if (!hosted() || engine_.data().flag(r->videoFlag)) {
    open(k);
    return;
  }
  pieces_[k - 1].videoskip = openDialog("Videoskip", [this, k, r] {
    pieces_[k - 1].videoskip.reset();
    // Read again at the answer, because the mark may have been set since the dialog opened; a page
    // already paid for is not charged twice.
    if (!engine_.data().flag(r->videoFlag)) {
      if (LevelHost* shell = engine_.host()) shell->reduceWalk();
    }
    // Paid once, the page opens at once from now on in this play of the level.
    engine_.data().set(r->videoFlag, true);
    engine_.store(r->videoFlag, true);
    open(k);
  });
}

void PuzzleHelp::open(std::size_t k) {
  if (LevelHost* shell = engine_.host()) shell->NativerUrl(pageAddress(k));
}

// ---- the engine's press handlers -------------------------------------------------------------

PuzzleHelp& GameMc::puzzleHelp() {
  // Made on first use and kept, so the buttons and open dialogs in `pieces_` last from one call to
  // the next.
  if (!puzzleHelp_) puzzleHelp_ = std::make_unique<PuzzleHelp>(*this);
  return *puzzleHelp_;
}

// These lead to the same `skip` and `video` as the listeners set in `sceneShown`, so dialogs and
// charges are alike. With fewer than two rows, the call for the missing puzzle does nothing.
void GameMc::add_skip1fun() { puzzleHelp().skip(1); }
void GameMc::add_skip2fun() { puzzleHelp().skip(2); }
void GameMc::add_video1fun() { puzzleHelp().video(1); }
void GameMc::add_video2fun() { puzzleHelp().video(2); }

}  // namespace bc
