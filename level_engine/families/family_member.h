// The common part of every content family: a clip placed in a scene of a level that finds its
// level engine, reads its settings row and works out its look from the level's flags.
//
// A scene's placed objects are built anew, at their first frame, on every entry of the scene, so a
// member keeps nothing of its own between visits: its frame-1 script reads the flags each time and
// shows the state they give (the end state at once for a finished step). The row is found in the
// package's "members" table under the member's symbol name; the scene whose hint button it hides
// and whose follow-ups it guards is the row's "scene", or the one its symbol name carries
// ("M_<scene>_<instance>").
//
// A member outside a level engine, or with a missing or broken row, logs why and stays inert on
// its first frame: it takes no tap and changes no flag.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level_engine/families/member_row.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;

class FamilyMember : public MovieClip {
 public:
  // The engine the member sits in; null before its first frame ran, for an inert member and once
  // the engine is gone (a member kept alive past its level does nothing).
  GameMc* engine() const { return engineRef_.expired() ? nullptr : engine_; }
  bool inert() const { return engine() == nullptr; }
  const std::string& scene() const { return scene_; }

 protected:
  void onSymbolApplied() final;

  // Reads the family's settings; a refusal is left in the reader. Runs once, on the first frame,
  // when the engine is known; the frames the family scripts are bound with `bindFrame`.
  virtual void readRow(RowReader& row) = 0;
  // A bound frame was entered (frame 1 on every build of the member).
  virtual void frameEntered(int frame) = 0;
  void bindFrame(int frame);
  // The frame of `ref` or, when the clip has no such frame, 0 with the row refused.
  int frameOf(RowReader& row, std::string_view key, const FrameRef& ref);

  // ---- the level's state ----
  bool flag(std::string_view name) const;
  // Sets the flag in the level's record and under its own name in the save.
  void setFlag(std::string_view name);
  bool holds(const Condition& c) const;
  bool tutorialOver(const std::string& tutorialFlag) const { return !tutorialFlag.empty() && flag(tutorialFlag); }
  void inputOff();
  void inputOn();
  bool onOwnScene() const;
  // Hides the engine's hint button of that name while the engine shows the member's scene.
  void hideHint(const std::string& name);
  void removeItems(const std::vector<std::int32_t>& frames);
  void runActs(const FrameActs& acts);
  void followUp(const FollowUp& f);

  // ---- the member's parts ----
  // The named child, or the clip itself for an empty name; null when absent (logged).
  DisplayObject* part(const std::string& name);
  // Shows the named children while the tutorial runs and hides them once it is over.
  void showPointers(const std::vector<std::string>& names, const std::string& tutorialFlag);
  // The item offer: hidden once taken; else, display-only, shown by its condition; else tappable,
  // and a tap takes the item into the inventory. `hidesWhenTaken` are children hidden with it.
  void offer(const ItemOffer& o, const std::vector<std::string>& hidesWhenTaken = {});

 private:
  void firstFrame();
  bool configure();
  void move(const FollowUp& f);

  GameMc* engine_ = nullptr;
  std::weak_ptr<const DisplayObject> engineRef_;  // says whether `engine_` still lives
  bool tried_ = false;
  std::string scene_;
  std::map<int, FrameActs> acts_;
};

}  // namespace bc
