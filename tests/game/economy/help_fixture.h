// The economy with the shipped paid-help dialogs and earn-coins panel, made from their packages'
// symbol files and placed on the stage as the title places them; the fake host's level attached
// on level `ssst` with its heads-up display.
#pragma once

#include <filesystem>
#include <string>

#include "tests/game/economy/economy_fixture.h"

namespace bc::test {

// A package of the shipped folder assets/packages/<name>: every symbol file under the folder's
// name and root.
inline std::string shippedPackageJson(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(BC_ASSETS_DIR) / "packages" / name / "symbols";
  nlohmann::json doc{{"name", name}, {"root", name + "_root"}};
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    doc["symbols"][file.path().stem().string()] = readSymbolFile(file.path());
  }
  return doc.dump();
}

struct HelpStage : EconomyStage {
  PaidHelp& help() { return economy->help; }
  EarnCoins& earn() { return economy->earn; }

  HelpStage() {
    for (const char* name : {"SKIPLEVEL_panel", "SKIP_panel", "VIDEOHINT_panel", "WALK_panel", "HINT_panel", "EARNCOIN_panel"}) {
      auto package = parsePackage(shippedPackageJson(name), name, classes);
      EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
      if (package.ok()) {
        EXPECT_TRUE(domain.define(package.value()).ok()) << name;
      }
    }
    HelpDialogs d;
    d.mcSkiplevelContainer = placed("levelskip_mc", 2);
    d.mcVideoPuzzleContainer = placed("mcVideoPuzzleContainer_mc", 1);
    d.mcSkipPuzzleContainer = placed("mcSkipPuzzleContainer_mc", 1);
    d.mcWalkthrough = placed("mcWalkthrough_mc", 1);
    d.mcHintPuzzleContainer = placed("mcHintPuzzleContainer_mc", 1);
    help().adopt(d);
    auto panel = placed("earncoin_panel_mc", 0);
    host.earn = panel;
    earn().adopt(panel);
    economy->pages.build("https://walk.example.org/");
    buildHud();
    host.attached = true;
    state.ssst = 1;
  }

  // A new instance of `className` on the stage, hidden, on `frame` (0: as made).
  MovieClipPtr placed(const std::string& className, int frame) {
    auto clip = make<MovieClip>(className);
    if (!clip) return nullptr;
    shell->addChild(clip);
    if (frame > 0) clip->gotoAndStop(frame);
    clip->setVisible(false);
    return clip;
  }

  MovieClip* dialog(const MovieClipPtr& container, const char* name) {
    DisplayObject* d = container ? container->childByName(name) : nullptr;
    return d != nullptr ? d->asMovieClip() : nullptr;
  }
  MovieClip* skipLevel() { return dialog(help().dialogs().mcSkiplevelContainer, "mcSkiplevel"); }
  MovieClip* skipPuzzle() { return dialog(help().dialogs().mcSkipPuzzleContainer, "mcSkipPuzzle"); }
  MovieClip* video() { return dialog(help().dialogs().mcVideoPuzzleContainer, "mcVideoPuzzle"); }
  MovieClip* hint() { return dialog(help().dialogs().mcHintPuzzleContainer, "mcHintPuzzle"); }
  MovieClip* walkthrough() { return help().dialogs().mcWalkthrough.get(); }
  static bool onScreen(const DisplayObject* d) {
    for (const DisplayObject* p = d; p != nullptr; p = p->parent())
      if (!p->visible()) return false;
    return d != nullptr;
  }
  // A tap that must land on the button.
  bool press(MovieClip* dialog, std::string_view button) { return dialog != nullptr && tap(*dialog, button); }
  std::size_t opened(const std::string& page) const {
    return static_cast<std::size_t>(std::count(host.opened.begin(), host.opened.end(), "https://walk.example.org/" + page));
  }
};

}  // namespace bc::test
