// The heads-up display `fGamePlayUI` of a level's play frame (holder `mcGamePlayUiContainer`).
//
// Parts and who writes them:
// - `coinT.txtCoins`, `gemT.txtGems`: the wallet (the engine's `updatecoins` and the shell's
//   wallet refresh); `vmc.Vvalue`: the walkthrough count (the shell's wallet refresh).
// - `timeText`: the level clock, "mm:ss" (the engine, each second); `timeSlot`: its frame.
// - `txtObject`: the name of the selected item (the engine's inventory).
// - `settings_btn`: wired by the engine to open the settings panel.
//
// The display's own behaviour, on its first frame: attached by a shell, `coinT.earn_btn` and
// `gemT.earn_btn` open the earn-coins panel, `walkthroughmc` the level's walkthrough, and the
// badge `vmc` shows; a level run by itself wires none of them and hides the badge.
#pragma once

#include <string_view>

#include "runtime/display/movie_clip.h"

namespace bc {

class CommonCode;

class fGamePlayUI : public MovieClip {
 public:
  enum class Bridge { EarnCoins, EarnGems, WalkThrough };
  struct Button {
    std::string_view holder;  // "" for a direct child
    std::string_view name;
    Bridge bridge;
  };
  static constexpr Button kButtons[] = {
      {"coinT", "earn_btn", Bridge::EarnCoins},
      {"gemT", "earn_btn", Bridge::EarnGems},
      {"", "walkthroughmc", Bridge::WalkThrough},
  };

 protected:
  void onSymbolApplied() override;

 private:
  void firstFrame();
  static void call(CommonCode& common, Bridge bridge);
};

}  // namespace bc
