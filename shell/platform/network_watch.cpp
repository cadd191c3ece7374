/*
 * Shows the no-internet popup while the device reports no network and hides it when the network
 * returns. `start` wires the popup and makes the first check; `listen` subscribes to later
 * changes, which arrive in `onNetworkChanged`.
 */
#include "shell/platform/network_watch.h"

#include "runtime/log.h"
#include "services/device/device.h"
#include "shell/game_shell.h"
#include "shell/platform/shell_ads.h"
#include "shell/screens/screen_taps.h"

namespace bc {

NetworkWatch::NetworkWatch(GameShell& shell) : shell_(shell) {}

bool NetworkWatch::supported() const {
  const services::DeviceService* device = shell_.context().services.device;
  return device != nullptr && device->isSupported();
}

// Also false where the device service is unsupported, so callers test `supported` first; otherwise
// such a device would show the popup as if it were offline.
bool NetworkWatch::reachable() const { return supported() && shell_.context().services.device->isNetworkReachable(); }

DisplayObject* NetworkWatch::popup() const { return shell_.childByName("internetPopup"); }

void NetworkWatch::showPopup(bool shown) {
  DisplayObject* p = popup();
  if (p == nullptr) {
    log::error("shell: the outer clip has no no-internet popup internetPopup");
    return;
  }
  p->setVisible(shown);
}

void NetworkWatch::start() {
  if (!supported()) return;
  if (DisplayObject* p = popup()) {
    p->setVisible(false);
    if (DisplayContainer* box = p->asContainer())
      onClick("shell", box->childByName("btnClose"), "closeInternetPopup", [this] { showPopup(false); });
  }
  checkNetworkAvailable();
}

void NetworkWatch::listen() {
  if (!supported()) return;
  services::DeviceEvents events;
  events.onReachabilityChanged = [this](bool up) { onNetworkChanged(up); };
  events.onNotification = [](const services::LocalNotification&) {};
  // The handlers are registered with the shell's owner, not with one tied to this object.
  shell_.context().services.device->setEvents(std::move(events), shell_.owner());
}

void NetworkWatch::checkNetworkAvailable() {
  if (!supported()) return;
  showPopup(!reachable());
}

void NetworkWatch::onNetworkChanged(bool up) {
  if (!supported()) return;
  // A returning network also calls for the banner; a lost one only shows the popup.
  if (up) shell_.ads().baner_call();
  showPopup(!up);
}

}  // namespace bc
