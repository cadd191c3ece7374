// A level package on a stage under a stand-in shell: level 1's package (assets/packages/Caskel_1),
// the common views of the common UI package, stand-ins of the few level pieces no package here
// makes (title picture, hint panel, zoom view, scroll arrows, the level's sounds), taps through
// the pointer rules and virtual time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level_engine/game_mc.h"
#include "level_engine/inventory.h"
#include "level_engine/level_host.h"
#include "level_engine/level_root.h"
#include "level_engine/register_level_classes.h"
#include "panels/common/common_code.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"
#include "runtime/sound/sound_system.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc::test {

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FakeLevelHost : public LevelHost {
 public:
  FakeLevelHost(Loop& loop, ClassDomain& domain) : loop_(loop), domain_(domain) {}
  Value tables;
  RecordPtr game1;                         // the shell's Game1
  std::vector<std::size_t> storedSizes;    // the size of each record handed to storeData1, when handed
  std::vector<std::string> calls;
  SoundSystem soundSystem;
  bool paidSkip = false;                   // levelComplete
  std::int32_t playing = 1;                // ssst
  std::int32_t starCount = 0, timeValue = -1;

  Loop& loop() override { return loop_; }
  Result<DisplayObjectPtr> getClass(std::string_view name) override { return domain_.getClass(name); }
  SoundSystem& sounds() override { return soundSystem; }
  void soundOff() override {
    calls.push_back("soundOff");
    soundSystem.stopAll();
  }
  Value levelTables() const override { return tables; }
  RecordPtr gameRecord(int level) override { return level == 1 ? game1 : nullptr; }
  Status storeData1(RecordPtr record) override {
    storedSizes.push_back(record->size());
    game1 = record;
    return {};
  }
  Value levelField(std::string_view, int) const override { return {}; }
  void setLevelField(std::string_view, int, Value) override {}
  std::int32_t ssst() const override { return playing; }
  void setSsst(std::int32_t n) override { playing = n; }
  bool levelComplete() const override { return paidSkip; }
  void setStarCount(std::int32_t stars) override { starCount = stars; }
  void setTimeValue(std::int32_t seconds) override { timeValue = seconds; }
  void MainMenu() override { calls.push_back("MainMenu"); }
  double skipTokens = 0;
  double puzzleSkipTokens() const override { return skipTokens; }
  void GameLoadfun() override { calls.push_back("GameLoadfun " + std::to_string(playing)); }
  void shared_object(int n) override { calls.push_back("shared_object " + std::to_string(n)); }
  void reduceHint() override { calls.push_back("reduceHint"); }
  void reduceSkip() override { calls.push_back("reduceSkip"); }
  void reduceWalk() override { calls.push_back("reduceWalk"); }
  void NativerUrl(std::string_view url) override { calls.push_back("NativerUrl " + std::string(url)); }
  std::string walkBase = "https://walk.example/";  // the walkthrough base address of the settings
  std::string walkthroughBaseUrl() const override { return walkBase; }
  void setObjCollectCount(std::int32_t) override { calls.push_back("ObjCollectCount"); }
  void AchieveFun17() override { calls.push_back("AchieveFun17"); }
  void AchieveFun1() override { calls.push_back("AchieveFun1"); }

 private:
  Loop& loop_;
  ClassDomain& domain_;
};

struct LevelStage : ::testing::Test {
  ClassRegistry classes;
  ClassDomain domain{classes};
  Loop loop;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  FakeLevelHost host{loop, domain};
  std::shared_ptr<const Package> level;
  std::shared_ptr<LevelRoot> root;
  // The outer clip as the shared object reaches it (the paid level skip's dialog).
  std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>(loop);

  // The stand-ins, less those the common UI package makes for real.
  static std::string standInsJson() {
    nlohmann::json doc = nlohmann::json::parse(
        readText(std::filesystem::path(BC_TEST_DATA_DIR) / "level_engine" / "Fixture_LevelViews.json"));
    for (const char* real : {"BtnLoad", "playbtn", "BtnHome", "Sharepop", "fGamePlayUI", "Settings_panel", "PauseUI", "gameZoom"}) {
      doc["symbols"].erase(real);
    }
    return doc.dump();
  }

