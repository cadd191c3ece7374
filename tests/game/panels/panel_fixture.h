// A stage with a stand-in outer clip for the panel tests: the common UI package built from the
// shipped symbol files, a fake shell that records every operation it is asked for, and taps that
// go through the pointer rules as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "panels/register_panel_classes.h"
#include "panels/shell_access.h"
#include "progress/shell_state.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"

namespace bc::test {

// The outer clip as the panels see it: every call is logged by name (with its arguments).
class FakeShell : public MovieClip, public ShellAccess {
 public:
  explicit FakeShell(Loop& loop) : loop_(loop) {}

  std::vector<std::string> calls;
  ShellState shellState;
  bool attached = false;
  bool saveFails = false;
  PaidHelpCallback pendingPayment;  // the last paid-help callback handed over
  // The player-state record as each `SaveData` call found it (the key under test, or absent).
  std::vector<Value> savedNotRated, savedTreasurePanelVar;

  ShellState& state() override { return shellState; }
  TweenEngine& tweens() override { return loop_.tweens(); }
  Loop& loop() override { return loop_; }
  bool levelAttached() const override { return attached; }
  void MainMenu() override { calls.push_back("MainMenu"); }
  void showScreen(std::string_view label) override { calls.push_back("showScreen " + std::string(label)); }
  void introEnded() override { calls.push_back("introEnded"); }
  void promotionEnded() override { calls.push_back("promotionEnded"); }
  void levelSkip_Main() override { calls.push_back("levelSkip_Main"); }
  Status SaveData() override {
    calls.push_back("SaveData");
    const RecordPtr& r = shellState.sharedobj3;
    savedNotRated.push_back(r ? r->get("NotRated") : Value());
    savedTreasurePanelVar.push_back(r ? r->get("TreasurePanelVar") : Value());
    if (saveFails) return fail("disk full");
    return {};
  }
  void Playsound1(std::string_view name) override { calls.push_back("Playsound1 " + std::string(name)); }
  void gameearn_reset() override { calls.push_back("gameearn_reset"); }
  void gameearn_reset1() override { calls.push_back("gameearn_reset1"); }
  void walkthroughFun(int level) override { calls.push_back("walkthroughFun " + std::to_string(level)); }
  void deductSkiplevelkeys(int code, PaidHelpCallback cb) override {
    calls.push_back("deductSkiplevelkeys " + std::to_string(code));
    pendingPayment = std::move(cb);
  }
  void deductSkipPuzzleCoins(int a, int b, PaidHelpCallback cb) override {
    calls.push_back("deductSkipPuzzleCoins " + std::to_string(a) + " " + std::to_string(b));
    pendingPayment = std::move(cb);
  }
  void deductHintPuzzleCoins(int level, int puzzle, PaidHelpCallback cb) override {
    calls.push_back("deductHintPuzzleCoins " + std::to_string(level) + " " + std::to_string(puzzle));
    pendingPayment = std::move(cb);
  }
  void skippuzzlefun(int level, int puzzle) override {
    calls.push_back("skippuzzlefun " + std::to_string(level) + " " + std::to_string(puzzle));
  }
  void BoxFalse() override { calls.push_back("BoxFalse"); }
  void rateusFun() override { calls.push_back("rateusFun"); }
  void Ratingfun1() override { calls.push_back("Ratingfun1"); }
  void RateApp() override { calls.push_back("RateApp"); }
  void CloseRatepanel() override { calls.push_back("CloseRatepanel"); }

 private:
  Loop& loop_;
};

// One shipped symbol file as JSON (a discarded value when it does not parse, so the package load
// reports it).
inline nlohmann::json readSymbolFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

// The panels' own symbols of the common UI package, read from the shipped symbol files
// (assets/packages/Lumo_CommonUi/symbols), under the package's name and root. The symbols other
// views add to the package link classes registered elsewhere, so they are left out here.
inline std::string commonUiPackageJson() {
  const std::filesystem::path dir = std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Lumo_CommonUi" / "symbols";
  static constexpr const char* kPanelSymbols[] = {
      "CommonUiRoot", "Mission_mc", "Rate_us",       "TreGet_mc",    "TreasureBox", "ChestRay", "Btn_Ok",
      "Btn_Yes",      "Btn_RateNow", "Btn_NotReally", "Btn_NoThanks", "Btn_Later",   "Btn_Close",
  };
  nlohmann::json doc{{"name", "Lumo_CommonUi"}, {"root", "CommonUiRoot"}};
  for (const char* symbol : kPanelSymbols) doc["symbols"][symbol] = readSymbolFile(dir / (std::string(symbol) + ".json"));
  return doc.dump();
}

struct PanelStage : ::testing::Test {
  ClassRegistry classes;
  ClassDomain domain{classes};
  Loop loop;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>(loop);
  // Where a sliding popup waits: above the stage, so that y 584 brings it into view.
  std::shared_ptr<MovieClip> holder = std::make_shared<MovieClip>();
  Lifetime lifetime;

  PanelStage() {
    registerPanelClasses(classes);
    auto package = parsePackage(commonUiPackageJson(), "Lumo_CommonUi", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      Status defined = domain.define(package.value());
      EXPECT_TRUE(defined.ok()) << defined.error();
    }
    stage->addChild(shell);
    holder->setY(-584);
    shell->addChild(holder);
    loop.addFrameHook([this] { stage->tickFrame(); }, lifetime.owner());
  }

  template <typename T>
  std::shared_ptr<T> make(const std::string& name) {
    auto made = domain.getClass(name);
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
    if (!made.ok()) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(made.value());
    EXPECT_NE(typed, nullptr) << name;
    return typed;
  }

  // A player's tap on the named child: it must be what the pointer rules find at its centre.
  bool tap(const DisplayContainer& in, std::string_view child) {
    DisplayObject* target = in.childByName(child);
    if (target == nullptr || stage->topmostAt(*target) != target) return false;
    Point at = target->bounds().centre();
    stage->pointerPress(at);
    stage->pointerRelease(at);
    return true;
  }

  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    out.swap(shell->calls);
    return out;
  }
};

}  // namespace bc::test
