// The level host of the outer clip: entering a level, its loading screen (frame 5, "game page"),
// the attach of its package and the way out again.
//
// `GameShell` owns one for the whole run and forwards its operations of the same names to it.
// Levels 1 to 5 are opened from the packages beside the binary after the offline animation;
// levels 6 to 101 are downloaded from `levelPackageBase` on every entry, their signature checked
// before a byte is loaded. A failed download, a refused signature and a package that does not load
// all show the failure message with retry and home.
//
// Everything a visit starts (the download, the loader's events, the level's timers, tweens and
// listeners) belongs to the visit: leaving ends it, so nothing of a removed level can fire.
//
// Sections: level_loader.cpp (entry and loading screen), level_leaving.cpp (`MainMenu`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/events.h"
#include "runtime/lifetime.h"
#include "runtime/package/package.h"
#include "runtime/package/package_loader.h"
#include "runtime/value.h"

namespace bc {

class GameShell;
class LevelRoot;
class MovieClip;

// The package of level `level`: "Caskel_<n>".
std::string levelPackageName(int level);

class LevelSession {
 public:
  // The last level that ships with the game; the later ones are downloaded.
  static constexpr int kLastShippedLevel = 5;
  // The package file extension.
  static constexpr const char* kPackageExtension = ".json";

  explicit LevelSession(GameShell& shell) : shell_(shell) {}
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // ---- entering (level_loader.cpp) ----
  // Enters level `ssst`, or shows map 2 instead (Next on level 45; the first entry after the
  // ten-section promotion).
  void GameLoadfun();
  // The script of frame 5: the loading screen.
  void gamePage();
  // Starts the load of `strUrl`.
  void gameload();
  void progressListener(const LoadEvent& event);
  void ErrorOnLoading(const std::string& why);
  void refFun();
  void homefun();
  void loadComple(LoadEvent& event);

  // ---- leaving (level_leaving.cpp) ----
  void MainMenu();
  void levelSkip_Main();

  // ---- the attached level ----
  // The level lets go of its in-progress record (the completion's `dropLevelRecord`).
  void dropLevelRecord();
  // The level holder `MC` has a child.
  bool levelAttached() const;
  // The attached level's root, or null.
  LevelRoot* attachedRoot() const;
  // The tables of the package being attached (undefined before a load).
  Value levelTables() const { return package_ ? package_->tables : Value(); }

  int str = 0;            // the level being entered or attached
  // The package address `GameLoadfun` chooses is the screens' `urlstr` (the map clears it).
  std::string strUrl;     // the address the loading screen loads and reloads
  RecordPtr obj;          // the attach's state argument, one per visit
  std::shared_ptr<LevelRoot> MainRefMc;
  DisplayObjectPtr bg;    // the loading background "bgpanel_mc"

 private:
  MovieClip* screenPart(const char* name) const;
  void showFailureButtons(bool shown);
  void divertToMap2(void (*run)(MovieClip&));
  void endVisit();
  void detachLevel();

  GameShell& shell_;
  std::unique_ptr<PackageLoader> loader_;
  std::shared_ptr<const Package> package_;  // the package attached, defined in the class domain
  // The download and the loader's events of this visit; a new one for each visit.
  std::unique_ptr<Lifetime> visit_ = std::make_unique<Lifetime>();
};

}  // namespace bc
