// The economy over a stand-in outer clip: a fake host that keeps a copy of each record as every
// save found it, hand-built counters of the earn panel, the level's heads-up display and the
// mission list, and the real message popup of the common UI package.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "economy/display_text.h"
#include "economy/economy.h"
#include "panels/common/common_code.h"
#include "panels/popups/mission_mc.h"
#include "runtime/display/symbol.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "tests/game/panels/panel_fixture.h"

namespace bc::test {

// A clip named `name` holding text fields of the given names.
inline std::shared_ptr<MovieClip> clipWithTexts(const std::string& name, std::initializer_list<const char*> texts) {
  auto clip = std::make_shared<MovieClip>();
  clip->setName(name);
  for (const char* t : texts) {
    auto field = std::make_shared<TextField>();
    field->setName(t);
    clip->addChild(field);
  }
  return clip;
}

inline std::string textOf(const DisplayContainer* root, std::initializer_list<std::string_view> path) {
  TextField* field = textAtPath(root, path);
  return field ? field->text() : "<missing>";
}

class FakeEconomyHost : public EconomyHost {
 public:
  explicit FakeEconomyHost(ShellState& state) : state_(state) {}

  int frame = 3;  // "title1"
  bool attached = false;
  std::string engineLabel;
  std::shared_ptr<CommonCode> common = std::make_shared<CommonCode>();
  std::shared_ptr<DisplayContainer> earn;
  std::shared_ptr<DisplayContainer> hud;
  std::shared_ptr<MovieClip> list;
  std::shared_ptr<SlidingPopup> popup;
  bool saveFails = false;
  // Copies of the player-state and game-data records as each save found them.
  std::vector<RecordPtr> saved;
  std::vector<RecordPtr> stored;

  Status SaveData() override {
    saved.push_back(copyOf(state_.sharedobj3));
    return saveFails ? Status(fail("disk full")) : Status::success();
  }
  Status storeData1() override {
    stored.push_back(copyOf(state_.SaveObj));
    return saveFails ? Status(fail("disk full")) : Status::success();
  }
  int shellFrame() const override { return frame; }
  bool levelAttached() const override { return attached; }
  CommonCode* commonCode() override { return common.get(); }
  std::string levelEngineLabel() const override { return attached ? engineLabel : ""; }
  std::shared_ptr<DisplayContainer> earnPanel() override { return earn; }
  std::shared_ptr<DisplayContainer> levelHud() override { return hud; }
  std::shared_ptr<MovieClip> missionList() override { return list; }
  std::shared_ptr<SlidingPopup> messagePopup() override { return popup; }
  std::weak_ptr<DisplayObject> attachedLevel() const override {
    return attached ? std::weak_ptr<DisplayObject>(levelRoot) : std::weak_ptr<DisplayObject>();
  }
  void recall_Supfun() override { calls.push_back("recall_Supfun"); }
  void btnSoundFun() override { calls.push_back("btnSoundFun"); }
  void openInBrowser(std::string_view url) override { opened.emplace_back(url); }
  void levelEvent(std::string_view category, int n, std::optional<std::int64_t> extra) override {
    calls.push_back(std::string(category) + "(" + std::to_string(n) + (extra ? "," + std::to_string(*extra) : "") + ")");
  }
  void displayIncentivizedAd() override { calls.push_back("displayIncentivizedAd"); }
  void postFun() override { calls.push_back("postFun"); }
  void earnPanelClosed() override { calls.push_back("earnPanelClosed"); }
  void blockPointerInput(bool blocked) override {
    inputBlocked = blocked;
    if (outerClip) outerClip->setMouseChildren(!blocked);
  }
  // The stand-in outer clip whose taps a conversion blocks; none by default.
  std::shared_ptr<DisplayContainer> outerClip;
  bool inputBlocked = false;

  // The attached level's root (any object; only its identity matters).
  std::shared_ptr<DisplayObject> levelRoot = std::make_shared<MovieClip>();
  std::vector<std::string> calls;
  std::vector<std::string> opened;

  // The value of `key` in the player-state record at the last save; undefined before any.
  Value lastSaved(std::string_view key) const { return saved.empty() ? Value() : saved.back()->get(key); }
  Value lastStored(std::string_view key) const { return stored.empty() ? Value() : stored.back()->get(key); }

 private:
  static RecordPtr copyOf(const RecordPtr& record) {
    return record ? Value(record).deepCopy().asRecord() : makeRecord();
  }
  ShellState& state_;
};

struct EconomyStage : PanelStage {
  ShellState state;
  FakeEconomyHost host{state};
  std::unique_ptr<Economy> economy = std::make_unique<Economy>(state, loop, host);
  log::ScopedSink quiet{[](log::Level, std::string_view) {}};

  EconomyStage() {
    loop.setWallMs(1'800'000'000'000);
    auto popup = make<Mission_mc>("Mission_mc");
    if (popup) {
      holder->addChild(popup);
      popup->setVisible(false);
    }
    host.popup = popup;
  }

  Wallet& wallet() { return economy->wallet; }
  DailyMissions& missions() { return economy->missions; }

  // The earn panel with every counter the wallet and the day clock write; the convert panel hidden.
  void buildEarnPanel() {
    auto panel = std::make_shared<MovieClip>();
    panel->addChild(clipWithTexts("Cmc", {"txtCoins"}));
    panel->addChild(clipWithTexts("Gmc", {"txtGems"}));
    panel->addChild(clipWithTexts("Hmc", {"TtxtCoins1"}));
    panel->addChild(clipWithTexts("Smc", {"TtxtCoins2"}));
    panel->addChild(clipWithTexts("Wmc", {"TtxtCoins3"}));
    auto convert = std::make_shared<MovieClip>();
    convert->setName("convert_panel");
    convert->addChild(clipWithTexts("CCmc", {"txtCoins"}));
    convert->setVisible(false);
    panel->addChild(convert);
    panel->addChild(clipWithTexts("freepanel", {"Ttxt1", "Ttxt2", "Ttxt3"}));
    host.earn = panel;
  }
  void buildHud() {
    auto hud = std::make_shared<MovieClip>();
    hud->addChild(clipWithTexts("coinT", {"txtCoins"}));
    hud->addChild(clipWithTexts("gemT", {"txtGems"}));
    hud->addChild(clipWithTexts("vmc", {"Vvalue"}));
    host.hud = hud;
  }
  // The mission list on its frame 1 (the list shown), its content panel holding the clock texts.
  void buildMissionList() {
    auto def = std::make_shared<SymbolDef>();
    def->name = "UIDaily";
    def->frames = 2;
    def->stopFrames = {true, true};
    auto list = std::make_shared<MovieClip>();
    list->applySymbol(def);
    auto content = std::make_shared<MovieClip>();
    content->setName("panel");
    content->addChild(clipWithTexts("clock", {"Ttxt1", "Ttxt2", "Ttxt3"}));
    list->addChild(content);
    host.list = list;
  }

  // The shell starts again over the same state: a new economy, the old one's timers gone.
  void restart() {
    economy.reset();
    economy = std::make_unique<Economy>(state, loop, host);
  }

  void advanceSeconds(double seconds) { loop.advance(seconds * 1000); }
};

}  // namespace bc::test
