// The game-wide state that the outer clip keeps for the whole run: the per-level records of the 101
// levels, the wallet and help tokens, missions and achievements, treasure chests, the daily and chest
// clocks, flow and tutorial flags, promotion and news markers, and the two save records.
//
// Every part of the game reads and writes these fields in place, by their own names. Numbered
// families (`puzzleskip_<n>`, `achieveFin<k>`, ...) are arrays indexed by their number (index 0 and
// other numbers outside the family are unused); the names scripts and save files use for them are
// built by shell_fields.h, and the save keys by save_keys.h.
//
// Integers are 32-bit and every store wraps: code that adds to a counter goes through `wrapAdd`, and
// stores of loose values go through the field table, which converts as the scripting rules do.
//
// Sections: constants | per-level families | completion and flow | wallet | missions |
// daily clock | chests | tutorial and profile | promotion and news | sound | save records | run time
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/value.h"

namespace bc {

inline constexpr int kLevelCount = 101;
inline constexpr int kAchievementCount = 30;
inline constexpr int kActiveChestSlots = 4;
// Every fourth completed level up to 96 awards a chest: 24 chests in all.
inline constexpr int kChestLevelStep = 4;
inline constexpr int kLastChestLevel = 96;
inline constexpr int kChestCount = kLastChestLevel / kChestLevelStep;
// Seconds of a mission day: one day and one second.
inline constexpr double kMissionDaySeconds = 86401;

// One value per level, indexed by level number 1..101; index 0 is never a level.
template <typename T>
using PerLevel = std::array<T, kLevelCount + 1>;
// One value per achievement, indexed 1..30.
template <typename T>
using PerAchievement = std::array<T, kAchievementCount + 1>;

// The integer store of the scripting rules: the sum wrapped modulo 2^32 into the signed range.
inline std::int32_t wrapInt32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
inline void wrapAdd(std::int32_t& field, std::int64_t delta) {
  field = wrapInt32(static_cast<std::int64_t>(field) + delta);
}

// The first level of each of the ten sections of the first map: open from the first start.
inline constexpr std::array<int, 10> kLevelsOpenAtStart = {1, 6, 11, 16, 20, 24, 28, 33, 38, 43};

class ShellState {
 public:
  // ---- constants of the economy ----
  // Codes of the paid help waiting in `selectedState` while the earn panel is open.
  static constexpr std::int32_t JUST_EARN_COINS = 0;
  static constexpr std::int32_t SKIP_PUZZLE_EARN_COINS = 1;
  static constexpr std::int32_t ENABLE_WALKTHROUGH_COINS = 5;
  static constexpr std::int32_t HINT_PUZZLE_EARN_COINS = 7;
  static constexpr std::int32_t walkthrough_Selection = 8;
  static constexpr std::int32_t hint_Selection = 10;
  static constexpr std::int32_t VIDEO_PUZZLE_EARN_COINS = 11;
  static constexpr std::int32_t videopuz_Selection = 17;
  static constexpr std::int32_t SKIP_LEVEL_EARN_COINS = 18;
  static constexpr std::int32_t skippuz_Selection = 19;
  // Coins that re-open a pending dialog after an earning (a level skip also costs this much).
  static constexpr std::int32_t REQUIRED_SKIP_PUZZLE_COINS = 1;
  static constexpr std::int32_t REQUIRED_WALKTHROUGH_COINS = 10;
  static constexpr std::int32_t REQUIRED_HINT_PUZZLE_COINS = 1;
  static constexpr std::int32_t REQUIRED_VIDEO_PUZZLE_COINS = 1;
  static constexpr std::int32_t REQUIRED_SKIP_LEVEL_COINS = 100;
  static constexpr std::int32_t FB_SHARE_COINS = 50;
  static constexpr std::int32_t WATCH_VIDEO_COINS = 10;
  // The four chest kinds.
  static constexpr std::int32_t WOODENBOX = 1;
  static constexpr std::int32_t SILVERBOX = 15;
  static constexpr std::int32_t GOLDBOX = 30;
  static constexpr std::int32_t RAREBOX = 60;

  // Paths of the two save files on shared storage.
  static constexpr const char* kPlayerStatePath = "/mnt/sdcard/Dravik/SavedGame/brindlecove.conf";
  static constexpr const char* kGameDataPath = "/mnt/sdcard/Dravik/SavedGame/gamedata.conf";

