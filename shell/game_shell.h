// The outer clip `GameShell`: the game's document clip for the whole run. Its 13 labelled frames
// are the screens outside a level; the first two carry the start-up (logo and permission, then the
// preloader that loads the shipped packages and reads the save files). It holds the game-wide
// state, the class lookup `getClass`, the shell's sounds and the two save writers, and it is what
// the shared object, the popups and the economy reach as their shell.
//
// Frames, labels, placed instances and placeholder art come from the symbol "GameShell" of the
// shell's own package (assets/packages/Brindlecove_Shell); this class binds a script to each
// frame by its label (`frameTable()`).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "economy/achievement_list.h"
#include "economy/economy.h"
#include "economy/economy_host.h"
#include "economy/treasure_award.h"
#include "economy/treasure_chests.h"
#include "level_engine/level_host.h"
#include "panels/level_map/level_map_host.h"
#include "panels/shell_access.h"
#include "progress/completion_host.h"
#include "progress/save_files.h"
#include "progress/shell_state.h"
#include "runtime/clock/clock.h"
#include "runtime/display/movie_clip.h"
#include "runtime/package/class_domain.h"
#include "shell/shell_context.h"
#include "shell/shell_packages.h"
#include "shell/back_key/back_key.h"
#include "shell/screens/outer_screens.h"
#include "shell/title/title_screen.h"

