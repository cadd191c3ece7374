// The games service: sign-in, the player's id, score submission, the leaderboard's own view,
// leaderboard descriptions and scores with the service's display ranks, and their events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/common/call_log.h"
#include "services/common/event_slot.h"

namespace bc::services {

// Sets the contract for sign-in and leaderboards, with a logging fake and an inert implementation.
// The requests return no result: outcomes arrive through the one GamesEvents subscriber that
// setEvents stores in events_, while isSignedIn and playerId can be asked at once. Callers should
// subscribe before they make a request, since an event emitted with no handler set is lost.
struct ScoreEntry {
  std::string playerId;
  std::string displayRank;  // as the service formats it ("1", "2", ...)
  double score = 0;
};

struct LeaderboardInfo {
  std::string id;
  std::string name;
};

// Submitting and the two kinds of loading have a success handler and a failure handler, the latter
// given a reason as text. Handlers left empty are skipped.
struct GamesEvents {
  std::function<void()> onSignedIn;
  std::function<void(const std::string&)> onSignInFailed;
  std::function<void()> onSignedOut;
  std::function<void()> onScoreSubmitted;
  std::function<void(const std::string&)> onScoreSubmitFailed;
  std::function<void()> onLeaderboardDismissed;
  std::function<void(const std::vector<LeaderboardInfo>&)> onLeaderboardsLoaded;
  std::function<void(const std::string&)> onLeaderboardsLoadFailed;
  std::function<void(const std::vector<ScoreEntry>&)> onScoresLoaded;
  std::function<void(const std::string&)> onScoresLoadFailed;
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual bool isSupported() const = 0;
  virtual void signIn() = 0;
  virtual bool isSignedIn() const = 0;
  virtual std::string playerId() const = 0;  // "" while nobody is signed in
  virtual void submitScore(const std::string& leaderboardId, double score) = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
  virtual void loadLeaderboards() = 0;
  // All-time scores of the board, best first.
  virtual void loadScores(const std::string& leaderboardId) = 0;

  // Takes the place of the earlier subscriber entirely; handlers of the two sets are not merged.
  void setEvents(GamesEvents events, Owner owner = {}) { events_.set(std::move(events), std::move(owner)); }

 protected:
  EventSlot<GamesEvents> events_;
};

// Signing in is just logged here: it neither sets signedIn nor emits onSignedIn. A test does both
// itself, and playerId follows the flag.
class FakeGamesService : public GamesService {
 public:
  bool isSupported() const override { return supported; }
  void signIn() override { log.add("signIn"); }
  bool isSignedIn() const override { return signedIn; }
  std::string playerId() const override { return signedIn ? player : ""; }
  // The score is streamed with the default six significant digits, so 1500 is logged as "1500" but
  // 1234567 as "1.23457e+06"; expected strings in tests must match that.
  void submitScore(const std::string& board, double score) override { log.add("submitScore", board, score); }
  void showLeaderboard(const std::string& board) override { log.add("showLeaderboard", board); }
  void loadLeaderboards() override { log.add("loadLeaderboards"); }
  void loadScores(const std::string& board) override { log.add("loadScores", board); }

  // Gives tests the slot to emit through, in the place of a real service's answers.
  const EventSlot<GamesEvents>& events() const { return events_; }

  bool supported = true;
  bool signedIn = false;
  std::string player = "player-1";
  CallLog log;
};

// Emits nothing, not even the failure events, so code that waits for an answer has to ask
// isSupported beforehand.
class UnsupportedGamesService : public GamesService {
 public:
  bool isSupported() const override { return false; }
  void signIn() override {}
  bool isSignedIn() const override { return false; }
  std::string playerId() const override { return ""; }
  void submitScore(const std::string&, double) override {}
  void showLeaderboard(const std::string&) override {}
  void loadLeaderboards() override {}
  void loadScores(const std::string&) override {}
};

}  // namespace bc::services
