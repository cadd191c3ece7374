/*
 * Sells token packs for gems or coins and guides the player to more currency when the balance is
 * short. A purchase checks its amounts, compares the balance, exchanges price for tokens in one
 * wallet call and then settles a help request that was waiting for those tokens. When the balance
 * is too low it shows a popup instead, and the frame of the popup's inner clip later tells the
 * confirm button which view to open. The popup is found again through the weakly held panel at
 * each use.
 */
#include "economy/help_packs.h"

#include <cmath>
#include <string>

#include "economy/display_text.h"
#include "economy/economy.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kPopupKey = "shortfall";

MovieClip* clipAt(const DisplayContainer* root, std::initializer_list<std::string_view> path) {
  DisplayObject* at = childAtPath(root, path).get();
  return at != nullptr ? at->asMovieClip() : nullptr;
}

// A pack's number as the wallet counts it: whole, 0 or more, within the 32-bit range.
std::optional<std::int64_t> wholeAmount(double value) {
  // Rejecting NaN, infinities and values out of range here keeps the cast below defined. Zero
  // passes.
  if (!std::isfinite(value) || value < 0 || value > static_cast<double>(Wallet::kMaxBalance)) return std::nullopt;
  if (value != std::floor(value)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

const char* kindName(PackKind kind) {
  switch (kind) {
    case PackKind::Hint: return "hint";
    case PackKind::Skip: return "skip";
    case PackKind::Walk: return "walkthrough";
  }
  return "help";
}

}  // namespace

// Names must match exactly: "SCoin2" gives the pack of 10 skip tokens for 250 coins, and an
// unlisted name gives none.
std::optional<Pack> packOfTile(std::string_view tile) {
  for (const Pack& p : kPacks) {
    if (tile == p.tile) return p;
  }
  return std::nullopt;
}

Balance packCurrency(PackKind kind) { return kind == PackKind::Hint ? Balance::Gems : Balance::Coins; }

Balance packTokens(PackKind kind) {
  switch (kind) {
    case PackKind::Hint: return Balance::HintTokens;
    case PackKind::Skip: return Balance::SkipTokens;
    case PackKind::Walk: return Balance::WalkTokens;
  }
  return Balance::HintTokens;
}

HelpPacks::HelpPacks(Economy& economy, ShellState& state, EconomyHost& host)
    : economy_(economy), state_(state), host_(host) {}

MovieClip* HelpPacks::popup() const {
  const MovieClipPtr panel = panel_.lock();
  return clipAt(panel.get(), {"DontHaveMc"});
}

void HelpPacks::adopt(const MovieClipPtr& panel) {
  panel_ = panel;
  MovieClip* p = popup();
  if (p == nullptr) return;
  p->setVisible(false);
  if (DisplayObject* close = p->childByName("btnClose")) {
    // The listener looks the popup up again instead of keeping `p`, which could outlive the panel
    // it came from.
    close->addEventListener(EventType::Click, kPopupKey, [this](Event&) {
      if (MovieClip* shown = popup()) shown->setVisible(false);
    });
  }
}

void HelpPacks::wireConfirm() {
  MovieClip* p = popup();
  DisplayObject* confirm = p != nullptr ? p->childByName("confirm") : nullptr;
  if (confirm == nullptr) return;
  if (MovieClip* clip = confirm->asMovieClip()) clip->stop();
  confirm->addEventListener(EventType::Click, kPopupKey, [this](Event&) { informationFn2(); });
}

HelpPacks::Outcome HelpPacks::buy(const Pack& pack) { return buy(pack.kind, pack.tokens, pack.price); }

// With pack HCoin2, 5 tokens for 10 gems, a balance of 10 is enough, while 9 shows the gems face
// and returns Short. Amounts that are negative, fractional or too large are refused before the
// wallet is touched.
HelpPacks::Outcome HelpPacks::buy(PackKind kind, double tokens, double price) {
  const std::optional<std::int64_t> count = wholeAmount(tokens);
  const std::optional<std::int64_t> cost = wholeAmount(price);
  if (!count || !cost) {
    log::warn(std::string("help packs: a ") + kindName(kind) + " pack of " + std::to_string(tokens) + " for " +
              std::to_string(price) + " is no pack");
    return Outcome::Refused;
  }
  const Balance currency = packCurrency(kind);
  Outcome outcome = Outcome::Bought;
  if (economy_.wallet.balance(currency) >= static_cast<double>(*cost)) {
    if (Status st = economy_.wallet.exchange(currency, *cost, packTokens(kind), *count); !st) {
      log::warn("help packs: " + st.error());
      outcome = Outcome::Refused;
    } else {
      // Runs only after a successful exchange, because the waiting request is paid with the tokens
      // just added.
      completeWaiting(kind);
    }
  } else {
    showShortfall(currency == Balance::Gems ? kGemsFace : kCoinsFace);
    outcome = Outcome::Short;
  }
  economy_.wallet.updateCoins();
  return outcome;
}

// `selectedState` says which request sent the player here, and it must fit the kind bought: hint
// tokens do not settle a waiting puzzle skip. Walk tokens serve two requests, a walkthrough and a
// puzzle video. In each case the coins panel closes before the help is paid.
void HelpPacks::completeWaiting(PackKind kind) {
  if (!host_.levelAttached()) return;
  const std::int32_t code = state_.selectedState;
  PaidHelp& help = economy_.help;
  auto close = [this] { economy_.earn.showCoinsPanel(false); };
  if (kind == PackKind::Hint && code == ShellState::HINT_PUZZLE_EARN_COINS) {
    close();
    help.HintdeductCoins();
  } else if (kind == PackKind::Skip && code == ShellState::SKIP_PUZZLE_EARN_COINS) {
    close();
    help.deductCoins();
  } else if (kind == PackKind::Walk && code == ShellState::ENABLE_WALKTHROUGH_COINS) {
    close();
    help.deductCoinsWalkthrough();
  } else if (kind == PackKind::Walk && code == ShellState::VIDEO_PUZZLE_EARN_COINS) {
    close();
    help.deductCoins1();
  }
}

void HelpPacks::showShortfall(int face) {
  MovieClip* p = popup();
  if (p == nullptr) return;
  // The outer clip returns to frame 1 before `mc` is looked up, so the face is set on the popup's
  // not-enough frame.
  p->gotoAndStop(1);
  if (MovieClip* mc = clipAt(p, {"mc"})) mc->gotoAndStop(face);
  p->setVisible(true);
}

void HelpPacks::informationFn2() {
  host_.btnSoundFun();
  MovieClip* p = popup();
  MovieClip* face = p != nullptr ? clipAt(p, {"mc"}) : nullptr;
  const MovieClipPtr panel = panel_.lock();
  if (face == nullptr || !panel) return;
  // The frame chosen by showShortfall is the only record of which currency was short. A frame
  // other than the gems face leads to the coins view, with the conversion parts hidden.
  if (face->currentFrame() == kGemsFace) {
    setShown(panel->childByName("ConvertBtn"), true);
    economy_.earn.GemsFun();
  } else {
    for (const char* part : {"convert_panel", "Gmc", "ConvertBtn"}) setShown(panel->childByName(part), false);
    economy_.earn.CoinsFun();
  }
}

}  // namespace bc