  // A state with every initial value (both start-up steps).
  ShellState() { reset(); }

  // The whole start-up initialisation: `initFrame1()` then `initFrame2()`.
  void reset();
  // First start-up step: the save paths, `permitCheck` and the game-data record.
  void initFrame1();
  // Second start-up step: every other field, then the completion map and the player-state record.
  // Leaves the paths, `permitCheck` and `SaveObj` as they are.
  void initFrame2();

  // ---- per-level families, index = level number ----
  PerLevel<std::int32_t> puzzleskip{};       // puzzleskip_<n>: puzzle skips used in level n
  PerLevel<bool> puzzleskip_var{};           // puzzleskip_var_<n>: a skip was used in this play
  PerLevel<std::int32_t> hintUse{};          // hintUse_<n>: hints used in level n
  PerLevel<bool> hintUse_var{};              // hintUse_var_<n>: a hint was used in this play
  PerLevel<bool> VideoUse_var{};             // VideoUse_var_<n>: the walkthrough was used in this play
  PerLevel<bool> isWalkthroughEnabled_level_id{};  // the level's walkthrough is paid and stays free
  PerLevel<bool> isWaitingTimeRemove_level{};      // the level is open on the map
  PerLevel<bool> isAllreadyEnter_level{};          // the level has been entered at least once
  PerLevel<RecordPtr> Game{};                // Game<n>: the level's in-progress save record
  // Paid puzzle videos have no fields: their flags live only as keys of `sharedobj3`
  // ("puzzlevideoVar" + level + puzzle), reached through the field table.

  // ---- completion, stars and level flow ----
  RecordPtr sharedobj;  // completion map holder: member "data" holds "Game<n>" = true per finished level
  ListPtr StarArray;    // 102 entries: "" then the stars (0..3) of levels 1..101
  std::int32_t StarForAchieve = 0;  // sum of the stars; the leaderboard score
  std::int32_t G_count = 0;         // finished levels
  std::int32_t starCount = 0;       // stars of the level just completed
  std::int32_t TotalstarCount = 0;  // stars counted for the missions
  std::int32_t timeValue = 0;       // seconds the level just completed took
  bool levelComplete = false;       // the current level is being finished by a paid level skip
  bool levelComplete1 = false;      // the same, kept until the next level entry or exit
  std::int32_t ssst = 0;            // selected level 1..101; 0 before the first selection
  std::int32_t LevelSelect = 0;     // current section 1..10 of the first map; 0 = none yet
  std::int32_t EntryGameNo = 0;     // entries into levels above 5
  bool GameEnter = false;           // a level is being entered from the map
  bool Goto46level = false;         // the entry to level 46 came from level 45's Next button
  bool GameCompleted2 = false;      // the ten section finals of map 1 are done
  bool GameCompleted1 = false;      // map 2 has been shown once since
  std::int32_t walkNO = 0;          // level number of the in-level walkthrough button
  bool MenuVar = false;             // leaving the level goes to the title, not the map
  bool funHomevar = false;          // the level is being left by its Home button

  // ---- wallet and help tokens ----
  std::int32_t totalCoins = 0;       // saved under "tcoin"
  std::int32_t totalGems = 0;
  double TotalHintCount = 0;         // hint tokens held
  double TotalSkipCount = 0;         // puzzle-skip tokens held
  double TotalWalkCount = 0;         // walkthrough tokens held
  std::int32_t selectedState = 0;    // code of the paid help waiting for coins; 0 = none

  // ---- missions and achievements ----
  std::int32_t MissionCount = 0;     // current mission day 1..6; 0 before the first
  bool GlobalTimerOn = false;        // the daily-mission clock runs
  PerAchievement<bool> achieveFin{};    // achieveFin<k>: achievement k reached
  PerAchievement<bool> isAchieve{};     // isAchieve_<k>: shown as done in the list
  PerAchievement<bool> isAchieveGet{};  // isAchieveGet_<k>: reward claimed
  ListPtr AchieveShow1;              // run of consecutively finished levels
  ListPtr TAchieveShow1;             // levels finished within the time limit
  bool earntrue = false;             // the earn panel opens on its daily-missions tab
  // Day counters, zeroed by the daily reset; the Total ones are sums.
  std::int32_t ObjCollectCount = 0;
  std::int32_t TotalObjCollectCount = 0;
  std::int32_t PuzzCompleteCount = 0;
  std::int32_t TotalPuzzCompleteCount = 0;
  std::int32_t ReplyUseCount = 0;
  std::int32_t VideoUseCount = 0;
  std::int32_t PuzzVideoUseCount = 0;
  std::int32_t SkipUseCount = 0;
  std::int32_t HintUseCount = 0;
  std::int32_t levelSkipCount = 0;

