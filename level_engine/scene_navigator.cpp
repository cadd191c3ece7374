/*
 * Moves the engine clip between labelled scenes and applies the level's configured side effects on
 * the way. zoomFun sorts a pressed name into going back, closing the item view or entering a
 * scene, and these paths, like resume, end in moveTo, which ignores labels the clip lacks. entered
 * applies the settings of the scene it is given. The flags and return labels used here are held by
 * the engine.
 */
#include "level_engine/scene_navigator.h"

#include <algorithm>

#include "level_engine/game_mc.h"
#include "level_engine/inventory.h"

namespace bc {

namespace {
// Names are compared whole, so a room added to a level must be listed here or contain "zoom" to be
// reachable through zoomFun.
constexpr const char* kRooms[] = {"main", "main1", "main2", "main3", "main4", "main5", "main6", "cong"};

// An empty list holds, which entered has to allow for.
bool holdsAll(const LevelData& data, const std::vector<SceneFlagTest>& tests) {
  for (const SceneFlagTest& t : tests) {
    if (data.flag(t.flag) != t.wanted) return false;
  }
  return true;
}

}  // namespace

void SceneNavigator::zoomFun(const std::string& name) {
  if (name.empty()) return;
  if (name == "downbtn") {
    back();
  } else if (name == "closeBtn") {
    closeItemView();
  } else if (std::find(std::begin(kRooms), std::end(kRooms), name) != std::end(kRooms)) {
    engine_.playsound("arrowsnd");
    moveTo(name);
  } else if (name.find("zoom") != std::string::npos) {
    moveTo(name);
    engine_.playsound("arrowsnd");
  }
}

void SceneNavigator::back() {
  engine_.playsound("arrowsnd");
  const LevelConfig& config = engine_.config();
  // Copied before anything moves, since the removals and flags below belong to the scene being
  // left; that is also why moveTo comes last. The loops do not stop at a match, so several entries
  // may share a scene.
  const std::string here = engine_.currentLabel();
  for (const SkipPieces& p : config.skipPieces) {
    if (p.scene != here) continue;
    if (auto* scont = dynamic_cast<DisplayContainer*>(childAtPath(engine_, "scont"))) {
      if (DisplayObject* skip = scont->childByName(p.skip)) scont->removeChild(skip);
    }
    if (auto* scont1 = dynamic_cast<DisplayContainer*>(childAtPath(engine_, "scont1"))) {
      if (DisplayObject* base = scont1->childByName(p.base)) scont1->removeChild(base);
    }
  }
  for (const BackStep& step : config.backSteps) {
    if (step.scene != here) continue;
    engine_.data().set(step.flag, true);
    engine_.store(step.flag, true);
  }
  moveTo(engine_.backFrame);
}

void SceneNavigator::closeItemView() {
  engine_.playsound("arrowsnd");
  const LevelConfig& config = engine_.config();
  const std::int32_t selected = engine_.data().number("CFrameL");
  const bool listed = std::find(config.closeBtnHides.begin(), config.closeBtnHides.end(), selected) !=
                      config.closeBtnHides.end();
  if (Inventory* inv = engine_.inventory(); inv != nullptr && listed) {
    // When closeBtnNeedsShownBox is off, a listed item hides the box whatever it shows; when on,
    // the box must be showing that item.
    if (!config.closeBtnNeedsShownBox || inv->boxShows(selected)) inv->hideBox();
  }
  for (const ConsumedItem& item : config.consumedOnClose) {
    if (engine_.data().flag(item.flag)) engine_.visiblefalse(item.frame);
  }
  moveTo(engine_.lastFrame);
  engine_.SetFrame();
}

void SceneNavigator::entered(const SceneDef& scene) {
  // Flags are set first so that the hides, removals and hints below already see them.
  for (const std::string& flag : scene.sets) {
    engine_.data().set(flag, true);
    engine_.store(flag, true);
  }
  for (const HideWhen& h : scene.hides) {
    if (!engine_.data().flag(h.flag)) continue;
    if (DisplayObject* o = engine_.childByName(h.instance)) o->setVisible(false);
  }
  for (const ConsumedItem& item : scene.removes) {
    if (engine_.data().flag(item.flag)) engine_.visiblefalse(item.frame);
  }
  for (const SceneHint& hint : scene.hints) {
    // An empty 'until' means the hint has no end; without that test it would count as met and the
    // hint would never show. With whileSet met, the hint shows until all of 'until' holds too.
    const bool shown = holdsAll(engine_.data(), hint.whileSet) && (hint.until.empty() || !holdsAll(engine_.data(), hint.until));
    if (DisplayObject* o = engine_.childByName(hint.name)) o->setVisible(shown);
  }
}

void SceneNavigator::resume() {
  const Value& label = engine_.data().currentlabel;
  // Without a text label nothing moves and the clip stays where it is.
  if (label.isText()) moveTo(std::string(label.asText()));
}

void SceneNavigator::moveTo(const std::string& label) {
  // Frame 0 is taken to mean an unknown label, as frames count from 1.
  if (label.empty() || engine_.frameOfLabel(label) == 0) return;
  engine_.gotoAndStop(label);
}

}  // namespace bc
