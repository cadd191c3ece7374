// The help packs of the earn panel's help-packs view: hint tokens bought with gems, skip and
// walkthrough tokens with coins, in the fixed packs of `kPacks` (one tile each, in the strips
// `Hintmc`, `Skipmc`, `Videomc`), and the shortfall popup `DontHaveMc` shown when the balance is
// short.
//
// A pack is one wallet change and one save: the price taken and the tokens added together. When
// the panel was opened for a waiting request of the pack's kind (`selectedState` 7 for a hint, 1
// for a puzzle skip, 5 or 11 for a walkthrough or a puzzle video) and a level is attached, the
// panel closes and the request is paid at once from the tokens just bought.
//
// The popup (children `btnClose`, `confirm`, and `mc`: frame 1 coins, frame 2 gems) hides itself
// when adopted; its `btnClose` only hides it, its `confirm` leads to where more of the currency is
// had: the coins view for coins, the gems view with its Convert button for gems.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "economy/economy_host.h"
#include "economy/wallet.h"
#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class Economy;

enum class PackKind { Hint, Skip, Walk };

struct Pack {
  const char* tile;  // the tile's instance name
  PackKind kind;
  std::int32_t tokens;
  std::int32_t price;  // gems for hints, coins for the others
};

inline constexpr std::array<Pack, 17> kPacks = {{
    {"HCoin1", PackKind::Hint, 1, 2},        {"HCoin2", PackKind::Hint, 5, 10},
    {"HCoin3", PackKind::Hint, 10, 20},      {"HCoin4", PackKind::Hint, 30, 60},
    {"HCoin5", PackKind::Hint, 50, 100},     {"HCoin6", PackKind::Hint, 200, 400},
    {"HCoin7", PackKind::Hint, 500, 1000},   {"SCoin1", PackKind::Skip, 1, 25},
    {"SCoin2", PackKind::Skip, 10, 250},     {"SCoin3", PackKind::Skip, 50, 1250},
    {"SCoin4", PackKind::Skip, 100, 2500},   {"SCoin5", PackKind::Skip, 150, 3750},
    {"VCoin1", PackKind::Walk, 1, 20},       {"VCoin2", PackKind::Walk, 5, 100},
    {"VCoin3", PackKind::Walk, 20, 400},     {"VCoin4", PackKind::Walk, 50, 1000},
    {"VCoin5", PackKind::Walk, 100, 2000},
}};

// The pack of a tile name; none for a name that is no tile.
std::optional<Pack> packOfTile(std::string_view tile);
// What a pack is paid in and what it adds.
Balance packCurrency(PackKind kind);
Balance packTokens(PackKind kind);

class HelpPacks {
 public:
  // The faces of the popup's `mc`.
  static constexpr int kCoinsFace = 1;
  static constexpr int kGemsFace = 2;

  enum class Outcome { Bought, Short, Refused };

  HelpPacks(Economy& economy, ShellState& state, EconomyHost& host);
  HelpPacks(const HelpPacks&) = delete;
  HelpPacks& operator=(const HelpPacks&) = delete;

  // A new earn panel (each title entry): its popup hidden, the popup's close wired.
  void adopt(const MovieClipPtr& panel);

  Outcome buy(const Pack& pack);
  // One pack of `tokens` tokens for `price`, as the tiles' operations pass them.
  Outcome HintGet(double tokens, double price) { return buy(PackKind::Hint, tokens, price); }
  Outcome SkipGet(double tokens, double price) { return buy(PackKind::Skip, tokens, price); }
  Outcome walkGet(double tokens, double price) { return buy(PackKind::Walk, tokens, price); }

  // The popup on its not-enough face, `mc` on `face`.
  void showShortfall(int face);
  // Wires the popup's `confirm` (each opening of the panel).
  void wireConfirm();
  // The popup's confirm: the way to more of the currency its face names.
  void informationFn2();

  MovieClip* popup() const;

 private:
  Outcome buy(PackKind kind, double tokens, double price);
  // Pays the request the panel was opened for, when the pack is of its kind and its level is here.
  void completeWaiting(PackKind kind);

  Economy& economy_;
  ShellState& state_;
  EconomyHost& host_;
  std::weak_ptr<MovieClip> panel_;
};

}  // namespace bc
