// The buttons of a level's title frame "start" and of its instructions frame "inst".
//
// | class     | placed by the engine          | behaviour                                        |
// |-----------|-------------------------------|--------------------------------------------------|
// | BtnHome   | on the engine clip, x 30 y 100 | hides itself on its first frame; takes no taps  |
// | BtnLoad   | holder `loadbt`               | continue: a tap shows the play frame "game"      |
// | playbtn   | holder `playbt`               | none of its own (the engine wires its start)     |
// | Sharepop  | on the engine clip            | saved-game popup: hidden on its first frame;     |
// |           |                               | `btnContinue` hides it and shows "game"          |
// | btnNext   | holder `nextbt` on "inst"     | a tap shows "game"                               |
//
// The engine shows `BtnLoad` only when the level's save holds "saved", shows the popup when the
// player starts while a save exists, and wires the popup's `btnPlay` (start over).
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class BtnHome : public MovieClip {
 protected:
  void onSymbolApplied() override;
};

// A button whose tap shows the play frame of the level it sits in (continue, instructions' next).
class GameFrameButton : public MovieClip {
 public:
  void tapped();

 protected:
  void onSymbolApplied() override;
};

class BtnLoad : public GameFrameButton {};
class btnNext : public GameFrameButton {};

class Sharepop : public MovieClip {
 public:
  void continueTapped();

 protected:
  void onSymbolApplied() override;
};

}  // namespace bc
