/*
 * Works in two stages: the script of frame 1 wires the panel's own buttons, and `open` puts the
 * panel on the engine clip and wires those that act on the level. The level is looked up through
 * the panel's ancestors at each use, so it is found only while the panel sits in it. Two ways lead
 * off the display: `close` calls `funpausegame`, while `pauseGame` leaves that to the overlay's
 * `resume`. The sound flags live in `CommonCode`, and the toggles are redrawn from them.
 */
#include "panels/views/settings_panel.h"

#include <memory>

#include "panels/common/common_code.h"
#include "panels/views/level_view_host.h"
#include "panels/views/pause_ui.h"
#include "panels/views/view_parts.h"
#include "runtime/display/display_container.h"
#include "runtime/log.h"

namespace bc {
namespace {

constexpr int kOnFrame = 1;
constexpr int kOffFrame = 2;

int toggleFrame(bool on) { return on ? kOnFrame : kOffFrame; }

}  // namespace

void Settings_panel::onSymbolApplied() {
  addFrameScript(1, [this] { firstFrame(); });
}

void Settings_panel::firstFrame() {
  const bool mobile = CommonCode::getInstance()->isMobilePlatform;
  for (const char* name : {"rate_btn", "home_btn", "Levelskip"}) setVisibleIfAny(childByName(name), mobile);
  wireTap(*this, childByName("close_sound"), "close_sound", [this](Event&) { close(); });
  if (!mobile) return;
  wireTap(*this, childByName("rate_btn"), "rate_btn", [this](Event&) {
    close();
    CommonCode::getInstance()->funRateUs();
  });
  wireTap(*this, childByName("home_btn"), "home_btn", [](Event&) { CommonCode::getInstance()->funHome(); });
  wireTap(*this, childByName("home_btn1"), "home_btn1", [](Event&) { CommonCode::getInstance()->funHome1(); });
}

LevelViewHost* Settings_panel::level() const { return levelViewHostOf(*this); }

void Settings_panel::playsound() {
  if (LevelViewHost* at = level()) at->playsound("arrowsnd");
}

void Settings_panel::open(DisplayContainer& engine) {
  if (parent() != &engine) {
    // `shared_from_this` needs the panel to be held by a `shared_ptr` already; otherwise it
    // throws.
    engine.addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
  } else {
    engine.raiseToTop(this);
  }
  // Comes after the panel is added: `level` walks the parents, so on a first opening an earlier
  // call would find no level and stay silent.
  playsound();
  CommonCode::getInstance()->Menupausegame();
  showMuteFrames();
  // The same keys each time: opening again does not add a second listener.
  if (DisplayObject* pause = childByName("pause_btn")) {
    pause->addEventListener(EventType::Press, "pauseGame", [this](Event&) { pauseGame(); });
  } else {
    log::warn("Settings_panel: no button pause_btn to wire");
  }
  wireTap(*this, childByName("btnMute"), "soundActions", [this](Event&) { soundActions(); });
  wireTap(*this, childByName("btnMute1"), "BgsoundActions", [this](Event&) { BgsoundActions(); });
  if (CommonCode::getInstance()->isMobilePlatform) {
    wireTap(*this, childByName("Levelskip"), "skiplevelAction", [this](Event&) {
      if (LevelViewHost* at = level()) at->skiplevelAction();
    });
  }
}

void Settings_panel::close() {
  DisplayContainer* on = parent();
  // A panel already off the display must not touch the clock: after `pauseGame` has removed it, a
  // stray `close` ends here and the level stays paused.
  if (on == nullptr) return;
  CommonCode::getInstance()->funpausegame();
  // The caller may hold the panel only through its parent.
  auto keep = shared_from_this();
  on->removeChild(this);
}

void Settings_panel::pauseGame() {
  // Fetched before the panel is removed, since `level` would answer null afterwards; `soundoff` at
  // the end still needs this pointer.
  LevelViewHost* at = level();
  PauseUI* overlay = at != nullptr ? at->pauseOverlay() : nullptr;
  if (overlay == nullptr) {
    // Without the overlay the player could not resume: the panel stays open instead.
    log::warn("Settings_panel: the level has no pause overlay; not paused");
    return;
  }
  at->playsound("arrowsnd");
  CommonCode::getInstance()->pausevar = true;
  overlay->showPaused();
  // Keeps the panel alive until the method returns, as its parent may hold the last other
  // reference.
  auto keep = shared_from_this();
  if (DisplayContainer* on = parent()) on->removeChild(this);
  at->soundoff();
}

void Settings_panel::showMuteFrames() {
  const auto common = CommonCode::getInstance();
  showFrame(childByName("btnMute"), toggleFrame(common->effctsound));
  showFrame(childByName("btnMute1"), toggleFrame(common->bgsoundon));
}

void Settings_panel::soundActions() {
  // Sounds only while effects are on, so one click is heard either way. Turning effects off: this
  // call sounds and the one after the flip is silent. Turning them on: the reverse.
  playsound();
  auto common = CommonCode::getInstance();
  common->effctsound = !common->effctsound;
  // The click again: heard when the effects were just turned on.
  playsound();
  showMuteFrames();
}

void Settings_panel::BgsoundActions() {
  playsound();
  auto common = CommonCode::getInstance();
  common->bgsoundon = !common->bgsoundon;
  playsound();
  showMuteFrames();
  // Must follow the flip, because `gamesound` starts or stops the loop by the music setting it
  // finds.
  if (LevelViewHost* at = level()) at->gamesound();
}

}  // namespace bc
