#include "levels/level2/level2_script.h"

#include <array>
#include <functional>

#include "level_engine/game_mc.h"
#include "level_engine/inventory.h"
#include "runtime/log.h"

namespace bc {

namespace {

// The pickups of the close-ups: object, its scene, the item frame it gives (2 is the stone that
// stacks; `obj3` gives a second one).
struct Pickup {
  const char* object;
  const char* scene;
  std::int32_t frame;
};
constexpr std::array<Pickup, 6> kPickups = {{{"obj1", "zoom1", 1},
                                             {"obj2", "zoom2", 2},
                                             {"obj3", "zoom3", 2},
                                             {"obj4", "zoom4", 4},
                                             {"obj5", "zoom5", 5},
                                             {"obj6", "zoom6", 6}}};

constexpr std::int32_t kTape = 12, kKnife = 8, kVolve = 10, kGasPipe = 7;
constexpr std::int32_t kBoxStart = 13, kBoxOpens = 14;

MovieClip* clip(GameMc& engine, const char* path) {
  DisplayObject* o = childAtPath(engine, path);
  return o != nullptr ? o->asMovieClip() : nullptr;
}

void show(GameMc& engine, const char* path, bool on) {
  if (DisplayObject* o = childAtPath(engine, path)) o->setVisible(on);
}

bool flag(GameMc& engine, const char* name) { return engine.data().flag(name); }

// The selected item is `frame` (the box is shown on it) and `stepFlag` is not set.
bool uses(GameMc& engine, std::int32_t frame, const char* stepFlag) {
  Inventory* inv = engine.inventory();
  return inv != nullptr && inv->boxShows(frame) && engine.data().number("CFrameL") == frame &&
         !engine.data().flag(stepFlag);
}

// A tap on `target` with `item` selected while `stepFlag` is not set uses the item up, locks the
// level's input and runs `then` (the step's animation); any other tap does nothing. The listener
// stays: the flag stops a second use.
void listenForUse(GameMc& engine, DisplayObject& target, const char* key, std::int32_t item, const char* stepFlag,
                  std::function<void()> then) {
  target.setHandCursor(true);
  target.addEventListener(EventType::Click, key, [&engine, item, stepFlag, then](Event&) {
    if (!uses(engine, item, stepFlag)) return;
    engine.HitFun();
    engine.data().enablefalse();
    then();
  });
}

void setFlag(GameMc& engine, const char* name) {
  engine.data().set(name, true);
  engine.store(name, true);
}

}  // namespace

void Level2Script::sceneEntered(GameMc& engine, const std::string& label) {
  for (std::size_t k = 0; k < kPickups.size(); ++k) {
    if (label == kPickups[k].scene) takeFun(engine, static_cast<int>(k) + 1);
  }
  if (label == "main1") firstRoom(engine);
  if (label == "main2") secondRoom(engine);
  if (label == "zoom30") wireBox(engine);
  if (label == "iner1") wireHandBag(engine);
  if (label == "iner2") wireGas(engine);
  if (label == "zoom61") {
    // The wheel pair puzzle waits for the clue paper to be read.
    show(engine, "mcHint_09", flag(engine, "i_hit19"));
    show(engine, "a1", flag(engine, "i_hit19"));
  }
}

// ---- pickups -------------------------------------------------------------------------------

void Level2Script::takeFun(GameMc& engine, int object) {
  if (object < 1 || object > static_cast<int>(kPickups.size())) return;
  const Pickup& p = kPickups[static_cast<std::size_t>(object - 1)];
  DisplayObject* obj = childAtPath(engine, p.object);
  if (obj == nullptr) return;
  const std::string taken = "obj_taken" + std::to_string(object);
  if (engine.data().flag(taken)) {
    obj->setVisible(false);
    return;
  }
  obj->setHandCursor(true);
  obj->addEventListener(EventType::Click, "takeFun", [&engine, p, taken](Event& e) {
    engine.playsound("itemcollect");
    engine.clickFunction(p.frame, taken);
    e.currentTarget->setVisible(false);
    e.currentTarget->removeEventListener(EventType::Click, "takeFun");
  });
}

void Level2Script::offer(GameMc& engine, DisplayObject& holder, const std::string& name, std::int32_t frame,
                         const std::string& taken) {
  DisplayObject* obj = childAtPath(holder, name);
  if (obj == nullptr) return;
  if (engine.data().flag(taken)) {
    obj->setVisible(false);
    return;
  }
  obj->setVisible(true);
  obj->setHandCursor(true);
  obj->addEventListener(EventType::Click, "offer", [&engine, frame, taken](Event& e) {
    e.stopPropagation();
    engine.playsound("itemcollect");
    engine.clickFunction(frame, taken);
    e.currentTarget->setVisible(false);
    e.currentTarget->removeEventListener(EventType::Click, "offer");
  });
}

// ---- the rooms -----------------------------------------------------------------------------

void Level2Script::firstRoom(GameMc& engine) {
  for (int k = 1; k <= 3; ++k) {
    const bool taken = engine.data().flag("obj_taken" + std::to_string(k));
    for (const std::string& part : {"obj" + std::to_string(k), "zoom" + std::to_string(k)}) {
      show(engine, part.c_str(), !taken);
    }
  }
  // The room's copies of the two holders: still, open once used, their rewards gone once taken.
  const struct {
    const char* copy;
    const char* used;
    const char* reward;
    const char* rewardFlag;
    const char* button;
  } holders[] = {{"puz1", "i_hit1", "puz1.obj14", "obj_taken14", "zoom14"},
                 {"puz2", "i_hit2", "puz2.obj15", "obj_taken15", "zoom15"}};
  for (const auto& h : holders) {
    if (MovieClip* c = clip(engine, h.copy)) {
      if (flag(engine, h.used)) c->gotoAndStop(c->totalFrames());
      else c->stop();
    }
    if (flag(engine, h.rewardFlag)) {
      show(engine, h.reward, false);
      show(engine, h.button, false);
    }
  }
  // The three-step holder: the furthest step done.
  if (MovieClip* lock = clip(engine, "lpuz1")) {
    lock->gotoAndStop(1);
    const char* steps[][2] = {{"i_hit4", "a2"}, {"i_hit5", "a3"}, {"i_hit6", "a4"}};
    for (const auto& s : steps) {
      if (flag(engine, s[0])) lock->gotoAndStop(s[1]);
    }
  }
}

void Level2Script::secondRoom(GameMc& engine) {
  for (int k = 4; k <= 6; ++k) {
    const bool taken = engine.data().flag("obj_taken" + std::to_string(k));
    for (const std::string& part : {"obj" + std::to_string(k), "zoom" + std::to_string(k)}) {
      show(engine, part.c_str(), !taken);
    }
  }
}

// ---- the box -------------------------------------------------------------------------------

void Level2Script::wireBox(GameMc& engine) {
  show(engine, "mcHint_10", !flag(engine, "i_hit9"));
  MovieClip* box = clip(engine, "box");
  if (box == nullptr) return;
  box->addFrameScript(kBoxStart, [box, &engine] {
    box->stop();
    if (flag(engine, "i_hit9")) box->gotoAndStop(box->totalFrames());
  });
  box->addFrameScript(kBoxOpens, [&engine] { show(engine, "mcHint_10", false); });
  box->addFrameScript(box->totalFrames(), [this, &engine] { stopbox(engine); });
  listenForUse(engine, *box, "onHit1", kTape, "i_hit9", [this, &engine] { onHit1(engine); });
  if (flag(engine, "i_hit9")) box->gotoAndStop("s2");
  else if (flag(engine, "i_hit8")) box->gotoAndStop("s1");
  else box->stop();
}

void Level2Script::onHit1(GameMc& engine) {
  setFlag(engine, "i_hit9");
  if (MovieClip* box = clip(engine, "box")) box->gotoAndPlay(kBoxOpens);
}

void Level2Script::stopbox(GameMc& engine) {
  if (MovieClip* box = clip(engine, "box")) box->stop();
  engine.data().enabletrue();
  if (engine.frameOfLabel("main4") == 0) {
    log::warn("level 2: no room 'main4' to return to from the box");
    return;
  }
  engine.gotoAndStop("main4");
}

// ---- the hand bag --------------------------------------------------------------------------

void Level2Script::wireHandBag(GameMc& engine) {
  show(engine, "mcHint_11", !flag(engine, "i_hit12"));
  MovieClip* bag = clip(engine, "in1_mc");
  if (bag == nullptr) return;
  // Its own frame 2: the knife cuts it open.
  bag->addFrameScript(2, [&engine] {
    show(engine, "mcHint_11", false);
    setFlag(engine, "i_hit12");
  });
  bag->addFrameScript(bag->totalFrames(), [this, &engine] { stopin1_mc(engine); });
  startin1_mc(engine);
}

void Level2Script::startin1_mc(GameMc& engine) {
  MovieClip* bag = clip(engine, "in1_mc");
  if (bag == nullptr) return;
  bag->stop();
  if (flag(engine, "i_hit12")) {
    bag->gotoAndStop(bag->totalFrames());
    return;
  }
  // The bag's own frame 2 sets the flag as it opens.
  listenForUse(engine, *bag, "startin1_mc", kKnife, "i_hit12", [bag] { bag->gotoAndPlay(2); });
}

void Level2Script::stopin1_mc(GameMc& engine) {
  engine.data().enabletrue();
  if (MovieClip* bag = clip(engine, "in1_mc")) {
    bag->stop();
    offer(engine, *bag, "obj31", 22, "obj_taken31");
  }
}

// ---- the gas -------------------------------------------------------------------------------

void Level2Script::wireGas(GameMc& engine) {
  show(engine, "mcHint_12", !flag(engine, "i_hit14"));
  MovieClip* gas = clip(engine, "in2_mc");
  if (gas == nullptr) return;
  gas->addFrameScript("a1", [this, &engine] { in2_mca1(engine); });
  gas->addFrameScript("a2", [this, &engine] { in2_mca2(engine); });
  gas->addFrameScript("a3", [this, &engine] { in2_mca3(engine); });
  // Its own frame 4, inside the second step: the pipe is fitted.
  gas->addFrameScript(4, [&engine] {
    show(engine, "mcHint_12", false);
    setFlag(engine, "i_hit14");
  });
  in2_mca1(engine);
}

void Level2Script::in2_mca1(GameMc& engine) {
  MovieClip* gas = clip(engine, "in2_mc");
  if (gas == nullptr) return;
  gas->stop();
  listenForUse(engine, *gas, "in2_mca1", kVolve, "i_hit13", [&engine, gas] {
    setFlag(engine, "i_hit13");
    gas->gotoAndPlay(2);
  });
  if (flag(engine, "i_hit13")) gas->gotoAndStop("a2");
}

void Level2Script::in2_mca2(GameMc& engine) {
  MovieClip* gas = clip(engine, "in2_mc");
  if (gas == nullptr) return;
  gas->stop();
  engine.data().enabletrue();
  // On from where the first step left it: the clip's frame 4 marks the pipe fitted.
  listenForUse(engine, *gas, "in2_mca2", kGasPipe, "i_hit14", [gas] { gas->play(); });
  if (flag(engine, "i_hit14")) gas->gotoAndStop("a3");
}

void Level2Script::in2_mca3(GameMc& engine) {
  MovieClip* gas = clip(engine, "in2_mc");
  if (gas == nullptr) return;
  gas->stop();
  engine.data().enabletrue();
  offer(engine, *gas, "obj32", 23, "obj_taken32");
}

}  // namespace bc
