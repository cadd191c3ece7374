/*
 * Opens, switches and closes the earn panel and acts on the taps it receives. `adopt` has to
 * supply a panel first; until then `earnCoins` only logs and `showView` changes nothing.
 * `earnCoins` stores the pending need, and `showCoinsPanel` takes fresh references into the panel,
 * picks the view and wires the click listener. That listener passes the tapped object to
 * `earnCoinsActivity`, which compares it and its parents with those references, so they must
 * belong to the current panel. Closing the panel and the video reward both run the pending-spend
 * check in `help`.
 */
#include "economy/earn_coins.h"

#include <optional>
#include <string>

#include "economy/display_text.h"
#include "economy/drag_list.h"
#include "economy/economy.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kDispatcherKey = "earnCoinsActivity";
constexpr int kSelectedTab = 2;
// Frames of `mcFBShare`: 1 while the share can still be used, 2 afterwards.
constexpr int kShareOffered = 1;
constexpr int kShareUsed = 2;
constexpr double kHoldAreaPx = 10;

// The strips of the help packs and the prefix of their tiles (`HCoin1`...).
struct Strip {
  const char* name;
  const char* tilePrefix;
};
// The order matters: the index of a strip here is also its index in `scrollers_` and the argument
// of `comboswipe`.
constexpr Strip kStrips[] = {{"Hintmc", "HCoin"}, {"Skipmc", "SCoin"}, {"Videomc", "VCoin"}};

// What one view shows. `showView` applies a whole row each time, so nothing from the previous view
// has to be undone separately.
struct ViewRow {
  const char* content;  // the one content clip shown; null for none
  const char* tab;      // the tab button at frame 2; null for none
  bool coins, gems, tokens, convert;
  bool gemsOnTop;
};
// Indexed by EarnCoins::View.
constexpr ViewRow kViews[] = {
    {"freepanel", "coin_btn", true, true, false, false, false},
    {"combo_panel2", "offer_btn", true, true, true, false, false},
    {"Gems_panel", "gems_btn", false, true, false, true, true},
    {nullptr, nullptr, true, false, false, false, false},
};
constexpr const char* kContents[] = {"freepanel", "combo_panel2", "Gems_panel"};
constexpr const char* kTabs[] = {"coin_btn", "offer_btn", "gems_btn"};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

EarnCoins::EarnCoins(Economy& economy, ShellState& state, Loop& loop, EconomyHost& host)
    : economy_(economy), state_(state), loop_(loop), host_(host) {}

void EarnCoins::adopt(MovieClipPtr panel) {
  // Replacing the lifetime ends the stage listeners tied to the previous panel before the strips
  // are wired again below.
  visit_ = std::make_unique<Lifetime>();
  mcEarnCoins = std::move(panel);
  if (mcEarnCoins) mcEarnCoins->setVisible(false);
  economy_.packs.adopt(mcEarnCoins);
  economy_.convert.adopt(mcEarnCoins);
  reset_earn();
  comboswipe1();
  comboswipe2();
  comboswipe3();
  economy_.wallet.updateGemAnimate = economy_.wallet.updateCoinAnimate = false;
  gemVisible = false;
}

// The references are plain pointers that own nothing; they hold good only while the panel keeps
// those children. A missing panel or child leaves null, so a stale pointer is overwritten even
// when nothing is found.
void EarnCoins::reset_earn() {
  const DisplayContainer* p = mcEarnCoins.get();
  auto at = [p](std::initializer_list<std::string_view> path) { return childAtPath(p, path).get(); };
  btnClose_EarnCoins = at({"btnClose"});
  freepanel = at({"freepanel"});
  mcFBShare = at({"freepanel", "mcFBShare"});
  btnFBShare = at({"freepanel", "mcFBShare", "btnFBShare"});
  mcWatchVideo1 = at({"freepanel", "mcWatchVideo1"});
  DailyMission = at({"freepanel", "DailyMission"});
  combo_panel2 = at({"combo_panel2"});
  Gems_panel = at({"Gems_panel"});
  ConvertBtn = at({"ConvertBtn"});
  convert_panel = at({"convert_panel"});
  coin_btn = at({"coin_btn"});
  offer_btn = at({"offer_btn"});
  gems_btn = at({"gems_btn"});
}

