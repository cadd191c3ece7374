/*
 * Runs help requests from the question to the payment. A request is remembered per kind along with
 * the level that made it, then a dialog opens on its can-pay or its short face. Taps go through
 * one handler to confirm or close, and confirm either pays or opens the earn panel with a code for
 * the pending request. Payment updates counters and missions, takes a token or coins, hides the
 * dialog, and then answers the callback or opens a page. When coins have been earned, the stored
 * code brings the matching dialog back.
 */
#include "economy/paid_help.h"

#include <utility>

#include "economy/display_text.h"
#include "economy/economy.h"
#include "economy/record_writes.h"
#include "panels/common/common_code.h"
#include "progress/shell_fields.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr int kCanPayFrame = 1;
constexpr int kShortFrame = 2;
constexpr int kOpenFrame = 2;  // a container presents its dialog on its frame 2

// Holds what differs between dialogs that otherwise share one tap handler. A zero `secondCode`
// also makes that handler ignore a tap on `btnConfirm1`.
struct DialogRow {
  const char* what;
  const char* listenerKey;
  bool clickSound;
  std::int32_t shortCode;   // `btnConfirm` while short
  std::int32_t secondCode;  // `btnConfirm1`; 0 when the dialog has none
};

// Indexed by PaidHelp::Kind.
constexpr DialogRow kRows[] = {
    {"skip-level", "mcSkiplevelAction", true, ShellState::SKIP_LEVEL_EARN_COINS, 0},
    {"puzzle-skip", "mcSkipPuzzleAction", true, ShellState::SKIP_PUZZLE_EARN_COINS, ShellState::skippuz_Selection},
    {"puzzle-video", "mcVideoPuzzleAction", false, ShellState::VIDEO_PUZZLE_EARN_COINS, ShellState::videopuz_Selection},
    {"walkthrough", "mcWalkthroughAction", true, ShellState::ENABLE_WALKTHROUGH_COINS, 0},
    {"hint", "mcHintPuzzleAction", true, ShellState::HINT_PUZZLE_EARN_COINS, 0},
};

bool shown(const MovieClipPtr& clip) { return clip && clip->visible(); }

void hide(DisplayObject* object) {
  if (object != nullptr) object->setVisible(false);
}

MovieClip* dialogIn(const MovieClipPtr& container, std::string_view name) {
  if (!container) return nullptr;
  DisplayObject* child = container->childByName(name);
  return child != nullptr ? child->asMovieClip() : nullptr;
}

// The dialog's own child that holds `target` (the button tapped), or null.
DisplayObject* buttonOf(DisplayObject* dialog, DisplayObject* target) {
  // A tap may land on a part deep inside a button, so the search climbs parents until it meets a
  // direct child of the dialog. A tap on the dialog's own background gives null.
  for (DisplayObject* at = target; at != nullptr && at != dialog; at = at->parent()) {
    if (at->parent() == dialog) return at;
  }
  return nullptr;
}

}  // namespace

PaidHelp::PaidHelp(Economy& economy, ShellState& state, EconomyHost& host)
    : economy_(economy), state_(state), host_(host) {}

void PaidHelp::adopt(HelpDialogs made) {
  // The affordability flags belong to the dialogs being replaced, so they are cleared with them
  // and are worked out again when a dialog opens.
  dialogs_ = std::move(made);
  isLevelEnoughCoinAvaiable = isEnoughCoinAvaiable = isEnoughCoinAvaiable1 = false;
  isEnoughCoinAvaiable_Walkthrough = isHintEnoughCoinAvaiable = false;
}

// The level-skip dialog is left out because it is paid in coins, not tokens.
bool PaidHelp::tokenDialogShown() const {
  return shown(dialogs_.mcVideoPuzzleContainer) || shown(dialogs_.mcSkipPuzzleContainer) ||
         shown(dialogs_.mcWalkthrough) || shown(dialogs_.mcHintPuzzleContainer);
}

bool PaidHelp::hintDialogShown() const { return shown(dialogs_.mcHintPuzzleContainer); }

// ---- requests ----

