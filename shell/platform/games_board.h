// The games service's one leaderboard, the player's star total: sign-in at start, the score
// submitted after sign-in and after each completed level, the leaderboard's own view from the
// title, and the player's own all-time rank written into the title's `Menu_mc.Rank_txt`. The
// sign-in popup `loginpopup` on the outer clip (`loginBtn` signs in, `clbtn` closes) shows when an
// operation needs a signed-in player and there is none. Nothing happens where the client is not
// supported; failures are ignored (the popup shows again at the next chance).
#pragma once

#include <cstdint>
#include <vector>

namespace bc {

class DisplayObject;
class GameShell;

namespace services {
struct ScoreEntry;
}

class GamesBoard {
 public:
  explicit GamesBoard(GameShell& shell);

  // The preloader frame: the client's events, then the sign-in.
  void check_gplay();
  void login_bgn();
  // The popup's sign-in button.
  void login();
  // Submits the star total `StarForAchieve`, or shows the popup when nobody is signed in.
  void submitScore();
  // After a completed level: the descriptions, the score, the scores, in this order.
  void afterCompletion();
  void loadScores();
  void loadLeaderboards();
  // The title's leaderboard button.
  void showLeaderBoard();
  bool checkSignedIn() const;
  bool supported() const;

 private:
  void onSignedIn();
  void onScoresLoaded(const std::vector<services::ScoreEntry>& entries);
  void showPopup(bool shown);
  DisplayObject* popup() const;

  GameShell& shell_;
};

}  // namespace bc
