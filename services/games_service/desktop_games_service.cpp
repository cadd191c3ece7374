/*
 * Keeps the leaderboards in one JSON file and reports results as events posted to the loop. No
 * scores are cached: submitScore reads the file, changes one entry and writes everything back, and
 * the other calls read it afresh. signIn raises signedIn_ in a posted task, so calls made before
 * that turn count as signed out: submitScore and loadScores then report a failure, while
 * showLeaderboard and loadLeaderboards do nothing.
 */
#include "services/games_service/desktop_games_service.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"

namespace bc::services {

DesktopGamesService::DesktopGamesService(TaskQueue& loop, Overlay& overlay, std::filesystem::path file,
                                         std::string localPlayerId)
    : loop_(loop), overlay_(overlay), file_(std::move(file)), player_(std::move(localPlayerId)) {}

void DesktopGamesService::signIn() {
  loop_.post([this] {
    signedIn_ = true;
    events_.emit(&GamesEvents::onSignedIn);
  }, life_.owner());
}

// A missing file means no scores yet and gives empty boards without a warning.
DesktopGamesService::Boards DesktopGamesService::read() {
  Boards boards;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return boards;
  auto bytes = storage::readWholeFile(file_, std::size_t{16} << 20);
  nlohmann::json doc;
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object and so takes the same path as a failed read.
  if (bytes.ok()) doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  bool good = bytes.ok() && doc.is_object();
  if (good) {
    // One wrong entry rejects the whole file. With {"a":{"p":5},"b":7} board a is read, b is not
    // an object, and the partly filled result is dropped.
    for (auto b = doc.begin(); b != doc.end() && good; ++b) {
      if (!b->is_object()) { good = false; break; }
      for (auto p = b->begin(); p != b->end(); ++p) {
        if (!p->is_number()) { good = false; break; }
        boards[b.key()][p.key()] = p->get<double>();
      }
    }
  }
  if (!good) {
    // Must happen before empty boards are returned, because submitScore would next write its new
    // file over the old one.
    auto aside = storage::keepAside(file_, ".unreadable");
    log::warn("games service: " + file_.string() + " cannot be read; kept aside as " +
              (aside.ok() ? aside->string() : std::string("(failed)")) + ", boards start empty");
    return {};
  }
  return boards;
}

std::vector<ScoreEntry> DesktopGamesService::ranked(const std::string& leaderboardId) {
  Boards boards = read();
  std::vector<ScoreEntry> out;
  // For an unknown board, operator[] adds an empty one to this local copy, so the result is empty
  // and the file is untouched.
  for (const auto& [player, score] : boards[leaderboardId]) out.push_back({player, "", score});
  // Equal scores keep the map's order, which is by player id.
  std::stable_sort(out.begin(), out.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  // Ranks are plain positions: scores 90, 70 and 70 get "1", "2" and "3".
  for (std::size_t i = 0; i < out.size(); ++i) out[i].displayRank = std::to_string(i + 1);
  return out;
}

void DesktopGamesService::submitScore(const std::string& leaderboardId, double score) {
  if (!signedIn_) {
    loop_.post([this] { events_.emit(&GamesEvents::onScoreSubmitFailed, std::string("not signed in")); }, life_.owner());
    return;
  }
  Boards boards = read();
  // A reference into the map, so raising it changes what is written out below.
  double& best = boards[leaderboardId][player_];
  best = std::max(best, score);  // a board keeps each player's best
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [board, players] : boards) {
    for (const auto& [player, s] : players) doc[board][player] = s;
  }
  std::string text = doc.dump(2);
  // An error in creating the folder is not checked here; it shows up as a failed write.
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  Status st = storage::writeFileAtomically(
      file_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // The outcome is already known, but it is posted so that the event comes after submitScore has
  // returned.
  loop_.post([this, st] {
    if (st) {
      events_.emit(&GamesEvents::onScoreSubmitted);
    } else {
      events_.emit(&GamesEvents::onScoreSubmitFailed, st.error());
    }
  }, life_.owner());
}

void DesktopGamesService::showLeaderboard(const std::string& leaderboardId) {
  if (!signedIn_) return;
  std::ostringstream caption;
  caption << "Leaderboard";
  for (const auto& e : ranked(leaderboardId)) caption << "\n" << e.displayRank << ". " << e.playerId << "  " << e.score;
  // An autoCloseMs of 0 sets no timer, so the panel stays until the player closes it.
  overlay_.show({caption.str(), {"Close"}, 0}, [this, owner = life_.owner()](int) {
    if (ownerAlive(owner)) events_.emit(&GamesEvents::onLeaderboardDismissed);
  });
}

void DesktopGamesService::loadLeaderboards() {
  if (!signedIn_) return;
  std::vector<LeaderboardInfo> boards;
  // The file holds no board names, so the id serves as the name too.
  for (const auto& [id, players] : read()) boards.push_back({id, id});
  loop_.post([this, boards] { events_.emit(&GamesEvents::onLeaderboardsLoaded, boards); }, life_.owner());
}

void DesktopGamesService::loadScores(const std::string& leaderboardId) {
  if (!signedIn_) {
    loop_.post([this] { events_.emit(&GamesEvents::onScoresLoadFailed, std::string("not signed in")); }, life_.owner());
    return;
  }
  // The scores are ranked now, while the lambda is built, so a score submitted before the task
  // runs is not in this answer.
  loop_.post([this, scores = ranked(leaderboardId)] { events_.emit(&GamesEvents::onScoresLoaded, scores); }, life_.owner());
}

}  // namespace bc::services
