// The packages that ship with the game: the common UI package and the fifteen panel packages, all
// loaded at once into the one class domain, and the count of their completions that the title
// screen waits for.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/lifetime.h"
#include "runtime/package/package_loader.h"

namespace bc {

class SoundSystem;

// Load order: the common UI package first, then the panel packages (`arrPackageUrl`).
inline constexpr std::string_view kCommonUiPackage = "Lumo_CommonUi";
inline constexpr std::array<std::string_view, 15> arrPackageUrl = {
    "BG_panel",        "TITLE_panel",         "STORY_panel",     "EARNCOIN_panel",    "ENTEREXIT_panel",
    "LEVELS_panel",    "SKIP_panel",          "WALK_panel",      "VIDEOHINT_panel",   "HINT_panel",
    "MOREGAME_ICON_panel", "SKIPLEVEL_panel", "ACHIEVEMENT_panel", "TREASURE_panel", "PROMO_panel"};
inline constexpr int kShippedPackageCount = 1 + static_cast<int>(arrPackageUrl.size());

// The sixteen names in load order.
std::vector<std::string> shippedPackageNames();

struct ShellPackagesHooks {
  // The common UI package has completed: its root clip (first frame run).
  std::function<void(const MovieClipPtr& root)> commonUiComplete;
  // The last of the packages has completed.
  std::function<void()> allComplete;
  // A package could not be loaded; `message` names it and says why.
  std::function<void(const std::string& package, const std::string& message)> failed;
};

class ShellPackages {
 public:
  // `domain`, `queue` and `sound` must outlive this object. Sounds a package carries are
  // registered with `sound` when it completes (may be null).
  // `start` begins one load (default: "<name>.json" of `folder`).
  using StartLoad = std::function<void(PackageLoader& loader, const std::string& name)>;
  ShellPackages(ClassDomain& domain, TaskQueue& queue, SoundSystem* sound, std::filesystem::path folder,
                ShellPackagesHooks hooks, StartLoad start = {}, std::vector<std::string> names = shippedPackageNames());
  ShellPackages(const ShellPackages&) = delete;
  ShellPackages& operator=(const ShellPackages&) = delete;

  // Starts every load, in order, without waiting for one another. Once per run.
  void loadAll();

  int completed() const { return completed_; }
  int total() const { return static_cast<int>(loaders_.size()); }
  bool allComplete() const { return completed_ == total() && started_; }
  bool anyFailed() const { return failed_; }

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<PackageLoader> loader;
    bool done = false;
  };
  void complete(Entry& e, LoadEvent& event);
  void fail(Entry& e, const std::string& why);

  SoundSystem* sound_;
  std::filesystem::path folder_;
  ShellPackagesHooks hooks_;
  StartLoad start_;
  std::vector<std::unique_ptr<Entry>> loaders_;
  int completed_ = 0;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace bc
