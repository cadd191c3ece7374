/*
 * Translates phone paths into paths under the data folder and picks that folder when none is
 * given. `toLocal` matches a known folder by prefix, and `relativePart` then rebuilds the
 * remainder component by component instead of normalizing it.
 */
#include "runtime/storage/path_map.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset. The user database comes next, and the current folder is the last
// resort.
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// Splits what follows a known folder into its components; refuses anything that could change
// which file is meant. An empty rest names the folder itself; one trailing "/" is allowed.
Result<fs::path> relativePart(std::string_view rest, std::string_view whole) {
  fs::path out;
  if (rest.empty()) return out;
  if (rest.front() != '/') return fail("not a known folder: " + std::string(whole));
  // The slash has to go: appending an absolute path with `/=` would replace what came before it.
  rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // "/slot/a" arrives here as "slot/a" and yields "slot", then "a"; in "/a//b" the second part is
  // empty and the path is refused.
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty()) return fail("empty path component in " + std::string(whole));
    if (part == "." || part == "..") return fail("'" + std::string(part) + "' in path " + std::string(whole));
    out /= std::string(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return out;
}

}  // namespace

fs::path defaultDataFolder() {
  // XDG base-directory rules ignore relative values.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "brindlecove";
  return fs::path(homeFolder()) / ".local" / "share" / "brindlecove";
}

PathMapOptions DefaultPathMapOptions() {
  PathMapOptions o;
  o.dataFolder = defaultDataFolder();
  return o;
}

// An empty `dataFolder` means the default, so the mapped paths do not start from an empty path.
PathMap::PathMap(PathMapOptions options)
    : dataFolder_(options.dataFolder.empty() ? defaultDataFolder() : std::move(options.dataFolder)),
      appStorage_("/data/data/app." + options.applicationId + "/Brindlecove/Local Store") {}

Result<fs::path> PathMap::toLocal(std::string_view phonePath) const {
  // The system's file calls end a name at the first NUL, so a longer path would silently name
  // another file.
  if (phonePath.find('\0') != std::string_view::npos) return fail("NUL character in a path");
  struct Folder {
    std::string_view phone;
    const char* local;
  };
  // Built on each call because one prefix is a view of the member `appStorage_`.
  const Folder folders[] = {
      {kSharedSaveFolder, "SavedGame"},
      {appStorage_, "Local Store"},
  };
  for (const auto& f : folders) {
    if (phonePath.substr(0, f.phone.size()) != f.phone) continue;
    std::string_view rest = phonePath.substr(f.phone.size());
    if (!rest.empty() && rest.front() != '/') continue;  // "/mnt/sdcard/Dravik/SavedGameX"
    auto relative = relativePart(rest, phonePath);
    if (!relative.ok()) return fail(relative.error());
    // Appending an empty path would add a trailing separator, and `parent_path()` would then
    // return the folder itself.
    return relative->empty() ? dataFolder_ / f.local : dataFolder_ / f.local / *relative;
  }
  return fail("not a known folder: " + std::string(phonePath));
}

}  // namespace bc::storage