void PaidHelp::remember(Kind kind, PaidHelpCallback callback) {
  // One slot per kind: a new request replaces the callback and level of the earlier one. A request
  // made with no level attached is marked so, and requesterHere then accepts it at any time.
  Request& r = request(kind);
  r.callback = std::move(callback);
  r.fromLevel = host_.levelAttached();
  r.level = host_.attachedLevel();
}

// True means the caller must stop before charging. The payment methods ask this first, so a level
// that has been left is not charged for help it can no longer receive.
bool PaidHelp::gone(Kind kind, DisplayObject* container) {
  if (requesterHere(kind)) return false;
  if (container != nullptr) container->setVisible(false);
  log::info(std::string("paid help: the level that asked for the ") + kRows[static_cast<int>(kind)].what +
            " is gone; nothing is charged");
  return true;
}

bool PaidHelp::requesterHere(Kind kind) const {
  const Request& r = request(kind);
  if (!r.fromLevel) return true;
  const auto asked = r.level.lock();
  // Compares the level objects, not their numbers. If the level was left and entered again as a
  // new object, that one did not ask, and the old request counts as gone.
  return asked && host_.levelAttached() && asked == host_.attachedLevel().lock();
}

void PaidHelp::answer(Kind kind, bool paid) {
  Request& r = request(kind);
  if (!requesterHere(kind)) {
    log::info(std::string("paid help: the level that asked for the ") + kRows[static_cast<int>(kind)].what +
              " is gone; nothing is answered");
    return;
  }
  // The callback stays stored after the call. Video and walkthrough requests are remembered with
  // none, so for them this does nothing.
  if (r.callback) r.callback(paid);
}

// ---- dialogs ----

MovieClip* PaidHelp::open(const MovieClipPtr& container, std::string_view dialogName, bool payable, Kind kind) {
  if (!container) {
    // Before the first title entry there is no dialog to pay with: the help is not given.
    log::warn(std::string("paid help: no ") + kRows[static_cast<int>(kind)].what + " dialog yet");
    answer(kind, false);
    return nullptr;
  }
  // The container has to reach this frame before its dialog is looked up, because the dialog is
  // presented there.
  container->gotoAndStop(kOpenFrame);
  MovieClip* dialog = dialogIn(container, dialogName);
  container->setVisible(true);
  if (dialog == nullptr) {
    log::warn(std::string("paid help: the ") + kRows[static_cast<int>(kind)].what + " dialog has no " +
              std::string(dialogName));
    return nullptr;
  }
  dialog->setVisible(true);
  dialog->gotoAndStop(payable ? kCanPayFrame : kShortFrame);
  listen(dialog, kind);
  return dialog;
}

void PaidHelp::listen(MovieClip* dialog, Kind kind) {
  // The same key again replaces nothing and adds no second listener.
  dialog->addEventListener(EventType::Click, kRows[static_cast<int>(kind)].listenerKey,
                           [this, kind](Event& e) { tapped(kind, e.target); });
}

// Handles the taps of all five dialogs. It finds the dialog again by kind, then the button by
// instance name.
void PaidHelp::tapped(Kind kind, DisplayObject* target) {
  const DialogRow& row = kRows[static_cast<int>(kind)];
  DisplayObject* dialog = nullptr;
  switch (kind) {
    case Kind::SkipLevel: dialog = dialogIn(dialogs_.mcSkiplevelContainer, "mcSkiplevel"); break;
    case Kind::SkipPuzzle: dialog = dialogIn(dialogs_.mcSkipPuzzleContainer, "mcSkipPuzzle"); break;
    case Kind::Video: dialog = dialogIn(dialogs_.mcVideoPuzzleContainer, "mcVideoPuzzle"); break;
    // The walkthrough clip is the dialog itself, while the others sit inside a container.
    case Kind::Walkthrough: dialog = dialogs_.mcWalkthrough.get(); break;
    case Kind::Hint: dialog = dialogIn(dialogs_.mcHintPuzzleContainer, "mcHintPuzzle"); break;
  }
  DisplayObject* button = buttonOf(dialog, target);
  if (button == nullptr) return;
  const std::string& name = button->name();
  // Settled before the click sound, so a tap on any other part of the dialog stays silent.
  const bool known = name == "btnConfirm" || name == "btnClose" || (name == "btnConfirm1" && row.secondCode != 0);
  if (!known) return;
  if (row.clickSound) host_.btnSoundFun();
  if (name == "btnClose") {
    close(kind);
  } else if (name == "btnConfirm1") {
    economy_.earn.earnCoins(row.secondCode);
  } else {
    confirm(kind);
  }
}

