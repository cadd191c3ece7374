/*
 * Opens the share dialogs, pays for a finished game share and passes feedback to the mail service.
 * postFun and Achivement_FBpost go through the same two gates, note in `pending_` which share is
 * open and show the dialog. The outcome returns through the callback installed by start_facebook,
 * which therefore has to run first, and onShareResult reads `pending_` to decide on the reward.
 * That the reward is paid once is kept by the saved flag, not by `pending_`.
 */
#include "shell/platform/social_share.h"

#include "economy/record_writes.h"
#include "runtime/log.h"
#include "services/mail/mail.h"
#include "services/social/social.h"
#include "shell/game_shell.h"
#include "shell/platform/shell_analytics.h"

namespace bc {

SocialShare::SocialShare(GameShell& shell) : shell_(shell) {}

// The suffix is joined with "&", so `storePageUrl` must already carry a query.
std::string SocialShare::shareLink() const { return shell_.context().settings.storePageUrl + "&hl=en"; }

std::string SocialShare::sharePicture() const {
  const Settings& settings = shell_.context().settings;
  return settings.contentBaseUrl + settings.sharePicturePath;
}

bool SocialShare::networkReady() const {
  const services::SocialService* social = shell_.context().services.social;
  return social != nullptr && social->isSupported() && social->isNetworkSupported();
}

void SocialShare::start_facebook() {
  services::SocialService* social = shell_.context().services.social;
  if (social == nullptr || !social->isSupported()) return;
  social->initialise();
  services::SocialEvents events;
  events.onSignedIn = [] {};
  events.onSignInFailed = [](const std::string& reason) { log::info("social: sign-in failed: " + reason); };
  events.onShareResult = [this](services::ShareOutcome outcome) { onShareResult(outcome); };
  social->setEvents(std::move(events), shell_.owner());
  if (social->isNetworkSupported()) social->initNetwork(shell_.context().settings.socialAppId, "");
}

// Dereferences the social service without a check. Callers must test networkReady() first, as both
// share methods do through the order of their conditions.
bool SocialShare::signedInElseSignIn() {
  services::SocialService& social = *shell_.context().services.social;
  if (social.isSignedIn()) return true;
  social.signIn({kPermission});
  return false;
}

void SocialShare::postFun() {
  if (!networkReady() || !signedInElseSignIn()) return;
  // Set before the dialog opens, so an outcome reported during the call already finds the right
  // share.
  pending_ = Pending::Game;
  shell_.context().services.social->showShareDialog({kGameTitle, kGameCaption, shareLink(), sharePicture()});
  shell_.analytics().FacebookShareLink();
}

void SocialShare::Achivement_FBpost() {
  if (!networkReady() || !signedInElseSignIn()) return;
  pending_ = Pending::Achievement;
  shell_.context().services.social->showShareDialog(
      {kAchievementTitle, kAchievementCaption, shareLink(), sharePicture()});
}

// The outcome answers the dialog opened last; only a finished game share pays.
void SocialShare::onShareResult(services::ShareOutcome outcome) {
  // Taken and cleared before anything else, so a second outcome for the same dialog finds None and
  // pays nothing.
  const Pending shared = pending_;
  pending_ = Pending::None;
  if (shared == Pending::Game && outcome == services::ShareOutcome::Finished) doFacebookAction();
}

void SocialShare::doFacebookAction() { FBShareSuccess(); }

void SocialShare::FBShareSuccess() {
  ShellState& state = shell_.state();
  if (!state.isFacebookAvaiable) return;
  // The flag is cleared and saved before the coins are credited. A failed save is only logged and
  // the credit still follows; the flag in memory then blocks a second payment in this run.
  state.isFacebookAvaiable = false;
  noteKey(state, SaveRecord::PlayerState, "isFacebookAvaiable");
  if (Status s = shell_.SaveData(); !s) log::warn("share reward: " + s.error());
  Economy& economy = shell_.economy();
  economy.earn.checkALLOffers();
  economy.wallet.updateCoinAnimate = true;
  if (Status s = economy.wallet.credit(Balance::Coins, ShellState::FB_SHARE_COINS); !s) log::warn("share reward: " + s.error());
  shell_.title().DisableFBShareBtn();
  economy.help.checkYouHaveEnoughCoins();
}

// Needs a supported client only: neither the social network nor a sign-in is asked for, unlike the
// two dialogs.
void SocialShare::LinkShare() {
  services::SocialService* social = shell_.context().services.social;
  if (social == nullptr || !social->isSupported()) return;
  social->showShareSheet("Share", shareLink());
}

void SocialShare::openFeedbackMail() {
  services::MailService* mail = shell_.context().services.mail;
  if (mail == nullptr || !mail->isSupported()) {
    log::info("shell: no mail on this device");
    return;
  }
  const Settings& settings = shell_.context().settings;
  mail->openMail(settings.feedbackMailTo, settings.feedbackMailCc, shell_.subj, shell_.MySpecs);
}

}  // namespace bc
