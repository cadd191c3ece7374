// Level 2 as a player sees it: every item frame has a picture wherever an item is shown, and in
// every scene, fresh and with every step done but no reward taken, each object that takes taps is
// drawn where the tap lands and every caption is readable. With BC_LOOK_SHOTS set to a folder,
// each scene's frame is written there as PNG.
#include <cstdlib>
#include <filesystem>

#include "runtime/render/picture_font.h"
#include "runtime/render/png_file.h"
#include "tests/game/levels/level2/level2_fixture.h"
#include "tests/game/levels/look_checks.h"

namespace bc::test {
namespace {

struct Level2Look : Level2Stage {};

TEST_F(Level2Look, EveryItemFrameHasAPictureWhereverItemsAreShown) {
  render::PictureFont pictures;
  for (const char* name : {"containermc_2", "tweenMc_2", "M_bits_item", "Invbox_2"}) {
    auto def = level->symbols->find(name);
    ASSERT_TRUE(def) << name;
    for (int f = 1; f <= 23; ++f) {
      const Look& look = *def->frameLooks.at(static_cast<std::size_t>(f - 1));
      ASSERT_EQ(look.pictures.size(), 1u) << name << " frame " << f;
      EXPECT_FALSE(look.pictures.front()->fallback.empty()) << name << " frame " << f;
      if (pictures.available()) {
        EXPECT_NE(pictures.render(look.pictures.front()->glyph, 40, 40), nullptr) << name << " frame " << f;
      }
    }
    EXPECT_TRUE(def->frameLooks.at(23)->pictures.empty()) << name << ": frame 24 is the empty cell";
  }
}

TEST_F(Level2Look, EveryTappableObjectOfEverySceneIsDrawnAtItsTapPoint) {
  render::Font font;
  render::PictureFont pictures;
  render::StageRenderer renderer(font, pictures);
  const char* shots = std::getenv("BC_LOOK_SHOTS");
  std::vector<std::string> scenes;
  newGame();
  for (const auto& l : engine().labels()) {
    if (l.name.rfind("main", 0) == 0 || l.name.rfind("zoom", 0) == 0 || l.name.rfind("iner", 0) == 0) scenes.push_back(l.name);
  }
  ASSERT_EQ(scenes.size(), 40u);
  int checked = 0;
  render::Image layer(static_cast<int>(stage->stageWidth()), static_cast<int>(stage->stageHeight()));
  // Fresh, then with the steps done (but not the passages and the exit) and no reward taken.
  for (bool done : {false, true}) {
    if (done) {
      set({"i_hit1", "i_hit2", "i_hit3", "i_hit8", "i_hit9", "i_hit12", "i_hit13", "i_hit14", "i_hit15", "i_hit19",
           "i_hit20", "puzzlesolved1", "puzzlesolved61", "puzzlesolved62"});
    }
    for (const std::string& scene : scenes) {
      go(scene == "main3" ? "main4" : "main3");
      engine().gotoAndStop(scene);
      if (label() != scene) continue;  // a finished step's close-up that leads on by itself
      if (shots) {
        const std::string file = "level2_" + scene + (done ? "_done" : "") + ".png";
        (void)render::writePng((std::filesystem::path(shots) / file).string(), renderer.render(*stage));
      }
      checked += expectTapTargetsDrawn(*this, renderer, layer, scene, font);
    }
  }
  EXPECT_GT(checked, 150);
}

}  // namespace
}  // namespace bc::test
