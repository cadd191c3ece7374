/*
 * Connects the shell to the games service: signing in, submitting the star total and writing the
 * player's rank on the title. Calls go out through the service and answers come back through the
 * events that `check_gplay` installs, so it must run before any answer is expected. A sign-in
 * stores the player's id in the shell, and `onScoresLoaded` uses that id to find the player's own
 * entry.
 */
#include "shell/platform/games_board.h"

#include "panels/views/view_parts.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "services/games_service/games_service.h"
#include "shell/game_shell.h"
#include "shell/platform/shell_analytics.h"
#include "shell/screens/screen_taps.h"

namespace bc {

GamesBoard::GamesBoard(GameShell& shell) : shell_(shell) {}

bool GamesBoard::supported() const {
  const services::GamesService* games = shell_.context().services.games;
  return games != nullptr && games->isSupported();
}

// `supported` comes first because it also rules out a null service; callers may use the service
// once this is true.
bool GamesBoard::checkSignedIn() const { return supported() && shell_.context().services.games->isSignedIn(); }

DisplayObject* GamesBoard::popup() const { return shell_.childByName("loginpopup"); }

void GamesBoard::showPopup(bool shown) {
  if (DisplayObject* p = popup()) p->setVisible(shown);
  else log::error("shell: the outer clip has no sign-in popup loginpopup");
}

void GamesBoard::check_gplay() {
  if (DisplayObject* p = popup()) {
    p->setVisible(false);
    if (DisplayContainer* box = p->asContainer()) {
      onClick("sign-in popup", box->childByName("loginBtn"), "login", [this] { login(); });
      onClick("sign-in popup", box->childByName("clbtn"), "close", [this] { showPopup(false); });
    }
  }
  // The popup is hidden and wired before this check, so it does not stay open where the service is
  // unsupported.
  if (!supported()) return;
  services::GamesEvents events;
  events.onSignedIn = [this] { onSignedIn(); };
  // The scores are read again when the leaderboard closes, so the title's rank is refreshed.
  events.onLeaderboardDismissed = [this] { loadScores(); };
  events.onScoresLoaded = [this](const std::vector<services::ScoreEntry>& entries) { onScoresLoaded(entries); };
  events.onScoreSubmitted = [] {};
  events.onLeaderboardsLoaded = [](const std::vector<services::LeaderboardInfo>&) {};
  events.onSignedOut = [] {};
  auto ignored = [](const std::string& reason) { log::info("games service: " + reason); };
  events.onSignInFailed = ignored;
  events.onScoreSubmitFailed = ignored;
  events.onLeaderboardsLoadFailed = ignored;
  events.onScoresLoadFailed = ignored;
  shell_.context().services.games->setEvents(std::move(events), shell_.owner());
}

void GamesBoard::login_bgn() { login(); }

void GamesBoard::login() {
  if (supported()) shell_.context().services.games->signIn();
}

void GamesBoard::onSignedIn() {
  showPopup(false);
  // The id must be stored before `loadScores`, since `onScoresLoaded` drops its entries while
  // `my_id` is empty.
  shell_.my_id = shell_.context().services.games->playerId();
  submitScore();
  loadScores();
}

void GamesBoard::submitScore() {
  if (!supported()) return;
  if (!checkSignedIn()) {
    showPopup(true);
    return;
  }
  shell_.context().services.games->submitScore(shell_.context().settings.leaderboardId, shell_.state().StarForAchieve);
}

// With nobody signed in, only `submitScore` opens the popup; the two loads return silently.
void GamesBoard::afterCompletion() {
  if (!supported()) return;
  loadLeaderboards();
  submitScore();
  loadScores();
}

void GamesBoard::loadScores() {
  if (checkSignedIn()) shell_.context().services.games->loadScores(shell_.context().settings.leaderboardId);
}

void GamesBoard::loadLeaderboards() {
  if (checkSignedIn()) shell_.context().services.games->loadLeaderboards();
}

// Only the signed-in player's own entry is written, and only while the title panel is shown;
// the title asks again each time it is built.
void GamesBoard::onScoresLoaded(const std::vector<services::ScoreEntry>& entries) {
  // The answer may come after the title has gone, so label and panel are checked when it arrives,
  // not when it is requested.
  if (shell_.currentLabel() != "title1" || !shell_.title().Titlepanel || shell_.my_id.empty()) return;
  for (const services::ScoreEntry& entry : entries) {
    if (entry.playerId != shell_.my_id) continue;
    if (auto* rank = dynamic_cast<TextField*>(partAt(*shell_.title().Titlepanel, {"Menu_mc", "Rank_txt"})))
      rank->setText(entry.displayRank);
    return;
  }
}

void GamesBoard::showLeaderBoard() {
  // The tap is counted even where the service is unsupported or nobody is signed in.
  shell_.analytics().GAnalytics_Leaderboardclicked(shell_.state().ssst);
  if (!supported()) return;
  if (!checkSignedIn()) {
    showPopup(true);
    return;
  }
  services::GamesService& games = *shell_.context().services.games;
  games.loadLeaderboards();
  games.showLeaderboard(shell_.context().settings.leaderboardId);
  loadScores();
}

}  // namespace bc
