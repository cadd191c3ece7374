/*
 * Builds and owns the parts of the outer clip and joins them together. The timeline drives it:
 * each screen is a labelled frame whose script tells the outer screens which frame was entered and
 * then runs that screen's own method. Many other methods only pass a call on, so the parts and the
 * level can reach one another through the shell alone. Save files and package loading report back
 * through hooks set in the constructor. The parts share state_, and commonObj stays null until the
 * common UI package has delivered its root.
 */
#include "shell/game_shell.h"

#include "panels/common/common_code.h"
#include "panels/common/common_ui_root.h"
#include "panels/popups/mission_mc.h"
#include "panels/popups/tre_get_mc.h"
#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "services/ads/ads.h"
#include "services/device/device.h"
#include "services/analytics/analytics.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/package/class_registry.h"
#include "progress/level_completion.h"
#include "runtime/sound/sound_system.h"
#include "shell/intro_clips.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"
#include "shell/news/news_page.h"
#include "shell/platform/games_board.h"
#include "shell/platform/network_watch.h"
#include "shell/platform/shell_ads.h"
#include "shell/platform/shell_analytics.h"
#include "shell/platform/social_share.h"
#include "shell/platform/version_check.h"
#include "shell/promotion/promotion.h"
#include "shell/rating/rating_prompt.h"

