/*
 * Keeps the hint container hidden until a hint is shown, switches its tutorial arrows and seats
 * the hint panel in it. The same script on every frame does the first-time setup and the arrows.
 */
#include "level_engine/hints/hint_container.h"

#include "level_engine/game_mc.h"

namespace bc {

// The search starts at the parent, so an object that is itself an engine does not find itself.
GameMc* engineAbove(const DisplayObject& object) {
  for (DisplayContainer* at = object.parent(); at != nullptr; at = at->parent()) {
    if (auto* engine = dynamic_cast<GameMc*>(at)) return engine;
  }
  return nullptr;
}

void HintContainer::onSymbolApplied() {
  for (int frame = 1; frame <= totalFrames(); ++frame) addFrameScript(frame, [this] { frameShown(); });
}

GameMc* HintContainer::engine() const { return engineAbove(*this); }

void HintContainer::frameShown() {
  if (!made_) {
    made_ = true;
    stop();
    setVisible(false);
  }
  GameMc* level = engine();
  if (level == nullptr || !level->configured()) return;
  const std::string& tutorial = level->config().help.tutorialFlag;
  if (tutorial.empty()) return;
  const bool on = !level->data().flag(tutorial);
  for (const DisplayObjectPtr& child : children()) {
    const std::string& n = child->name();
    // "ar12" matches; "ar" alone and "arrow" do not.
    if (n.size() > 2 && n.compare(0, 2, "ar") == 0 && n.find_first_not_of("0123456789", 2) == std::string::npos) {
      child->setVisible(on);
    }
  }
}

// ---- the engine's side ---------------------------------------------------------------------

void GameMc::mcHintAdd() {
  // Each call passes the same panel object, so repeated presses make no second one.
  if (!hintpanel) return;
  auto* holder = dynamic_cast<DisplayContainer*>(childAtPath(*this, "mcHintContainer.mcHint"));
  if (holder == nullptr) return;
  holder->addChild(hintpanel);
  hintpanel->setMouseEnabled(false);
  if (DisplayContainer* c = hintpanel->asContainer()) c->setMouseChildren(false);
}

}  // namespace bc
