// Level 1 as a player sees it: every item frame has a picture wherever an item is shown, and in
// every scene each object that takes taps is drawn where the tap lands (its own drawing covers the
// pixels there). With BC_LOOK_SHOTS set to a folder, each scene's frame is written there as PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/display_container.h"
#include "runtime/render/font.h"
#include "runtime/render/picture_font.h"
#include "runtime/render/png_file.h"
#include "runtime/render/stage_renderer.h"
#include "tests/game/levels/level1/level1_fixture.h"
#include "tests/game/levels/look_checks.h"

namespace bc::test {
namespace {

constexpr int kItemFrames = 24;

TEST_F(Level1Stage, EveryItemFrameObjectStateAndHintHasItsPicture) {
  render::PictureFont pictures;
  // The inventory cell, the flight, the pickup and reward art, the selected-item box.
  for (const char* name : {"containermc_1", "tweenMc_1", "M_bits_item", "Invbox_1"}) {
    auto def = level->symbols->find(name);
    ASSERT_TRUE(def) << name;
    for (int f = 1; f <= kItemFrames; ++f) {
      const Look& look = *def->frameLooks.at(static_cast<std::size_t>(f - 1));
      ASSERT_FALSE(look.pictures.empty()) << name << " frame " << f;
      for (const auto& pic : look.pictures) {
        const Picture& p = *pic;
        EXPECT_FALSE(p.fallback.empty()) << name << " frame " << f;
        if (pictures.available()) {
          EXPECT_NE(pictures.render(p.glyph, 40, 40), nullptr)
              << name << " frame " << f << ": the font has no " << p.glyph;
        }
      }
      // No item's name is written over its picture.
      EXPECT_TRUE(look.captions.empty()) << name << " frame " << f;
    }
  }
  // Hotspots, holders, locks and doors show the object in every state their frames have, and
  // their last state (done, open) looks unlike their first.
  int objects = 0;
  for (const auto& [name, symbol] : level->symbols->symbols()) {
    const SymbolDef* def = &symbol;
    static const std::set<std::string> kStateful = {"ItemUseHotspot", "MultiStageHotspot", "RewardHolder",
                                                    "OpenableHolder", "DialLock",          "StateView"};
    if (!kStateful.count(def->className) || def->frames < 2) continue;
    ++objects;
    for (int f = 1; f <= def->frames; ++f)
      EXPECT_FALSE(def->frameLooks.at(static_cast<std::size_t>(f - 1))->pictures.empty()) << name << " frame " << f;
    const Look& first = *def->frameLooks.front();
    const Look& last = *def->frameLooks.back();
    bool same = first.pictures.size() == last.pictures.size();
    for (std::size_t i = 0; same && i < first.pictures.size(); ++i)
      same = first.pictures[i]->glyph == last.pictures[i]->glyph && first.pictures[i]->alpha == last.pictures[i]->alpha;
    EXPECT_FALSE(same) << name << ": its last frame looks like its first";
  }
  EXPECT_GT(objects, 20);
  // Each hint shows its step: pictures of the item and where it goes, and words.
  auto hints = level->symbols->find("HintHolder");
  ASSERT_TRUE(hints);
  for (int f = 1; f <= hints->frames; ++f) {
    const Look& look = *hints->frameLooks.at(static_cast<std::size_t>(f - 1));
    EXPECT_GE(look.pictures.size(), 3u) << "hint " << f;
    EXPECT_GE(look.captions.size(), 1u) << "hint " << f;
  }
}

TEST_F(Level1Stage, EveryTappableObjectOfEverySceneIsDrawnAtItsTapPoint) {
  render::Font font;
  render::PictureFont pictures;
  render::StageRenderer renderer(font, pictures);
  const char* shots = std::getenv("BC_LOOK_SHOTS");
  newGame();
  std::vector<std::string> scenes;
  int checked = 0;
  for (const auto& l : engine().labels())
    if (l.name.rfind("main", 0) == 0 || l.name.rfind("zoom", 0) == 0 || l.name.rfind("iner", 0) == 0)
      scenes.push_back(l.name);
  ASSERT_GT(scenes.size(), 40u);
  const Rect stageBox{0, 0, stage->stageWidth(), stage->stageHeight()};
  render::Image layer(static_cast<int>(stageBox.width), static_cast<int>(stageBox.height));
  // Each scene while the tutorial runs, then with the tutorial over.
  for (const char* stateName : {"", "_later"}) {
    const std::string state = stateName;
    data().set("skip1", !state.empty());
    for (const std::string& scene : scenes) {
      if (scene == "zoom45") continue;  // passes on to the first room by itself
      enter(scene);
      if (shots) {
        std::string file = "level1_" + scene + state + ".png";
        (void)render::writePng((std::filesystem::path(shots) / file).string(), renderer.render(*stage));
      }
      checked += expectTapTargetsDrawn(*this, renderer, layer, scene, font);
    }
  }
  std::printf("%d tap targets checked\n", checked);
  if (shots) {
    auto* hints = dynamic_cast<MovieClip*>(engine().childByName("mcHintContainer"));
    ASSERT_NE(hints, nullptr);
    hints->setVisible(true);
    for (int f = 1; f <= hints->totalFrames(); ++f) {
      hints->gotoAndStop(f);
      (void)render::writePng((std::filesystem::path(shots) / ("level1_hint" + std::to_string(f) + ".png")).string(),
                             renderer.render(*stage));
    }
  }
}

}  // namespace
}  // namespace bc::test
