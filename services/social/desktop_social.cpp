/*
 * Stands in for the social network on the desktop: sign-in is answered by a queued task and the
 * share dialog by the player's choice on an overlay panel, both through the event slot.
 */
#include "runtime/log.h"
#include "services/social/social.h"

namespace bc::services {

void DesktopSocial::initNetwork(const std::string& appId, const std::string&) {
  log::debug("social: started with application \"" + appId + "\"");
}

void DesktopSocial::signIn(const std::vector<std::string>&) {
  // The flag is set by the queued task, right before the event, so listeners already see
  // isSignedIn() as true.
  loop_.post([this] {
    signedIn_ = true;
    events_.emit(&SocialEvents::onSignedIn);
  }, life_.owner());
}

void DesktopSocial::showShareDialog(const ShareContent& c) {
  OverlayPanel panel;
  panel.caption = "Share\n" + c.title + "\n" + c.caption + "\n" + c.link;
  panel.buttons = {"Share", "Cancel", "Fail"};
  // The choice is the button's index: 0 finished, 1 cancelled, 2 failed. The owner is tested
  // before `this` is touched, as the panel may answer after this object is gone.
  overlay_.show(std::move(panel), [this, owner = life_.owner()](int choice) {
    if (!ownerAlive(owner)) return;
    ShareOutcome outcome = choice == 0 ? ShareOutcome::Finished
                           : choice == 2 ? ShareOutcome::Failed
                                         : ShareOutcome::Cancelled;  // closed or timed out
    events_.emit(&SocialEvents::onShareResult, outcome);
  });
}

void DesktopSocial::showShareSheet(const std::string& title, const std::string& text) {
  notices_("Share sheet: " + title + ": " + text);
  log::info("social: share sheet \"" + title + "\"");
}

}  // namespace bc::services
