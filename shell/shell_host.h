// What the binary runs: the outer clip `GameShell` over the services it needs. The host owns the
// class lookup, the sound system, storage and its permission and the platform services, reads the
// shell's own package and puts the outer clip on the stage; the window and the headless driver
// reach the game through it (app/game_host.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/host/game_host.h"
#include "runtime/lifetime.h"
#include "runtime/package/class_domain.h"
#include "runtime/package/class_registry.h"
#include "runtime/settings/settings.h"
#include "runtime/sound/sound_system.h"
#include "runtime/storage/storage_permission.h"
#include "services/common/overlay.h"
#include "services/common/player_notices.h"
#include "shell/shell_context.h"

namespace bc {

class GameShell;

namespace storage {
class FileSystem;
}
namespace services {
class DesktopDevice;
class LinkHandler;
}  // namespace services

struct ShellHostOptions {
  Settings settings;
  // The folder of the shipped packages (build/packages beside the binary).
  std::filesystem::path packagesFolder;
  // Where sounds are heard; null plays nothing (the sound log still records every request).
  std::unique_ptr<SoundBackend> soundBackend;
  // How the storage-permission request is answered: "ask" waits for `permission()`.
  storage::PermissionAnswer permission = storage::PermissionAnswer::Granted;
  // A shipped package cannot be loaded: show the message and end the run with an error.
  std::function<void(const std::string& message)> fatal;
  // Services to use in place of the desktop ones (tests); each null one is the desktop's.
  ShellServices services;
  // Where the desktop stand-ins of the ad videos and the share dialog are drawn (the window's
  // overlay over the stage). Null: ads and sharing are not available, as on a device without them.
  services::Overlay* overlay = nullptr;
  // Where the desktop stand-ins show what a device would show on its own screen (an address to
  // open, the share sheet, notifications). Unset: standard output.
  services::PlayerNotices notices;
  // How a shipped package's load starts (tests); unset: from `packagesFolder`.
  std::function<void(PackageLoader& loader, const std::string& name)> startPackageLoad;
};

// The package that holds the outer clip's own symbols.
inline constexpr const char* kShellPackage = "Brindlecove_Shell";

class ShellHost : public app::GameHost {
 public:
  explicit ShellHost(ShellHostOptions options);
  ~ShellHost() override;

  Status start(Stage& stage, Loop& loop) override;
  DisplayObject* root() override;
  // A field of the shell by its name: the game-wide state, or a start-up field of the shell.
  Result<Value> field(std::string_view name) override;
  Result<Value> flag(std::string_view name) override;
  // The answer to the pending request; after the first answer, a further result reaches the
  // shell's result listener as the platform would send it.
  Status permission(bool granted) override;
  // The reachability the device services report; a change reaches the game at once.
  void network(bool up) override;
  std::vector<std::string> takeSounds() override;

  SoundSystem& sound() { return sound_; }
  GameShell* shell() { return shell_.get(); }

 private:
  static constexpr double kDevicePollMs = 1000;
  void pollDevice();
  ShellHostOptions options_;
  ClassRegistry classes_;
  ClassDomain domain_{classes_};
  SoundSystem sound_;
  std::unique_ptr<storage::FileSystem> files_;
  std::unique_ptr<storage::StoragePermission> permission_;
  std::unique_ptr<services::DesktopDevice> device_;
  std::unique_ptr<services::LinkHandler> links_;
  std::unique_ptr<services::RatingService> rating_;
  std::unique_ptr<services::AnalyticsService> analytics_;
  std::unique_ptr<services::AdsService> ads_;
  std::unique_ptr<services::SocialService> social_;
  std::unique_ptr<services::GamesService> games_;
  std::unique_ptr<services::MailService> mail_;  // over the link handler the game uses
  std::unique_ptr<web::WebClient> web_;
  std::shared_ptr<GameShell> shell_;
  bool networkUp_ = true;
  Lifetime life_;  // the device's poll
};

}  // namespace bc
