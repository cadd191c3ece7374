// The level engine `GameMc_<n>`: one class that every level package's engine clip links to,
// configured by the level's tables (level_config.h).
//
// Frames it scripts: 1 (start), "empty" (where the attach sends it; on to the title), "start"
// (the title: continue or new game), "game" (the heads-up display, the inventory column, then
// `startgame`), every scene of the level's "scenes" table (where the player is, where back
// leads), and "cong" (left to the completion view).
//
// Sections of game_mc.cpp: frame scripts; title and save; game screen; scenes; views and sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level_engine/level_clock.h"
#include "level_engine/level_config.h"
#include "level_engine/level_data.h"
#include "level_engine/level_save.h"
#include "level_engine/level_script.h"
#include "runtime/display/movie_clip.h"
#include "panels/views/level_view_host.h"
#include "runtime/result.h"
#include "runtime/sound/sound_backend.h"

namespace bc {

class CommonCode;
class Inventory;
class LevelHost;
class LevelRoot;
class PuzzleHelp;
class Settings_panel;
class TextField;

class GameMc : public MovieClip, public LevelViewHost {
 public:
  GameMc();
  ~GameMc() override;

  std::shared_ptr<CommonCode> objCommon;  // the shared object, from the root
  bool sount = false;                     // the game screen is up
  bool pausevar = false;
  bool bLoad = false;                     // a new game was asked for on the title
  std::optional<LevelSave> sharedobj;     // made on the title
  // Title pieces.
  DisplayObjectPtr hintpanel, btnLoad, playbtn1, TitleBG, btnHome, sharedPopup;
  // Game-screen pieces.
  // `mcGamePlayUI` is the heads-up display the shell's wallet refresh writes into.
  DisplayObjectPtr mcGamePlayUI, mcGameZoom, mcScrollbar, mcSettings, pauseMc;
  // The completion view in `congUI` ("cong" frame) and the score it shows.
  DisplayObjectPtr mcGameCong;
  std::int32_t scoreValue = 0;
  // The music loop; kNoChannel while none was started.
  ChannelId mySoundChanel = kNoChannel;
  // The engine's references to the flag record's lists.
  ListPtr arrShownHint, invShownHint, invFrameHint;
  std::int32_t videocount = 0, puzzlecount = 0, hintCount = 0;
  std::int32_t LastFNo = 0;
  std::vector<std::string> strInventoryObject1;
  // Navigation (scene_navigator.h).
  std::string backFrame, lastFrame, lastobj;

  // ---- what level content and the other engine parts call ----
  // A new object of the class of that name, through the shell's class lookup.
  Result<DisplayObjectPtr> getClass(std::string_view name) const;
  // Plays the level sound `name` + "_2" while effects are on.
  void playsound(std::string_view name) override;
  // ---- the common views' level ----
  void gotoGame() override { gotoAndStop("game"); }
  void soundoff() override;
  // Music on: the endless loop "soundBg_2" at half volume, from its start; a loop already
  // playing is stopped first, so there is only ever one. Music off: stopped, with every sound.
  void gamesound() override;
  void skiplevelAction() override;
  PauseUI* pauseOverlay() override;

  // ---- clock (level_clock.cpp) ----
  void interaction();
  void timerfun();
  bool clockRunning() const { return clock_.running(); }

  // ---- settings, pause, level skip, sound, tear-down (level_settings.cpp) ----
  void settings_fun();
  void pauseGame();
  void level_skipfun(bool ok);
  void recall_Supfun();
  // The shell's idle or background popup closed: the engine's pause follows the overlay.
  void soundreset();
  // Level in play taken down (leaving, level skip, the level's exit).
  void removel();
  // Completion and replay.
  void removeAll();

  // ---- hints (hints/) and the puzzles' skip and walkthrough buttons (puzzle_help/) ----
  // Puts the one hint panel into `mcHintContainer.mcHint` (once) with its input off.
  void mcHintAdd();
  PuzzleHelp& puzzleHelp();
  void add_skip1fun();
  void add_skip2fun();
  void add_video1fun();
  void add_video2fun();

  // ---- completion (level_complete.cpp) ----
  void mcNextagnfn();
  void playagnfn();
  void startgame();
  void playfn();
  void playfn1();
  void clean() { if (sharedobj) sharedobj->clear(); }
  void sharedfun();
  void innerWindowFunc();
  // The level's finishing flag (the engine table's "completeWhen") is set.
  bool levelFinished() const { return !config_.completeWhen.empty() && data().flag(config_.completeWhen); }
  void updatecoins();

  // The inventory column (inventory.h); null before the game screen.
  Inventory* inventory() const { return inventory_.get(); }
  // Removes the first held item of that frame and closes the column up.
  void visiblefalse(std::int32_t frame);
  // Rewrites the saved lists of the inventory from the cells.
  void SetFrame();
  // Level content: a pickup, the use of the selected item, one unit of a selected stack.
  void clickFunction(std::int32_t frame, const std::string& flagName);
  void HitFun();
  void HitFun1();

  // ---- reached by the parts of the engine ----
  LevelRoot* levelRoot() const;
  LevelHost* host() const;
  LevelData& data() const { return LevelData::of(config_.level); }
  const LevelConfig& config() const { return config_; }
  bool configured() const { return configured_; }
  // The level's own script (level_script.h); null for a level without one.
  LevelScript* script() const { return script_.get(); }
  // The save object (made on the title; an in-memory one before).
  LevelSave& save();
  // Saves one key of progress and, with `progress`, the "saved" mark.
  void store(std::string_view key, Value v, bool progress = false);

 protected:
  void onSymbolApplied() override;

 private:
  void engineStart();
  void titleScreen();
  void gameScreen();
  void sceneEntered(const std::string& label);
  void congFrame();
  void instFrame();
  Settings_panel* settingsPanel() const;
  TextField* timeText() const;
  bool configure();
  DisplayObjectPtr makeInto(std::string_view className, std::string_view holderPath);
  // Views that are pictures (or a picture with buttons on it) take no tap that belongs to the
  // scene under them; with `ButtonsOnly` the buttons inside still take theirs.
  enum class ViewTaps { None, ButtonsOnly };
  void passTapsThrough(const DisplayObjectPtr& view, ViewTaps taps);
  DisplayObjectPtr makeOnEngine(std::string_view className);

  LevelConfig config_;
  bool configured_ = false;
  std::unique_ptr<Inventory> inventory_;
  std::unique_ptr<LevelScript> script_;
  std::unique_ptr<PuzzleHelp> puzzleHelp_;
  LevelClock clock_;
};

// The display object at a dotted instance-name path below `from` ("mcHintContainer.mcHint"), or
// null when a step is missing.
DisplayObject* childAtPath(const DisplayObject& from, std::string_view path);

}  // namespace bc
