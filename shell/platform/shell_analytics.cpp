/*
 * Turns game moments into analytics records and sends them through one client pointer. Each
 * sending method asks supportedClient() at call time and leaves quietly on null, so support is
 * never remembered between calls. Level events go through levelEvent, those with only a category
 * and an action through shortEvent, and the rest fill their own record. The client is not owned
 * here and must outlive this object.
 */
#include "shell/platform/shell_analytics.h"

#include "services/analytics/analytics.h"

namespace bc {

ShellAnalytics::ShellAnalytics(services::AnalyticsService* client, std::string storePageUrl)
    : client_(client), storePageUrl_(std::move(storePageUrl)) {}

// Folds a null client and an unsupported one into a single null result, so callers have one
// pointer to test.
services::AnalyticsService* ShellAnalytics::supportedClient() const {
  return client_ != nullptr && client_->isSupported() ? client_ : nullptr;
}

void ShellAnalytics::start(const std::string& trackingId) {
  services::AnalyticsService* client = supportedClient();
  if (client == nullptr) return;
  client->createTracker(trackingId);
  client->trackScreenView(kScreenView);
}

// For n = 7 the action is "Level7", the label "LevelNum7" and the value 7; without `extra` the
// fifth field stays absent, which is not the same as zero.
void ShellAnalytics::levelEvent(std::string_view category, int n, std::optional<std::int64_t> extra) {
  services::AnalyticsService* client = supportedClient();
  if (client == nullptr) return;
  const std::string level = std::to_string(n);
  client->trackEvent({std::string(category), "Level" + level, "LevelNum" + level, n, extra});
}

void ShellAnalytics::shortEvent(std::string category, std::string action) {
  services::AnalyticsService* client = supportedClient();
  if (client == nullptr) return;
  client->trackEvent({std::move(category), std::move(action), std::nullopt, std::nullopt, std::nullopt});
}

void ShellAnalytics::GAnalytics_Leve_Loading(int n) { levelEvent("Brindlecove-Levelloading", n); }
void ShellAnalytics::GAnalytics_Leve_Completed(int n) { levelEvent("Brindlecove-LevelComplete", n); }
void ShellAnalytics::GAnalytics_WalkThrouchClicked(int n) { levelEvent("Brindlecove-WalkThrouchClicked", n); }
void ShellAnalytics::GAnalytics_hint_Completed(int n) { levelEvent("Brindlecove-hint", n); }
// The only wrapper here that passes `extra`.
void ShellAnalytics::GAnalytics_puz_Completed(int n, std::int64_t skips) { levelEvent("Brindlecove-puzzleskip", n, skips); }

// The action puts the name first and the level after three equals signs: "Abc" at level 4 gives
// "Abc===4" with the label "LevelNum4".
void ShellAnalytics::GAnalytics_MoreGamesClicked(int n, std::string_view name) {
  services::AnalyticsService* client = supportedClient();
  if (client == nullptr) return;
  const std::string level = std::to_string(n);
  client->trackEvent({"Brindlecove-MoreGamesClicked", std::string(name) + "===" + level, "LevelNum" + level, n,
                      std::nullopt});
}

// `n` goes into the action only and the value is fixed at 1: n = 3 sends "Gift3" with value 1.
void ShellAnalytics::GAnalytics_Leaderboardclicked(int n) {
  services::AnalyticsService* client = supportedClient();
  if (client == nullptr) return;
  client->trackEvent({"Brindlecove-Leaderboardclicked", "Gift" + std::to_string(n), "Leaderboardclicked", 1,
                      std::nullopt});
}

// The three categories below end in a blank, which is part of the category.
void ShellAnalytics::GAnalytics_NewsClicked(int n) { shortEvent("Brindlecove-NEWS ", std::to_string(n) + " news page"); }
void ShellAnalytics::GAnalytics_RateMe(int n) { shortEvent("Brindlecove-Rate ", std::to_string(n) + " Rated"); }
void ShellAnalytics::GAnalytics_FollowUsClicked(int n) {
  shortEvent("Brindlecove-FB FOLLOW ", std::to_string(n) + " Followers");
}

void ShellAnalytics::FacebookShareLink() {
  if (services::AnalyticsService* client = supportedClient()) client->trackSocial("Facebook", "shareLink", storePageUrl_);
}

}  // namespace bc
