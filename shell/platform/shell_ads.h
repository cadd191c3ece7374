// The ads of the shell: the client started once at launch (the banner shown at the top-left for the
// whole run, one interstitial and one rewarded video requested in advance), the banner asked for
// again when the network returns, the rewarded video on demand and its reward, and the pause and
// resume of the game around every full-screen ad. Nothing happens where the client is not
// supported. The interstitial's moments belong to the level host (shell/level_host/).
#pragma once

namespace bc {

class GameShell;

class ShellAds {
 public:
  explicit ShellAds(GameShell& shell);

  // Once, on the first frame.
  void a_startFun();
  // The banner again: smart size, left and top.
  void baner_call();
  // The rewarded video: shown when one is ready, else requested to show as soon as it arrives.
  void displayIncentivizedAd();

  // The client's events.
  void onRewardedVideoRewarded();
  void onScreenPresented();
  void onScreenDismissed();

 private:
  bool supported() const;

  GameShell& shell_;
  bool started_ = false;
};

}  // namespace bc
