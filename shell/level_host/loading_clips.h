// The two animations of the level-loading screen.
//
// `OfflineLoaderClip` (35 frames, the outer clip's `OffLoader`) runs while a level that ships with
// the game is opened: it waits on frame 1 until the screen plays it from frame 2, starts the load on
// frame 34 (`onLoadFrame`) and on frame 35 stops and hides itself.
//
// `DownloadProgressClip` (100 frames, `OnLoader`) shows a download's progress: the screen stops it
// on the frame of the percentage loaded; on frame 100 it stops and hides itself.
#pragma once

#include <functional>

#include "runtime/display/movie_clip.h"

namespace bc {

class OfflineLoaderClip final : public MovieClip {
 public:
  static constexpr int kFrames = 35;
  static constexpr int kLoadFrame = 34;
  // Called on frame 34.
  std::function<void()> onLoadFrame;

 protected:
  void onSymbolApplied() override;
};

class DownloadProgressClip final : public MovieClip {
 public:
  static constexpr int kFrames = 100;

 protected:
  void onSymbolApplied() override;
};

class ClassRegistry;
// Registers both classes.
void registerLoadingClips(ClassRegistry& classes);

}  // namespace bc
