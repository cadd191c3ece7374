// A stage with the level map on a stand-in outer clip: the LEVELS panel package as the build
// packs it, a fake host that records every operation it is asked for, taps and drags that go
// through the pointer rules as a player's would, and virtual time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "panels/level_map/level_map_clip.h"
#include "panels/level_map/level_map_host.h"
#include "panels/level_map/register_level_map_classes.h"
#include "progress/completion_host.h"
#include "progress/level_completion.h"
#include "progress/shell_state.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"

namespace bc::test {

// The outer clip as the map sees it; it also stands in for the completion record's host, so that
// a test can finish a level the way the game does.
class FakeMapHost : public MovieClip, public LevelMapHost, public CompletionHost {
 public:
  explicit FakeMapHost(Loop& loop) : loop_(loop) {}

  std::vector<std::string> calls;
  ShellState shellState;
  bool returning = false;  // menuclicked
  bool saveFails = false;
  std::vector<std::string> unknownClasses;  // getClass refuses these
  ListPtr links = makeList({Value(""), Value("https://store.example/game-one"), Value("https://store.example/game-two")});
  ClassDomain* domain = nullptr;

  ShellState& state() override { return shellState; }
  Loop& loop() override { return loop_; }
  bool menuclicked() const override { return returning; }
  void btnSoundFun() override { calls.push_back("btnSoundFun"); }
  // ---- what only the completion record asks for ----
  void Playsound1(std::string_view) override {}
  void soundOff() override {}
  bool levelAttached() const override { return false; }
  void dropLevelRecord() override {}
  std::shared_ptr<DisplayContainer> completionView() override { return nullptr; }
  std::shared_ptr<DisplayContainer> promoHolder() override { return nullptr; }
  void completionTests() override {}
  void TimecheckArr() override {}
  void AchievementFun() override {}
  void TresureFun() override {}
  void RateAppearIn5() override {}
  void submitScore(std::int32_t) override {}
  void GAnalytics_Leve_Completed(int) override {}
  Result<DisplayObjectPtr> getClass(std::string_view name) const override {
    for (const std::string& refused : unknownClasses) {
      if (refused == name) return fail("no class " + refused);
    }
    return domain->getClass(name);
  }
  Status SaveData() override {
    calls.push_back("SaveData");
    if (saveFails) return fail("disk full");
    return {};
  }
  void GameLoadfun() override { calls.push_back("GameLoadfun " + std::to_string(shellState.ssst)); }
  void showScreen(std::string_view label) override { calls.push_back("showScreen " + std::string(label)); }
  void levelUnlockPop() override { calls.push_back("levelUnlockPop"); }
  void LevelPopup() override { calls.push_back("LevelPopup"); }
  void RatePanelAppear() override { calls.push_back("RatePanelAppear"); }
  ListPtr moreGamesLinks() const override { return links; }
  void openInBrowser(std::string_view url) override { calls.push_back("openInBrowser " + std::string(url)); }
  void GAnalytics_MoreGamesClicked(int level, std::string_view label) override {
    calls.push_back("GAnalytics_MoreGamesClicked " + std::to_string(level) + " " + std::string(label));
  }

