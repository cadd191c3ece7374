/*
 * Builds and checks the JSON document of a package. packFolder merges package.json with separate
 * symbol, table and sound files, using addPart to refuse a symbol or table name that is already
 * taken. checkPackageShape tests the outer keys of a finished document, and packageNameOf derives
 * from an address the name to compare it with. Malformed JSON comes back as a failed result, not
 * as an exception.
 */
#include "runtime/signing/package_format.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

namespace bc::signing {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Package files of the game are well under a megabyte; a folder file larger than this is a mistake.
constexpr std::uintmax_t kMaxPartFile = std::uintmax_t{64} << 20;

Result<Json> readJsonFile(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return fail(path.string() + ": cannot be read");
  // Checked before reading, so an oversized file is never loaded. The limit is 67108864 bytes, and
  // a file of exactly that size passes.
  if (size > kMaxPartFile) return fail(path.string() + ": too large");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Also catches a failed open, which is not tested separately above.
  if (!in) return fail(path.string() + ": cannot be read");
  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail(path.string() + ": not a JSON document");
  return doc;
}

// The "*.json" files of a folder, sorted by name; none when the folder does not exist.
Result<std::vector<fs::path>> jsonFilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return out;
  if (!fs::is_directory(dir, ec)) return fail(dir.string() + ": expected a folder");
  // Looks at this folder only; subfolders and other extensions are skipped.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  }
  // If the folder cannot be opened the iterator starts at its end, so the loop is skipped and the
  // error surfaces here instead of passing for an empty folder.
  if (ec) return fail(dir.string() + ": cannot be listed");
  // Directory order is unspecified; sorting makes the files load, and the first error appear, in a
  // fixed order.
  std::sort(out.begin(), out.end());
  return out;
}

// `into` must already be an object, which packFolder ensures. The error names the source that came
// second, and the first value stays in place.
Status addPart(Json& into, const std::string& key, Json value, const fs::path& from) {
  if (into.contains(key)) return fail(from.string() + ": \"" + key + "\" is given twice");
  into[key] = std::move(value);
  return {};
}

// Adds every "<dir>/<stem>.json" under its stem into `into`.
Status addFolder(Json& into, const fs::path& dir) {
  auto files = jsonFilesIn(dir);
  if (!files.ok()) return fail(files.error());
  for (const auto& f : *files) {
    auto part = readJsonFile(f);
    if (!part.ok()) return fail(part.error());
    Status st = addPart(into, f.stem().string(), std::move(part).value(), f);
    if (!st) return st;
  }
  return {};
}

}  // namespace

std::string packageNameOf(std::string_view fileOrUrl) {
  // The query goes first because it may hold a slash itself: "p/A.json?x=/b" becomes "p/A.json",
  // then "A.json", then "A".
  std::size_t cut = fileOrUrl.find_first_of("?#");
  if (cut != std::string_view::npos) fileOrUrl = fileOrUrl.substr(0, cut);
  std::size_t slash = fileOrUrl.find_last_of('/');
  if (slash != std::string_view::npos) fileOrUrl = fileOrUrl.substr(slash + 1);
  constexpr std::string_view ext = ".json";
  // The strict size test keeps a bare ".json" as it is rather than reducing it to an empty name.
  if (fileOrUrl.size() > ext.size() && fileOrUrl.substr(fileOrUrl.size() - ext.size()) == ext) {
    fileOrUrl.remove_suffix(ext.size());
  }
  return std::string(fileOrUrl);
}

Status checkPackageShape(std::span<const std::uint8_t> package, std::string_view expectedName) {
  Json doc = Json::parse(package.begin(), package.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("package is not a JSON document");
  if (!doc.is_object()) return fail("package is not a JSON object");
  auto name = doc.find("name");
  if (name == doc.end() || !name->is_string()) return fail("package has no \"name\"");
  auto root = doc.find("root");
  if (root == doc.end() || !root->is_string()) return fail("package has no \"root\"");
  // Both keys may be absent; only a value of another kind is refused.
  for (const char* key : {"symbols", "tables"}) {
    auto it = doc.find(key);
    if (it != doc.end() && !it->is_object()) return fail(std::string("package \"") + key + "\" is not an object");
  }
  // An empty expectedName skips this comparison.
  if (!expectedName.empty() && name->get<std::string>() != expectedName) {
    return fail("package is named \"" + name->get<std::string>() + "\", expected \"" + std::string(expectedName) + "\"");
  }
  return {};
}

Result<PackedPackage> packFolder(const std::filesystem::path& folder) {
  auto manifest = readJsonFile(folder / "package.json");
  if (!manifest.ok()) return fail(manifest.error());
  Json doc = std::move(manifest).value();
  if (!doc.is_object()) return fail((folder / "package.json").string() + ": expected a JSON object");
  auto name = doc.find("name");
  if (name == doc.end() || !name->is_string() || name->get<std::string>().empty()) {
    return fail((folder / "package.json").string() + ": \"name\" must be a non-empty text");
  }
  const std::string packageName = name->get<std::string>();
  // The name becomes a file name, so a separator or a dot name would point at another place: "a/b"
  // and ".." are refused, "a.b" is accepted.
  if (packageName.find_first_of("/\\") != std::string::npos || packageName == "." || packageName == "..") {
    return fail((folder / "package.json").string() + ": \"name\" must be a plain file name");
  }
  auto root = doc.find("root");
  if (root == doc.end() || !root->is_string()) return fail((folder / "package.json").string() + ": \"root\" must be a text");

  std::error_code ec;
  // Must come before the merge, since addPart inserts by key and needs an object.
  for (const char* key : {"symbols", "tables"}) {
    auto it = doc.find(key);
    if (it != doc.end() && !it->is_object()) return fail((folder / "package.json").string() + ": \"" + key + "\" must be an object");
  }
  // Entries from package.json seed the set, then symbols.json and the symbols folder add to it. A
  // symbol "A" here and a symbols/A.json therefore clash and fail.
  Json symbols = doc.contains("symbols") ? doc["symbols"] : Json::object();
  if (fs::exists(folder / "symbols.json", ec)) {
    auto all = readJsonFile(folder / "symbols.json");
    if (!all.ok()) return fail(all.error());
    if (!all->is_object()) return fail((folder / "symbols.json").string() + ": expected an object of symbols");
    for (auto it = all->begin(); it != all->end(); ++it) {
      Status st = addPart(symbols, it.key(), it.value(), folder / "symbols.json");
      if (!st) return fail(st.error());
    }
  }
  Status st = addFolder(symbols, folder / "symbols");
  if (!st) return fail(st.error());
  Json tables = doc.contains("tables") ? doc["tables"] : Json::object();
  st = addFolder(tables, folder / "tables");
  if (!st) return fail(st.error());
  // Written even when empty: a folder with just a name and a root still packs "symbols":{} and
  // "tables":{}.
  doc["symbols"] = std::move(symbols);
  doc["tables"] = std::move(tables);
  if (fs::exists(folder / "sounds.json", ec)) {
    // Sounds are taken whole from one source and never merged.
    if (doc.contains("sounds")) return fail((folder / "sounds.json").string() + ": \"sounds\" is given twice");
    auto sounds = readJsonFile(folder / "sounds.json");
    if (!sounds.ok()) return fail(sounds.error());
    doc["sounds"] = std::move(sounds).value();
  }
  return PackedPackage{packageName, doc.dump()};
}

}  // namespace bc::signing
