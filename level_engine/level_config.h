// What makes one level's engine differ from another's: read from the level package's tables
// ("engine" and "flags"), so a level adds data, not a second engine.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "level_engine/puzzle_help/help_table.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

// An item spent by a finished step: when `flag` is set, the inventory gives up `frame`.
struct ConsumedItem {
  std::string flag;
  std::int32_t frame = 0;
};

// An instance of a scene hidden on entry once a flag is set (a close-up button whose item is taken).
struct HideWhen {
  std::string instance;
  std::string flag;
};

// A flag test of a scene's rule: the flag set (`wanted` true) or clear.
struct SceneFlagTest {
  std::string flag;
  bool wanted = true;
};

// A hint button of a scene, shown while every `whileSet` test holds and not every `until` test
// does (an empty `until` never hides it).
struct SceneHint {
  std::string name;
  std::vector<SceneFlagTest> whileSet;
  std::vector<SceneFlagTest> until;
};

// A scene and what happens on entering it.
struct SceneDef {
  std::string back;    // the room the back button leads to ("" for a room)
  bool saves = true;   // entering marks the record as a saved game
  // Entering records the scene as the one to resume (false for inner windows and passing
  // scenes: a game saved there resumes where they were opened from).
  bool records = true;
  std::vector<std::string> sets;  // flags set (and saved) on entry: "seen" marks
  std::vector<HideWhen> hides;
  std::vector<ConsumedItem> removes;  // items taken out of the inventory on entry once their flag is set
  std::vector<SceneHint> hints;
};

// A step done by leaving a close-up with the back button (a flag set and saved).
struct BackStep {
  std::string scene;
  std::string flag;
};

// The puzzle pieces taken away when the back button leaves a puzzle close-up.
struct SkipPieces {
  std::string scene;
  std::string skip;  // child of `scont`
  std::string base;  // child of `scont1`
};

struct LevelConfig {
  std::int32_t level = 1;               // the package's own level number
  std::string firstScene = "main1";     // where a new game opens
  std::int32_t resumeFrame = 0;         // a frame that goes on to the recorded scene (0: none)
  std::int32_t LastFNo = 25;            // the empty frame of an inventory cell
  std::string cellClass;                // inventory cell class (containermc_N)
  std::string flyClass;                 // flying copy of a picked item (tweenMc_N)
  bool soundOnPlay = false;             // the title's play and start-over buttons click
  bool titlePictureLast = false;        // the title picture is made after the other title pieces
  double inventoryUiScaleOnAdd = 1.0;   // horizontal scale of `inventoryUI` when a cell is added
  std::vector<std::string> itemNames;   // by frame; entry 0 is ""
  std::map<std::int32_t, std::string> stackable;  // frame -> its counter field ("Gobj1", ...)
  std::map<std::int32_t, std::string> closeUps;   // item frame -> its close-up label
  std::vector<std::int32_t> cancelEachFrame;      // frames whose selection the per-frame update drops
  std::vector<std::int32_t> closeBtnHides;        // selected frames whose box "closeBtn" hides
  bool closeBtnNeedsShownBox = false;             // ... only while the box is shown at that frame
  std::vector<ConsumedItem> consumedOnClose;
  std::vector<ConsumedItem> consumedOnStart;
  // Applied 200 ms after every pickup has landed, in whatever scene the player is.
  std::vector<ConsumedItem> consumedOnPickup;
  // A flag that finishes the level: once set, the next landed pickup and the next start of play
  // go to "cong" (a game closed during the last animation still completes). "" for none.
  std::string completeWhen;
  std::vector<BackStep> backSteps;
  std::vector<SkipPieces> skipPieces;
  std::map<std::string, SceneDef, std::less<>> scenes;  // label -> scene
  // Flags set true in the fresh record of a completed level, so a replay skips what the first
  // play showed once (level 1's tutorial: "skip1").
  std::vector<std::string> setOnComplete;
  // Saved fields restored as Booleans and as counters (families expanded: "obj_taken1", ...).
  std::vector<std::string> boolKeys;
  std::vector<std::string> intKeys;
  // The hints' tutorial flag and the skippable puzzles (table "puzzle_help").
  HelpTable help;

  bool isStackable(std::int32_t frame) const { return stackable.count(frame) != 0; }
  // The name of an item frame, "" for the empty frame and anything out of the table.
  std::string itemName(std::int32_t frame) const;
};

// Reads the configuration from a package's tables record. Missing optional entries keep their
// defaults; a table of the wrong shape is refused with a message naming it.
Result<LevelConfig> readLevelConfig(const Value& tables);

}  // namespace bc
