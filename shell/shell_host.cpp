/*
 * Builds everything the shell runs on, then loads the shell's own package and puts its root clip
 * on the stage. `start` makes storage, the permission and the services first, hands raw pointers
 * to them over in a `ShellContext`, registers the classes and only then parses the package. The
 * host owns all that the context points to, so the shell must be gone before the members are
 * destroyed. Afterwards the window or the driver talks to the running shell through the small
 * methods at the end, which look at `shell_`, `device_` or `permission_` to tell whether the start
 * has got that far.
 */
#include "shell/shell_host.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "shell/register_game_classes.h"
#include "shell/shell_field_readers.h"
#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "shell/game_shell.h"
#include "shell/level_host/level_session.h"
#include "progress/shell_fields.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/package/package.h"
#include "runtime/storage/file_system.h"
#include "runtime/storage/path_map.h"
#include "runtime/web/web_client.h"
#include "services/ads/ads.h"
#include "services/ads/desktop_ads.h"
#include "services/analytics/analytics.h"
#include "services/device/device.h"
#include "services/games_service/desktop_games_service.h"
#include "services/games_service/games_service.h"
#include "services/link_handler/link_handler.h"
#include "services/mail/mail.h"
#include "services/rating/rating.h"
#include "services/social/social.h"
#include "shell/game_shell.h"

