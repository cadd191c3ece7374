// The achievements list `UIDaily` ("AchievementListClip"): the five missions of the current
// mission day, each box with its progress, its coin reward and a claim button; a claimed mission
// offers the achievement share instead.
//
// Frame 1 builds the list (a new content panel "achieve_mc" in the holder `LMKmc1`) and stops;
// frame 2 goes straight back to frame 1, so sending the clip to frame 2 rebuilds it. The content
// `mcContent` scrolls vertically; a claim tapped at the end of a drag does nothing. A claim pays
// the mission's reward once (`isAchieveGet_<N>`, saved with the coins). The close button leads
// back to the earn panel when the list came from there (`earntrue`), else to the title.
//
// Counted boxes show their counter over a bar of 100 frames: frame count x step, up to the
// bound; past the bound a row marked full shows the full bar (label "a3") and the bound as text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/result.h"
#include "runtime/scroller/touch_scroller.h"
#include "runtime/tween/tween.h"

namespace bc {

class TweenEngine;

// What the list needs of the outer clip `GameShell` (signatures shared with its other interfaces).
class AchievementHost {
 public:
  virtual ~AchievementHost() = default;
  virtual Result<DisplayObjectPtr> getClass(std::string_view name) const = 0;
  virtual ShellState& state() = 0;
  virtual Loop& loop() = 0;
  virtual Status SaveData() = 0;
  virtual void btnSoundFun() = 0;
  // Adds coins to the wallet and saves the player-state record (with every key noted before).
  virtual void creditMissionCoins(std::int32_t coins) = 0;
  // The attached level's copy of the coins follows the wallet.
  virtual void coinUpdate() = 0;
  // The share of a claimed achievement.
  virtual void Achivement_FBpost() = 0;
  // The earn panel with nothing waiting (`earnCoins(0)`).
  virtual void gameearn_reset() = 0;
  virtual void showScreen(std::string_view label) = 0;
};

// A counted box of the list: its mission, counter, bound, and whether past the bound it shows
// the full bar.
struct CountedBox {
  int mission;
  std::int32_t ShellState::*counter;  // null: the length of the run `AchieveShow1`
  std::int32_t bound;
  bool fullOver;
};

class AchievementListClip : public MovieClip {
 public:
  static constexpr double MASK_WIDTH = 565;
  static constexpr double MASK_HEIGHT = 350;
  static constexpr int kBoxes = 30;
  static constexpr double kPopScale = 1.2;
  static constexpr double kPopSeconds = 1;

  // The list takes no tap before it has its host.
  void setHost(AchievementHost* host);

  void build();
  // A claim tap on box `n`; what it did.
  enum class Claimed { Nothing, AfterDrag, Paid, Shared };
  Claimed onclickRFF6(int n);
  void closeFun2();

  MovieClipPtr mcContent;  // the content panel "achieve_mc"
  std::int32_t score2 = 0;

 protected:
  void onSymbolApplied() override;

 private:
  DisplayObject* box(int n, std::string_view part) const;
  void showProgress(const CountedBox& row);

  AchievementHost* host_ = nullptr;
  std::unique_ptr<TouchScroller> scroller_;
  TweenHandle pop_, count_;
  std::unique_ptr<Lifetime> visit_ = std::make_unique<Lifetime>();
};

}  // namespace bc
