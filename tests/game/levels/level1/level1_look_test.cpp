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
      for (const Picture& p : look.pictures) {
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
      same = first.pictures[i].glyph == last.pictures[i].glyph && first.pictures[i].alpha == last.pictures[i].alpha;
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

// What takes a tap: an object that listens for the pointer, or one named after a scene of the
// engine clip (the engine leads a tap on it to that scene).
bool takesPointer(const DisplayObject& o, const MovieClip& engine) {
  if (!o.mouseEnabled()) return false;
  if (o.hasEventListener(EventType::Press) || o.hasEventListener(EventType::Click) ||
      o.hasEventListener(EventType::Release))
    return true;
  for (const auto& l : engine.labels())
    if (l.name == o.name()) return &o != &engine;
  return false;
}

bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* at = &o; at != nullptr; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

// Every shown object under `o`, and those of them that take taps.
void collect(DisplayObject& o, const MovieClip& engine, std::vector<DisplayObject*>& shown,
             std::vector<DisplayObject*>& tappable) {
  if (!o.visible() || o.alpha() <= 0) return;
  shown.push_back(&o);
  if (takesPointer(o, engine)) tappable.push_back(&o);
  if (DisplayContainer* c = o.asContainer())
    for (const DisplayObjectPtr& child : c->children())
      if (child) collect(*child, engine, shown, tappable);
}

// Captions a player can read: at least 12 px on the stage, and inside their box.
void expectReadableCaptions(const std::string& scene, const std::vector<DisplayObject*>& shown, render::Font& font) {
  for (const DisplayObject* o : shown) {
    Matrix m = o->globalMatrix();
    double scale = std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    for (const Caption& c : o->look().captions) {
      EXPECT_GE(c.format.size * scale, 11.99) << scene << ": '" << c.text << "' of '" << o->name() << "'";
      if (font.available()) {
        EXPECT_LE(font.measure(c.text, c.format.size).width, c.box.width + 1)
            << scene << ": '" << c.text << "' of '" << o->name() << "' runs outside its box";
      }
    }
  }
}

// How many pixels of the 9 x 9 square around p the object's own drawing covers clearly: the object
// and what is inside it drawn alone, where the stage puts them, onto a transparent layer.
int inkAround(render::StageRenderer& renderer, render::Image& layer, const DisplayObject& o, Point p) {
  layer.fill({0, 0, 0, 0});
  render::Canvas canvas(layer);
  const DisplayObject* parent = o.parent();
  renderer.draw(canvas, o, parent ? render::toTransform(parent->globalMatrix()) : render::Transform{}, 1.0);
  int inked = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx)
      inked += layer.pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy).a > 40;
  return inked;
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
      std::vector<DisplayObject*> shown, tappable;
      collect(engine(), engine(), shown, tappable);
      expectReadableCaptions(scene, shown, font);
      for (DisplayObject* o : tappable) {
        // The tap point as the driver's `tap` finds it: the centre of the bounds' part on the stage.
        Rect b = o->bounds();
        double left = std::max(b.x, stageBox.x), top = std::max(b.y, stageBox.y);
        double right = std::min(b.right(), stageBox.right()), bottom = std::min(b.bottom(), stageBox.bottom());
        if (!shownOnStage(*o)) continue;
        EXPECT_TRUE(b.width > 0 && b.height > 0) << scene << ": '" << o->name() << "' takes taps but draws nothing";
        if (right <= left || bottom <= top) continue;  // off the stage (a cell scrolled out of view)
        Point p{(left + right) / 2, (top + bottom) / 2};
        if (!takesTapAt(*o, p)) continue;  // covered: no tap reaches it here
        ++checked;
        EXPECT_GE(inkAround(renderer, layer, *o, p), 20)
            << scene << ": '" << o->name() << "' is not drawn at its tap point";
      }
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
