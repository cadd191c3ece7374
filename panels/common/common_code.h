// The one object every package of the game shares while it runs: the platform flag, the shell
// handle, the pause flag of the level clock, the two sound flags, a copy of the wallet, and the
// bridges through which a level's common views and its engine reach the shell without knowing
// its type.
//
// A level package run by itself never sees a shell: `rootAccess` stays null and
// `isMobilePlatform` false, so the home, earn, rate and walkthrough bridges do nothing. The two
// bridges that do not look at the platform flag (`funTween`, `skipThisLevel`) still need the
// shell's services; without one, `funTween` does nothing and `skipThisLevel` answers "not paid".
#pragma once

#include <cstdint>
#include <memory>

#include "panels/shell_access.h"
#include "runtime/display/movie_clip.h"
#include "runtime/value.h"

namespace bc {

class CommonCode : public MovieClip {
 public:
  // The instance of the run, made on the first call.
  static std::shared_ptr<CommonCode> getInstance();

  bool isMobilePlatform = false;  // a shell has attached a level (set by the shell, never cleared)
  ShellAccess* rootAccess = nullptr;  // the shell, borrowed: it lives for the whole run
  bool pausevar = false;          // true stops the level clock
  bool effctsound = true;         // sound effects on
  bool bgsoundon = true;          // music on
  std::int32_t coins = 0;         // the wallet mirror for the level's display
  std::int32_t gems = 0;
  RecordPtr objTween;             // target values of the next `funTween` ("x", "y", "scaleX", ...)

  // Tweens `clip` over `seconds` to the values `objTween` holds now. The third argument of the
  // callers is not used and so not taken.
  void funTween(const DisplayObjectPtr& clip, double seconds);

  void funHome();         // leave the level for the level map
  void funHome1();        // leave the level for the title screen
  void earnvisible();     // the earn-coins panel
  void earnvisible1();    // the earn-coins panel, gem side
  void funRateUs();       // the store rating page
  void funWalkThrough();  // the walkthrough of the level being played
  void funpausegame() { pausevar = false; }
  void Menupausegame() { pausevar = true; }
  void funsoundActions() { pausevar = false; }

  // The paid level skip: the shell's skip-level dialog answers `callback`.
  void skipThisLevel(int code, PaidHelpCallback callback);
  // Paid puzzle skip and hint: through the shell's dialogs; without a shell granted at once.
  void skipThisPuzzle(PaidHelpCallback callback);
  void skipThisHint(int level, int puzzle, PaidHelpCallback callback);
  void videoThisPuzzle(int level, int puzzle);
  void LevelSkip();

 private:
  // The shell while a level has been attached by one; null otherwise.
  ShellAccess* mobileShell() const { return isMobilePlatform ? rootAccess : nullptr; }
};

}  // namespace bc