 private:
  Loop& loop_;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct MapStage : ::testing::Test {
  ClassRegistry classes;
  ClassDomain domain{classes};
  Loop loop;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<FakeMapHost> host = std::make_shared<FakeMapHost>(loop);
  std::shared_ptr<LevelMapClip> map;
  Lifetime lifetime;

  MapStage() {
    registerLevelMapClasses(classes);
    const std::filesystem::path file = std::filesystem::path(BC_BINARY_DIR) / "packages" / "LEVELS_panel.json";
    auto package = parsePackage(readFile(file), "LEVELS_panel", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      Status defined = domain.define(package.value());
      EXPECT_TRUE(defined.ok()) << defined.error();
    }
    host->domain = &domain;
    stage->addChild(host);
    loop.addFrameHook([this] { stage->tickFrame(); }, lifetime.owner());
    auto made = domain.getClass("LevelMapClip");
    EXPECT_TRUE(made.ok());
    if (made.ok()) map = std::dynamic_pointer_cast<LevelMapClip>(made.value());
    EXPECT_NE(map, nullptr);
    host->addChild(map);
  }

  ShellState& state() { return host->shellState; }

  // The outer clip shows "gameselection1": the map is built on its frame 3.
  void showMap() {
    map->gotoAndStop(1);
    map->gotoAndStop(3);
  }
  // Past the start delay, so that level buttons take taps.
  void settle() { loop.advance(LevelMapClip::kStartDelayMs + 20); }

  void finish(int level) { state().sharedobj->get("data").asRecord()->set("Game" + std::to_string(level), Value(true)); }
  void open(int level) { state().isWaitingTimeRemove_level[static_cast<std::size_t>(level)] = true; }
  void finishFirstMap() {
    for (int level : {5, 10, 15, 19, 23, 27, 32, 37, 42, 45}) finish(level);
  }
  // The tutorial over and the first visit done.
  void pastTutorial() {
    state().TutorialVar4 = true;
    state().TutorialVar1 = true;
  }

  static DisplayObject* child(const std::shared_ptr<MovieClip>& view, const std::string& name) {
    return view ? view->childByName(name) : nullptr;
  }
  MovieClip* button(int level) {
    auto& view = level <= 45 ? map->LevelPanel : map->gallery_items2;
    DisplayObject* b = child(view, "a" + std::to_string(level));
    return b ? b->asMovieClip() : nullptr;
  }
  MovieClip* sectionButton(int k) {
    DisplayObject* b = child(map->gallery_items1, "s" + std::to_string(k));
    return b ? b->asMovieClip() : nullptr;
  }
  static std::string caption(const DisplayObject* b) {
    const DisplayObject* t = b && b->asContainer() ? b->asContainer()->childByName("txt") : nullptr;
    return t && t->asTextField() ? t->asTextField()->text() : "";
  }

  // A player's tap on `target`: it must lie on the stage, shown, and be what the pointer rules
  // find at its centre.
  bool tap(DisplayObject* target) {
    if (target == nullptr || !onScreen(*target) || stage->topmostAt(*target) != target) return false;
    const Point at = target->bounds().centre();
    stage->pointerPress(at);
    stage->pointerRelease(at);
    return true;
  }
  // A tap at a stage point that must land on `target`.
  bool tapAt(DisplayObject* target, Point at) {
    if (target == nullptr || stage->hitTarget(at) != target) return false;
    stage->pointerPress(at);
    stage->pointerRelease(at);
    return true;
  }
  bool tap(const std::shared_ptr<MovieClip>& view, const std::string& name) { return tap(child(view, name)); }
  bool tapMap(const std::string& name) { return tap(map->childByName(name)); }

  // A drag from the centre of `from` by `dx` in steps, released where it ends.
  Point drag(DisplayObject* from, double dx) {
    Point at = from->bounds().centre();
    stage->pointerPress(at);
    for (int i = 1; i <= 10; ++i) {
      stage->pointerMove({at.x + dx * i / 10, at.y});
      loop.advance(16);
    }
    const Point end{at.x + dx, at.y};
    stage->pointerRelease(end);
    return end;
  }

  static bool onScreen(const DisplayObject& o) {
    const Point c = o.bounds().centre();
    return c.x >= 0 && c.x <= 800 && c.y >= 0 && c.y <= 480;
  }

  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    out.swap(host->calls);
    return out;
  }
  bool called(const std::string& call) const {
    return std::find(host->calls.begin(), host->calls.end(), call) != host->calls.end();
  }
  // The key as the player-state record holds it: "true"/"false", a number, else "".
  std::string saved(const std::string& key) {
    const Value v = state().sharedobj3 ? state().sharedobj3->get(key) : Value();
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isNumeric()) return std::to_string(v.asInt());
    return "";
  }
};

}  // namespace bc::test
