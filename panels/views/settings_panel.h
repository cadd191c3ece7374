// The settings panel `Settings_panel`, made once on a level's play frame and added on top of the
// engine clip each time the HUD's settings button opens it.
//
// Its own buttons, wired on its first frame:
// - `close_sound`: closes the panel (every platform).
// - Attached by a shell only (hidden otherwise): `rate_btn` closes the panel, then the store
//   rating; `home_btn` leaves for the level map; `Levelskip` (wired by `open`) the paid level
//   skip. `home_btn1` (leave for the title) is wired only then too.
// What `open` wires for the level: `pause_btn` (press) pauses the level under the pause overlay,
// `btnMute` (effects) and `btnMute1` (music) flip the sound flags; frame 1 of each is on, 2 off.
//
// Closing does something only while the panel is on the display: the level clock runs again and
// the panel leaves its parent. Pausing removes the panel but keeps the clock stopped.
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class CommonCode;
class LevelViewHost;

class Settings_panel : public MovieClip {
 public:
  // Adds the panel on top of `engine` (the level's engine clip), plays the click, stops the level
  // clock, shows the sound toggles' frames and wires the level's buttons.
  void open(DisplayContainer& engine);
  void close();
  void pauseGame();
  void soundActions();
  void BgsoundActions();
  // `btnMute` and `btnMute1` to frame 1 (on) or 2 (off) from the shared sound flags.
  void showMuteFrames();

 protected:
  void onSymbolApplied() override;

 private:
  void firstFrame();
  void playsound();
  LevelViewHost* level() const;
};

}  // namespace bc
