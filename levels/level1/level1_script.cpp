// Sections: helpers; the first room; the item close-ups; the lock scenes; the skip scene; the
// tutorial's moves; registration.
#include "levels/level1/level1_script.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "level_engine/families/dial_lock.h"
#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "levels/level1/level1_tables.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

using namespace level1;

// ---- helpers ---------------------------------------------------------------------------------

// A scene's placed instance; null when this frame does not place it (the script then skips it).
DisplayObject* placed(GameMc& engine, std::string_view name) { return engine.childByName(name); }

void show(GameMc& engine, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) {
    if (DisplayObject* o = placed(engine, name)) o->setVisible(visible);
  }
}

void setFlag(GameMc& engine, const char* flag, bool value) {
  engine.data().set(flag, value);
  engine.store(flag, value);
}

// Shown, with the button look and the one listener `key`, or hidden and deaf.
void offer(GameMc& engine, const char* name, bool on, const char* key, std::function<void()> tap) {
  DisplayObject* o = placed(engine, name);
  if (o == nullptr) return;
  o->setVisible(on);
  o->setHandCursor(on);
  o->removeEventListener(EventType::Click, key);
  if (on) o->addEventListener(EventType::Click, key, [tap = std::move(tap)](Event&) { tap(); });
}

// ---- the first room --------------------------------------------------------------------------

// The tutorial's rules, in this order on every entry; a later rule overrides an earlier one.
void tutorialRoom(GameMc& e) {
  const LevelData& d = e.data();
  if (d.flag("obj_taken1")) {
    show(e, {"tut1", "zoom1", "wel"}, false);
    show(e, {"zoom2", "tut2"}, true);
  } else {
    show(e, {"zoom2", "zoom3", "zoom4", "zoom5", "tut2", "tut3"}, false);
    show(e, {"wel"}, true);
  }
  if (d.flag("obj_taken2") && !d.flag("i_hit2")) {
    show(e, {"tut2", "zoom2"}, false);
    show(e, {"zoom3", "tut3"}, true);
  } else {
    show(e, {"zoom3", "zoom4", "zoom5", "tut3"}, false);
    show(e, {"zoom2"}, true);
  }
  if (d.flag("i_hit2")) {
    show(e, {"zoom4", "tut4"}, true);
    show(e, {"zoom3", "tut3", "zoom2", "tut2"}, false);
  } else {
    show(e, {"zoom4", "zoom5", "tut4", "tut5"}, false);
  }
  if (d.flag("obj_taken3") && !d.flag("i_hit3")) {
    show(e, {"tut4", "zoom4"}, false);
    show(e, {"zoom5", "tut5"}, true);
  } else {
    show(e, {"zoom5", "tut5"}, false);
  }
  if (d.flag("i_hit3")) show(e, {"tut4", "zoom4", "zoom5", "tut5"}, false);
  show(e, {"zoom27"}, d.flag("hint_view1"));
  show(e, {"ht1"}, !d.flag("hint_view1"));
}

// With the tutorial over: no pointers, and the first room's items gone once taken. "zoom3" stays.
void finishedRoom(GameMc& e) {
  const LevelData& d = e.data();
  show(e, {"ht1", "skipee", "tut1", "tut2", "tut3", "tut4", "tut5", "wel"}, false);
  if (d.flag("obj_taken1")) show(e, {"obj1", "zoom1"}, false);
  if (d.flag("obj_taken2")) show(e, {"obj2", "zoom2"}, false);
  if (d.flag("obj_taken3")) show(e, {"obj3", "zoom4"}, false);
  if (d.flag("i_hit3")) show(e, {"zoom5"}, false);
}

void firstRoom(GameMc& e) {
  const LevelData& d = e.data();
  const bool tutorial = !d.flag("skip1");
  if (tutorial) {
    tutorialRoom(e);
  } else {
    finishedRoom(e);
  }
  // The skip button: only before the first item is taken.
  offer(e, "skipee", tutorial && !d.flag("obj_taken1"), "takeFun21", [&e] {
    if (!e.data().flag("skip1")) e.gotoAndStop("zoom45");
  });
  // The closing message, once the door is open, until it is tapped.
  offer(e, "letp", tutorial && d.flag("i_hit3") && !d.flag("i_hit24"), "disp1", [&e] {
    setFlag(e, "i_hit24", true);
    setFlag(e, "skip1", true);
    show(e, {"letp"}, false);
  });
}