  LevelStage() {
    registerLevelClasses(classes);
    registerPanelClasses(classes);
    registerViewClasses(classes);
    auto common = parsePackage(viewPackageJson(), "Lumo_CommonUi", classes);
    EXPECT_TRUE(common.ok()) << (common.ok() ? "" : common.error());
    if (common.ok()) {
      Status defined = domain.define(common.value());
      EXPECT_TRUE(defined.ok()) << defined.error();
    }
    auto views = parsePackage(standInsJson(), "Fixture_LevelViews", classes);
    EXPECT_TRUE(views.ok()) << (views.ok() ? "" : views.error());
    if (views.ok()) {
      EXPECT_TRUE(domain.define(views.value()).ok());
      for (const std::string& s : views.value()->sounds) host.soundSystem.registerSound(s);
    }
    loadLevel(std::filesystem::path(BC_BINARY_DIR) / "packages" / "Caskel_1.json", "Caskel_1");
    auto shared = CommonCode::getInstance();
    shared->isMobilePlatform = true;
    shared->rootAccess = shell.get();
    shared->pausevar = false;
    shared->effctsound = true;
    shared->bgsoundon = true;
    // Frames run as the window runs them: the stage's frame walk on every loop frame.
    loop.addFrameHook([this] { stage->tickFrame(); }, frames.owner());
  }

  // The shared object lives for the whole test run: leave it as a run without a shell has it.
  ~LevelStage() override {
    detach();
    auto shared = CommonCode::getInstance();
    shared->isMobilePlatform = false;
    shared->rootAccess = nullptr;
    shared->pausevar = false;
    shared->effctsound = shared->bgsoundon = true;
  }
  Lifetime frames;

  // Makes the level package in `file` the one `attach` attaches, in place of the one before.
  void loadLevel(const std::filesystem::path& file, const std::string& name) {
    if (level) domain.forget(level->name);
    auto pkg = parsePackage(readText(file), name, classes);
    EXPECT_TRUE(pkg.ok()) << (pkg.ok() ? "" : pkg.error());
    if (pkg.ok()) {
      level = pkg.value();
      Status defined = domain.define(level);
      EXPECT_TRUE(defined.ok()) << defined.error();
      host.tables = level->tables.deepCopy();
    }
  }

  // Loads and attaches a fresh root of the package, as the level host does.
  void attach() {
    if (root) root->removeFromParent();
    auto made = domain.makeRoot(*level);
    ASSERT_TRUE(made.ok()) << made.error();
    root = std::dynamic_pointer_cast<LevelRoot>(made.value());
    ASSERT_TRUE(root);
    root->runFirstFrame();
    root->objCommon = CommonCode::getInstance();
    stage->addChild(root);
    root->getAccess(&host, makeRecord(), 1);
    // The saved-game popup hides itself on its first frame.
    if (root->gameMc && root->gameMc->sharedPopup) root->gameMc->sharedPopup->setVisible(false);
  }
  void detach() {
    if (root) root->removeFromParent();
    root.reset();
  }
  GameMc& engine() { return *root->gameMc; }
  Inventory& inv() { return *engine().inventory(); }
  std::string label() { return engine().currentLabel(); }

  // A press and release at the centre of the named object (a path from the engine clip).
  void tap(std::string_view path) {
    DisplayObject* o = childAtPath(engine(), path);
    ASSERT_NE(o, nullptr) << path;
    tapObject(*o);
  }
  // The tap must reach what a player sees there: the object, or a part of it, is what the
  // pointer rules find at its centre.
  void tapObject(DisplayObject& o) {
    const Point p = o.bounds().centre();
    EXPECT_TRUE(takesTapAt(o, p)) << "something lies over '" << o.name() << "'";
    stage->pointerPress(p);
    stage->pointerRelease(p);
  }
  bool takesTapAt(const DisplayObject& o, Point p) {
    for (const DisplayObject* at = stage->hitTarget(p); at != nullptr; at = at->parent()) {
      if (at == &o) return true;
    }
    return false;
  }
  // Seconds of play: the clock ticks once a second.
  void play(int seconds) { loop.advance(seconds * kClockTickMs); }
  std::string clockShown() {
    auto* text = dynamic_cast<TextField*>(childAtPath(*engine().mcGamePlayUI, "timeText"));
    return text != nullptr ? text->text() : "<no timeText>";
  }
  void newGame() {
    attach();
    tap("playbt");
  }
  // Frames of the items held, cell by cell, up to the first empty cell.
  std::vector<std::int32_t> held() {
    std::vector<std::int32_t> out;
    for (std::int32_t k = 1; k <= inv().cellCount() && inv().placed(k); ++k) out.push_back(inv().cell(k)->currentFrame());
    return out;
  }
  // Selects the held item of that frame, as a tap on its cell does.
  void selectHeld(std::int32_t frame) {
    for (std::int32_t k = 1; k <= inv().cellCount(); ++k) {
      if (inv().placed(k) && inv().cell(k)->currentFrame() == frame) {
        tapObject(*inv().cell(k));
        loop.advance(100);
        return;
      }
    }
    ADD_FAILURE() << "item " << frame << " is not held";
  }
  void pick(std::int32_t frame, const std::string& flag) {
    engine().clickFunction(frame, flag);
    loop.advance(800);
  }
};

}  // namespace bc::test
