// Network reachability as the device services report it: the no-internet popup `internetPopup`
// on the outer clip (shown while the network is unreachable, closed by its own `btnClose`), and the
// banner asked for again each time the network returns. Without supported device services the
// popup never shows and no change is reported.
#pragma once

namespace bc {

class DisplayObject;
class GameShell;

class NetworkWatch {
 public:
  explicit NetworkWatch(GameShell& shell);

  // The start on the first frame, after the client was created: the popup's close button and the
  // first check.
  void start();
  // The subscription to reachability changes (`onNetworkChanged`) and to arriving notifications
  // (which change nothing in the game).
  void listen();
  // Shows `internetPopup` when the network is unreachable, hides it when it is reachable.
  void checkNetworkAvailable();
  void onNetworkChanged(bool reachable);
  // Whether the device services are there and report the network reachable.
  bool reachable() const;
  bool supported() const;
  // Shows or hides the popup (the title's news button shows it too).
  void showPopup(bool shown);

 private:
  DisplayObject* popup() const;

  GameShell& shell_;
};

}  // namespace bc
