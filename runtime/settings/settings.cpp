/*
 * Turns the text of a settings file into a Settings and back, driven by one table that pairs a key
 * with a pointer to its member. loadSettings hands the file's bytes to parseSettings, which starts
 * from DefaultSettings, overwrites the fields the text names through findField and readField, and
 * runs checkValues on the merged result. A failure at any of these steps returns an error instead
 * of a partly filled Settings. settingsToJson walks the same table in the other direction.
 */
#include "runtime/settings/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

namespace bc {

namespace {

using Json = nlohmann::json;

using Member = std::variant<std::string Settings::*, int Settings::*, bool Settings::*,
                            std::vector<std::string> Settings::*,
                            std::map<std::string, std::string> Settings::*>;

// Every key of the settings file. One table serves the reader and the writer, so a field added
// to one is in the other.
struct Field {
  const char* key;
  // The pointer type held here selects the reader in readField, so the expected JSON type follows
  // from the member's C++ type and needs no tag of its own.
  Member member;
};

const Field kFields[] = {
    {"dataFolder", &Settings::dataFolder},
    {"frameRate", &Settings::frameRate},
    {"storagePermission", &Settings::storagePermission},
    {"applicationId", &Settings::applicationId},
    {"contentBaseUrl", &Settings::contentBaseUrl},
    {"levelPackagePath", &Settings::levelPackagePath},
    {"versionDocumentPath", &Settings::versionDocumentPath},
    {"promotionDocumentPath", &Settings::promotionDocumentPath},
    {"promotionPackagePath", &Settings::promotionPackagePath},
    {"newsDocumentPath", &Settings::newsDocumentPath},
    {"newsPackagePath", &Settings::newsPackagePath},
    {"sharePicturePath", &Settings::sharePicturePath},
    {"packagePublicKey", &Settings::packagePublicKey},
    {"walkthroughBaseUrl", &Settings::walkthroughBaseUrl},
    {"storePageUrl", &Settings::storePageUrl},
    {"ratingPageUrl", &Settings::ratingPageUrl},
    {"makerGamesUrl", &Settings::makerGamesUrl},
    {"makerSocialPageUrl", &Settings::makerSocialPageUrl},
    {"otherGameStorePages", &Settings::otherGameStorePages},
    {"moreGamesLinks", &Settings::moreGamesLinks},
    {"newsSlotNames", &Settings::newsSlotNames},
    {"bannerAdUnitId", &Settings::bannerAdUnitId},
    {"interstitialAdUnitId", &Settings::interstitialAdUnitId},
    {"rewardedAdUnitId", &Settings::rewardedAdUnitId},
    {"adFill", &Settings::adFill},
    {"adSeconds", &Settings::adSeconds},
    {"analyticsTrackingId", &Settings::analyticsTrackingId},
    {"leaderboardId", &Settings::leaderboardId},
    {"socialAppId", &Settings::socialAppId},
    {"feedbackMailTo", &Settings::feedbackMailTo},
    {"feedbackMailCc", &Settings::feedbackMailCc},
};

// The match is exact, case included: "framerate" does not find "frameRate". The returned pointer
// stays valid because the table is static.
const Field* findField(const std::string& key) {
  for (const auto& f : kFields) {
    if (key == f.key) return &f;
  }
  return nullptr;
}

// Reads one value into its field; the message says what was expected.
Status readField(const Json& v, const Member& member, Settings& s) {
  // std::visit picks the overload by member type. Each one tests the JSON type before calling get,
  // which would otherwise throw or quietly convert, for example 29.97 to 29.
  struct Reader {
    const Json& v;
    Settings& s;
    Status operator()(std::string Settings::*m) const {
      if (!v.is_string()) return fail("expected text");
      s.*m = v.get<std::string>();
      return {};
    }
    Status operator()(int Settings::*m) const {
      // A number written as 30.0 is parsed as floating point and is refused here, although its
      // value is whole.
      if (!v.is_number_integer()) return fail("expected a whole number");
      auto n = v.get<long long>();
      // Reading into a long long first lets 3000000000 be seen and refused; a direct cast to int
      // would store some other number.
      if (n < -2147483647LL || n > 2147483647LL) return fail("number out of range");
      s.*m = static_cast<int>(n);
      return {};
    }
    Status operator()(bool Settings::*m) const {
      if (!v.is_boolean()) return fail("expected true or false");
      s.*m = v.get<bool>();
      return {};
    }
    Status operator()(std::vector<std::string> Settings::*m) const {
      if (!v.is_array()) return fail("expected a list of texts");
      // Collected aside and moved in at the end, so a bad item leaves the member as it was. A good
      // list replaces the default whole: two entries for moreGamesLinks leave two, not five.
      std::vector<std::string> out;
      for (const auto& item : v) {
        if (!item.is_string()) return fail("expected a list of texts");
        out.push_back(item.get<std::string>());
      }
      s.*m = std::move(out);
      return {};
    }
    Status operator()(std::map<std::string, std::string> Settings::*m) const {
      if (!v.is_object()) return fail("expected an object of texts");
      // Replaced whole like a list: an otherGameStorePages that names only "Fennick" drops the
      // other default entries.
      std::map<std::string, std::string> out;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string()) return fail("expected an object of texts");
        out[it.key()] = it.value().get<std::string>();
      }
      s.*m = std::move(out);
      return {};
    }
  };
  return std::visit(Reader{v, s}, member);
}

