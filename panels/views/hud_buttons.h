// The small buttons of the common UI package that the views place inside themselves.
//
// | class               | behaviour                                                          |
// |---------------------|--------------------------------------------------------------------|
// | HudHomeButton       | shows itself; a tap leaves the level for the map (`funHome`)       |
// | HudMobileHomeButton | in a level the shell attached: shown, a tap calls `funHome`;       |
// |                     | in a level run by itself: hidden                                   |
// | RateUsButton        | a tap opens the store rating page (`funRateUs`)                    |
//
// The count badges `WalkCountBadge` (`Vvalue`) and `SkipCountBadge` (`Svalue`) are art with a
// text that others write; they have no class.
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class HudHomeButton : public MovieClip {
 protected:
  void onSymbolApplied() override;
};

class HudMobileHomeButton : public MovieClip {
 protected:
  void onSymbolApplied() override;
};

class RateUsButton : public MovieClip {
 protected:
  void onSymbolApplied() override;
};

}  // namespace bc