// A kind that can pay returns from its case. One that cannot breaks out of the switch and reaches
// the earn panel with its short code, which checkYouHaveEnoughCoins later uses to resume the
// request. The token kinds go by the flag set when their dialog opened.
void PaidHelp::confirm(Kind kind) {
  const DialogRow& row = kRows[static_cast<int>(kind)];
  switch (kind) {
    case Kind::SkipLevel:
      if (gone(kind, dialogs_.mcSkiplevelContainer.get())) return;
      // The flag was set when the dialog opened; the wallet may have changed since.
      if (isLevelEnoughCoinAvaiable && state_.totalCoins >= kLevelSkipPrice) {
        payLevelSkip();
        return;
      }
      isLevelEnoughCoinAvaiable = false;
      // A dialog that opened on the can-pay face moves to the short one before the earn panel
      // comes up.
      if (MovieClip* d = dialogIn(dialogs_.mcSkiplevelContainer, "mcSkiplevel")) d->gotoAndStop(kShortFrame);
      break;
    case Kind::SkipPuzzle:
      if (isEnoughCoinAvaiable) return deductCoins();
      break;
    case Kind::Video:
      if (isEnoughCoinAvaiable1) return deductCoins1();
      break;
    case Kind::Walkthrough:
      if (isEnoughCoinAvaiable_Walkthrough) return deductCoinsWalkthrough();
      break;
    case Kind::Hint:
      if (isHintEnoughCoinAvaiable) return HintdeductCoins();
      break;
  }
  economy_.earn.earnCoins(row.shortCode);
}

// Closing counts as a refusal, so the kinds that carry a callback are answered false. Video and
// walkthrough have none to answer and are only hidden.
void PaidHelp::close(Kind kind) {
  switch (kind) {
    case Kind::SkipLevel:
      hide(dialogs_.mcSkiplevelContainer.get());
      answer(kind, false);
      // The requester is checked again here because the callback has run in between and may have
      // changed the level.
      if (requesterHere(kind) && host_.levelAttached()) host_.recall_Supfun();
      break;
    case Kind::SkipPuzzle:
      hide(dialogs_.mcSkipPuzzleContainer.get());
      economy_.wallet.mirrorIntoLevel();
      hudCoins();
      answer(kind, false);
      break;
    case Kind::Video: hide(dialogs_.mcVideoPuzzleContainer.get()); break;
    case Kind::Walkthrough: hide(dialogs_.mcWalkthrough.get()); break;
    case Kind::Hint:
      hide(dialogs_.mcHintPuzzleContainer.get());
      hide(dialogIn(dialogs_.mcHintPuzzleContainer, "mcHintPuzzle"));
      answer(kind, false);
      break;
  }
}

// ---- level skip ----

void PaidHelp::deductSkiplevelkeys(int /*code*/, PaidHelpCallback callback) {
  // The code passed in is ignored. The request is remembered before the panel opens, since opening
  // may already have to answer it.
  remember(Kind::SkipLevel, std::move(callback));
  updatelevelPanel();
}

// Also called when coins have been earned. It does not touch the remembered request, so the first
// caller still gets the answer.
void PaidHelp::updatelevelPanel() {
  isLevelEnoughCoinAvaiable = state_.totalCoins >= kLevelSkipPrice;
  open(dialogs_.mcSkiplevelContainer, "mcSkiplevel", isLevelEnoughCoinAvaiable, Kind::SkipLevel);
  updateCoinsSkiplevel();
}

void PaidHelp::updateCoinsSkiplevel() {
  setNumber(textAtPath(dialogs_.mcSkiplevelContainer.get(), {"mcSkiplevel", "Kpanel", "txtCoins"}), state_.totalCoins);
}

// The skip is counted before the missions are tested, because mission 5 needs a level skip count
// of exactly 1 on day 1 and mission 9 one of 3 on day 2.
void PaidHelp::payLevelSkip() {
  state_.levelComplete = state_.levelComplete1 = true;
  noteKey(state_, SaveRecord::PlayerState, "levelComplete");
  noteKey(state_, SaveRecord::PlayerState, "levelComplete1");
  count(state_.levelSkipCount, "levelSkipCount");
  missionTestAndSave();
  LeveldeductCoins();
}

