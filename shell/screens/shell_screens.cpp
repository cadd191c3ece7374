// The outer clip's frame scripts of the title and the screens after it, and the operations the
// screens and the level map reach on it.
#include "runtime/log.h"
#include "shell/platform/shell_analytics.h"
#include "shell/platform/social_share.h"
#include "services/link_handler/link_handler.h"
#include "shell/game_shell.h"

namespace bc {

void GameShell::frameTitle() {
  placeMissionList();
  title_->enter();
}

// Every screen but the title ends the title's visit (its carousel) and stops on its frame.
#define BC_SCREEN_FRAME(name)   \
  void GameShell::name() {      \
    title_->leave();            \
    stop();                     \
    screens_->name();           \
  }
BC_SCREEN_FRAME(frameMap)
BC_SCREEN_FRAME(frameHowToPlay)
BC_SCREEN_FRAME(framePromo)
BC_SCREEN_FRAME(frameNews)
BC_SCREEN_FRAME(frameProfile)
BC_SCREEN_FRAME(frameSettings)
BC_SCREEN_FRAME(frameImageBg)
BC_SCREEN_FRAME(frameTreasure)
BC_SCREEN_FRAME(frameAchieve)
#undef BC_SCREEN_FRAME

void GameShell::openFeedbackMail() { social_->openFeedbackMail(); }
void GameShell::postFun() { social_->postFun(); }
void GameShell::Achivement_FBpost() { social_->Achivement_FBpost(); }
void GameShell::doFacebookAction() { social_->doFacebookAction(); }

void GameShell::openInBrowser(std::string_view url) {
  if (url.empty()) {
    log::info("shell: no address to open");
    return;
  }
  services::LinkHandler* links = context_.services.links;
  if (!links || !links->isSupported()) return;
  if (!links->open(std::string(url), "_blank")) log::warn("shell: could not open " + std::string(url));
}

void GameShell::GAnalytics_MoreGamesClicked(int level, std::string_view label) {
  analytics_->GAnalytics_MoreGamesClicked(level, label);
}

}  // namespace bc
