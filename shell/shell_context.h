// What the outer clip is given by the application that runs it: the loop, the class lookup, the
// sound system, storage and its permission, the platform services and the settings. Everything
// here is owned by the host (shell_host.h) and outlives the shell.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/settings/settings.h"

namespace bc {

class Loop;
class ClassRegistry;
class ClassDomain;
class SoundSystem;
class PackageLoader;

namespace web {
class WebClient;
}

namespace storage {
class FileSystem;
class StoragePermission;
}  // namespace storage

namespace services {
class DeviceService;
class AdsService;
class AnalyticsService;
class RatingService;
class SocialService;
class GamesService;
class LinkHandler;
class MailService;
}  // namespace services

// The platform services start-up reaches. A service the platform lacks is an Unsupported one.
struct ShellServices {
  services::DeviceService* device = nullptr;
  services::AdsService* ads = nullptr;
  services::AnalyticsService* analytics = nullptr;
  services::RatingService* rating = nullptr;
  services::SocialService* social = nullptr;
  services::GamesService* games = nullptr;
  services::LinkHandler* links = nullptr;  // opens addresses outside the game
  services::MailService* mail = nullptr;   // the feedback mail
};

struct ShellContext {
  Loop* loop = nullptr;
  const ClassRegistry* classes = nullptr;
  // The shared class domain `sndAD`: every shipped package defines its classes here.
  ClassDomain* domain = nullptr;
  SoundSystem* sound = nullptr;
  storage::FileSystem* files = nullptr;
  storage::StoragePermission* permission = nullptr;
  ShellServices services;
  // Downloads of the level packages 6 to 101; null: every download fails.
  web::WebClient* web = nullptr;
  Settings settings;
  // The folder of the shipped packages ("<Name>.json"), beside the binary.
  std::filesystem::path packagesFolder;
  // Starts the load of a shipped package into its loader. Unset: the file "<name>.json" of
  // `packagesFolder`.
  std::function<void(PackageLoader& loader, const std::string& name)> startPackageLoad;
  // Start-up cannot go on (a shipped package cannot be loaded): show `message` and end the run
  // with an error. Unset: the message is only logged.
  std::function<void(const std::string& message)> fatal;
};

}  // namespace bc
