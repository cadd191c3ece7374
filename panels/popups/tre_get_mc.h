// The chest-got popup `TreGet`: the awarded chest `Box` (frame 1 wooden, 2 silver, 3 gold,
// 4 very rare), the glow `ray` behind it and `close_btn`.
//
// The chest award shows it with `showChest`: the chest comes forward, closed (its inner clip `mc`
// on frame 1), to y 500 at scale 1.2 in 0.3 s, and the glow appears once it is there. Closing hides the popup, puts the chest back at
// y 0 and plays the clap, except after a level that was finished by a paid level skip.
#pragma once

#include <functional>

#include "runtime/display/movie_clip.h"
#include "runtime/tween/tween.h"

namespace bc {

class TweenEngine;

class TreGet_mc : public MovieClip {
 public:
  static constexpr double kBoxShownY = 500;
  static constexpr double kBoxShownScale = 1.2;
  static constexpr double kBoxSeconds = 0.3;

  // Shows the popup with the chest of `kind` (1 to 4; others are clamped into that range);
  // `arrived` runs once the chest is in place and the glow shows.
  void showChest(int kind, TweenEngine& tweens, std::function<void()> arrived = {});
  // What a tap on `close_btn` does.
  void closeTapped();

 protected:
  void onSymbolApplied() override;

 private:
  TweenHandle boxTween_;
};

}  // namespace bc
