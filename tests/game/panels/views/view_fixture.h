// A level as the common views see it: the common UI package (the panels' symbols and the views'),
// a stand-in engine clip that records what the views ask of the level, the shared object under
// the stand-in shell, and taps through the pointer rules.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "panels/common/common_code.h"
#include "panels/register_panel_classes.h"
#include "panels/views/level_view_host.h"
#include "panels/views/pause_ui.h"
#include "panels/views/register_view_classes.h"
#include "tests/game/panels/panel_fixture.h"

namespace bc::test {

// The engine clip of a level: it records each call the views make (sounds as the engine plays
// them: an effect only while effects are on).
class FakeLevel : public MovieClip, public LevelViewHost {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<PauseUI> overlay;

  void gotoGame() override { calls.push_back("gotoGame"); }
  void playsound(std::string_view name) override {
    if (CommonCode::getInstance()->effctsound) calls.push_back("playsound " + std::string(name));
  }
  void soundoff() override { calls.push_back("soundoff"); }
  void gamesound() override { calls.push_back("gamesound"); }
  void skiplevelAction() override { calls.push_back("skiplevelAction"); }
  PauseUI* pauseOverlay() override { return overlay.get(); }
};

// The part at a path of instance names below `in`, or null.
inline DisplayObject* partAtPath(const DisplayContainer& in, std::initializer_list<std::string_view> path) {
  const DisplayContainer* at = &in;
  DisplayObject* found = nullptr;
  for (std::string_view step : path) {
    found = at != nullptr ? at->childByName(step) : nullptr;
    if (found == nullptr) return nullptr;
    at = found->asContainer();
  }
  return found;
}

inline std::string viewPackageJson() {
  const std::filesystem::path dir = std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Lumo_CommonUi" / "symbols";
  nlohmann::json doc = nlohmann::json::parse(commonUiPackageJson());
  // The views' symbols and the art they place.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().stem().string();
    static constexpr const char* kViews[] = {"BtnHome", "BtnLoad", "playbtn", "Sharepop", "btnNext", "fGamePlayUI",
                                             "Settings_panel", "PauseUI", "fgameCong", "gameZoom", "gameInst",
                                             "HudHomeButton", "HudMobileHomeButton", "RateUsButton",
                                             "WalkCountBadge", "MoreGames_mc", "MoreGames_Tile"};
    bool view = name.rfind("View_", 0) == 0;
    for (const char* v : kViews) view = view || name == v;
    if (!view) continue;
    doc["symbols"][name] = readSymbolFile(entry.path());
  }
  return doc.dump();
}

struct ViewStage : ::testing::Test {
  ClassRegistry classes;
  ClassDomain domain{classes};
  Loop loop;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>(loop);
  std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
  std::shared_ptr<CommonCode> common = CommonCode::getInstance();
  Lifetime lifetime;

  ViewStage() {
    registerPanelClasses(classes);
    registerViewClasses(classes);
    auto package = parsePackage(viewPackageJson(), "Lumo_CommonUi", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      Status defined = domain.define(package.value());
      EXPECT_TRUE(defined.ok()) << defined.error();
    }
    stage->addChild(shell);
    shell->addChild(level);
    shell->shellState.walkNO = 1;
    loop.addFrameHook([this] { stage->tickFrame(); }, lifetime.owner());
    attached(true);
  }
  // The run's shared object goes back to how a run without a shell has it.
  ~ViewStage() override {
    attached(false);
    common->coins = common->gems = 0;
  }

  // A level attached by the shell (the shared object as `loadComple` leaves it), or run by itself.
  void attached(bool byShell) {
    common->isMobilePlatform = byShell;
    common->rootAccess = byShell ? shell.get() : nullptr;
    common->pausevar = false;
    common->effctsound = true;
    common->bgsoundon = true;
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
  // Made and placed on the engine clip, or into a holder of it, as the engine does.
  template <typename T>
  std::shared_ptr<T> placed(const std::string& name, std::shared_ptr<MovieClip> holder = nullptr) {
    auto view = make<T>(name);
    if (!view) return nullptr;
    if (holder) {
      level->addChild(holder);
      holder->addChild(view);
    } else {
      level->addChild(view);
    }
    return view;
  }

  // A player's tap on the part at `path` below `in`: it must be what the pointer rules find at
  // its centre.
  bool tap(const DisplayContainer& in, std::initializer_list<std::string_view> path) {
    return tapOn(partAtPath(in, path));
  }
  bool tapOn(DisplayObject* target) {
    if (target == nullptr || stage->topmostAt(*target) != target) return false;
    tapAt(target->bounds().centre());
    return true;
  }
  void tapAt(Point at) {
    stage->pointerPress(at);
    stage->pointerRelease(at);
  }
  // Whether a player sees the part: it and every ancestor up to the stage are visible.
  static bool shown(const DisplayObject* part) {
    for (const DisplayObject* at = part; at != nullptr; at = at->parent()) {
      if (!at->visible()) return false;
    }
    return part != nullptr;
  }

  std::vector<std::string> levelCalls() {
    std::vector<std::string> out;
    out.swap(level->calls);
    return out;
  }
  std::vector<std::string> shellCalls() {
    std::vector<std::string> out;
    out.swap(shell->calls);
    return out;
  }
};

}  // namespace bc::test