Json writeField(const Member& member, const Settings& s) {
  // The lambda is instantiated for each member type, and the Json constructor then picks text,
  // number, boolean, array or object.
  return std::visit([&](auto m) { return Json(s.*m); }, member);
}

// Values that have the right type but no meaning for the game.
Status checkValues(const Settings& s) {
  if (s.storagePermission != "granted" && s.storagePermission != "denied" && s.storagePermission != "ask") {
    return fail("storagePermission: expected \"granted\", \"denied\" or \"ask\", got \"" + s.storagePermission + "\"");
  }
  // Zero frames per second is refused, while the check below accepts zero adSeconds.
  if (s.frameRate < 1 || s.frameRate > 240) return fail("frameRate: expected 1 to 240");
  if (s.adSeconds < 0 || s.adSeconds > 600) return fail("adSeconds: expected 0 to 600");
  // A path cannot hold NUL: the system would end it there and use another folder than the one given.
  if (s.dataFolder.find('\0') != std::string::npos) return fail("dataFolder: must not hold a NUL character");
  return {};
}

}  // namespace

std::filesystem::path noHomeDataFolder() {
  // With an error code current_path does not throw, for instance when the working folder has been
  // deleted; the path then falls back to /tmp.
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path("/tmp") : here) / "brindlecove-data";
}

Settings DefaultSettings() {
  Settings s;
  // getenv returns null for an unset variable, so both pointers are tested before use. An empty
  // XDG_DATA_HOME is not absolute and falls through to HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME is not valid by the XDG rules and is ignored.
  if (xdg && std::filesystem::path(xdg).is_absolute()) {
    s.dataFolder = (std::filesystem::path(xdg) / "brindlecove").string();
  } else if (home && *home) {
    s.dataFolder = (std::filesystem::path(home) / ".local" / "share" / "brindlecove").string();
  } else {
    s.dataFolder = noHomeDataFolder().string();
  }
  return s;
}

Result<Settings> parseSettings(std::string_view text, std::string_view origin) {
  const std::string where(origin);
  // With exceptions off, bad syntax yields a discarded value, tested next. Empty text ends the
  // same way.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail(where + ": not a JSON document");
  if (!doc.is_object()) return fail(where + ": expected a JSON object of settings");
  Settings s = DefaultSettings();
  // The parsed object keeps its keys sorted, so of two faulty settings the alphabetically first is
  // reported. A key written twice has already collapsed to its last value.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Field* f = findField(it.key());
    if (!f) return fail(where + ": unknown setting \"" + it.key() + "\"");
    Status st = readField(it.value(), f->member, s);
    if (!st) return fail(where + ": setting \"" + it.key() + "\": " + st.error());
  }
  Status st = checkValues(s);
  if (!st) return fail(where + ": " + st.error());
  return s;
}

Result<Settings> loadSettings(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return fail(path.string() + ": no such file");
  // On Linux a folder can be opened as a stream and fail only when read, so it is turned away by
  // kind first.
  if (!std::filesystem::is_regular_file(path, ec)) return fail(path.string() + ": not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail flag on `text`, not on `in`, so it passes here and parseSettings
  // reports it as not JSON.
  if (in.bad()) return fail(path.string() + ": read failed");
  return parseSettings(text.str(), path.string());
}

std::string settingsToJson(const Settings& settings) {
  Json doc = Json::object();
  // Keys come out sorted by name, not in table order.
  for (const auto& f : kFields) doc[f.key] = writeField(f.member, settings);
  return doc.dump(2);
}

}  // namespace bc