void PaidHelp::LeveldeductCoins() {
  // Checked at the confirm: the debit cannot take the wallet below 0.
  if (Status paid = economy_.wallet.debit(Balance::Coins, kLevelSkipPrice); !paid) {
    log::warn("paid help: the level skip was not paid: " + paid.error());
    return;
  }
  hide(dialogs_.mcSkiplevelContainer.get());
  // The level's shared code has its own coin number and pause flag. Both are set before the
  // answer, so the callback finds them up to date.
  if (CommonCode* common = host_.commonCode()) {
    common->coins = state_.totalCoins;
    common->pausevar = false;
  }
  answer(Kind::SkipLevel, true);
}

// ---- puzzle skip ----

void PaidHelp::deductSkipPuzzleCoins(int /*level*/, int /*puzzle*/, PaidHelpCallback callback) {
  // The level and puzzle passed in are not used: the marks made at payment go by `ssst`.
  remember(Kind::SkipPuzzle, std::move(callback));
  updatePanel();
}

// One skip token is enough. The flag set here picks the dialog's face and later decides what its
// confirm does.
void PaidHelp::updatePanel() {
  isEnoughCoinAvaiable = state_.TotalSkipCount >= 1;
  open(dialogs_.mcSkipPuzzleContainer, "mcSkipPuzzle", isEnoughCoinAvaiable, Kind::SkipPuzzle);
}

// Reached from the dialog's confirm and from a token purchase that was made for this request. The
// answer comes last, so the callback runs with the dialog hidden and the balances already shown.
void PaidHelp::deductCoins() {
  if (gone(Kind::SkipPuzzle, dialogs_.mcSkipPuzzleContainer.get())) return;
  mark("puzzleskip_var_", state_.ssst);
  count(state_.SkipUseCount, "SkipUseCount");
  missionTestAndSave();
  // The false keeps the free levels free: use is counted there, but no token is taken.
  takeToken(Balance::SkipTokens, false);
  hide(dialogs_.mcSkipPuzzleContainer.get());
  economy_.wallet.mirrorIntoLevel();
  hudCoins();
  answer(Kind::SkipPuzzle, true);
}

// ---- puzzle video ----

void PaidHelp::skippuzzlefun(int level, int puzzle) {
  // Kept in members because the page may open much later, after the dialog or a token purchase.
  gameIdNum = level;
  skippuzzleNum = puzzle;
  remember(Kind::Video, nullptr);
  // Level and puzzle make one number: level 3, puzzle 2 gives 32. This tells puzzles apart only
  // while the puzzle number is below 10.
  const auto paid = findMember("puzzlevideoVar", level * 10 + puzzle);
  if (level <= kLastFreeVideoLevel || (paid && readField(state_, *paid).toBoolean())) {
    gotoskipvideoPage();
  } else {
    deductvideoPuzzleCoins();
  }
}

void PaidHelp::deductvideoPuzzleCoins() {
  if (!requesterHere(Kind::Video)) return;
  // Puzzle videos are paid with the same walk tokens as walkthroughs.
  isEnoughCoinAvaiable1 = state_.TotalWalkCount >= 1;
  open(dialogs_.mcVideoPuzzleContainer, "mcVideoPuzzle", isEnoughCoinAvaiable1, Kind::Video);
}

// Reached from the confirm or from a purchase of walk tokens. It ends by opening the page, as
// there is no callback to answer.
void PaidHelp::deductCoins1() {
  if (gone(Kind::Video, dialogs_.mcVideoPuzzleContainer.get())) return;
  takeToken(Balance::WalkTokens, false);
  hide(dialogs_.mcVideoPuzzleContainer.get());
  economy_.wallet.mirrorIntoLevel();
  hudCoins();
  gotoskipvideoPage();
}

