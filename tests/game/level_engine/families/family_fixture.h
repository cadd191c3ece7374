// Level 1's package in play with its family members made the way a scene makes them: each `enter`
// builds a fresh instance of the member's symbol on the engine clip, at its first frame, so every
// look comes from the flags alone. The members stand on a quiet close-up that holds no member of
// its own, with their rows pointed at it; the hint buttons and lock buttons they reach for are
// stand-ins on the engine clip.
#pragma once

#include <string>
#include <vector>

#include "../level_fixture.h"
#include "level_engine/families/family_member.h"
#include "level_engine/level_data.h"
#include "runtime/log.h"

namespace bc::test {

// The errors logged while it lives.
struct Logged {
  std::vector<std::string> errors;
  log::ScopedSink sink{[this](log::Level level, std::string_view m) {
    if (level == log::Level::Error) errors.emplace_back(m);
  }};
};

struct FamilyStage : LevelStage {
  static constexpr const char* kScene = "zoom7";
  std::shared_ptr<MovieClip> member;

  LevelData& flags() { return LevelData::of(1); }
  RecordPtr rows() { return host.tables.get("members").asRecord(); }
  Value row(const std::string& symbol) { return rows()->get(symbol); }

  // A new game on the quiet close-up.
  void start() {
    host.game1 = makeRecord();
    // The tutorial flag outlives a new game (and a completed level sets it): start from a first run.
    flags().set("skip1", false);
    newGame();
    loop.advance(40);
    engine().gotoAndStop(kScene);
  }
  // Leaves the level, forgets the live flags and continues the saved game: the restore alone
  // decides what the members show next.
  void resume() {
    detach();
    flags().resets();
    for (const char* name : {"skip1", "hint_view", "hint_view1"}) flags().set(name, false);
    attach();
    engine().gotoAndStop("game");
    loop.advance(40);
    engine().gotoAndStop(kScene);
  }
  // Builds the member anew, as entering its scene does; the one before is taken away.
  MovieClip& enter(const std::string& symbol) {
    if (member) member->removeFromParent();
    member.reset();
    if (RecordPtr r = row(symbol).asRecord()) r->set("scene", kScene);
    auto def = level->symbols->find(symbol);
    EXPECT_TRUE(def) << symbol;
    if (!def) return engine();
    member = instantiateSymbol(def);
    member->setName("member");
    member->setX(260);
    member->setY(110);
    engine().addChild(member);
    return *member;
  }
  FamilyMember& fam() { return dynamic_cast<FamilyMember&>(*member); }
  DisplayObject* part(const std::string& name) {
    return name.empty() ? member.get() : member->childByName(name);
  }
  // A stand-in of an engine-clip instance the members reach for by name (hint and lock buttons).
  MovieClip& standIn(const std::string& name) {
    if (auto* there = dynamic_cast<MovieClip*>(engine().childByName(name))) return *there;
    auto clip = instantiateSymbol(level->symbols->find("M_bits_dial"));
    clip->setName(name);
    clip->setX(700);
    clip->setY(10);
    engine().addChild(clip);
    return *clip;
  }
  bool shown(const std::string& name) {
    DisplayObject* o = engine().childByName(name);
    return o != nullptr && o->visible();
  }
  // Sets a flag as a finished step does: in the record and in the save.
  void done(const std::string& name) {
    flags().set(name, true);
    engine().store(name, Value(true));
  }
  // The item taken into the inventory and selected, as a tap on its cell does.
  void select(std::int32_t frame) {
    if (!held().empty() && held().front() == frame) {
      inv().downFun(*inv().cell(1));
      return;
    }
    pick(frame, "obj_taken_test" + std::to_string(frame));
    inv().downFun(*inv().cell(1));
    loop.advance(40);
  }
  void frames(int n) { loop.advance(n * 1000.0 / loop.frameRate() + 1); }
  void tapPart(const std::string& name) {
    DisplayObject* p = part(name);
    ASSERT_NE(p, nullptr) << name;
    tapObject(*p);
    loop.advance(1);
  }
  int sounds(const std::string& className) {
    int n = 0;
    for (const SoundLogEntry& e : host.soundSystem.log()) n += e.className == className ? 1 : 0;
    return n;
  }
  bool inputOn() { return engine().mouseChildren(); }
  bool offered(const std::string& child) {
    DisplayObject* c = part(child);
    return c != nullptr && c->visible() && c->handCursor();
  }
  // Taps an offered item and lets it land; returns whether its flag is now set.
  bool take(const std::string& child, const std::string& flag) {
    tapPart(child);
    loop.advance(800);
    return flags().flag(flag);
  }
};

}  // namespace bc::test