namespace bc {

// The one place that ties a frame number to its label and script. onSymbolApplied checks each row
// against the symbol, so a screen moved or renamed there has to change here as well.
std::span<const GameShell::FrameEntry> GameShell::frameTable() {
  static constexpr FrameEntry kFrames[] = {
      {1, "draviklogo", &GameShell::frameDravikLogo},
      {2, "preloader", &GameShell::framePreloader},
      {3, "title1", &GameShell::frameTitle},
      {4, "gameselection1", &GameShell::frameMap},
      {5, "game page", &GameShell::frameGamePage},
      {6, "hintPPage", &GameShell::frameHowToPlay},
      {7, "Promo", &GameShell::framePromo},
      {8, "news", &GameShell::frameNews},
      {9, "profilepanel", &GameShell::frameProfile},
      {10, "settingpanel", &GameShell::frameSettings},
      {11, "imageBg", &GameShell::frameImageBg},
      {12, "TreasureBg", &GameShell::frameTreasure},
      {13, "achieve", &GameShell::frameAchieve},
  };
  // Catches a row added or dropped without kFrameCount; it does not check the numbers or their
  // order.
  static_assert(std::size(kFrames) == kFrameCount);
  return kFrames;
}

GameShell::GameShell(const ShellContext& context) : context_(context) {
  setClassName("GameShell");
  // Set already here so that getClass has a domain to ask before the common UI package is
  // complete.
  sndAD = context_.domain;
  SaveFilesHooks hooks;
  hooks.playRevealFrom = [this](int frame) { playRevealFrom(frame); };
  // Frame 2 is "preloader" in frameTable; the number has to follow that row.
  hooks.isOnPreloader = [this] { return currentFrame() == 2; };
  hooks.startLogo = [this] { startLogo(); };
  // economy_ is made further down, so this hook may only be called once the constructor has got
  // that far.
  hooks.updateCoins = [this] { economy_->wallet.updateCoins(); };
  saveFiles_ = std::make_unique<SaveFiles>(state_, *context_.files, std::move(hooks));
  ShellPackagesHooks packageHooks;
  // The root is kept along with its shared object. A root of another type gives a null commonObj,
  // which is logged and not treated as a failed load, so users of commonObj test it first.
  packageHooks.commonUiComplete = [this](const MovieClipPtr& root) {
    commonUiRoot_ = root;
    sndAD = context_.domain;
    auto* common = dynamic_cast<CommonUiRoot*>(root.get());
    commonObj = common ? common->commonObj : nullptr;
    if (!commonObj) log::error("shell: the common UI package's root holds no shared object");
  };
  packageHooks.allComplete = [this] { packagesReady(); };
  packageHooks.failed = [this](const std::string& package, const std::string& message) {
    packageFailed(package, message);
  };
  packages_ = std::make_unique<ShellPackages>(*context_.domain, context_.loop->tasks(), context_.sound,
                                              context_.packagesFolder, std::move(packageHooks),
                                              context_.startPackageLoad);
  // Made before the chest timers at the end of the constructor, which take a reference to its
  // wallet.
  economy_ = std::make_unique<Economy>(state_, *context_.loop, *this);
  title_ = std::make_unique<TitleScreen>(*this);
  screens_ = std::make_unique<OuterScreens>(*this);
  backKey_ = std::make_unique<BackKey>(*this);
  levelSession_ = std::make_unique<LevelSession>(*this);
  completion_ = std::make_unique<LevelCompletion>(state_, *this);
  rating_ = std::make_unique<RatingPrompt>(*this);
  chests_ = std::make_unique<TreasureAward>(state_, *this);
  analytics_ = std::make_unique<ShellAnalytics>(context_.services.analytics, context_.settings.storePageUrl);
  ads_ = std::make_unique<ShellAds>(*this);
  network_ = std::make_unique<NetworkWatch>(*this);
  games_ = std::make_unique<GamesBoard>(*this);
  social_ = std::make_unique<SocialShare>(*this);
  news_ = std::make_unique<NewsPage>(*this);
  version_ = std::make_unique<VersionCheck>(*this);
  promotion_ = std::make_unique<Promotion>(*this);
  chestTimers_ = std::make_unique<TreasureChests>(state_, *context_.loop, economy_->wallet, *this);
}

// Defined here, where the included headers make the parts complete types, as deleting them
// requires.
GameShell::~GameShell() = default;

void GameShell::registerClasses(ClassRegistry& classes, const ShellContext& context) {
  // The context is captured by value, so a shell can be made after the caller's copy is gone. What
  // its pointers refer to must still outlive every shell made from it.
  classes.addClip("GameShell", [context] { return std::make_shared<GameShell>(context); });
  classes.add<LogoIntroClip>("LogoIntroClip");
  classes.add<PreloaderClip>("PreloaderClip");
  registerLoadingClips(classes);
  classes.add<AchievementListClip>("AchievementListClip");
}

// A row whose label is missing from the symbol, or sits on another frame, is logged and skipped:
// that screen then has no script, while the others still work.
void GameShell::onSymbolApplied() {
  for (const FrameEntry& f : frameTable()) {
    if (frameOfLabel(f.label) != f.frame) {
      log::error(std::string("shell: the outer clip's symbol has no frame ") + std::to_string(f.frame) + " labelled \"" +
                 f.label + "\"");
      continue;
    }
    // The outer screens hear of the new frame before its script runs, so the script can count on
    // them knowing the current screen.
    addFrameScript(f.frame, [this, frame = f.frame, script = f.script] {
      if (screens_) screens_->screenEntered(frame);
      (this->*script)();
    });
  }
}

Result<DisplayObjectPtr> GameShell::getClass(std::string_view name) const { return sndAD->getClass(name); }

// ---- sound ----

void GameShell::Playsound1(std::string_view name) {
  // Either flag silences the effect: effctsound switched off, or keySound set. The button sound
  // comes through here too and obeys both.
  if (!state_.effctsound || state_.keySound) return;
  if (context_.sound) context_.sound->play(name, 1, 1);
}

void GameShell::btnSoundFun() { Playsound1("arrowsnd"); }

void GameShell::introEnded() { screens_->introEnded(); }

void GameShell::promotionEnded() { completion_->promotionEnded(); }

void GameShell::soundOff() {
  if (context_.sound) context_.sound->stopAll();
}

// ---- saving ----

// A failed write is logged by the save files and written again whole by the next save; the caller
// learns how this one went.
Status GameShell::SaveData() {
  // The save itself returns nothing, so the outcome is read back for the record just written:
  // PlayerState here, GameData in storeData1.
  saveFiles_->SaveData();
  return saveFiles_->lastWrite(SaveRecord::PlayerState);
}

Status GameShell::storeData1() { return storeData1(nullptr); }

// The status speaks for the game data only, even when a level's record is handed along.
Status GameShell::storeData1(RecordPtr levelRecord) {
  saveFiles_->storeData1(levelRecord);
  return saveFiles_->lastWrite(SaveRecord::GameData);
}

// ---- screens and operations of later parts of the shell ----

TweenEngine& GameShell::tweens() { return context_.loop->tweens(); }

void GameShell::frameScreen() { stop(); }

// Changing screens is a move of the timeline: "title1" goes to frame 3, whose script does the
// rest. The label has to be one from frameTable.
void GameShell::showScreen(std::string_view label) { gotoAndStop(label); }

void GameShell::notBuilt(std::string_view what) const { log::info("shell: " + std::string(what) + " is not available yet"); }

void GameShell::frameGamePage() {
  // Holds the timeline on this frame before the level session takes over.
  stop();
  levelSession_->gamePage();
}

void GameShell::MainMenu() { levelSession_->MainMenu(); }
void GameShell::levelSkip_Main() { levelSession_->levelSkip_Main(); }
void GameShell::GameLoadfun() { levelSession_->GameLoadfun(); }
// ---- paid help and earning (economy/) ----

void GameShell::gameearn_reset() { economy_->earn.gameearn_reset(); }
void GameShell::gameearn_reset1() { economy_->earn.gameearn_reset1(); }
void GameShell::walkthroughFun(int level) { economy_->help.walkthroughFun(level); }
void GameShell::deductSkiplevelkeys(int code, PaidHelpCallback callback) {
  economy_->help.deductSkiplevelkeys(code, std::move(callback));
}
void GameShell::deductSkipPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) {
  economy_->help.deductSkipPuzzleCoins(level, puzzle, std::move(callback));
}
void GameShell::deductHintPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) {
  economy_->help.deductHintPuzzleCoins(level, puzzle, std::move(callback));
}
void GameShell::skippuzzlefun(int level, int puzzle) { economy_->help.skippuzzlefun(level, puzzle); }
void GameShell::reduceHint() { economy_->help.reduceHint(); }
void GameShell::reduceSkip() { economy_->help.reduceSkip(); }
void GameShell::reduceWalk() { economy_->help.reduceWalk(); }
void GameShell::NativerUrl(std::string_view url) { economy_->help.NativerUrl(url); }