void PaidHelp::gotoskipvideoPage() {
  const auto paid = findMember("puzzlevideoVar", gameIdNum * 10 + skippuzzleNum);
  const std::string page = economy_.pages.puzzlePage(gameIdNum, skippuzzleNum);
  if (!paid || page.empty()) {
    log::warn("paid help: puzzle " + std::to_string(skippuzzleNum) + " of level " + std::to_string(gameIdNum) +
              " has no video page");
    return;
  }
  // Once this mark is stored, skippuzzlefun goes straight to the page for the same puzzle and asks
  // for no token.
  if (Status st = storeField(state_, *paid, Value(true)); !st) log::error("paid help: " + st.error());
  save();
  host_.openInBrowser(page);
}

// ---- walkthrough ----

void PaidHelp::walkthroughFun(int level) {
  // This check also guards the array read below, which uses the level number itself as its index.
  if (level < 1 || level > kLevelCount) {
    log::warn("paid help: no walkthrough for level " + std::to_string(level));
    return;
  }
  walkthorughNum = level;
  remember(Kind::Walkthrough, nullptr);
  host_.levelEvent("Brindlecove-WalkThrouchClicked", level, std::nullopt);
  const bool paid = state_.isWalkthroughEnabled_level_id[static_cast<std::size_t>(level)];
  // A walkthrough that is already enabled opens at once, with no count, mission test or charge.
  if (paid) {
    gotoWalkthroughPage();
    return;
  }
  // Free levels skip the dialog, but the use still counts towards the missions.
  if (level <= kLastFreeLevel) {
    mark("VideoUse_var_", state_.ssst);
    count(state_.VideoUseCount, "VideoUseCount");
    missionTestAndSave();
    gotoWalkthroughPage();
    return;
  }
  count(state_.VideoUseCount, "VideoUseCount");
  missionTestAndSave();
  deductWalkthroughCoins();
}

void PaidHelp::deductWalkthroughCoins() {
  if (!dialogs_.mcWalkthrough || !requesterHere(Kind::Walkthrough)) return;
  MovieClip& dialog = *dialogs_.mcWalkthrough;
  dialog.setVisible(true);
  // With a token in hand the payment happens at once, without waiting for a confirm, and it hides
  // the dialog again. Only the short face stays up for the player.
  if (state_.TotalWalkCount >= 1) {
    deductCoinsWalkthrough();
    isEnoughCoinAvaiable_Walkthrough = true;
  } else {
    dialog.gotoAndStop(kShortFrame);
    isEnoughCoinAvaiable_Walkthrough = false;
  }
  listen(&dialog, Kind::Walkthrough);
}

// Pays for `walkthorughNum`, which walkthroughFun stored, and can be reached from there, from the
// confirm or from a purchase of walk tokens.
void PaidHelp::deductCoinsWalkthrough() {
  if (gone(Kind::Walkthrough, dialogs_.mcWalkthrough.get())) return;
  mark("VideoUse_var_", state_.ssst);
  count(state_.VideoUseCount, "VideoUseCount");
  missionTestAndSave();
  if (state_.TotalWalkCount >= 1 && aboveFreeLevels()) takeToken(Balance::WalkTokens, false);
  hide(dialogs_.mcWalkthrough.get());
  economy_.wallet.mirrorIntoLevel();
  hudCoins();
  hudWalkCount();
  gotoWalkthroughPage();
}

void PaidHelp::gotoWalkthroughPage() {
  // This mark is what walkthroughFun reads as already paid, so the level's walkthrough is charged
  // once. It is saved before control passes to the browser.
  mark("isWalkthroughEnabled_level_id_", walkthorughNum);
  save();
  hudCoins();
  if (state_.TotalWalkCount >= 0) hudWalkCount();
  host_.openInBrowser(economy_.pages.levelPage(walkthorughNum));
}

// ---- hint ----

void PaidHelp::deductHintPuzzleCoins(int /*level*/, int /*puzzle*/, PaidHelpCallback callback) {
  // Hints are paid with their own tokens, and one is enough. The level and puzzle passed in are
  // not used.
  remember(Kind::Hint, std::move(callback));
  isHintEnoughCoinAvaiable = state_.TotalHintCount >= 1;
  open(dialogs_.mcHintPuzzleContainer, "mcHintPuzzle", isHintEnoughCoinAvaiable, Kind::Hint);
}

