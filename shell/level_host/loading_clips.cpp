/*
 * Parks each loading clip on frame 1 until the screen moves it, and stops and hides it on its last
 * frame; on frame 34 the offline clip calls `onLoadFrame`, if one is set.
 */
#include "shell/level_host/loading_clips.h"

#include "runtime/package/class_registry.h"

namespace bc {

void OfflineLoaderClip::onSymbolApplied() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kLoadFrame, [this] {
    if (onLoadFrame) onLoadFrame();
  });
  addFrameScript(totalFrames(), [this] {
    stop();
    setVisible(false);
  });
}

void DownloadProgressClip::onSymbolApplied() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(totalFrames(), [this] {
    stop();
    setVisible(false);
  });
}

void registerLoadingClips(ClassRegistry& classes) {
  classes.add<OfflineLoaderClip>("OfflineLoaderClip");
  classes.add<DownloadProgressClip>("DownloadProgressClip");
}

}  // namespace bc
