// The earn-coins panel `mcEarnCoins` ("earncoin_panel_mc"): the whole wallet with the three token
// counts, free coins (a rewarded video, the one-time share), the help packs and the coins-to-gems
// conversion, in four views:
//
// | view       | content        | counters                          | tab at frame 2 | ConvertBtn |
// |------------|----------------|-----------------------------------|----------------|------------|
// | free coins | `freepanel`    | `Cmc` top, `Gmc` second           | `coin_btn`     | hidden     |
// | help packs | `combo_panel2` | `Cmc` top, `Gmc` second, H, S, W  | `offer_btn`    | hidden     |
// | gems       | `Gems_panel`   | `Gmc` top                         | `gems_btn`     | shown      |
// | coins      | none           | `Cmc` top                         | none           | hidden     |
//
// `earnCoins(code)` opens it for a pending need (`selectedState`; 0 when the player only wants to
// earn): the free-coins view, the gems view after a gem button, or the help packs while a token
// dialog waits beneath. Its two ways out run the pending-spend check. The pack strips of the help
// packs scroll vertically in touch scrollers, and a tile tapped at the end of a drag buys nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/economy_host.h"
#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/scroller/touch_scroller.h"

namespace bc {

class Economy;

class EarnCoins {
 public:
  enum class View { FreeCoins, HelpPacks, Gems, Coins };
  // What a tap on the panel did (for the tests and the log).
  enum class Tapped { Nothing, Video, Share, DailyMissions, Close, Convert, Tab, Pack, PackAfterDrag };

  // The two counter slots, in panel coordinates.
  static constexpr double kTopSlotY = 134.85;
  static constexpr double kSecondSlotY = 174.2;
  // The visible area of each pack strip.
  static constexpr double kStripWidth = 800;
  static constexpr double kStripHeight = 320;

  EarnCoins(Economy& economy, ShellState& state, Loop& loop, EconomyHost& host);
  EarnCoins(const EarnCoins&) = delete;
  EarnCoins& operator=(const EarnCoins&) = delete;

  // A new panel (each title entry): the references taken, the strips' scrollers pointed at it,
  // the animation requests and `gemVisible` cleared.
  void adopt(MovieClipPtr panel);

  void earnCoins(std::int32_t code = ShellState::JUST_EARN_COINS);
  void showCoinsPanel(bool show);
  void checkALLOffers();
  // The panel's tap handler, given the object tapped.
  Tapped earnCoinsActivity(DisplayObject* target);
  void showView(View view);
  void GemsFun();
  void CoinsFun();
  void GemsRedirect();
  void comboswipe1() { comboswipe(0); }
  void comboswipe2() { comboswipe(1); }
  void comboswipe3() { comboswipe(2); }
  void reset_earn();
  // The heads-up display's coin and gem earn buttons.
  void gameearn_reset() { earnCoins(ShellState::JUST_EARN_COINS); }
  void gameearn_reset1();

  // The reward of a watched rewarded video: `WATCH_VIDEO_COINS`, then the pending-spend check.
  void doWatchVideoAction();

  bool shown() const { return mcEarnCoins && mcEarnCoins->visible(); }
  View view() const { return view_; }

  MovieClipPtr mcEarnCoins;
  bool gemVisible = false;
  // References into the panel, taken again at each showing and hiding.
  DisplayObject* freepanel = nullptr;
  DisplayObject* mcFBShare = nullptr;
  DisplayObject* btnFBShare = nullptr;
  DisplayObject* mcWatchVideo1 = nullptr;
  DisplayObject* DailyMission = nullptr;
  DisplayObject* combo_panel2 = nullptr;
  DisplayObject* Gems_panel = nullptr;
  DisplayObject* ConvertBtn = nullptr;
  DisplayObject* convert_panel = nullptr;
  DisplayObject* coin_btn = nullptr;
  DisplayObject* offer_btn = nullptr;
  DisplayObject* gems_btn = nullptr;
  DisplayObject* btnClose_EarnCoins = nullptr;

 private:
  void comboswipe(int strip);
  void wireDispatcher();
  void infoMsgFun();
  Tapped closed(bool toMissions);

  Economy& economy_;
  ShellState& state_;
  Loop& loop_;
  EconomyHost& host_;
  View view_ = View::FreeCoins;
  // One scroller per pack strip for the whole run, pointed at the newest strip.
  std::array<std::unique_ptr<TouchScroller>, 3> scrollers_;
  // The stage listeners of the scrollers, for the panel of this title visit.
  std::unique_ptr<Lifetime> visit_ = std::make_unique<Lifetime>();
};

}  // namespace bc
