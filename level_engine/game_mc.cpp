#include "level_engine/game_mc.h"

#include "level_engine/inventory.h"
#include "level_engine/level_host.h"
#include "level_engine/level_root.h"
#include "level_engine/puzzle_help/puzzle_help.h"
#include "level_engine/scene_navigator.h"
#include "panels/common/common_code.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/sound/sound_system.h"

namespace bc {

DisplayObject* childAtPath(const DisplayObject& from, std::string_view path) {
  const DisplayObject* at = &from;
  while (at != nullptr && !path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const DisplayContainer* c = at->asContainer();
    at = c != nullptr ? c->childByName(step) : nullptr;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return const_cast<DisplayObject*>(at);
}

GameMc::GameMc() = default;
GameMc::~GameMc() = default;

// ---- frame scripts ---------------------------------------------------------------------------

void GameMc::onSymbolApplied() {
  addFrameScript(1, [this] { engineStart(); });
  // The attach sends the engine here; the title follows at once.
  addFrameScript("empty", [this] { gotoAndStop("start"); });
  addFrameScript("start", [this] { titleScreen(); });
  addFrameScript("game", [this] { gameScreen(); });
  addFrameScript("cong", [this] { congFrame(); });
  // Whatever plays on past the completion frame comes back to the title.
  if (const int cong = frameOfLabel("cong"); cong != 0 && cong < totalFrames()) {
    addFrameScript(cong + 1, [this] { gotoAndStop("start"); });
  }
  if (frameOfLabel("inst") != 0) addFrameScript("inst", [this] { instFrame(); });
}

void GameMc::engineStart() {
  stop();
  if (LevelRoot* root = levelRoot()) objCommon = root->objCommon;
  sount = false;
  pausevar = false;
}

LevelRoot* GameMc::levelRoot() const { return dynamic_cast<LevelRoot*>(parent()); }

LevelHost* GameMc::host() const {
  LevelRoot* root = levelRoot();
  return root != nullptr ? root->parentContainer : nullptr;
}

bool GameMc::configure() {
  if (configured_) return true;
  LevelHost* shell = host();
  if (shell == nullptr) {
    log::error("level engine: no shell attached; the level cannot start");
    return false;
  }
  auto read = readLevelConfig(shell->levelTables());
  if (!read.ok()) {
    log::error("level engine: " + read.error());
    return false;
  }
  config_ = std::move(read.value());
  configured_ = true;
  data().stageIns = std::static_pointer_cast<MovieClip>(shared_from_this());
  data().declare(config_.boolKeys, config_.intKeys);
  script_ = LevelScripts::make(config_.level);
  // Every scene of the level records itself on entry.
  for (const auto& [label, scene] : config_.scenes) {
    if (frameOfLabel(label) == 0) {
      log::warn("level engine: scene '" + label + "' of the tables is no label of the engine clip");
      continue;
    }
    addFrameScript(label, [this, name = label] { sceneEntered(name); });
  }
  if (config_.resumeFrame > 0) addFrameScript(config_.resumeFrame, [this] { SceneNavigator(*this).resume(); });
  return true;
}

LevelSave& GameMc::save() {
  if (!sharedobj) sharedobj = LevelSave::local(nullptr, config_.level);
  return *sharedobj;
}

void GameMc::store(std::string_view key, Value v, bool progress) {
  save().put(key, std::move(v));
  if (progress) save().markSaved();
}

// ---- title and save ----------------------------------------------------------------------------

void GameMc::titleScreen() {
  stop();
  if (!configure()) return;
  hintpanel = makeInto("Hintpanel", "mcHintContainer.mcHint");
  passTapsThrough(hintpanel, ViewTaps::None);
  btnLoad = makeInto("BtnLoad", "loadbt");
  playbtn1 = makeInto("playbtn", "playbt");
  if (!config_.titlePictureLast) TitleBG = makeInto("TitleMc", "TMC");
  btnHome = makeOnEngine("BtnHome");
  if (btnHome) {
    btnHome->setX(30);
    btnHome->setY(100);
  }
  sharedPopup = makeOnEngine("Sharepop");

  // The save object and the decision continue / new game.
  const bool hosted = objCommon && objCommon->isMobilePlatform;
  LevelRoot* root = levelRoot();
  sharedobj = hosted ? LevelSave::hosted(*host(), root->bbj) : LevelSave::local(host(), levelRoot()->WalkThrough_url_no);
  if (!sharedobj->hasSaved()) {
    data().resets(config_.firstScene);
    if (btnLoad) btnLoad->setVisible(false);
    if (sharedPopup) sharedPopup->setVisible(false);
  } else {
    sharedfun();
    if (btnLoad) btnLoad->setVisible(true);
  }

  bLoad = false;
  if (playbtn1) {
    playbtn1->addEventListener(EventType::Click, "playfn", [this](Event&) { playfn(); });
  }
  videocount = puzzlecount = hintCount = 0;
  arrShownHint = data().arrShownHint;
  invShownHint = data().invShownHint;
  invFrameHint = data().invFrameHint;
  if (config_.titlePictureLast) TitleBG = makeInto("TitleMc", "TMC");
}

void GameMc::sharedfun() {
  save().restoreInto(data(), config_);
  arrShownHint = data().arrShownHint;
  invFrameHint = data().invFrameHint;
  invShownHint = data().invShownHint;
}

void GameMc::playfn() {
  if (config_.soundOnPlay) playsound("arrowsnd");
  if (btnLoad == nullptr || !btnLoad->visible()) {
    bLoad = true;
    save().data->erase("saved");
    data().resets(config_.firstScene);
    clean();
  }
  if (save().hasSaved()) {
    if (sharedPopup) {
      sharedPopup->setVisible(true);
      if (DisplayObject* again = childAtPath(*sharedPopup, "btnPlay")) {
        again->addEventListener(EventType::Click, "playfn1", [this](Event&) { playfn1(); });
      }
    }
    return;
  }
  data().resets(config_.firstScene);
  clean();
  if (invShownHint) invShownHint->items.clear();
  if (invFrameHint) invFrameHint->items.clear();
  store("invShownHint", Value(data().invShownHint));
  store("invFrameHint", Value(data().invFrameHint));
  gotoAndStop("game");
}

void GameMc::playfn1() {
  if (config_.soundOnPlay) playsound("arrowsnd");
  data().resets(config_.firstScene);
  clean();
  arrShownHint = data().arrShownHint;
  invShownHint = data().invShownHint;
  invFrameHint = data().invFrameHint;
  if (sharedPopup) sharedPopup->setVisible(false);
  gotoAndStop("game");
}

// ---- game screen ---------------------------------------------------------------------------

void GameMc::gameScreen() {
  if (!configure()) return;
  if (!sharedobj) sharedobj = LevelSave::local(host(), config_.level);
  // The title's pieces on the engine clip stay behind when its frame is left: the home button
  // lies over the column's second cell and would take its taps. They stay alive here: the
  // popup's own button may be what started the game.
  for (const DisplayObjectPtr& piece : {btnHome, sharedPopup}) {
    if (piece) piece->removeFromParent();
  }
  // A replay makes the column anew: the old one's per-frame update must not outlive it.
  if (inventory_) inventory_->stopSupFun();
  inventory_ = std::make_unique<Inventory>(*this);
  inventory_->start();
  sount = true;
  mcGamePlayUI = makeInto("fGamePlayUI", "mcGamePlayUiContainer");
  passTapsThrough(mcGamePlayUI, ViewTaps::ButtonsOnly);
  if (DisplayObject* gear = mcGamePlayUI ? childAtPath(*mcGamePlayUI, "settings_btn") : nullptr) {
    gear->addEventListener(EventType::Click, "settings_fun", [this](Event&) { settings_fun(); });
  }
  mcGameZoom = makeInto("gameZoom", "zoomUI");
  passTapsThrough(mcGameZoom, ViewTaps::None);
  mcScrollbar = makeInto("HScrollbar_1", "scroll");
  if (auto made = getClass("Settings_panel"); made.ok()) mcSettings = made.value();
  pauseMc = makeOnEngine("PauseUI");
  if (pauseMc) pauseMc->setVisible(false);
  LastFNo = config_.LastFNo;
  inventory_->boxMake();
  stop();
  strInventoryObject1 = config_.itemNames;
  inventory_->wireColumn();
  startgame();
  updatecoins();
}

void GameMc::startgame() {
  backFrame.clear();
  lastFrame.clear();
  lastobj.clear();
  if (inventory_) {
    inventory_->resetBox();
  }
  interaction();
  if (inventory_) inventory_->hideinventary();
  // A new game above gave the record a new shown-hints list: the engine's name follows it.
  arrShownHint = data().arrShownHint;
  innerWindowFunc();
  addEventListener(EventType::Click, "zoomFun", [this](Event& e) {
    SceneNavigator(*this).zoomFun(e.target != nullptr ? e.target->name() : std::string());
  });
  // A game saved after the finishing step but before its animation ended completes now, as the
  // animation's end would have.
  if (levelFinished()) {
    removel();
    gotoAndStop("cong");
    return;
  }
  // A saved game that names no scene (or one the level does not have) opens on the first room
  // rather than leaving the player on the bare game screen.
  const Value& label = data().currentlabel;
  if (label.isText() && frameOfLabel(label.asText()) != 0) {
    gotoAndStop(label.asText());
  } else {
    if (!label.isUndefined()) log::warn("level engine: saved scene '" + label.toText() + "' is no scene of the level");
    gotoAndStop(config_.firstScene);
  }
  gamesound();
}

void GameMc::innerWindowFunc() {
  for (const ConsumedItem& item : config_.consumedOnStart) {
    if (data().flag(item.flag)) visiblefalse(item.frame);
  }
}

void GameMc::updatecoins() {
  if (!mcGamePlayUI || !objCommon) return;
  if (auto* coins = dynamic_cast<TextField*>(childAtPath(*mcGamePlayUI, "coinT.txtCoins"))) {
    coins->setText(std::to_string(objCommon->coins));
  }
  if (auto* gems = dynamic_cast<TextField*>(childAtPath(*mcGamePlayUI, "gemT.txtGems"))) {
    gems->setText(std::to_string(objCommon->gems));
  }
}

void GameMc::visiblefalse(std::int32_t frame) {
  if (inventory_) inventory_->visiblefalse(frame);
}

void GameMc::SetFrame() {
  if (inventory_) inventory_->SetFrame();
}

void GameMc::clickFunction(std::int32_t frame, const std::string& flagName) {
  if (inventory_) inventory_->clickFunction(frame, flagName);
}

void GameMc::HitFun() {
  if (inventory_) inventory_->HitFun();
}

void GameMc::HitFun1() {
  if (inventory_) inventory_->HitFun1();
}

// ---- scenes --------------------------------------------------------------------------------

void GameMc::sceneEntered(const std::string& label) {
  const auto it = config_.scenes.find(label);
  if (it == config_.scenes.end()) return;
  if (it->second.records) {
    data().currentlabel = Value(label);
    store("labelname", Value(label), it->second.saves);
  }
  if (!it->second.back.empty()) backFrame = it->second.back;
  // A scene change during a locked step (a pickup in flight, an animation) must not leave the
  // level without input.
  data().enabletrue();
  if (inventory_) inventory_->sceneShown(label);
  SceneNavigator(*this).entered(it->second);
  puzzleHelp().sceneShown(label);
  if (script_) script_->sceneEntered(*this, label);
}

// ---- views and sounds --------------------------------------------------------------------------

Result<DisplayObjectPtr> GameMc::getClass(std::string_view name) const {
  LevelHost* shell = host();
  if (shell == nullptr) return fail("level engine: no shell to make '" + std::string(name) + "'");
  return shell->getClass(name);
}

void GameMc::passTapsThrough(const DisplayObjectPtr& view, ViewTaps taps) {
  if (!view) return;
  view->setMouseEnabled(false);
  if (DisplayContainer* c = view->asContainer(); c != nullptr && taps == ViewTaps::None) c->setMouseChildren(false);
  // A holder the engine made for the view alone: hit on the view's art, it would take the tap
  // itself and keep it from the scene under it.
  if (DisplayContainer* holder = view->parent(); holder != nullptr && holder != this) holder->setMouseEnabled(false);
}

DisplayObjectPtr GameMc::makeInto(std::string_view className, std::string_view holderPath) {
  auto made = getClass(className);
  if (!made.ok()) {
    log::warn("level engine: " + made.error());
    return nullptr;
  }
  DisplayContainer* holder = nullptr;
  if (DisplayObject* at = childAtPath(*this, holderPath)) holder = at->asContainer();
  if (holder == nullptr) {
    log::warn("level engine: no holder '" + std::string(holderPath) + "' for '" + std::string(className) + "'");
    return made.value();
  }
  holder->addChild(made.value());
  return made.value();
}

DisplayObjectPtr GameMc::makeOnEngine(std::string_view className) {
  auto made = getClass(className);
  if (!made.ok()) {
    log::warn("level engine: " + made.error());
    return nullptr;
  }
  addChild(made.value());
  return made.value();
}

void GameMc::playsound(std::string_view name) {
  LevelHost* shell = host();
  if (shell == nullptr) return;
  if (objCommon && !objCommon->effctsound) return;
  shell->sounds().play(std::string(name) + "_2");
}

}  // namespace bc
