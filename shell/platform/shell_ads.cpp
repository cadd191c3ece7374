/*
 * Drives the ads client from the shell: one start that sets it up and requests ads in advance,
 * then callbacks that switch the back key off and on around a full-screen ad and route a reward to
 * the right payer. The start installs those callbacks, so it has to come before any reward can be
 * paid.
 */
#include "shell/platform/shell_ads.h"

#include "runtime/log.h"
#include "services/ads/ads.h"
#include "shell/game_shell.h"

namespace bc {

ShellAds::ShellAds(GameShell& shell) : shell_(shell) {}

bool ShellAds::supported() const {
  const services::AdsService* ads = shell_.context().services.ads;
  return ads != nullptr && ads->isSupported();
}

void ShellAds::a_startFun() {
  // `started_` is set only past the support check, so a call made while the client is unsupported
  // leaves a later call free to start it.
  if (started_ || !supported()) return;
  started_ = true;
  services::AdsService& ads = *shell_.context().services.ads;
  const Settings& settings = shell_.context().settings;
  ads.initialise(settings.bannerAdUnitId);
  ads.setBannerAdUnit(settings.bannerAdUnitId);
  baner_call();
  services::AdsEvents events;
  events.onPresented = [this](services::AdKind) { onScreenPresented(); };
  events.onDismissed = [this](services::AdKind) { onScreenDismissed(); };
  events.onRewarded = [this] { onRewardedVideoRewarded(); };
  events.onReceived = [](services::AdKind) {};
  events.onFailed = [](services::AdKind, const std::string&) {};
  ads.setEvents(std::move(events), shell_.owner());
  // The false asks for the ad without showing it on arrival; displayIncentivizedAd passes true
  // instead, because there the player is waiting.
  ads.loadInterstitial(settings.interstitialAdUnitId, false);
  ads.loadRewardedVideo(settings.rewardedAdUnitId, false);
}

void ShellAds::baner_call() {
  if (!supported()) return;
  shell_.context().services.ads->showBanner(services::BannerSize::Smart, services::HAlign::Left, services::VAlign::Top);
}

void ShellAds::displayIncentivizedAd() {
  if (!supported()) {
    log::info("shell: no rewarded videos on this device");
    return;
  }
  services::AdsService& ads = *shell_.context().services.ads;
  if (ads.isRewardedVideoReady()) ads.showRewardedVideo();
  else ads.loadRewardedVideo(shell_.context().settings.rewardedAdUnitId, true);
}

// The screen is read when the reward arrives, not when the video was asked for.
void ShellAds::onRewardedVideoRewarded() {
  if (shell_.currentLabel() == "TreasureBg") {
    // The chest screen takes the video as time off its running chest timer, and pays no coins.
    shell_.chestTimers().WatchVideoAction();
  } else {
    shell_.economy().earn.doWatchVideoAction();
  }
  // Runs after either reward. onScreenDismissed makes the same call, so one video can lead to it
  // twice.
  shell_.backKey().continueFun();
}

void ShellAds::onScreenPresented() { shell_.backKey().deActivate(); }

void ShellAds::onScreenDismissed() { shell_.backKey().continueFun(); }

}  // namespace bc
