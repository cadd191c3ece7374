// The coins-to-gems conversion: the earn panel's convert panel `convert_panel`, opened from the
// gems view's Convert button.
//
// The ladder of amounts is the panel's art: each frame of `coinC` past the first carries its coin
// amount as its frame label, and the frame of the same number of `AnimateMc.gemC` the gems those
// coins buy. `plus` and `minus` step both clips one frame; `convert` takes the coins and gives the
// gems as one wallet change and one save, blocks every tap of the shell and plays `AnimateMc`
// (and `AnimateCircle`) from frame 2. On `AnimateMc`'s last frame taps are on again and its
// `Claim` button shows the new gem count. Closing (`btnClose`) after a conversion not claimed
// shows it too.
//
// A label that is no number, is below 1 once its fraction is cut, or lies beyond the 32-bit range
// converts nothing and says so in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "economy/economy_host.h"
#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class Economy;

// An amount of the ladder from a frame label: the fraction cut; none when the label is no number,
// below 1 after the cut or beyond the 32-bit range.
std::optional<std::int32_t> ladderAmount(std::string_view label);

class GemConversion {
 public:
  enum class Converted { Done, NoStep, Short, BadLadder };

  GemConversion(Economy& economy, ShellState& state, EconomyHost& host);
  GemConversion(const GemConversion&) = delete;
  GemConversion& operator=(const GemConversion&) = delete;

  // A new earn panel (each title entry): the animation's last frame bound to `enableFun` and
  // the claim.
  void adopt(const MovieClipPtr& panel);

  void convertfun();
  void plusCoins();
  void minusCoins();
  Converted Convertgems();
  void enableFun();
  void Claimgems();
  void CloseConvertPanel();

  bool shown() const;
  bool inputBlocked() const { return blocked_; }

  // The amounts of the last conversion read from the ladder.
  std::int32_t Tcoin = 0;
  std::int32_t TGem = 0;

 private:
  MovieClip* clip(std::initializer_list<std::string_view> path) const;
  void wireSteps();
  void unwireSteps();
  void showClaimedGems();
  void endOnGemsView();

  Economy& economy_;
  ShellState& state_;
  EconomyHost& host_;
  std::weak_ptr<MovieClip> panel_;
  bool blocked_ = false;
};

}  // namespace bc
