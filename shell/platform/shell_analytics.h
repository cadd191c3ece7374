// The game's analytics: the tracker and its one screen view at start, the event wrappers (each
// builds its category, action, label and value from its arguments at call time) and the social
// record of an opened share dialog. Every call does nothing when the client is not supported;
// nothing is read back and no error reaches the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

namespace services {
class AnalyticsService;
}

class ShellAnalytics {
 public:
  // Every category starts with the product's name and a hyphen.
  static constexpr const char* kScreenView = "Brindlecove-homescreen";

  // `client` may be null (as unsupported); `storePageUrl` is the target of the social record.
  ShellAnalytics(services::AnalyticsService* client, std::string storePageUrl);

  // Creates the tracker with `trackingId` and sends the screen view.
  void start(const std::string& trackingId);

  // n is the level number the caller passes (the current level unless said otherwise).
  void GAnalytics_Leve_Loading(int n);
  void GAnalytics_Leve_Completed(int n);
  void GAnalytics_WalkThrouchClicked(int n);
  void GAnalytics_hint_Completed(int n);
  // `skips`: the level's puzzle-skip count after the new skip, sent as the fifth value.
  void GAnalytics_puz_Completed(int n, std::int64_t skips);
  // `name`: the fixed name of the promoted game at the button.
  void GAnalytics_MoreGamesClicked(int n, std::string_view name);
  void GAnalytics_Leaderboardclicked(int n);
  void GAnalytics_NewsClicked(int n);
  void GAnalytics_RateMe(int n);
  void GAnalytics_FollowUsClicked(int n);
  // The social interaction "Facebook" / "shareLink" / the store page.
  void FacebookShareLink();

  // The level event of `category`: "Level" + n, "LevelNum" + n, value n, and the fifth value when
  // given (the loading, completion, walkthrough, hint and puzzle-skip events).
  void levelEvent(std::string_view category, int n, std::optional<std::int64_t> extra = std::nullopt);

 private:
  // Category and action only (no label, no value).
  void shortEvent(std::string category, std::string action);
  services::AnalyticsService* supportedClient() const;

  services::AnalyticsService* client_;
  std::string storePageUrl_;
};

}  // namespace bc
