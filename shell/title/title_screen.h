// The title screen "title1": the title panel `Titlepanel` ("title_panel_mc" in the holder
// `titlemc`), built anew on every entry, with its buttons, the slide-out menu, the carousel of
// the maker's games and the rules for the news badge, the share button and the chest button.
//
// Everything a visit starts (the carousel's interval and slides, the listeners) is owned by the
// visit and ends when the title is left or entered again.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/clock/clock.h"
#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"

namespace bc {

class GameShell;

class TitleScreen {
 public:
  // The carousel: one step every `kCarouselMs`, each slide `kSlideSeconds` long.
  static constexpr double kCarouselMs = 1500;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr int kCarouselPositions = 8;
  // The strip's x at positions 1 to 8 (index 0 unused).
  static constexpr std::array<double, kCarouselPositions + 1> MArray = {
      0, -141.9, -424, -707, -989, -1271, -1549, -1837, -2119};
  // The menu's x open and closed, and the length of its slide.
  static constexpr double kMenuOpenX = 540;
  static constexpr double kMenuClosedX = 655;
  static constexpr double kMenuSeconds = 0.4;

  explicit TitleScreen(GameShell& shell);

  // The frame script of "title1".
  void enter();
  // Everything of the visit stops (the title was left).
  void leave();

  void onclickstartFun();
  void onachieveww();
  void onEarnFun2();
  void gotoTreasure();
  void shareFb();
  void DisableFBShareBtn();
  void pull_news();
  void onclickprofile();
  void onclicksetting();
  void close_scroll();
  void showLeaderBoard();
  void fun();
  void onclickmoreGames();
  void moreFun();
  void FFun();

  std::shared_ptr<MovieClip> Titlepanel;
  TimerId Mid;      // the carousel interval (none: 0)
  int Mcount = 1;   // carousel position 1..8
  int close_Count = 0;
  // The version of the last news document received; "" until one arrives.
  std::string updated_news;

 private:
  void startMissions();
  void stopCarousel();
  // Leaves the title for `label`, stopping the carousel.
  void leaveFor(const char* label);
  DisplayObject* part(std::initializer_list<std::string_view> path) const;

  GameShell& shell_;
  std::unique_ptr<Lifetime> visit_ = std::make_unique<Lifetime>();
};

}  // namespace bc