// ---- opening and closing ----

void EarnCoins::earnCoins(std::int32_t code) {
  if (!mcEarnCoins) {
    log::info("earn panel: not built yet (the title has not been shown)");
    return;
  }
  // The need is stored before the panel opens and stays in the state, since `closed` runs the
  // pending-spend check later.
  state_.selectedState = code;
  showCoinsPanel(true);
  checkALLOffers();
  wireDispatcher();
  infoMsgFun();
  // Both animation requests are dropped before the counters are refreshed, so an older request is
  // not still set at that point.
  economy_.wallet.updateGemAnimate = economy_.wallet.updateCoinAnimate = false;
  gemVisible = false;
  economy_.wallet.updateCoins();
}

void EarnCoins::showCoinsPanel(bool show) {
  if (!mcEarnCoins) return;
  mcEarnCoins->setVisible(show);
  // Taken again before `convert_panel` is used below.
  reset_earn();
  if (!show) {
    mcEarnCoins->removeEventListener(EventType::Click, kDispatcherKey);
    return;
  }
  showView(View::FreeCoins);
  setShown(convert_panel, false);
  toFrame(childAtPath(mcEarnCoins.get(), {"convert_panel", "coinC"}).get(), 1);
  setShown(mcEarnCoins->childByName("GiftTimer"), false);
  // A request for gems goes before a waiting token dialog and is used up here, so the next opening
  // starts from free coins again. With neither, the view set above stays.
  if (gemVisible) {
    showView(View::Gems);
    gemVisible = false;
  } else if (economy_.help.tokenDialogShown()) {
    showView(View::HelpPacks);
  }
  wireDispatcher();
}

void EarnCoins::wireDispatcher() {
  if (!mcEarnCoins) return;
  mcEarnCoins->addEventListener(EventType::Click, kDispatcherKey, [this](Event& e) { earnCoinsActivity(e.target); });
}

void EarnCoins::infoMsgFun() {
  host_.btnSoundFun();
  economy_.packs.wireConfirm();
}

void EarnCoins::checkALLOffers() {
  const bool offered = state_.isFacebookAvaiable;
  toFrame(mcFBShare, offered ? kShareOffered : kShareUsed);
  // Once the share is used, its children take no pointer input, so `btnFBShare` inside it cannot
  // be the tapped object.
  if (DisplayContainer* share = mcFBShare != nullptr ? mcFBShare->asContainer() : nullptr) {
    share->setMouseChildren(offered);
  }
}

void EarnCoins::gameearn_reset1() {
  // Set before opening, because `showCoinsPanel` reads the flag during the call and `earnCoins`
  // clears it at the end.
  gemVisible = true;
  earnCoins(ShellState::JUST_EARN_COINS);
}

// ---- views ----

void EarnCoins::showView(View view) {
  if (!mcEarnCoins) return;
  view_ = view;
  const ViewRow& row = kViews[static_cast<int>(view)];
  DisplayContainer& p = *mcEarnCoins;
  for (const char* content : kContents) {
    setShown(p.childByName(content), row.content != nullptr && std::string_view(content) == row.content);
  }
  for (const char* tab : kTabs) {
    toFrame(p.childByName(tab), row.tab != nullptr && std::string_view(tab) == row.tab ? kSelectedTab : 1);
  }
  DisplayObject* coins = p.childByName("Cmc");
  DisplayObject* gems = p.childByName("Gmc");
  setShown(coins, row.coins);
  setShown(gems, row.gems);
  if (coins != nullptr) coins->setY(kTopSlotY);
  // `Gmc` takes the top slot only in the view that hides `Cmc`; otherwise the two would overlap.
  if (gems != nullptr) gems->setY(row.gemsOnTop ? kTopSlotY : kSecondSlotY);
  for (const char* token : {"Hmc", "Smc", "Wmc"}) setShown(p.childByName(token), row.tokens);
  setShown(p.childByName("ConvertBtn"), row.convert);
}

void EarnCoins::GemsFun() {
  infoMsgFun();
  setShown(mcEarnCoins ? mcEarnCoins->childByName("DontHaveMc") : nullptr, false);
  host_.btnSoundFun();
  showView(View::Gems);
}

