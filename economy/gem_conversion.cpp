/*
 * Trades coins for gems in steps whose amounts are read from the frame labels of two clips.
 * Opening the panel puts both clips on frame 1, plus and minus move them together, and a
 * conversion reads both labels, makes one wallet exchange, blocks input and starts the animation.
 * A script on the animation's last frame lifts the block and wires the claim. Claiming, or closing
 * on that last frame, refreshes the gem counter, and both rewind the clips. The panel is held
 * weakly and its parts are looked up by name at each use, so a missing part is skipped.
 */
#include "economy/gem_conversion.h"

#include <charconv>
#include <cmath>
#include <string>

#include "economy/display_text.h"
#include "economy/economy.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kKey = "convert";

}  // namespace

// The whole label must be a plain decimal number: "250.9" gives 250, "0.5" is cut to 0 and gives
// none, and "12 coins" or "1e3" gives none because characters are left unread after the number.
std::optional<std::int32_t> ladderAmount(std::string_view label) {
  double value = 0;
  const char* first = label.data();
  const char* last = label.data() + label.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // from_chars also accepts "inf" and "nan", so a successful parse still needs the finite test.
  if (label.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // The range is tested before the cast, because casting a double that does not fit a 32-bit
  // integer is undefined behaviour.
  if (whole < 1 || whole > static_cast<double>(INT32_MAX)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

GemConversion::GemConversion(Economy& economy, ShellState& state, EconomyHost& host)
    : economy_(economy), state_(state), host_(host) {}

// Paths start below `convert_panel`, not at the earn panel. The result is null when the panel is
// gone, a part is missing or the part is no movie clip. The pointer owns nothing, so callers fetch
// it again instead of storing it.
MovieClip* GemConversion::clip(std::initializer_list<std::string_view> path) const {
  const MovieClipPtr panel = panel_.lock();
  DisplayObject* convert = panel ? panel->childByName("convert_panel") : nullptr;
  DisplayObject* at = convert != nullptr && convert->asContainer() != nullptr
                          ? childAtPath(convert->asContainer(), path).get()
                          : nullptr;
  return at != nullptr ? at->asMovieClip() : nullptr;
}

bool GemConversion::shown() const {
  const MovieClipPtr panel = panel_.lock();
  DisplayObject* convert = panel ? panel->childByName("convert_panel") : nullptr;
  return convert != nullptr && convert->visible();
}

void GemConversion::adopt(const MovieClipPtr& panel) {
  // A conversion still playing on the panel this one replaces gives the taps back.
  if (blocked_) enableFun();
  panel_ = panel;
  Tcoin = TGem = 0;
  MovieClip* animate = clip({"AnimateMc"});
  if (animate == nullptr) return;
  // The claim button is looked up when the last frame is reached, not at adoption, and input is
  // given back first so that the button can be tapped.
  animate->addFrameScript(animate->totalFrames(), [this] {
    enableFun();
    if (MovieClip* claim = clip({"AnimateMc", "Claim"})) {
      claim->addEventListener(EventType::Click, kKey, [this](Event&) { Claimgems(); });
    }
  });
}

// Safe to call when the buttons are already wired: the same key adds no second listener. Both
// opening and closing the panel call it, because a conversion takes these listeners off.
void GemConversion::wireSteps() {
  const std::pair<const char*, void (GemConversion::*)()> steps[] = {
      {"plus", &GemConversion::plusCoins}, {"minus", &GemConversion::minusCoins}};
  for (const auto& entry : steps) {
    if (MovieClip* button = clip({entry.first})) {
      // `step` is copied into the listener, since `entry` refers to an array that ends with this
      // method.
      button->addEventListener(EventType::Press, kKey, [this, step = entry.second](Event&) { (this->*step)(); });
    }
  }
  if (MovieClip* convert = clip({"convert"})) {
    convert->addEventListener(EventType::Press, kKey, [this](Event&) { Convertgems(); });
  }
}

// Removes by the key and event type that wireSteps used, so the two methods must keep the same
// names, key and type. `btnClose` is not among them and stays wired.
void GemConversion::unwireSteps() {
  for (const char* name : {"plus", "minus", "convert"}) {
    if (MovieClip* button = clip({name})) button->removeEventListener(EventType::Press, kKey);
  }
}

void GemConversion::convertfun() {
  const MovieClipPtr panel = panel_.lock();
  DisplayObject* convert = panel ? panel->childByName("convert_panel") : nullptr;
  if (convert == nullptr) {
    log::info("earn panel: it has no convert panel");
    return;
  }
  // The panel opens on frame 1, the step with nothing to convert, so there is nothing to step down
  // to.
  setShown(clip({"minus"}), false);
  setShown(clip({"plus"}), true);
  convert->setVisible(true);
  toFrame(clip({"AnimateMc"}), 1);
  wireSteps();
  toFrame(clip({"AnimateMc", "TextMc"}), 1);
  toFrame(clip({"AnimateMc", "gemC"}), 1);
  if (MovieClip* close = clip({"btnClose"})) {
    close->addEventListener(EventType::Press, kKey, [this](Event&) { CloseConvertPanel(); });
  }
  toFrame(clip({"coinC"}), 1);
  toFrame(clip({"Mc"}), 1);
}

// Takes both clips one frame on, so that equal frame numbers keep a price and its gems paired.
// With five frames in `coinC`, a press on frame 4 moves to 5 and then hides `plus`.
void GemConversion::plusCoins() {
  MovieClip* coins = clip({"coinC"});
  if (coins == nullptr) return;
  if (coins->currentFrame() < coins->totalFrames()) {
    coins->nextFrame();
    if (MovieClip* gems = clip({"AnimateMc", "gemC"})) gems->nextFrame();
    if (MovieClip* spark = clip({"Mc"})) spark->gotoAndPlay(2);
    toFrame(clip({"AnimateMc", "TextMc"}), 2);
    setShown(clip({"minus"}), true);
  }
  // Tested after the move, so it sees the new frame, and it also holds when the clip was on its
  // last frame already.
  if (coins->currentFrame() == coins->totalFrames()) {
    setShown(clip({"minus"}), true);
    setShown(clip({"plus"}), false);
  }
}

void GemConversion::minusCoins() {
  MovieClip* coins = clip({"coinC"});
  if (coins == nullptr) return;
  if (coins->currentFrame() > 1) {
    coins->prevFrame();
    if (MovieClip* gems = clip({"AnimateMc", "gemC"})) gems->prevFrame();
    setShown(clip({"plus"}), true);
  }
  // Back on frame 1 there is no amount chosen, so the text clip returns to its first frame and
  // `minus` goes away.
  if (coins->currentFrame() == 1) {
    toFrame(clip({"AnimateMc", "TextMc"}), 1);
    setShown(clip({"minus"}), false);
    setShown(clip({"plus"}), true);
  }
}

// Everything that can refuse comes before the block and the animation, so a result other than Done
// leaves input on and the step buttons wired.
GemConversion::Converted GemConversion::Convertgems() {
  MovieClip* coins = clip({"coinC"});
  MovieClip* gems = clip({"AnimateMc", "gemC"});
  if (coins == nullptr || coins->currentFrame() <= 1) return Converted::NoStep;
  const std::string coinLabel = coins->currentFrameLabel();
  const std::string gemLabel = gems != nullptr ? gems->currentFrameLabel() : "";
  const std::optional<std::int32_t> price = ladderAmount(coinLabel);
  const std::optional<std::int32_t> amount = ladderAmount(gemLabel);
  if (!price || !amount) {
    log::warn("convert panel: step " + std::to_string(coins->currentFrame()) + " (coins \"" + coinLabel +
              "\", gems \"" + gemLabel + "\") is no amount to convert; nothing converted");
    return Converted::BadLadder;
  }
  // Set before the balance test, so after a Short result they hold the amounts that were asked
  // for.
  Tcoin = *price;
  TGem = *amount;
  if (state_.totalCoins < Tcoin) {
    economy_.packs.showShortfall(HelpPacks::kCoinsFace);
    return Converted::Short;
  }
  // Read before the exchange adds the gems, because the counter has to go on showing this number
  // until the claim.
  const std::int32_t gemsBefore = state_.totalGems;
  if (Status st = economy_.wallet.exchange(Balance::Coins, Tcoin, Balance::Gems, TGem); !st) {
    log::warn("convert panel: " + st.error());
    return Converted::Short;
  }
  economy_.wallet.updateCoins();
  // The gem counter changes at the claim, counting up from the old number.
  economy_.wallet.score1 = gemsBefore;
  const MovieClipPtr panel = panel_.lock();
  // Written after updateCoins, so the text reads the old count whatever that call put there.
  setNumber(textAtPath(panel.get(), {"Gmc", "txtGems"}), gemsBefore);
  blocked_ = true;
  host_.blockPointerInput(true);
  if (MovieClip* animate = clip({"AnimateMc"})) animate->gotoAndPlay(2);
  if (MovieClip* circle = clip({"AnimateCircle"})) circle->gotoAndPlay(2);
  // Without its listener `convert` cannot start a second exchange while the first is being shown.
  unwireSteps();
  return Converted::Done;
}

void GemConversion::enableFun() {
  blocked_ = false;
  host_.blockPointerInput(false);
}

// The flag is raised before updateCoins, the call that refreshes the counters.
void GemConversion::showClaimedGems() {
  economy_.wallet.updateGemAnimate = true;
  economy_.wallet.updateCoins();
}

// While the hint dialog is open the player came for hint tokens, which are bought with gems, so
// the help-packs view replaces the gems view.
void GemConversion::endOnGemsView() {
  economy_.earn.GemsFun();
  if (economy_.help.hintDialogShown()) economy_.earn.showView(EarnCoins::View::HelpPacks);
}

void GemConversion::Claimgems() {
  showClaimedGems();
  // Leaving the last frame also marks the conversion as claimed: CloseConvertPanel takes that
  // frame as the sign of gems not yet shown.
  toFrame(clip({"AnimateMc"}), 1);
  toFrame(clip({"AnimateCircle"}), 1);
  Tcoin = 0;
  const MovieClipPtr panel = panel_.lock();
  setShown(panel ? panel->childByName("convert_panel") : nullptr, false);
  toFrame(clip({"AnimateMc", "TextMc"}), 1);
  toFrame(clip({"AnimateMc", "gemC"}), 1);
  toFrame(clip({"coinC"}), 1);
  toFrame(clip({"Mc"}), 1);
  endOnGemsView();
}

void GemConversion::CloseConvertPanel() {
  wireSteps();
  MovieClip* animate = clip({"AnimateMc"});
  // Must be tested before the rewind below, which would erase the sign of an unclaimed conversion.
  if (animate != nullptr && animate->currentFrame() == animate->totalFrames()) showClaimedGems();
  const MovieClipPtr panel = panel_.lock();
  setShown(panel ? panel->childByName("convert_panel") : nullptr, false);
  toFrame(animate, 1);
  toFrame(clip({"AnimateCircle"}), 1);
  toFrame(clip({"coinC"}), 1);
  toFrame(clip({"AnimateMc", "gemC"}), 1);
  endOnGemsView();
}

}  // namespace bc