  // ---- daily mission clock ----
  double GtaotalRtime = kMissionDaySeconds;    // seconds left of the mission day
  double GTotalWaitingT = kMissionDaySeconds;  // length of a mission day
  double GtotalReduce = kMissionDaySeconds;    // value the daily reset writes
  bool GofferTimeFinish = true;                // the daily countdown is armed
  double GsaveTime = 0;                        // wall-clock ms the mission day started; 0 = not yet

  // ---- treasure chests ----
  ListPtr Arr;                      // "" then one 1 per chest held
  ListPtr FArr;                     // picture (ordinal) of each slot; none until the chest screen sets it
  ListPtr GArr;                     // running chest: "", its slot (0 none), its ordinal
  std::int32_t TotalBox = 24;       // chest slots still in use
  std::int32_t h = 0;               // chests opened
  std::int32_t st = 0;              // slot last tapped
  std::int32_t cf = 0;              // ordinal of the chest last tapped
  bool Treatime = false;            // a chest timer runs
  std::int32_t timeCount = 0;       // seconds left on the running chest timer
  double OverallTime = 0;           // length of the running timer at its last (re)start
  double TGsaveTime = 0;            // wall-clock ms of that (re)start
  std::array<bool, kActiveChestSlots + 1> treaOpen{};  // treaOpen<k>: active slot k unlocked
  std::int32_t TreasureCount = 0;   // chests awarded
  ListPtr TreArray1;                // "", 4, 8, ..., 96: completed-level counts that award a chest
  std::array<bool, kLastChestLevel + 1> TreasureAchieve{};  // TreasureAchieve<k>, k = 4, 8, ..., 96
  bool BoxFull = false;             // all slots full (message shown)
  bool TreasurePanelVar = false;    // the first-chest message has been shown
  bool NotificationBlocked = false; // chest-ready notifications off

  // ---- tutorial, promotion, rating, social and profile ----
  bool TutorialVar = false;
  bool TutorialRef = false;
  bool TutorialVar1 = false;
  bool TutorialVar4 = false;
  bool skipTutorial = false;
  bool PromoStart = false;
  bool PromoSkipVar = false;
  bool PromoSkipVar1 = false;
  bool NotRated = false;
  bool isFacebookAvaiable = true;   // the rewarded social share is still available
  std::string name_select;          // profile name
  std::int32_t frame_select = 0;    // profile frame 1..5; 0 = none chosen
  bool isFirsttime_Profile = false;
  std::string nameStr;              // the name as typed in this run (written, never read back)
  std::int32_t frame_str = 0;       // the frame picked in the gallery, not yet confirmed
  std::int32_t textLength = 0;      // characters left in the name field
  std::int32_t gCount1 = 0;         // counter kept by the level map

  // ---- promotion and news markers ----
  std::string news_version = "1";   // id of the last news seen
  std::string CurChange = "1";      // change id of the cached promotion package
  std::int32_t PromoCount = 1;
  bool BlockPromotion = false;
  bool Entry1 = false;

  // ---- sound ----
  bool effctsound = true;
  bool bgsoundon = true;
  bool keySound = false;            // suppresses the shell's button sound

  // ---- save records and files ----
  RecordPtr sharedobj3;             // player-state record, written whole to its file
  RecordPtr SaveObj;                // game-data record, written whole to its file
  bool BgnGameData = false;         // the one-time move of old keys into the game data is done
  bool permitCheck = false;         // storage permission denied: both files in application storage
  std::string UserStr;              // player-state file on shared storage
  std::string UserStr1;             // game-data file on shared storage

  // ---- run time, never saved ----
  bool idleVar = false;             // the idle popup is up

 private:
  // Only the member initialisers: no lists, records or open levels yet.
  struct Bare {};
  explicit ShellState(Bare) {}
};

}  // namespace bc
