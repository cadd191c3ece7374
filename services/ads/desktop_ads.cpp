/*
 * Plays placeholder ads in two halves joined by the ready flags. Both load calls go through load,
 * which posts the outcome to the loop and raises a flag; present lowers the flag, opens the
 * overlay panel and reports how it ended.
 */
#include "services/ads/desktop_ads.h"

#include "runtime/log.h"

namespace bc::services {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
  }
  // Reached just for a value outside the enum, such as one cast from an integer.
  return "?";
}

DesktopAds::DesktopAds(TaskQueue& loop, Overlay& overlay, DesktopAdsOptions options)
    : loop_(loop), overlay_(overlay), options_(options) {}

void DesktopAds::initialise(const std::string& adUnitId) { log::info("ads: started with unit \"" + adUnitId + "\""); }

void DesktopAds::setBannerAdUnit(const std::string& adUnitId) { log::debug("ads: banner unit \"" + adUnitId + "\""); }

void DesktopAds::showBanner(BannerSize, HAlign, VAlign) { log::debug("ads: banner shown"); }

void DesktopAds::loadInterstitial(const std::string&, bool showWhenLoaded) { load(AdKind::Interstitial, showWhenLoaded); }

void DesktopAds::loadRewardedVideo(const std::string&, bool showWhenLoaded) { load(AdKind::RewardedVideo, showWhenLoaded); }

void DesktopAds::load(AdKind kind, bool showWhenLoaded) {
  // Posted rather than run here, so that no event reaches the client while it is still inside its
  // load call.
  loop_.post([this, kind, showWhenLoaded] {
    if (!options_.fill) {
      events_.emit(&AdsEvents::onFailed, kind, std::string("no fill"));
      return;
    }
    (kind == AdKind::Interstitial ? interstitialReady_ : rewardedReady_) = true;
    events_.emit(&AdsEvents::onReceived, kind);
    if (showWhenLoaded) present(kind);
  }, life_.owner());
}

void DesktopAds::showInterstitial() {
  // Without a loaded ad this does nothing and emits no event.
  if (interstitialReady_) present(AdKind::Interstitial);
}

void DesktopAds::showRewardedVideo() {
  if (rewardedReady_) present(AdKind::RewardedVideo);
}

void DesktopAds::present(AdKind kind) {
  const bool video = kind == AdKind::RewardedVideo;
  (video ? rewardedReady_ : interstitialReady_) = false;  // an ad is shown once
  events_.emit(&AdsEvents::onPresented, kind);
  OverlayPanel panel;
  panel.caption = video ? "Video\n(placeholder: the reward follows)" : "Advertisement\n(placeholder)";
  if (!video) panel.buttons = {"Close"};
  // The default of 3 seconds becomes 3000 ms.
  panel.autoCloseMs = options_.seconds * 1000;
  // The overlay takes no owner, so the callback carries one and checks it before touching members.
  // The choice is ignored: button and timer end the ad the same way.
  overlay_.show(std::move(panel), [this, kind, video, owner = life_.owner()](int) {
    if (!ownerAlive(owner)) return;
    if (video) events_.emit(&AdsEvents::onRewarded);
    events_.emit(&AdsEvents::onDismissed, kind);
  });
}

}  // namespace bc::services
