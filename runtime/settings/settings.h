// The settings file: every account identifier, address and machine choice of the game, read once
// at start. Nothing in the game's logic holds an identifier or address of its own; it asks these.
//
// The file is one JSON object whose keys are the field names below. A missing file is an error
// (the caller named it); a key the game does not know, or a value of the wrong type, is an error that names the
// key, so a typo in the file is not silently ignored. docs/settings.md lists every key.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bc {

struct Settings {
  // --- Machine -------------------------------------------------------------------------------
  // Folder of the player's save files, stores, logs and caches. Default: $XDG_DATA_HOME/brindlecove
  // when that is an absolute path, else ~/.local/share/brindlecove, else (no HOME)
  // `noHomeDataFolder()` (filled in by `DefaultSettings()`).
  std::string dataFolder;
  // Frames per second of the stage and of every clip. Default 30.
  int frameRate = 30;
  // Answer of the storage permission on the desktop: "granted", "denied" or "ask". Default "granted".
  std::string storagePermission = "granted";
  // The application id used in the application-storage path. Default "brindlecove".
  std::string applicationId = "brindlecove";

  // --- Content server ----------------------------------------------------------------------
  // Base address of the content server, without a trailing "/". Default "" (no server: every
  // download fails as a failed download).
  std::string contentBaseUrl;
  // Folder of the level packages under the base address. Default "/brindlecove/assets1/".
  std::string levelPackagePath = "/brindlecove/assets1/";
  // Version document under the base address. Default "/verxml/brindlecove.xml".
  std::string versionDocumentPath = "/verxml/brindlecove.xml";
  // Promotion document under the base address. Default "/newgames/assets/promotionAlert.xml".
  std::string promotionDocumentPath = "/newgames/assets/promotionAlert.xml";
  // Folder of the promotion packages ("landscape", "outnw"). Default "/newgames/assets/".
  std::string promotionPackagePath = "/newgames/assets/";
  // News document under the base address. Default "/brindlecove/update%20XML/news.xml".
  std::string newsDocumentPath = "/brindlecove/update%20XML/news.xml";
  // Folder of the news package ("newsletter"). Default "/brindlecove/update%20XML/".
  std::string newsPackagePath = "/brindlecove/update%20XML/";
  // Share picture under the base address. Default "/brindlecove/fb/fbshare.png".
  std::string sharePicturePath = "/brindlecove/fb/fbshare.png";
  // Ed25519 public key that signs every downloaded package: base64 of its 32 bytes. Default ""
  // (no key: every downloaded package is refused).
  std::string packagePublicKey;
  // Base address of the walkthrough pages ("mox-<n>" follows it directly). Default "".
  std::string walkthroughBaseUrl;

  // --- Store and maker pages ---------------------------------------------------------------
  // The game's store page (the update panel, the share link, the share sheet). Default "".
  std::string storePageUrl;
  // The store's rating page of the game, opened by the rating service. Default "" (the store page).
  std::string ratingPageUrl;
  // The maker's list of games on the store. Default "".
  std::string makerGamesUrl;
  // The maker's social-network page (the news page's follow button). Default "".
  std::string makerSocialPageUrl;
  // Store pages of the maker's other games, by the game's name (exit panel, level map). Default
  // {"Gloamreach": "", "Fennick": "", "Umbervale": ""}.
  std::map<std::string, std::string> otherGameStorePages = {
      {"Fennick", ""}, {"Gloamreach", ""}, {"Umbervale", ""}};
  // The five links of the more-games strip, in order. Default five "".
  std::vector<std::string> moreGamesLinks = {"", "", "", "", ""};
  // Names of the three recommended-game slots of the news page, for its analytics event.
  // Default three "".
  std::vector<std::string> newsSlotNames = {"", "", ""};

  // --- Services ------------------------------------------------------------------------------
  // Ad unit identifiers of the banner (also the one the ad client starts with), the interstitial
  // and the rewarded video. Default "".
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  // Desktop ads: whether a requested ad arrives (true) or fails with "no fill". Default true.
  bool adFill = true;
  // Desktop ads: seconds the placeholder video or interstitial stays up. Default 3.
  int adSeconds = 3;
  // Analytics tracking identifier. Default "".
  std::string analyticsTrackingId;
  // Games-service leaderboard of the star total. Default "".
  std::string leaderboardId;
  // Social-network application identifier. Default "".
  std::string socialAppId;
  // Feedback mail: the support address and the address copied. Default "".
  std::string feedbackMailTo;
  std::string feedbackMailCc;
};

// The defaults above, with `dataFolder` taken from the environment.
Settings DefaultSettings();
// The data folder when neither XDG_DATA_HOME nor HOME gives one: "brindlecove-data" in the
// working folder at start, as an absolute path.
std::filesystem::path noHomeDataFolder();

// Reads the settings file; keys the file leaves out keep their defaults. A missing or unreadable
// file, a file that is not a JSON object, an unknown key or a value
// of the wrong type is an error naming the file and the key.
Result<Settings> loadSettings(const std::filesystem::path& path);

// The same, from the text of a settings file (`origin` names it in errors).
Result<Settings> parseSettings(std::string_view text, std::string_view origin);

// The settings as a JSON object with every key (what docs/settings.md shows as the defaults).
std::string settingsToJson(const Settings& settings);

}  // namespace bc
