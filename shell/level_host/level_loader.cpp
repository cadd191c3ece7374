// Entering a level: the diversions of `GameLoadfun`, the loading screen of frame 5, the load with
// its progress, failure and retry, and the attach of the loaded package.
#include <algorithm>
#include <cmath>

#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "panels/level_map/level_map_clip.h"
#include "progress/save_keys.h"
#include "runtime/log.h"
#include "runtime/sound/sound_system.h"
#include "runtime/signing/package_download.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/verified_package_load.h"
#include "services/ads/ads.h"
#include "shell/platform/shell_analytics.h"
#include "shell/game_shell.h"
#include "shell/screens/outer_screens.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"

namespace bc {

namespace {

constexpr const char* kCompleteKey = "loadComple";
constexpr const char* kProgressKey = "progressListener";
constexpr const char* kFailedKey = "ErrorOnLoading";
constexpr const char* kTapKey = "levelLoading";

// The progress frame of a report: the percentage loaded, 1..100. A total the loader does not know
// (0) keeps the clip on its first frame while the download goes on.
int progressFrame(std::size_t loaded, std::size_t total) {
  // Also keeps the division below from running with a zero total.
  if (total == 0) return 1;
  const double p = std::floor(static_cast<double>(loaded) / static_cast<double>(total) * 100.0);
  // 512 of 2048 bytes give frame 25. 1 of 1000 floors to 0 and is raised to 1, as frames count
  // from 1; a report above its total stays on the last frame.
  return std::clamp(static_cast<int>(p), 1, DownloadProgressClip::kFrames);
}

// Copies a changed field into the player-state record under its key, for the next write.
void noteSaved(ShellState& state, std::string_view key) {
  // Only the record in memory changes here; a failure is logged and the entry into the level goes
  // on.
  if (Status st = writeKey(state, SaveRecord::PlayerState, key); !st) log::warn("level host: " + st.error());
}

}  // namespace

std::string levelPackageName(int level) { return "Caskel_" + std::to_string(level); }

// Null when the current frame has no such part or it is not a movie clip; callers test the result
// each time.
MovieClip* LevelSession::screenPart(const char* name) const { return shell_.child<MovieClip>(name); }

void LevelSession::divertToMap2(void (*run)(MovieClip&)) {
  MovieClip* map = shell_.screens().TGame1.get();
  if (map == nullptr) {
    log::warn("level host: map 2 is due but the level map is not on the screen");
    return;
  }
  // The map must stand on frame 3 before `run` is called, because `run` works on the clip as that
  // frame leaves it.
  map->gotoAndStop(3);
  run(*map);
}

// Takes the first case that applies: the level 46 diversion, the diversion after `GameCompleted2`,
// a refused number, or the entry itself. Only the entry changes the screen to "game page".
void LevelSession::GameLoadfun() {
  ShellState& s = shell_.state();
  s.levelComplete1 = false;
  // A paid skip in the level before never marks this level's completion as a skip.
  s.levelComplete = false;
  // Kept for the whole visit: `gameload` and the failure log go by `str`, so a retry asks for the
  // same level.
  str = s.ssst;
  // Counted before the diversions are tested, so a call that ends on map 2 raises it too.
  if (s.ssst > kLastShippedLevel) {
    ++s.EntryGameNo;
    noteSaved(s, "EntryGameNo");
  }
  // `MainMenu` sets `Goto46level` and the end of this method clears it. After a return to the
  // menu, the first call with level 46 therefore diverts, and a second one falls through to the
  // tests below.
  if (!s.GameEnter && s.ssst == 46 && s.Goto46level) {
    divertToMap2([](MovieClip& map) {
      if (auto* m = dynamic_cast<LevelMapClip*>(&map)) m->gameneter();
    });
  } else if (s.GameCompleted2 && !s.GameCompleted1) {
    divertToMap2([](MovieClip& map) {
      if (auto* m = dynamic_cast<LevelMapClip*>(&map)) m->gameneter1();
    });
  } else if (s.ssst < 1 || s.ssst > kLevelCount) {
    // Stops here because the number indexes `isAllreadyEnter_level` in the next branch.
    log::error("level host: no level " + std::to_string(s.ssst) + " to enter");
  } else {
    s.GameEnter = false;
    s.isAllreadyEnter_level[static_cast<std::size_t>(s.ssst)] = true;
    noteSaved(s, "isAllreadyEnter_level_" + std::to_string(s.ssst));
    const std::string file = levelPackageName(str) + kPackageExtension;
    // Must be set before the frame changes, as `gamePage` copies it into `strUrl`. A shipped level
    // gets a bare file name, such as "Caskel_7" plus the extension; a later one gets a full
    // address.
    shell_.screens().urlstr = str <= kLastShippedLevel ? file : shell_.levelPackageBase + file;
    shell_.soundOff();
    shell_.gotoAndStop("game page");
    if (Status saved = shell_.SaveData(); !saved) log::warn("level host: " + saved.error());
  }
  s.Goto46level = false;
}

void LevelSession::gamePage() {
  ShellState& s = shell_.state();
  // Drops the loader and background of an earlier visit before new ones are made, so nothing of
  // the old load reaches this screen.
  endVisit();
  if (auto* out = shell_.child<DisplayObject>("OutMc")) out->setVisible(false);
  auto* onLoader = screenPart("OnLoader");
  auto* offLoader = dynamic_cast<OfflineLoaderClip*>(screenPart("OffLoader"));
  if (onLoader) onLoader->setVisible(true);
  strUrl = shell_.screens().urlstr;
  loader_ = std::make_unique<PackageLoader>(*shell_.sndAD, shell_.context().loop->tasks());
  showFailureButtons(false);
  if (auto* fail = screenPart("failmsg")) fail->setVisible(false);

  // Level 1 starts without an interstitial; elsewhere one is shown only if it is ready, so entry
  // never waits for an ad.
  if (s.ssst != 1) {
    services::AdsService* ads = shell_.context().services.ads;
    if (ads && ads->isInterstitialReady()) ads->showInterstitial();
  }
  if (s.ssst <= kLastShippedLevel) {
    if (onLoader) onLoader->setVisible(false);
    if (offLoader) {
      offLoader->setVisible(true);
      // For a shipped level the load is started by the animation, not here. `endVisit` clears this
      // callback because it captures the session.
      offLoader->onLoadFrame = [this] { gameload(); };
      offLoader->gotoAndPlay(2);
    } else {
      log::error("level host: the loading screen has no offline animation 'OffLoader'");
      // Without the animation nothing else would start the load, so it starts at once.
      gameload();
    }
  } else {
    if (offLoader) offLoader->setVisible(false);
    if (onLoader) onLoader->setVisible(true);
    gameload();
  }
  obj = makeRecord();
  shell_.screens().menuclicked = false;
  if (auto* holder = shell_.child<DisplayContainer>("bgmc")) {
    // The background is decoration: if its class cannot be made, the level loads without it.
    if (auto made = shell_.getClass("bgpanel_mc"); made.ok()) {
      bg = made.value();
      holder->addChild(bg);
    }
  }
}

// Starts one attempt, both for the first load and for a retry. Shipped levels load from the
// packages folder, the others by download; both report through the same handlers.
void LevelSession::gameload() {
  // `endVisit` resets the loader, so a call that comes after the visit has ended does nothing.
  if (!loader_) return;
  shell_.soundOff();
  // The three listeners stay on the loader for the later attempts; a second add keeps the first.
  loader_->addListener(LoadEventType::Progress, kProgressKey, [this](LoadEvent& e) { progressListener(e); });
  loader_->addListener(LoadEventType::Failed, kFailedKey, [this](LoadEvent& e) { ErrorOnLoading(e.error); });
  loader_->addListener(LoadEventType::Complete, kCompleteKey, [this](LoadEvent& e) { loadComple(e); });
  const ShellContext& context = shell_.context();
  if (str <= kLastShippedLevel) {
    if (context.startPackageLoad) context.startPackageLoad(*loader_, signing::packageNameOf(strUrl));
    else loader_->load(context.packagesFolder / strUrl);
    return;
  }
  if (context.web == nullptr) {
    ErrorOnLoading("no web client: " + strUrl + " cannot be downloaded");
    return;
  }
  const auto downloader = signing::PackageDownloader::fromSetting(*context.web, context.settings.packagePublicKey);
  // Download progress is repacked as a `LoadEvent` so that `progressListener` serves both sources.
  // The callbacks capture `this`, hence the visit's owner is passed along; `endVisit` replaces
  // that visit.
  signing::downloadIntoLoader(
      downloader, *loader_, strUrl,
      [this](const web::Progress& p) {
        LoadEvent e;
        e.bytesLoaded = static_cast<std::size_t>(p.bytesLoaded);
        e.bytesTotal = static_cast<std::size_t>(p.bytesTotal);
        progressListener(e);
      },
      [this](const std::string& why) { ErrorOnLoading(why); }, visit_->owner());
}

// A report means bytes are arriving again, so a failure message from an earlier attempt is hidden.
void LevelSession::progressListener(const LoadEvent& event) {
  if (auto* fail = screenPart("failmsg")) fail->setVisible(false);
  if (auto* onLoader = screenPart("OnLoader")) onLoader->gotoAndStop(progressFrame(event.bytesLoaded, event.bytesTotal));
}

void LevelSession::showFailureButtons(bool shown) {
  for (const char* name : {"refresBtn", "homebtn"})
    if (auto* part = screenPart(name)) {
      part->setVisible(shown);
      // `ErrorOnLoading` adds the tap listeners on every failure, so hiding the buttons takes them
      // off again. Both buttons can share one key because each holds its own listener.
      if (!shown) part->removeEventListener(EventType::Click, kTapKey);
    }
}

// Common end of a failed load, a failed download and a package that cannot be attached. The loader
// is kept, so the retry button can use it again.
void LevelSession::ErrorOnLoading(const std::string& why) {
  log::warn("level host: level " + std::to_string(str) + " did not load: " + why);
  if (auto* fail = screenPart("failmsg")) fail->setVisible(true);
  showFailureButtons(true);
  if (auto* retry = screenPart("refresBtn")) retry->addEventListener(EventType::Click, kTapKey, [this](Event&) { refFun(); });
  if (auto* home = screenPart("homebtn")) home->addEventListener(EventType::Click, kTapKey, [this](Event&) { homefun(); });
}

void LevelSession::refFun() {
  showFailureButtons(false);
  gameload();
}

void LevelSession::homefun() {
  shell_.btnSoundFun();
  shell_.screens().menuclicked = true;
  // Ends the visit before the screen changes, which abandons a load still under way.
  endVisit();
  shell_.gotoAndStop("gameselection1");
}

void LevelSession::loadComple(LoadEvent& event) {
  shell_.soundOff();
  // Taken off for this attempt; if the attach fails below, a retry adds it again in `gameload`.
  loader_->removeListener(LoadEventType::Complete, kCompleteKey);
  if (services::AdsService* ads = shell_.context().services.ads)
    ads->loadInterstitial(shell_.context().settings.interstitialAdUnitId, false);
  // Stored before the checks, because the failure path needs the package's name to make the class
  // domain forget it.
  package_ = event.package;
  MainRefMc = std::dynamic_pointer_cast<LevelRoot>(event.root);
  auto* holder = shell_.child<DisplayContainer>("MC");
  if (!MainRefMc || holder == nullptr) {
    ErrorOnLoading(MainRefMc ? "the loading screen has no level holder 'MC'" : "the package's root is not a level root");
    // Undoes the half-finished attach, so that neither the domain nor the session holds the
    // rejected package when the player retries.
    if (package_) shell_.sndAD->forget(package_->name);
    package_.reset();
    MainRefMc.reset();
    return;
  }
  // The level's own sounds (its names + "_2") become playable as the level arrives.
  if (SoundSystem* sound = shell_.context().sound) {
    for (const std::string& name : package_->sounds) sound->registerSound(name);
  }
  if (!obj) obj = makeRecord();
  // Only a missing "ycon" is filled in; a value already in the record stays.
  if (!obj->has("ycon")) obj->set("ycon", true);
  // From here `levelAttached` and `attachedRoot` see the level, since both look at the children of
  // "MC".
  holder->addChild(MainRefMc);

  ShellState& s = shell_.state();
  // The shared object is filled from the shell's state before `getAccess` hands over control, so
  // the level starts with current sound settings and wallet. `MainMenu` copies the sound settings
  // back when the level is left.
  if (auto common = shell_.commonObj) {
    MainRefMc->objCommon = common;
    common->pausevar = false;
    common->effctsound = s.effctsound;
    common->bgsoundon = s.bgsoundon;
    common->coins = s.totalCoins;
    common->gems = s.totalGems;
    common->rootAccess = &shell_;
    common->isMobilePlatform = true;
  } else {
    log::error("level host: no shared object to hand to the level");
  }
  s.walkNO = s.ssst;
  // Comes last: the root is on the display list and has its shared object by now.
  MainRefMc->getAccess(&shell_, obj, s.walkNO);
  shell_.analytics().GAnalytics_Leve_Loading(s.ssst);
}

// Counts any child of "MC", whereas `attachedRoot` also needs the first child to be a `LevelRoot`.
// This can therefore be true while `attachedRoot` gives null.
bool LevelSession::levelAttached() const {
  auto* holder = shell_.child<DisplayContainer>("MC");
  return holder != nullptr && holder->numChildren() > 0;
}

// The pointer is not owning and ends with `detachLevel`, so callers ask for it anew rather than
// keep it.
LevelRoot* LevelSession::attachedRoot() const {
  auto* holder = shell_.child<DisplayContainer>("MC");
  if (holder == nullptr || holder->numChildren() == 0) return nullptr;
  return dynamic_cast<LevelRoot*>(holder->childAt(0));
}

}  // namespace bc
