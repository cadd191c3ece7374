// The two animations of the start-up: the maker's logo `Dravik` on the first frame of the outer
// clip (100 frames) and the loading animation `revealGame` on "preloader" (70 frames). Each waits
// on its first frame until the start-up plays it, and on its last stops and reports its end: the
// logo sends the outer clip to "preloader", the loading animation calls `startfun`.
#pragma once

#include <functional>

#include "runtime/display/movie_clip.h"

namespace bc {

class IntroClip : public MovieClip {
 public:
  // Called on the last frame, where the clip stops.
  std::function<void()> onEnd;

 protected:
  void onSymbolApplied() override;
};

class LogoIntroClip final : public IntroClip {
 public:
  static constexpr int kFrames = 100;
};

class PreloaderClip final : public IntroClip {
 public:
  static constexpr int kFrames = 70;
};

}  // namespace bc
