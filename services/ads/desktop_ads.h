// Ads on the desktop: no ad network. A request is filled (or not) as the `adFill` setting says, on
// the next loop turn; a shown interstitial or rewarded video is a placeholder panel over the stage
// that stays `adSeconds` and then goes, a video paying its reward just before it is dismissed.
// The banner is only noted in the log (the desktop stage has no room kept for it).
#pragma once

#include "runtime/lifetime.h"
#include "runtime/task_queue.h"
#include "services/ads/ads.h"
#include "services/common/overlay.h"

namespace bc::services {

struct DesktopAdsOptions {
  bool fill = true;  // requests succeed; false: every request fails with "no fill"
  int seconds = 3;   // how long a placeholder ad stays up
};
inline DesktopAdsOptions DefaultDesktopAdsOptions() { return {}; }

class DesktopAds : public AdsService {
 public:
  DesktopAds(TaskQueue& loop, Overlay& overlay, DesktopAdsOptions options = DefaultDesktopAdsOptions());
  bool isSupported() const override { return true; }
  void initialise(const std::string& adUnitId) override;
  void setBannerAdUnit(const std::string& adUnitId) override;
  void showBanner(BannerSize size, HAlign h, VAlign v) override;
  void loadInterstitial(const std::string& adUnitId, bool showWhenLoaded) override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;
  void loadRewardedVideo(const std::string& adUnitId, bool showWhenLoaded) override;
  bool isRewardedVideoReady() const override { return rewardedReady_; }
  void showRewardedVideo() override;

 private:
  void load(AdKind kind, bool showWhenLoaded);
  void present(AdKind kind);

  TaskQueue& loop_;
  Overlay& overlay_;
  DesktopAdsOptions options_;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  Lifetime life_;  // ends with this object: late overlay answers and loads are dropped
};

}  // namespace bc::services
