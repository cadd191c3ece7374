// The device's BACK key, the exit panel and the pause of the outer clip.
//
// BACK never leaves the game at once: on the title and the screens after it, it opens and closes
// the exit panel (`exit_panel`, class "exit_panel_mc" in the holder `extmc1`), whose three faces
// each advertise one of the maker's other games and turn 1, 2, 3, 1 with every opening. The
// panel's leave button leaves the level (with one attached) or the application; its stay button
// closes it. On the logo and the preloader BACK does nothing, on "news" it goes to the title.
//
// The player idle for the application's threshold, or the application losing focus, stops every
// sound, shows the pause popup `popupMc`, pauses and saves the attached level and saves the game
// data; the popup's `continu` resumes.
#pragma once

#include <memory>

#include "runtime/display/application.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class GameMc;
class GameShell;

class BackKey {
 public:
  explicit BackKey(GameShell& shell);

  // Makes the exit panel into `extmc1`, hidden (the end of the preloader).
  void init_fun();
  // Application key-down: BACK only.
  void buttonPressed(AppEvent& event);
  // The title's exit button: the same toggle, always with the application's text.
  void buttonPressed1();
  // Shows the next face while the panel is shown.
  void exit_viewfun();
  void quitFun();
  void Enter_in();
  void inst_Gloam() { install("Gloamreach"); }
  void inst_Fenn() { install("Fennick"); }
  void inst_Umber() { install("Umbervale"); }
  // The application ends at once.
  void quit_it_fun();
  void userIdele();
  void deActivate();
  void continueFun();
  void soundreset();

  // Wires the popup's continue button and the application's events (idle, deactivate).
  void wirePause();

  std::shared_ptr<MovieClip> exit_panel;
  int Exit_count = 0;  // 0 closed, 1 opened
  int rate_count = 0;  // the face last shown, 0..3

 private:
  void install(const char* game);
  void togglePanel(bool levelText);
  bool panelShown() const;
  void showPanel(bool shown);
  // The attached level's engine clip; null while none is attached.
  GameMc* engine() const;
  // The engine's pause overlay hidden, unless the level is on a screen outside play.
  void hidePauseOverlay(GameMc& engine);
  static bool outOfPlay(std::string_view label);

  GameShell& shell_;
};

}  // namespace bc
