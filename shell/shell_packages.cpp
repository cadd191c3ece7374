/*
 * Loads a list of packages side by side and reports when the common UI package, and then the whole
 * set, is there. The constructor makes every loader, `loadAll` starts them, and each loader's
 * events come back to `complete` or `fail`, which update the counts and call the hooks.
 */
#include "shell/shell_packages.h"

#include "runtime/log.h"
#include "runtime/sound/sound_system.h"

namespace bc {

std::vector<std::string> shippedPackageNames() {
  std::vector<std::string> names{std::string(kCommonUiPackage)};
  for (std::string_view n : arrPackageUrl) names.emplace_back(n);
  return names;
}

ShellPackages::ShellPackages(ClassDomain& domain, TaskQueue& queue, SoundSystem* sound, std::filesystem::path folder,
                             ShellPackagesHooks hooks, StartLoad start, std::vector<std::string> names)
    : sound_(sound), folder_(std::move(folder)), hooks_(std::move(hooks)), start_(std::move(start)) {
  for (std::string& name : names) {
    auto e = std::make_unique<Entry>();
    e->name = std::move(name);
    e->loader = std::make_unique<PackageLoader>(domain, queue);
    // The listeners keep this plain pointer. It stays good while `loaders_` grows because the
    // vector moves only the owning pointers, not the entries.
    Entry* entry = e.get();
    e->loader->addListener(LoadEventType::Complete, "shell", [this, entry](LoadEvent& ev) { complete(*entry, ev); });
    e->loader->addListener(LoadEventType::Failed, "shell", [this, entry](LoadEvent& ev) { fail(*entry, ev.error); });
    loaders_.push_back(std::move(e));
  }
}

void ShellPackages::loadAll() {
  if (started_) return;
  started_ = true;
  for (auto& e : loaders_) {
    if (start_) start_(*e->loader, e->name);
    else e->loader->load(folder_ / (e->name + ".json"));
  }
}

void ShellPackages::complete(Entry& e, LoadEvent& event) {
  // A repeated completion must not count twice, or the total would be reached with a package still
  // loading.
  if (e.done) return;
  e.done = true;
  ++completed_;
  // Sounds are registered before the hooks run, so code started by a hook finds them.
  if (sound_ && event.package)
    for (const std::string& s : event.package->sounds) sound_->registerSound(s);
  log::info("shell: package " + e.name + " loaded (" + std::to_string(completed_) + " of " +
            std::to_string(total()) + ")");
  if (e.name == kCommonUiPackage && hooks_.commonUiComplete) hooks_.commonUiComplete(event.root);
  if (completed_ == total() && hooks_.allComplete) hooks_.allComplete();
}

// A failed package is not added to `completed_`: with one of sixteen failed the count stops at 15
// and `allComplete` stays false.
void ShellPackages::fail(Entry& e, const std::string& why) {
  failed_ = true;
  std::string message = "the package " + e.name + " that ships with the game cannot be loaded: " + why;
  log::error("shell: " + message);
  if (hooks_.failed) hooks_.failed(e.name, message);
}

}  // namespace bc
