// The two animations a player steps through with a next button: the first-run intro
// `promo_panel_mc1` (screen "Promo") and the promotion `promo45_panel_mc` shown once the finals
// of the first map's ten sections are finished.
//
// Each plays from frame 1 to its first stop; from then on `NextBtn` steps it. The last frame
// hides the animation, marks it seen in the progress record (`TutorialVar`, `PromoSkipVar`) and
// saves. The skip button `skipBtn` is the shell's to wire.
//
// | animation        | frames | first stop | other stops | next button                                  |
// |------------------|--------|------------|-------------|----------------------------------------------|
// | FirstRunIntro    | 82     | 54         | 56, 64      | on "a1" to "a2" and stop; on "a3" nothing;    |
// |                  |        |            |             | else one frame on                            |
// | MapPromotion     | 259    | 12         |             | on "a2" plays on from "a2"; else one frame on |
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/display/movie_clip.h"

namespace bc {

class ShellAccess;

class SteppedAnimation : public MovieClip {
 public:
  // A press of `NextBtn`; before the first stop it does nothing.
  void nextPressed();
  bool stepping() const { return stepping_; }

 protected:
  struct Rules {
    int firstStop;
    std::vector<int> stops;
    int lastFrame;
  };
  virtual const Rules& rules() const = 0;
  // The next button on the current label; false: the default step, one frame on.
  virtual bool stepByLabel(const std::string& label) = 0;
  // The last frame: the animation has been seen.
  virtual void ended(ShellAccess& shell) = 0;

  void onSymbolApplied() override;
  void stepOneFrame();

 private:
  bool stepping_ = false;
};

class FirstRunIntro final : public SteppedAnimation {
 protected:
  const Rules& rules() const override;
  bool stepByLabel(const std::string& label) override;
  void ended(ShellAccess& shell) override;
};

class MapPromotion final : public SteppedAnimation {
 protected:
  const Rules& rules() const override;
  bool stepByLabel(const std::string& label) override;
  void ended(ShellAccess& shell) override;
};

}  // namespace bc