// ---- the item close-ups ----------------------------------------------------------------------

void pickupScene(GameMc& e, const PickupScene& s) {
  const bool taken = e.data().flag(s.flag);
  if (!e.data().flag("skip1")) {
    if (taken) {
      show(e, {s.item, s.arrow, s.down}, false);
      return;
    }
    show(e, {s.arrow, s.down}, true);
    show(e, {s.followUp}, false);
    offer(e, s.item, true, s.tutorialTake, [&e, &s] {
      e.playsound("itemcollect");
      e.clickFunction(s.frame, s.flag);
      show(e, {s.arrow, s.down}, false);
      show(e, {s.followUp}, true);
      offer(e, s.item, false, s.tutorialTake, nullptr);
    });
    return;
  }
  show(e, {s.arrow, s.down, s.followUp, s.hintPointer}, false);
  offer(e, s.item, !taken, s.plainTake, [&e, &s] {
    e.playsound("itemcollect");
    e.clickFunction(s.frame, s.flag);
    offer(e, s.item, false, s.plainTake, nullptr);
  });
}

// ---- the lock scenes -------------------------------------------------------------------------

// The lock button shows the lock open (frame 2, no longer tappable) once its solved flag is set.
void showLockOpen(GameMc& e, const LockScene& s) {
  auto* button = dynamic_cast<MovieClip*>(placed(e, s.button));
  if (button == nullptr) return;
  button->gotoAndStop(2);
  button->setHandCursor(false);
  button->removeEventListener(EventType::Click, s.handler);
}

void lockScene(GameMc& e, const LockScene& s) {
  const bool open = e.data().flag(s.solved);
  // The lock's hint helps only between its clue and its opening.
  show(e, {s.hint}, e.data().flag(s.clue) && !open);
  if (open) {
    showLockOpen(e, s);
    return;
  }
  if (auto* button = dynamic_cast<MovieClip*>(placed(e, s.button))) button->gotoAndStop(1);
  offer(e, s.button, true, s.handler, [&e, &s] {
    e.playsound("arrowsnd");
    if (auto* dials = dynamic_cast<DialLock*>(placed(e, s.dials))) dials->checkfun2();
    if (e.data().flag(s.solved)) showLockOpen(e, s);
  });
}

// ---- the skip scene --------------------------------------------------------------------------

void skipScene(GameMc& e) {
  setFlag(e, "skip1", true);
  if (LevelHost* shell = e.host()) {
    shell->loop().setTimeout(kSkipSceneMs, [&e] { e.gotoAndStop("main1"); }, e.owner());
  }
}

}  // namespace

void Level1Script::sceneEntered(GameMc& engine, const std::string& label) {
  if (label == "main1") return firstRoom(engine);
  if (label == "zoom45") return skipScene(engine);
  for (const PickupScene& s : kPickupScenes) {
    if (label == s.scene) return pickupScene(engine, s);
  }
  for (const LockScene& s : kLockScenes) {
    if (label == s.scene) return lockScene(engine, s);
  }
}

// ---- the tutorial's moves --------------------------------------------------------------------

namespace {

void tutorialMove(GameMc& e, std::int32_t hint, std::int32_t item) {
  if (e.data().flag("skip1")) return;
  for (const TutorialMove& m : kTutorialMoves) {
    if ((hint == 0 || m.hint != hint) && (item == 0 || m.item != item)) continue;
    auto* clip = dynamic_cast<MovieClip*>(placed(e, m.clip));
    if (clip == nullptr) continue;
    if (clip->currentLabel() == m.from) clip->gotoAndStop(m.to);
    if (m.viewed != nullptr) setFlag(e, m.viewed, true);
  }
}

}  // namespace

void Level1Script::hintShown(GameMc& engine, std::int32_t id) { tutorialMove(engine, id, 0); }

void Level1Script::itemSelected(GameMc& engine, std::int32_t frame) { tutorialMove(engine, 0, frame); }

}  // namespace bc
