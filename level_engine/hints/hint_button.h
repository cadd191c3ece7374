// A hint button of a level's scenes (`HintButton`): an instance "mcHint_NN" on the engine clip,
// whose two digits are the number of the hint it shows.
//
// On its first frame it makes its face "hint_mc" into its holder `btn_mc` (the face's cost badge
// `mcCoinCount` stays hidden; the holder takes no input, so a press lands on the button) and
// listens for presses on itself and on the engine's hint container. A press shows the hint: the
// panel goes into the container, the container to the top, the first view of the number in this
// play is reported to the shell (`reduceHint`, only while the shell hosts the level), the number
// is recorded in the level's shown-hints list (saved as a copy under "arrShownHint") and the
// container shows the hint's frame; then the level's script hears of it. A press on the shown
// container hides it again.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;

class HintButton : public MovieClip {
 public:
  DisplayObjectPtr btn;  // the face, in `btn_mc`
  std::int32_t id = 0;   // the hint number; 0 for a name without two digits at its end

  // The hint number of an instance name ("mcHint_07" gives 7); 0 when the two characters after
  // "mcHint_" are not digits.
  static std::int32_t idOf(std::string_view instanceName);

  // The tap (a press on the button).
  void checkToShowHint();
  // Records and shows the hint.
  void showHint();
  // A press on the hint container hides it.
  static void hideHint(DisplayObject& container);

 protected:
  void onSymbolApplied() override;

 private:
  void setUp();
  GameMc* engine() const;
};

}  // namespace bc
