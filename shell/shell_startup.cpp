// The start-up of the outer clip: frame 1 (logo and storage permission), the permission result,
// frame 2 (preloader: packages, initial state, save files, timers) and the move to the title.
#include "panels/common/common_code.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/storage/file_system.h"
#include "runtime/storage/storage_permission.h"
#include "services/device/device.h"
#include "services/rating/rating.h"
#include "shell/app_version.h"
#include "shell/feedback_mail.h"
#include "shell/game_shell.h"
#include "shell/intro_clips.h"
#include "shell/news/news_page.h"
#include "shell/platform/games_board.h"
#include "shell/platform/network_watch.h"
#include "shell/platform/shell_ads.h"
#include "shell/platform/shell_analytics.h"
#include "shell/platform/social_share.h"
#include "shell/platform/version_check.h"
#include "shell/promotion/promotion.h"

namespace bc {

namespace {

bool supported(const auto* service) { return service && service->isSupported(); }

}  // namespace

void GameShell::frameDravikLogo() {
  stop();
  state_.initFrame1();
  Recomended1 = Recomended2 = Recomended3 = "";
  path = context_.files->paths().applicationStorage();
  if (Stage* s = stage())
    s->application().addListener(AppEventType::KeyDown, "buttonPressed", [this](AppEvent& e) { backKey_->buttonPressed(e); });
  version = kAppVersion;

  MyOS = MyManufacturer = MyModel = "";
  GameName = MyMess = subj = MySpecs = "";
  if (services::DeviceService* device = context_.services.device; supported(device)) {
    device->create();
    network_->start();
    device->registerForNotifications();
    network_->listen();
    device->setLightTheme();
    services::DeviceDetails details = device->deviceDetails();
    MyOS = details.os;
    MyManufacturer = details.manufacturer;
    MyModel = details.model;
    FeedbackMail mail = composeFeedbackMail(version, details);
    GameName = mail.GameName;
    MyMess = mail.MyMess;
    subj = mail.subj;
    MySpecs = mail.MySpecs;
  }
  ads_->a_startFun();
  if (services::RatingService* rating = context_.services.rating; supported(rating))
    rating->create("Rate This App", "If you like this app, Please rate it 5 stars!", false);
  analytics_->start(context_.settings.analyticsTrackingId);
  social_->start_facebook();

  if (auto* logo = child<LogoIntroClip>("Dravik")) logo->onEnd = [this] { logoEnded(); };
  else log::error("shell: the outer clip has no logo clip Dravik");
  if (context_.permission) context_.permission->request([this](std::string_view status) { onPerm(status); }, owner());
}

void GameShell::onPerm(std::string_view status) {
  if (status != storage::kPermissionGranted && status != storage::kPermissionDenied) {
    log::warn("shell: storage permission result \"" + std::string(status) + "\" ignored");
    return;
  }
  saveFiles_->onPerm(status);
}

// A move of an old save file that ends after the logo has ended would start it again and send the
// outer clip to the preloader a second time: the logo only (re)starts while its frame is shown.
void GameShell::startLogo() {
  if (currentFrame() != 1) {
    log::info("shell: the logo has ended already; not started again");
    return;
  }
  if (auto* logo = child<LogoIntroClip>("Dravik")) logo->gotoAndPlay(2);
}

void GameShell::logoEnded() {
  if (currentFrame() != 1) return;
  gotoAndStop("preloader");
}

void GameShell::framePreloader() {
  if (preloaderEntered_) {
    log::warn("shell: the preloader is shown once per run");
    return;
  }
  preloaderEntered_ = true;
  games_->check_gplay();
  games_->login_bgn();
  my_id = "";
  if (DisplayObject* out = childByName("OutMc")) out->setVisible(false);
  if (network_->reachable()) news_->load_updatedNews();

  sndAD = context_.domain;
  packages_->loadAll();
  version_->load_newgamefun();

  stop();
  state_.initFrame2();
  if (DisplayObject* loader = childByName("LoaderAnim")) loader->setVisible(false);
  levelPackageBase = context_.settings.contentBaseUrl + context_.settings.levelPackagePath;
  linkArr1 = makeList();
  for (const std::string& link : context_.settings.moreGamesLinks) linkArr1->push(Value(link));

  if (Stage* s = stage()) s->application().setIdleThreshold(kIdleThresholdMs);
  if (DisplayObject* popup = childByName("popupMc")) popup->setVisible(false);
  backKey_->wirePause();

  if (auto* reveal = child<PreloaderClip>("revealGame")) reveal->onEnd = [this] { startfun(); };
  else log::error("shell: the outer clip has no preloader clip revealGame");

  readingSaves_ = true;
  saveFiles_->readSaveFiles();
  readingSaves_ = false;
  promotion_->PromoteGame();
  idT = {};
  state_.keySound = false;
  if (state_.GlobalTimerOn) economy_->missions.Gifttimer();
  if (state_.Treatime) chestTimers_->Gifttimer1();
}

// The read of the save files starts the animation (from frame 4, or 3 with game data); a save of
// the game data on the preloader starts it again from frame 3, once: more saves leave it running,
// so that saves cannot hold the title back, and none restarts it once it has ended.
void GameShell::playRevealFrom(int frame) {
  if (currentFrame() != 2) return;
  if (!readingSaves_) {
    if (saveRestartUsed_ || preloaderEnded_) {
      log::info("shell: a save on the preloader leaves its animation running");
      return;
    }
    saveRestartUsed_ = true;
  }
  if (auto* reveal = child<PreloaderClip>("revealGame")) reveal->gotoAndPlay(frame);
}

void GameShell::startfun() {
  if (preloaderEnded_) return;
  preloaderEnded_ = true;
  backKey_->init_fun();
  idT = context_.loop->setTimeout(kTitleDelayMs, [this] { GoGEnter(); }, owner());
}

void GameShell::GoGEnter() {
  idT = {};
  if (currentFrame() != 2) return;
  if (!packages_->allComplete()) {
    log::info("shell: the title waits for the last package (" + std::to_string(packages_->completed()) + " of " +
              std::to_string(packages_->total()) + " loaded)");
    titleWaiting_ = true;
    return;
  }
  gotoAndStop("title1");
}

void GameShell::packagesReady() {
  if (!titleWaiting_) return;
  titleWaiting_ = false;
  GoGEnter();
}

void GameShell::packageFailed(const std::string& package, const std::string& message) {
  (void)package;
  auto text = std::make_shared<TextField>();
  text->setName("packageError");
  text->setBox({40, 200, 720, 80});
  TextFormat format;
  format.size = 18;
  format.color = 0xFFFFFF;
  text->setFormat(format);
  text->setText("Brindlecove cannot start: " + message);
  addChild(text);
  if (context_.fatal) context_.fatal(message);
}

}  // namespace bc