namespace bc {

class CommonCode;
class LevelCompletion;
class LevelSession;
class LogoIntroClip;
class Mission_mc;
class PreloaderClip;
class RatingPrompt;
class ShellAds;
class ShellAnalytics;
class NetworkWatch;
class GamesBoard;
class SocialShare;
class NewsPage;
class VersionCheck;
class Promotion;
class TreGet_mc;

class GameShell : public MovieClip,
                  public ShellAccess,
                  public EconomyHost,
                  public LevelHost,
                  public CompletionHost,
                  public LevelMapHost,
                  public TreasureHost,
                  public ChestHost,
                  public AchievementHost {
 public:
  static constexpr int kFrameCount = 13;
  // The delay from the end of the preloader to the title.
  static constexpr double kTitleDelayMs = 50;
  // The application's user-idle threshold.
  static constexpr double kIdleThresholdMs = 45000;

  struct FrameEntry {
    int frame;
    const char* label;
    void (GameShell::*script)();
  };
  // Every frame of the outer clip with its label and script.
  static std::span<const FrameEntry> frameTable();

  // `context` (and everything it points to) must outlive the shell.
  explicit GameShell(const ShellContext& context);
  ~GameShell() override;
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // Registers "GameShell" (made over `context`) and the clip classes of the shell's package.
  static void registerClasses(ClassRegistry& classes, const ShellContext& context);

  // ---- game-wide state ----
  ShellState& state() override { return state_; }
  const ShellState& state() const { return state_; }

  // Start-up fields of the shell itself, never saved.
  std::string version;          // the application's version number, as text
  std::string path;             // the application's own storage folder (phone path)
  std::string MyOS, MyManufacturer, MyModel;  // device details, else ""
  std::string GameName, MyMess, subj, MySpecs;  // feedback mail texts, else ""
  std::string Recomended1, Recomended2, Recomended3;  // news links
  std::string my_id;            // games-service player id
  std::string levelPackageBase;  // base address of the level packages
  ListPtr linkArr1;             // store pages of the maker's other games
  TimerId idT;                  // the pending title timer (none: 0)

  // ---- class lookup ----
  // A new object of the class of that name: a class of a loaded package, else one the game
  // registered; an error (logged) when neither knows it.
  Result<DisplayObjectPtr> getClass(std::string_view name) const override;
  Result<DisplayObjectPtr> getClass(std::string_view name) override;
  ClassDomain* sndAD = nullptr;           // the shared class domain
  std::shared_ptr<CommonCode> commonObj;  // from the common UI package's root once it has loaded
  const ShellPackages& packages() const { return *packages_; }

  // ---- start-up ----
  // The storage-permission result ("granted" or "denied"); anything else is ignored.
  void onPerm(std::string_view status);
  // The end of the preloader animation: the title follows after `kTitleDelayMs`.
  void startfun();
  // Shows "title1" once every shipped package has loaded (else when the last one has).
  void GoGEnter();
  // Plays the logo from its frame 2, while the outer clip still shows it (after the permission
  // result, and again when a move of an old save file ends).
  void startLogo();

  // ---- sound ----
  void Playsound1(std::string_view name) override;
  void btnSoundFun() override;
  void soundOff() override;

  // ---- saving ----
  Status SaveData() override;
  Status storeData1() override;
  Status storeData1(RecordPtr levelRecord) override;
  SaveFiles& saveFiles() { return *saveFiles_; }

  // ---- ShellAccess ----
  TweenEngine& tweens() override;
  bool levelAttached() const override;
  void MainMenu() override;
  void showScreen(std::string_view label) override;
  void levelSkip_Main() override;
  void gameearn_reset() override;
  void gameearn_reset1() override;
  void walkthroughFun(int level) override;
  void deductSkiplevelkeys(int code, PaidHelpCallback callback) override;
  void deductSkipPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) override;
  void deductHintPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) override;
  void skippuzzlefun(int level, int puzzle) override;
  void BoxFalse() override;
  void rateusFun() override;
  void Ratingfun1() override;
  void RateApp() override;
  void CloseRatepanel() override;
  // The milestone face's buttons (wired by `RateAppearIn5`).
  void NothanksFun();
  void RateAppIn5();

  // ---- screens outside a level (shell/title, shell/screens, shell/back_key) ----
  TitleScreen& title() { return *title_; }
  OuterScreens& screens() { return *screens_; }
  void introEnded() override;
  void promotionEnded() override;
  BackKey& backKey() { return *backKey_; }
  void buttonPressed1() { backKey_->buttonPressed1(); }
  void quit_it_fun() { backKey_->quit_it_fun(); }
  // The feedback mail (subject `subj`, body `MySpecs`) in the system's mail client.
  void openFeedbackMail();

  // ---- platform services (shell/platform/) ----
  ShellAnalytics& analytics() { return *analytics_; }
  ShellAds& ads() { return *ads_; }
  NetworkWatch& network() { return *network_; }
  GamesBoard& games() { return *games_; }
  SocialShare& social() { return *social_; }
  NewsPage& news() { return *news_; }
  VersionCheck& versionCheck() { return *version_; }
  Promotion& promotion() { return *promotion_; }
  // The game share (the title's and the earn panel's share buttons), the share of a claimed
  // achievement, and a finished game share's one-time reward (shell/platform/social_share.h).
  void postFun() override;
  void Achivement_FBpost() override;
  void doFacebookAction();

  // ---- LevelMapHost ----
  // `loop`, `GameLoadfun`: the level host's.
  bool menuclicked() const override { return screens_->menuclicked; }
  void levelUnlockPop() override { economy_->missions.messages().levelUnlockPop(); }
  void LevelPopup() override { economy_->missions.messages().LevelPopup(); }
  void RatePanelAppear() override;
  ListPtr moreGamesLinks() const override { return linkArr1; }
  void openInBrowser(std::string_view url) override;
  void GAnalytics_MoreGamesClicked(int level, std::string_view label) override;

  // ---- EconomyHost ----
  int shellFrame() const override { return currentFrame(); }
  CommonCode* commonCode() override { return commonObj.get(); }
  std::string levelEngineLabel() const override;
  std::shared_ptr<DisplayContainer> earnPanel() override { return economy_->earn.mcEarnCoins; }
  std::shared_ptr<DisplayContainer> levelHud() override;
  // The achievements list `UIDaily`, placed at the first title entry; null before.
  std::shared_ptr<MovieClip> missionList() override { return UIDaily; }
  std::shared_ptr<SlidingPopup> messagePopup() override;
  std::weak_ptr<DisplayObject> attachedLevel() const override;
  void recall_Supfun() override;
  void levelEvent(std::string_view category, int level, std::optional<std::int64_t> extra) override;
  void displayIncentivizedAd() override;
  void earnPanelClosed() override;
  void blockPointerInput(bool blocked) override;
  Economy& economy() { return *economy_; }
  // The message popup and the chest-got popup of the last title entry (null before the first).
  std::shared_ptr<Mission_mc> MissionGet;
  std::shared_ptr<TreGet_mc> TreGet;

  // ---- the level host (shell/level_host/) ----
  const ShellContext& context() const { return context_; }
  LevelSession& levelSession() { return *levelSession_; }
  LevelCompletion& completion() { return *completion_; }

  // ---- LevelHost (shell/level_host/level_host_ops.cpp) ----
  Loop& loop() override;
  SoundSystem& sounds() override;
  Value levelTables() const override;
  RecordPtr gameRecord(int level) override;
  Value levelField(std::string_view prefix, int level) const override;
  void setLevelField(std::string_view prefix, int level, Value value) override;
  std::int32_t ssst() const override { return state_.ssst; }
  void setSsst(std::int32_t level) override { state_.ssst = level; }
  bool levelComplete() const override { return state_.levelComplete; }
  void setStarCount(std::int32_t stars) override { state_.starCount = stars; }
  void setTimeValue(std::int32_t seconds) override { state_.timeValue = seconds; }
  void GameLoadfun() override;
  void shared_object(int level) override;
  void reduceHint() override;
  void reduceSkip() override;
  void reduceWalk() override;
  void NativerUrl(std::string_view url) override;
  std::string walkthroughBaseUrl() const override { return context().settings.walkthroughBaseUrl; }
  double puzzleSkipTokens() const override { return state_.TotalSkipCount; }
  void setObjCollectCount(std::int32_t count) override;
  void AchieveFun17() override;
  void AchieveFun1() override;

  // ---- CompletionHost (shell/level_host/level_host_ops.cpp) ----
  void dropLevelRecord() override;
  std::shared_ptr<DisplayContainer> completionView() override;
  std::shared_ptr<DisplayContainer> promoHolder() override;
  // `moreGamesLinks`, `openInBrowser`: the level map's.
  void completionTests() override;
  void TimecheckArr() override;
  void AchievementFun() override;
  void TresureFun() override;

  // ---- TreasureHost (the chest award, economy/treasure_award.h) ----
  std::shared_ptr<TreGet_mc> chestPopup() override { return TreGet; }
  void TreasurePanel() override { economy_->missions.messages().TreasurePanel(); }
  void TreaPopup() override { economy_->missions.messages().TreaPopup(); }
  TreasureAward& chests() { return *chests_; }

  // ---- ChestHost (the chest screen's timers and openings, economy/treasure_chests.h) ----
  std::string screenLabel() const override { return currentLabel(); }
  std::shared_ptr<MovieClip> chestScreen() override { return screens_->Box; }
  void TimePopUp() override { economy_->missions.messages().TimePopUp(); }
  void scheduleChestNotification(const ChestNotice& notice) override;
  void cancelChestNotification(int id) override;
  TreasureChests& chestTimers() { return *chestTimers_; }

  // ---- AchievementHost (the achievements list, economy/achievement_list.h) ----
  void creditMissionCoins(std::int32_t coins) override;
  void coinUpdate() override { economy_->wallet.mirrorIntoLevel(); }
  // Puts `UIDaily` on the outer clip, below the earn panel's holder, once.
  void placeMissionList();
  std::shared_ptr<AchievementListClip> UIDaily;
  void RateAppearIn5() override;
  void submitScore(std::int32_t score) override;
  void GAnalytics_Leve_Completed(int level) override;

 protected:
  void onSymbolApplied() override;

 private:
  // Frame scripts.
  void frameDravikLogo();
  void framePreloader();
  void frameScreen();
  void frameTitle();
  void frameMap();
  void frameHowToPlay();
  void framePromo();
  void frameNews();
  void frameProfile();
  void frameSettings();
  void frameImageBg();
  void frameTreasure();
  void frameAchieve();
  void frameGamePage();

  void logoEnded();
  void playRevealFrom(int frame);
  void packagesReady();
  void packageFailed(const std::string& package, const std::string& message);
  void notBuilt(std::string_view what) const;

  ShellContext context_;
  ShellState state_;
  std::unique_ptr<SaveFiles> saveFiles_;
  std::unique_ptr<ShellPackages> packages_;
  std::unique_ptr<Economy> economy_;
  std::unique_ptr<TitleScreen> title_;
  std::unique_ptr<OuterScreens> screens_;
  std::unique_ptr<BackKey> backKey_;
  std::unique_ptr<LevelSession> levelSession_;
  std::unique_ptr<LevelCompletion> completion_;
  std::unique_ptr<RatingPrompt> rating_;
  std::unique_ptr<TreasureAward> chests_;
  std::unique_ptr<ShellAnalytics> analytics_;
  std::unique_ptr<ShellAds> ads_;
  std::unique_ptr<NetworkWatch> network_;
  std::unique_ptr<GamesBoard> games_;
  std::unique_ptr<SocialShare> social_;
  std::unique_ptr<NewsPage> news_;
  std::unique_ptr<VersionCheck> version_;
  std::unique_ptr<Promotion> promotion_;
  std::unique_ptr<TreasureChests> chestTimers_;
  MovieClipPtr commonUiRoot_;
  bool preloaderEntered_ = false;  // "preloader" is entered once per run
  bool readingSaves_ = false;      // inside the start-up read of the save files
  bool saveRestartUsed_ = false;   // a save on "preloader" has restarted the animation once
  bool preloaderEnded_ = false;    // `startfun` has run
  bool titleWaiting_ = false;      // the title waits for the last package
};

}  // namespace bc