// Reached from the confirm or from a hint pack bought for this request. Unlike the skip and walk
// payments it takes its token on the free levels too.
void PaidHelp::HintdeductCoins() {
  if (gone(Kind::Hint, dialogs_.mcHintPuzzleContainer.get())) return;
  host_.levelEvent("Brindlecove-hint", state_.ssst, std::nullopt);
  mark("hintUse_var_", state_.ssst);
  // The per-level counter needs a valid index. Outside that range only the total below goes up.
  if (state_.ssst >= 1 && state_.ssst <= kLevelCount) {
    count(state_.hintUse[static_cast<std::size_t>(state_.ssst)], "hintUse_" + std::to_string(state_.ssst));
  }
  count(state_.HintUseCount, "HintUseCount");
  save();
  // Follows the raised total, because missions 19, 22 and 29 hold only while it is exactly 20, 50
  // or 100 on their day.
  economy_.missions.AchievementFun();
  takeToken(Balance::HintTokens, true);
  hide(dialogs_.mcHintPuzzleContainer.get());
  economy_.wallet.mirrorIntoLevel();
  setNumber(textAtPath(host_.levelHud().get(), {"gemT", "txtGems"}), state_.totalGems);
  answer(Kind::Hint, true);
}

// ---- direct charges ----

void PaidHelp::reduceSkip() {
  // Charges a skip directly: no dialog, no remembered request and no callback.
  const int n = state_.ssst;
  if (n >= 1 && n <= kLevelCount) {
    // A reference, so the event below reports the count after the increase: a second skip on a
    // level sends 2.
    std::int32_t& skips = state_.puzzleskip[static_cast<std::size_t>(n)];
    count(skips, "puzzleskip_" + std::to_string(n));
    host_.levelEvent("Brindlecove-puzzleskip", n, skips);
  }
  mark("puzzleskip_var_", n);
  count(state_.SkipUseCount, "SkipUseCount");
  missionTestAndSave();
  takeToken(Balance::SkipTokens, false);
}

// Raises the puzzle-video count, which feeds missions 23 and 28. Walkthroughs use a separate
// counter for mission 27.
void PaidHelp::reduceWalk() {
  count(state_.PuzzVideoUseCount, "PuzzVideoUseCount");
  missionTestAndSave();
  takeToken(Balance::WalkTokens, false);
  hudCoins();
  hudWalkCount();
}

// The direct form of a hint charge. It counts as HintdeductCoins does, but passes false to
// takeToken, so the free levels cost nothing.
void PaidHelp::reduceHint() {
  const int n = state_.ssst;
  host_.levelEvent("Brindlecove-hint", n, std::nullopt);
  mark("hintUse_var_", n);
  if (n >= 1 && n <= kLevelCount) count(state_.hintUse[static_cast<std::size_t>(n)], "hintUse_" + std::to_string(n));
  count(state_.HintUseCount, "HintUseCount");
  save();
  economy_.missions.AchievementFun();
  takeToken(Balance::HintTokens, false);
}

void PaidHelp::NativerUrl(std::string_view url) { host_.openInBrowser(url); }

// ---- the pending spend ----

