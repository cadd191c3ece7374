// Advertising: a banner, an interstitial and a rewarded video, with ready tests, loads that may
// show as soon as they arrive, and the client's events.
#pragma once

#include <functional>
#include <string>

#include "services/common/call_log.h"
#include "services/common/event_slot.h"

namespace bc::services {

// Sets the contract between the client and an ad provider, with two simple implementations.
// Requests go in through the virtual calls; results come back through the single AdsEvents
// subscriber that setEvents stores in events_, where derived classes emit. FakeAds logs requests
// and answers from plain flags, while UnsupportedAds ignores requests and emits nothing.
enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class BannerSize { Smart };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

const char* adKindName(AdKind kind);

// Handlers may be left unset: EventSlot::emit skips an empty one, so a subscriber fills in just
// what it needs.
struct AdsEvents {
  std::function<void(AdKind)> onReceived;
  std::function<void(AdKind, const std::string& reason)> onFailed;
  std::function<void(AdKind)> onPresented;  // a full-screen ad covers the game
  std::function<void(AdKind)> onDismissed;  // ... and is gone again
  std::function<void()> onRewarded;         // the player earned the video's reward
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual bool isSupported() const = 0;
  virtual void initialise(const std::string& adUnitId) = 0;
  virtual void setBannerAdUnit(const std::string& adUnitId) = 0;
  virtual void showBanner(BannerSize size, HAlign h, VAlign v) = 0;
  virtual void loadInterstitial(const std::string& adUnitId, bool showWhenLoaded) = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void loadRewardedVideo(const std::string& adUnitId, bool showWhenLoaded) = 0;
  virtual bool isRewardedVideoReady() const = 0;
  virtual void showRewardedVideo() = 0;

  // Replaces the whole previous set of handlers along with its owner. A second call that sets just
  // onRewarded therefore leaves onReceived and the rest empty.
  void setEvents(AdsEvents events, Owner owner = {}) { events_.set(std::move(events), std::move(owner)); }

 protected:
  EventSlot<AdsEvents> events_;
};

// Records every call; a test sets what is ready and emits the events it wants.
class FakeAds : public AdsService {
 public:
  bool isSupported() const override { return supported; }
  void initialise(const std::string& id) override { log.add("initialise", id); }
  void setBannerAdUnit(const std::string& id) override { log.add("setBannerAdUnit", id); }
  void showBanner(BannerSize, HAlign h, VAlign v) override {
    // The alignments are scoped enums, which do not stream, so they are logged as numbers: Center
    // and Bottom give "showBanner(smart,1,2)".
    log.add("showBanner", "smart", static_cast<int>(h), static_cast<int>(v));
  }
  void loadInterstitial(const std::string& id, bool show) override { log.add("loadInterstitial", id, show); }
  bool isInterstitialReady() const override { return interstitialReady; }
  void showInterstitial() override { log.add("showInterstitial"); }
  void loadRewardedVideo(const std::string& id, bool show) override { log.add("loadRewardedVideo", id, show); }
  bool isRewardedVideoReady() const override { return rewardedReady; }
  void showRewardedVideo() override { log.add("showRewardedVideo"); }

  // A const reference is enough for a test to deliver events, because EventSlot::emit is const.
  const EventSlot<AdsEvents>& events() const { return events_; }

  bool supported = true;
  // Set by the test alone: loading does not raise this flag and showing does not clear it.
  bool interstitialReady = false;
  bool rewardedReady = false;
  CallLog log;
};

// Requests end here without even onFailed, so a caller that waits for an event must check
// isSupported first.
class UnsupportedAds : public AdsService {
 public:
  bool isSupported() const override { return false; }
  void initialise(const std::string&) override {}
  void setBannerAdUnit(const std::string&) override {}
  void showBanner(BannerSize, HAlign, VAlign) override {}
  void loadInterstitial(const std::string&, bool) override {}
  bool isInterstitialReady() const override { return false; }
  void showInterstitial() override {}
  void loadRewardedVideo(const std::string&, bool) override {}
  bool isRewardedVideoReady() const override { return false; }
  void showRewardedVideo() override {}
};

}  // namespace bc::services