namespace bc {

namespace {

Result<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// `options_` is declared before `sound_`, so it is already filled when `sound_` takes the backend
// out of it; keep the two members in that order. From here on `options_.soundBackend` is null.
ShellHost::ShellHost(ShellHostOptions options) : options_(std::move(options)), sound_(std::move(options_.soundBackend)) {}

// The stage was given the same shared pointer, so the clip has to leave its parent as well as
// `shell_`. `shell_` is null here when the start failed or never ran.
ShellHost::~ShellHost() {
  // The shell's loaders and listeners go before the services they use.
  if (shell_ && shell_->parent()) shell_->parent()->asContainer()->removeChild(shell_.get());
  shell_.reset();
}

// A package error returns before `shell_` holds a clip, so after a failed start `field` and `flag`
// answer with errors, although the services already exist.
Status ShellHost::start(Stage& stage, Loop& loop) {
  const Settings& settings = options_.settings;
  storage::PathMapOptions paths;
  // An empty setting leaves the default folder of `PathMapOptions` in place.
  if (!settings.dataFolder.empty()) paths.dataFolder = settings.dataFolder;
  paths.applicationId = settings.applicationId;
  files_ = std::make_unique<storage::FileSystem>(storage::PathMap(paths), loop.tasks());
  storage::StoragePermissionOptions permission;
  permission.answer = options_.permission;
  permission_ = std::make_unique<storage::StoragePermission>(loop.tasks(), permission);

  const services::PlayerNotices notices = options_.notices ? options_.notices : services::printNotices(stdout);
  // The callback reads `networkUp_` when it is called, so a value set through `network` before the
  // start counts too.
  device_ = std::make_unique<services::DesktopDevice>([this] { return networkUp_; }, notices);
  links_ = std::make_unique<services::DesktopLinkHandler>(services::DesktopLinkHandler::defaultSearchPath(), notices);
  // Needs `links_` to exist already. Without a rating page of its own the game's store page is
  // used.
  rating_ = std::make_unique<services::DesktopRating>(*links_, settings.ratingPageUrl.empty() ? settings.storePageUrl
                                                                                             : settings.ratingPageUrl);
  analytics_ = std::make_unique<services::DesktopAnalytics>(files_->paths().dataFolder() / "analytics.log");
  // Ads, sharing and the games service draw on the overlay. Without one the pointers still lead to
  // objects, of the unsupported kind, so these entries of the context are not null.
  if (options_.overlay) {
    services::DesktopAdsOptions adOptions = services::DefaultDesktopAdsOptions();
    adOptions.fill = settings.adFill;
    adOptions.seconds = settings.adSeconds;
    ads_ = std::make_unique<services::DesktopAds>(loop.tasks(), *options_.overlay, adOptions);
    social_ = std::make_unique<services::DesktopSocial>(loop.tasks(), *options_.overlay, notices);
    games_ = std::make_unique<services::DesktopGamesService>(loop.tasks(), *options_.overlay,
                                                             files_->paths().dataFolder() / "leaderboard.json");
  } else {
    ads_ = std::make_unique<services::UnsupportedAds>();
    social_ = std::make_unique<services::UnsupportedSocial>();
    games_ = std::make_unique<services::UnsupportedGamesService>();
  }
  web_ = std::make_unique<web::WebClient>(loop.tasks());

  ShellContext context;
  context.loop = &loop;
  context.classes = &classes_;
  context.domain = &domain_;
  context.sound = &sound_;
  context.files = files_.get();
  context.permission = permission_.get();
  // Filled by position, so the order must match the fields of `ShellServices`. The last entry,
  // mail, stays null until the link handler it goes through has been chosen.
  context.services = {device_.get(), ads_.get(),   analytics_.get(), rating_.get(),
                      social_.get(), games_.get(), links_.get(),     nullptr};
  const ShellServices& given = options_.services;
  // A replacement wins entry by entry: with only `given.ads` set, the context gets those ads and
  // keeps the desktop object everywhere else.
  if (given.device) context.services.device = given.device;
  if (given.ads) context.services.ads = given.ads;
  if (given.analytics) context.services.analytics = given.analytics;
  if (given.rating) context.services.rating = given.rating;
  if (given.social) context.services.social = given.social;
  if (given.games) context.services.games = given.games;
  if (given.links) context.services.links = given.links;
  // The mail goes out as a mail link through whichever link handler the game uses.
  mail_ = std::make_unique<services::LinkMailService>(*context.services.links);
  context.services.mail = given.mail ? given.mail : mail_.get();
  context.web = web_.get();
  context.settings = settings;
  context.packagesFolder = options_.packagesFolder;
  context.fatal = options_.fatal;
  context.startPackageLoad = options_.startPackageLoad;

  // Both registrations come before `parsePackage`, which is given `classes_`. The second also
  // takes the context, so its fields have to be filled in by now.
  registerGameClasses(classes_);
  GameShell::registerClasses(classes_, context);

  const std::filesystem::path file = options_.packagesFolder / (std::string(kShellPackage) + ".json");
  auto text = readText(file);
  if (!text) return fail("the shell's package cannot be read: " + text.error());
  auto package = parsePackage(*text, kShellPackage, classes_);
  if (!package) return fail(package.error());
  // The package is defined in the domain before its root is made there.
  if (Status defined = domain_.define(*package); !defined) return defined;
  auto root = domain_.makeRoot(**package);
  if (!root) return fail(root.error());
  // The cast gives null when the package's root is of another class, which ends the start with an
  // error instead of a stage without a shell.
  shell_ = std::dynamic_pointer_cast<GameShell>(*root);
  if (!shell_) return fail(std::string("the root of ") + kShellPackage + " is not the outer clip GameShell");
  shell_->setName("root");
  stage.addChild(shell_);
  // Reachability changes and due notifications, about once a second.
  loop.setInterval(kDevicePollMs, [this] { pollDevice(); }, life_.owner());
  return {};
}

// Passes the wall clock as milliseconds since the epoch, with fractions: 1.5 seconds after the
// epoch would be 1500.
void ShellHost::pollDevice() {
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  device_->poll(std::chrono::duration<double, std::milli>(wall).count());
}

// The flag is set before the poll because the device reads it through its callback; polling at
// once saves waiting up to a second for the interval. Before the start there is no device and only
// the flag is kept.
void ShellHost::network(bool up) {
  networkUp_ = up;
  if (device_) pollDevice();
}

DisplayObject* ShellHost::root() { return shell_.get(); }

Result<Value> ShellHost::field(std::string_view name) {
  if (!shell_) return fail("the shell has not started");
  return readShellField(*shell_, name);
}

// Reads a field of the level being played. It needs an attached level whose `gameMc` is
// configured, since the data and the level number in the error text both come from there.
Result<Value> ShellHost::flag(std::string_view name) {
  LevelRoot* level = shell_ ? shell_->levelSession().attachedRoot() : nullptr;
  if (level == nullptr || level->gameMc == nullptr || !level->gameMc->configured()) {
    return fail("no level is attached: no level field " + std::string(name));
  }
  const LevelData& data = level->gameMc->data();
  // These two are members of the level data and are answered directly, so `currentlabel` is
  // returned even if undefined; other names go through `get`, where undefined means an error.
  if (name == "timeCount") return Value(data.timeCount);
  if (name == "currentlabel") return data.currentlabel;
  Value v = data.get(name);
  if (v.isUndefined()) {
    return fail("level " + std::to_string(level->gameMc->config().level) + " has no field " + std::string(name));
  }
  return v;
}

Status ShellHost::permission(bool granted) {
  if (!permission_) return fail("the shell has not started");
  // A positive count means that a waiting request took the answer. With none waiting, the result
  // goes straight to the shell's `onPerm`, which needs a started shell.
  if (permission_->answer(granted) > 0) return {};
  if (!shell_) return fail("no storage-permission request is pending");
  // The shell keeps listening for results after the first; the platform may send another.
  shell_->onPerm(granted ? storage::kPermissionGranted : storage::kPermissionDenied);
  return {};
}

// Returns the class names of the sounds played since the last call, in log order. Clearing drops
// entries of other kinds too, so they are lost to later readers of the log.
std::vector<std::string> ShellHost::takeSounds() {
  std::vector<std::string> out;
  for (const SoundLogEntry& e : sound_.log())
    if (e.kind == SoundLogEntry::Kind::Play) out.push_back(e.className);
  sound_.clearLog();
  return out;
}

}  // namespace bc