std::shared_ptr<SlidingPopup> GameShell::messagePopup() { return MissionGet; }

// A weak pointer, so whoever holds it does not keep a level alive after it is detached. It is
// empty when none is attached.
std::weak_ptr<DisplayObject> GameShell::attachedLevel() const {
  return levelAttached() ? std::weak_ptr<DisplayObject>(levelSession_->MainRefMc) : std::weak_ptr<DisplayObject>();
}

// Does nothing unless both the root and its engine clip are there.
void GameShell::recall_Supfun() {
  LevelRoot* root = levelSession_->attachedRoot();
  if (root != nullptr && root->gameMc != nullptr) root->gameMc->recall_Supfun();
}

void GameShell::levelEvent(std::string_view category, int level, std::optional<std::int64_t> extra) {
  analytics_->levelEvent(category, level, extra);
}

void GameShell::displayIncentivizedAd() { ads_->displayIncentivizedAd(); }

// Acts only on the map screen, and there only while the map clip stands on frame 2, which moves on
// to 3. With any other frame, or the panel closed from another screen, nothing changes.
void GameShell::earnPanelClosed() {
  if (currentLabel() != "gameselection1") return;
  MovieClip* map = screens_->TGame1.get();
  if (map != nullptr && map->currentFrame() == 2) map->gotoAndStop(3);
}

// Switches input for the shell's children as a whole, so the flag is the reverse of `blocked`.
// Each block needs a matching call with false, but calls are not counted: one false ends any
// number of blocks.
void GameShell::blockPointerInput(bool blocked) { setMouseChildren(!blocked); }

void GameShell::scheduleChestNotification(const ChestNotice& notice) {
  services::DeviceService* device = context_.services.device;
  // Without a supporting device service the notice is dropped quietly; the chest's own timing does
  // not depend on this call's success.
  if (device == nullptr || !device->isSupported()) return;
  services::LocalNotification n;
  n.id = notice.id;
  // The service gets a point in time, not a delay: a notice due in 90 seconds fires at the loop's
  // wall time plus 90000 ms.
  n.fireTimeMs = context_.loop->wallMs() + notice.delaySeconds * 1000;
  n.ticker = notice.ticker;
  n.title = notice.title;
  n.body = notice.body;
  RecordPtr payload = makeRecord();
  payload->set("coins", Value(0));
  payload->set("name", Value(notice.name));
  payload->set("type", Value(notice.type));
  n.payload = Value(payload);
  device->scheduleNotification(n);
}

void GameShell::cancelChestNotification(int id) {
  services::DeviceService* device = context_.services.device;
  // The id must be the one the notice was scheduled with.
  if (device != nullptr && device->isSupported()) device->cancelNotification(id);
}

void GameShell::creditMissionCoins(std::int32_t coins) {
  // A refused credit is only logged, since the caller gets no result and cannot react to it.
  if (Status st = economy_->wallet.credit(Balance::Coins, coins); !st) log::warn("achievements: " + st.error());
}

// Makes the list once; later calls find UIDaily set and return. A failed attempt leaves it null,
// so the next call tries again.
void GameShell::placeMissionList() {
  if (UIDaily) return;
  Result<DisplayObjectPtr> made = getClass("AchievementListClip");
  auto list = made ? std::dynamic_pointer_cast<AchievementListClip>(*made) : nullptr;
  if (!list) {
    log::error("shell: no achievements list" + (made ? std::string() : ": " + made.error()));
    return;
  }
  UIDaily = list;
  UIDaily->setName("UIDaily");
  UIDaily->setHost(this);
  UIDaily->setVisible(false);
  // Adding the list at the index of earnmc1 puts it directly beneath: with earnmc1 at 4, the list
  // takes 4 and earnmc1 moves to 5, still covering it. A negative index means there is no such
  // child, and the list goes on top.
  const int below = childIndex(childByName("earnmc1"));
  if (below >= 0) {
    addChildAt(UIDaily, static_cast<std::size_t>(below));
  } else {
    addChild(UIDaily);
  }
}

void GameShell::BoxFalse() { chests_->BoxFalse(); }

// ---- rating (shell/rating/) ----

void GameShell::rateusFun() { rating_->Ratingfun1(); }
// The same call as rateusFun; both names lead to one method of the rating prompt.
void GameShell::Ratingfun1() { rating_->Ratingfun1(); }
void GameShell::RatePanelAppear() { rating_->RatePanelAppear(); }
void GameShell::RateApp() { rating_->RateApp(); }
void GameShell::CloseRatepanel() { rating_->CloseRatepanel(); }
void GameShell::RateAppearIn5() { rating_->RateAppearIn5(); }
void GameShell::NothanksFun() { rating_->NothanksFun(); }
void GameShell::RateAppIn5() { rating_->RateAppIn5(); }

}  // namespace bc
