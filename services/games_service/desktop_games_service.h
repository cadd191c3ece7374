// The games service on the desktop: one local player, and the leaderboards kept in a file of the
// data folder (`leaderboard.json`: board id -> player id -> best score). Sign-in always succeeds;
// the leaderboard view is a panel over the stage. A file that cannot be read is kept aside as
// "leaderboard.json.unreadable" and the boards start empty, so nothing is overwritten unseen.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "runtime/lifetime.h"
#include "runtime/task_queue.h"
#include "services/common/overlay.h"
#include "services/games_service/games_service.h"

namespace bc::services {

class DesktopGamesService : public GamesService {
 public:
  DesktopGamesService(TaskQueue& loop, Overlay& overlay, std::filesystem::path file,
                      std::string localPlayerId = "local-player");
  bool isSupported() const override { return true; }
  void signIn() override;
  bool isSignedIn() const override { return signedIn_; }
  std::string playerId() const override { return signedIn_ ? player_ : ""; }
  void submitScore(const std::string& leaderboardId, double score) override;
  void showLeaderboard(const std::string& leaderboardId) override;
  void loadLeaderboards() override;
  void loadScores(const std::string& leaderboardId) override;

 private:
  using Boards = std::map<std::string, std::map<std::string, double>>;
  Boards read();
  std::vector<ScoreEntry> ranked(const std::string& leaderboardId);

  TaskQueue& loop_;
  Overlay& overlay_;
  std::filesystem::path file_;
  std::string player_;
  bool signedIn_ = false;
  Lifetime life_;
};

}  // namespace bc::services