void PaidHelp::checkYouHaveEnoughCoins() {
  updateCoinsSkiplevel();
  if (host_.levelAttached()) {
    economy_.wallet.mirrorIntoLevel();
    const auto hud = host_.levelHud();
    setNumber(textAtPath(hud.get(), {"coinT", "txtCoins"}), state_.totalCoins);
    setNumber(textAtPath(hud.get(), {"gemT", "txtGems"}), state_.totalGems);
    setNumber(textAtPath(hud.get(), {"vmc", "Vvalue"}), state_.TotalWalkCount);
  }
  economy_.wallet.updateCoins();
  const std::int32_t coins = state_.totalCoins;
  EarnCoins& earn = economy_.earn;
  switch (state_.selectedState) {
    case ShellState::JUST_EARN_COINS:
      economy_.wallet.updateCoins();
      if (host_.levelAttached()) {
        const auto hud = host_.levelHud();
        setNumber(textAtPath(hud.get(), {"coinT", "txtCoins"}), state_.totalCoins);
        setNumber(textAtPath(hud.get(), {"gemT", "txtGems"}), state_.totalGems);
      }
      break;
    case ShellState::SKIP_PUZZLE_EARN_COINS:
      if (coins >= ShellState::REQUIRED_SKIP_PUZZLE_COINS && requesterHere(Kind::SkipPuzzle)) updatePanel();
      break;
    case ShellState::skippuz_Selection:
      // Reached from the dialog's second button. Unlike the case above, it also closes the coins
      // panel once the dialog is back.
      if (coins >= ShellState::REQUIRED_SKIP_PUZZLE_COINS && requesterHere(Kind::SkipPuzzle)) {
        updatePanel();
        earn.showCoinsPanel(false);
      }
      break;
    case ShellState::ENABLE_WALKTHROUGH_COINS:
      // Both dialogs are paid with walk tokens, so an open video dialog takes precedence and the
      // walkthrough one is hidden.
      if (shown(dialogs_.mcVideoPuzzleContainer)) {
        if (coins >= ShellState::REQUIRED_VIDEO_PUZZLE_COINS) {
          hide(dialogs_.mcWalkthrough.get());
          if (DisplayObject* inner = dialogs_.mcVideoPuzzleContainer->childByName("mcVideoPuzzleContainer")) {
            if (MovieClip* clip = inner->asMovieClip()) clip->gotoAndStop(1);
          }
        }
      } else if (coins >= ShellState::REQUIRED_WALKTHROUGH_COINS) {
        updateWalkthroughPanel();
      }
      break;
    case ShellState::HINT_PUZZLE_EARN_COINS:
      if (coins >= ShellState::REQUIRED_HINT_PUZZLE_COINS) HintupdatePanel();
      break;
    case ShellState::videopuz_Selection:
      if (coins >= ShellState::REQUIRED_VIDEO_PUZZLE_COINS && requesterHere(Kind::Video)) {
        updatePanel1();
        earn.showCoinsPanel(false);
      }
      break;
    case ShellState::SKIP_LEVEL_EARN_COINS:
      updateCoinsSkiplevel();
      // Reopening works the flag out again from the new balance, so the next confirm can pay.
      if (coins >= ShellState::REQUIRED_SKIP_LEVEL_COINS && requesterHere(Kind::SkipLevel)) {
        updatelevelPanel();
        earn.showCoinsPanel(false);
      }
      break;
    default: break;
  }
}

// ---- bookkeeping ----

void PaidHelp::count(std::int32_t& field, const std::string& key) {
  // Only raises the field and notes its key. The caller has to save afterwards, and the same goes
  // for mark.
  wrapAdd(field, 1);
  noteKey(state_, SaveRecord::PlayerState, key);
}

void PaidHelp::mark(std::string_view prefix, int level) {
  // Prefix and number together pick the field, so "hintUse_var_" with 7 means the hint mark of
  // level 7.
  const auto field = findMember(prefix, level);
  if (!field) return;  // no level yet: nothing to mark
  if (Status st = storeField(state_, *field, Value(true)); !st) log::error("paid help: " + st.error());
  noteKey(state_, SaveRecord::PlayerState, field->name());
}

// With `onEveryLevel` false nothing is taken on the free levels. A balance below 1 is left alone,
// so the token count does not go negative.
void PaidHelp::takeToken(Balance which, bool onEveryLevel) {
  if (!onEveryLevel && !aboveFreeLevels()) return;
  if (economy_.wallet.balance(which) < 1) return;
  if (Status st = economy_.wallet.debit(which, 1); !st) log::warn("paid help: " + st.error());
}

void PaidHelp::hudCoins() {
  if (!host_.levelAttached()) return;
  setNumber(textAtPath(host_.levelHud().get(), {"coinT", "txtCoins"}), state_.totalCoins);
}

void PaidHelp::hudWalkCount() {
  if (!host_.levelAttached()) return;
  setNumber(textAtPath(host_.levelHud().get(), {"vmc", "Vvalue"}), state_.TotalWalkCount);
}

// Callers raise their counter first and call this after each single step, because nearly all the
// help-use rows want an exact value and a skipped test could miss it.
void PaidHelp::missionTestAndSave() {
  economy_.missions.AchievementFun();
  save();
}

void PaidHelp::save() {
  // A failed save is logged and goes no further, so the help already under way continues.
  if (Status s = host_.SaveData(); !s) log::warn("paid help: saving: " + s.error());
}

}  // namespace bc