void EarnCoins::CoinsFun() {
  infoMsgFun();
  setShown(mcEarnCoins ? mcEarnCoins->childByName("DontHaveMc") : nullptr, false);
  showView(View::Coins);
}

// Does nothing unless a token dialog is waiting, so the current view stays.
void EarnCoins::GemsRedirect() {
  if (economy_.help.tokenDialogShown()) showView(View::HelpPacks);
}

// ---- the pack strips ----

void EarnCoins::comboswipe(int index) {
  const Strip& strip = kStrips[index];
  DisplayObjectPtr content = childAtPath(mcEarnCoins.get(), {"combo_panel2", "special", strip.name});
  if (!content) return;
  std::unique_ptr<TouchScroller>& scroller = scrollers_[static_cast<std::size_t>(index)];
  if (!scroller) scroller = makeVerticalScroller(loop_, kStripWidth, kStripHeight, kHoldAreaPx);
  if (!followDrags(*scroller, content, std::string("comboswipe_") + strip.name, visit_->owner())) {
    log::warn(std::string("earn panel: the strip ") + strip.name + " is off the stage and follows no drag");
  }
}

// ---- the tap handler ----

EarnCoins::Tapped EarnCoins::closed(bool toMissions) {
  if (!toMissions) host_.earnPanelClosed();
  showCoinsPanel(false);
  state_.earntrue = toMissions;
  economy_.help.checkYouHaveEnoughCoins();
  if (toMissions) {
    if (auto list = host_.missionList()) {
      list->gotoAndStop(2);
      list->setVisible(true);
    }
  }
  return toMissions ? Tapped::DailyMissions : Tapped::Close;
}

EarnCoins::Tapped EarnCoins::earnCoinsActivity(DisplayObject* target) {
  // The tapped object may be a part deep inside a button, so the walk goes up to the panel, which
  // is itself not tested. The innermost match wins. `at` is never null in the loop, so a reference
  // that was not found matches nothing.
  for (DisplayObject* at = target; at != nullptr && at != mcEarnCoins.get(); at = at->parent()) {
    const std::string& name = at->name();
    if (at == mcWatchVideo1) {
      host_.btnSoundFun();
      host_.displayIncentivizedAd();
      return Tapped::Video;
    }
    if (at == btnFBShare) {
      host_.btnSoundFun();
      // The tap is reported as `Share` even when the share is no longer offered; the host is just
      // not asked.
      if (state_.isFacebookAvaiable) host_.postFun();
      return Tapped::Share;
    }
    if (at == DailyMission) {
      host_.btnSoundFun();
      return closed(true);
    }
    if (at == btnClose_EarnCoins) {
      host_.btnSoundFun();
      return closed(false);
    }
    if (at == ConvertBtn) {
      host_.btnSoundFun();
      economy_.convert.convertfun();
      return Tapped::Convert;
    }
    if (at == coin_btn || at == offer_btn || at == gems_btn) {
      host_.btnSoundFun();
      if (at == gems_btn) infoMsgFun();
      showView(at == coin_btn ? View::FreeCoins : at == offer_btn ? View::HelpPacks : View::Gems);
      return Tapped::Tab;
    }
    // Tiles are recognised by the start of their name: `HCoin1` belongs to strip 0, so the
    // scroller with index 0 decides whether the tap ended a drag.
    for (std::size_t i = 0; i < std::size(kStrips); ++i) {
      if (!startsWith(name, kStrips[i].tilePrefix)) continue;
      host_.btnSoundFun();
      if (scrollers_[i] && scrollers_[i]->isMovedV()) return Tapped::PackAfterDrag;
      // A name with a known prefix that stands for no pack buys nothing, yet still counts as
      // `Pack`.
      if (const std::optional<Pack> pack = packOfTile(name)) economy_.packs.buy(*pack);
      return Tapped::Pack;
    }
  }
  return Tapped::Nothing;
}

// ---- rewards ----

void EarnCoins::doWatchVideoAction() {
  // A failed credit is logged, and the animation request and the pending-spend check still follow.
  if (Status st = economy_.wallet.credit(Balance::Coins, ShellState::WATCH_VIDEO_COINS); !st) {
    log::warn("earn panel: " + st.error());
  }
  economy_.wallet.updateCoinAnimate = true;
  economy_.help.checkYouHaveEnoughCoins();
}

}  // namespace bc
