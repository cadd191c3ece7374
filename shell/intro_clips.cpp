/*
 * Binds the scripts once the symbol is applied, since `totalFrames()` comes from it.
 */
#include "shell/intro_clips.h"

namespace bc {

void IntroClip::onSymbolApplied() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(totalFrames(), [this] {
    stop();
    // `onEnd` may be unset; the clip then just rests here.
    if (onEnd) onEnd();
  });
}

}  // namespace bc
