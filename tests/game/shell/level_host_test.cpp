// The level host of the running shell: entering a level from the map (the offline animation for
// the levels that ship with the game, a verified download for the others), the failure screen
// with retry and home, the diversions to map 2, and leaving by each of the engine's labels.
#include <gtest/gtest.h>

#include "economy/wallet.h"
#include "level_engine/game_mc.h"
#include "level_engine/inventory.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "panels/level_map/level_map_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"
#include "services/ads/ads.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"
#include "shell/screens/outer_screens.h"
#include "tests/game/shell/shell_test_fixture.h"
#include "tests/runtime/web/served_folder.h"

namespace bc::testing {
namespace {

// Tests run in a fixed order: toMap brings the shell to the map, enter starts a level as a tile
// does, and loop.advance with settle lets the load finish before level() is read. engine()
// dereferences the attached level without a check, so call it only after level() was found to be
// non-null.
class LevelHostTest : public ShellFixture {
 protected:
  ~LevelHostTest() override {
    // The shared object outlives the test: leave it as a run without a shell has it.
    if (auto common = CommonCode::getInstance()) {
      common->isMobilePlatform = false;
      common->rootAccess = nullptr;
    }
  }

  // The shell on the level map, with the fake ads.
  void toMap(const std::function<void(ShellHostOptions&)>& configure = {}) {
    start([&](ShellHostOptions& o) {
      // configure runs after this assignment, so a test can replace any option set here, the fake
      // ads included.
      o.services.ads = &ads;
      if (configure) configure(o);
    });
    answer(true);
    throughLogo();
    loop.advance(3000);
    // A failed ASSERT in a void helper leaves the helper and not the test that called it, so one
    // failure here can be followed by others that merely result from it.
    ASSERT_EQ(label(), "title1");
    shell().showScreen("gameselection1");
    ASSERT_EQ(label(), "gameselection1");
  }
  // A tile tap of the map.
  void enter(int level) {
    // ssst holds the level to enter and GameEnter marks the request as a tile tap. An entry that
    // goes through clears GameEnter, so it has to be set again before every call of GameLoadfun.
    shell().state().ssst = level;
    shell().state().GameEnter = true;
    shell().GameLoadfun();
  }
  // Level 1 from the map, through the offline animation, attached.
  void attachLevel1() {
    enter(1);
    loop.advance(OfflineLoaderClip::kLoadFrame * kFrameMs);
    settle();
    ASSERT_NE(level(), nullptr);
  }
  // Null before a load has finished, after a failed load and once the level was left, which is how
  // the tests tell these outcomes from an attached level.
  LevelRoot* level() { return shell().levelSession().attachedRoot(); }
  GameMc& engine() { return *level()->gameMc; }
  MovieClip* part(const char* name) { return shell().child<MovieClip>(name); }
  // A part that does not exist counts as hidden, so a false result does not prove that the clip
  // was made.
  bool shown(const char* name) {
    MovieClip* p = part(name);
    return p != nullptr && p->visible();
  }
  // Press and release share one point, the centre of the bounds: x 10 and width 40 give 30.
  // Nothing moves in between, so the gesture cannot be taken for a drag.
  void tap(DisplayObject& o) {
    const Rect b = o.bounds();
    const Point p{b.x + b.width / 2, b.y + b.height / 2};
    stage.pointerPress(p);
    stage.pointerRelease(p);
  }
  CommonCode& common() { return *shell().commonObj; }

  services::FakeAds ads;
};

TEST_F(LevelHostTest, LevelOneOpensAfterTheOfflineAnimationAndIsBoundToTheShell) {
  toMap();
  // With an ad ready, the missing showInterstitial below comes from the rule for level 1 and not
  // from having nothing to show.
  ads.interstitialReady = true;
  shell().state().levelComplete = true;  // a skip paid in the level before
  // Attaching copies this total into the shared object, which is why common().coins is expected to
  // be 120 further down.
  shell().state().totalCoins = 120;
  enter(1);
  EXPECT_EQ(label(), "game page");
  EXPECT_FALSE(shell().state().levelComplete);
  EXPECT_FALSE(shell().state().GameEnter);
  EXPECT_TRUE(shell().state().isAllreadyEnter_level[1]);
  // A shipped level is addressed by its bare package file name; level 6 below gets a path on the
  // content server instead.
  EXPECT_EQ(shell().screens().urlstr, "Caskel_1.json");
  EXPECT_FALSE(ads.log.contains("showInterstitial()")) << "level 1 never shows an interstitial";
  EXPECT_TRUE(shown("OffLoader"));
  EXPECT_FALSE(shown("OnLoader"));
  for (const char* hidden : {"failmsg", "refresBtn", "homebtn"}) EXPECT_FALSE(shown(hidden)) << hidden;

  // The load starts only on the animation's frame 34.
  loop.advance((OfflineLoaderClip::kLoadFrame - 3) * kFrameMs);
  settle();
  EXPECT_EQ(level(), nullptr);
  // Nothing is attached before this frame and a level is attached after it, so the test pins the
  // moment the load starts and not merely that it happens.
  loop.advance(kFrameMs);
  settle();
  ASSERT_NE(level(), nullptr);
  EXPECT_TRUE(shell().levelAttached());
  // The shell is compared through two of its base classes here and below. Base subobjects may have
  // different addresses, so each comparison first converts to the pointer type that is stored.
  EXPECT_EQ(level()->parentContainer, static_cast<LevelHost*>(&shell()));
  EXPECT_EQ(level()->objCommon, shell().commonObj);
  EXPECT_TRUE(common().isMobilePlatform);
  EXPECT_EQ(common().rootAccess, static_cast<ShellAccess*>(&shell()));
  EXPECT_FALSE(common().pausevar);
  EXPECT_EQ(common().coins, 120);
  EXPECT_EQ(shell().state().walkNO, 1);
  EXPECT_TRUE(level()->obj && level()->obj->get("ycon").asBool());
  EXPECT_EQ(shell().levelEngineLabel(), "start");
  EXPECT_TRUE(ads.log.contains("loadInterstitial(,false)"));
  // An exact count, so that reporting the same entry twice would fail as well.
  EXPECT_EQ(analytics.log.count("event([Brindlecove-Levelloading],[Level1],[LevelNum1],1,-)"), 1u);
  loop.advance(2 * kFrameMs);
  EXPECT_FALSE(shown("OffLoader")) << "the animation hides itself on its last frame";
}

TEST_F(LevelHostTest, AShippedLevelWhosePackageIsMissingShowsTheFailureScreenAfterAReadyInterstitial) {
  // Every shipped level has its package in the build: this run's package folder lacks level 5's.
  const std::filesystem::path packages = dir.path() / "packages_without_level5";
  std::filesystem::create_directories(packages);
  for (const auto& file : std::filesystem::directory_iterator(builtPackages())) {
    // rfind with position 0 is a starts-with test. The dot belongs to the prefix: Caskel_5.json
    // and its companions are left out, while a name such as Caskel_50.json would still be copied.
    if (file.path().filename().string().rfind("Caskel_5.", 0) != 0) std::filesystem::copy(file.path(), packages / file.path().filename());
  }
  toMap([&](ShellHostOptions& o) { o.packagesFolder = packages; });
  ads.interstitialReady = true;
  enter(5);
  // The interstitial is requested on entry, before the loader clip has run, so it has been shown
  // by the time the load fails.
  EXPECT_TRUE(ads.log.contains("showInterstitial()"));
  EXPECT_EQ(shell().state().EntryGameNo, 0) << "levels up to 5 are not counted";
  loop.advance(OfflineLoaderClip::kLoadFrame * kFrameMs);
  settle();
  EXPECT_EQ(level(), nullptr);
  for (const char* name : {"failmsg", "refresBtn", "homebtn"}) EXPECT_TRUE(shown(name)) << name;
}

TEST_F(LevelHostTest, WithoutAContentServerLevelSixFailsAndOffersRetryAndHome) {
  toMap();
  enter(6);
  EXPECT_EQ(label(), "game page");
  // Counting begins above level 5: entering level 5 leaves the number at 0, entering level 6 makes
  // it 1. The shared object gets the new value at once.
  EXPECT_EQ(shell().state().EntryGameNo, 1);
  EXPECT_EQ(shell().state().sharedobj3->get("EntryGameNo").asInt(), 1);
  EXPECT_EQ(shell().screens().urlstr, "/brindlecove/assets1/Caskel_6.json");
  EXPECT_FALSE(shown("OffLoader"));
  // There is no offline animation to wait for: the attempt begins on entry, and settling is enough
  // to let it fail.
  settle();
  for (const char* name : {"failmsg", "refresBtn", "homebtn"}) ASSERT_TRUE(shown(name)) << name;

  tap(*part("refresBtn"));
  EXPECT_FALSE(shown("refresBtn"));
  EXPECT_FALSE(shown("homebtn"));
  EXPECT_TRUE(shown("failmsg")) << "the message stays until the next attempt reports progress";
  settle();
  loop.advance(kFrameMs);
  settle();
  EXPECT_TRUE(shown("refresBtn")) << "the second attempt failed as well";

  tap(*part("homebtn"));
  EXPECT_EQ(label(), "gameselection1");
  EXPECT_EQ(level(), nullptr);
  EXPECT_TRUE(shell().state().isAllreadyEnter_level[6]) << "the entry stays recorded";
}

TEST_F(LevelHostTest, TheProgressFrameIsThePercentageAndAnUnknownTotalKeepsTheFirstFrame) {
  toMap();
  enter(6);
  struct Case {
    std::size_t loaded, total;
    int frame;
  };
  // 505 of 1000 is 50.5 percent and gives frame 50, so the fraction is cut off. 0 percent is
  // raised to frame 1, the lowest there is, 200 percent is held at 100, and a total of 0 stays on
  // frame 1 instead of being divided by.
  for (const Case c : {Case{0, 0, 1}, Case{5000, 0, 1}, Case{0, 1000, 1}, Case{505, 1000, 50}, Case{2000, 1000, 100}}) {
    LoadEvent e;
    e.bytesLoaded = c.loaded;
    e.bytesTotal = c.total;
    // The clip hides itself at the end, so it is made visible for each case; the check below then
    // speaks of this report and not of an earlier one.
    part("OnLoader")->setVisible(true);
    shell().levelSession().progressListener(e);
    EXPECT_EQ(part("OnLoader")->currentFrame(), c.frame) << c.loaded << "/" << c.total;
    EXPECT_EQ(shown("OnLoader"), c.frame < DownloadProgressClip::kFrames) << "it hides itself on its last frame";
  }
  // The real attempt begun by enter(6) fails here and puts up the message that the next report has
  // to hide.
  settle();
  ASSERT_TRUE(shown("failmsg"));
  shell().levelSession().progressListener(LoadEvent{});
  EXPECT_FALSE(shown("failmsg")) << "a progress report hides the failure message";
}

// Level 6 from a content server on the loopback interface, signed with a key made for the run.
class LevelDownloadTest : public LevelHostTest {
 protected:
  // Makes a level 6 out of the shipped level 1 by packing its folder and changing the name inside
  // the bytes. Signing has to come after that change, because a signature covers the exact bytes.
  void SetUp() override {
    auto packed = signing::packFolder(std::filesystem::path(BC_ASSETS_DIR) / "packages" / "Caskel_1");
    ASSERT_TRUE(packed.ok()) << packed.error();
    package = packed->bytes;
    const std::string from = "\"name\":\"Caskel_1\"";
    const auto at = package.find(from);
    // The search expects the packer to write the name field in exactly this form, without spaces.
    // If that form changed, the setup would stop here instead of serving a package that still
    // calls itself Caskel_1.
    ASSERT_NE(at, std::string::npos);
    package.replace(at, from.size(), "\"name\":\"Caskel_6\"");
    // gtest does not run the test body after a skip or a fatal failure in SetUp, so the tests of
    // this class can count on a running server and a renamed package.
    if (!served.running()) GTEST_SKIP() << "no nginx: " << served.error();
  }
  std::string signature(const std::string& bytes, const signing::SecretKey& key) {
    return signing::signPackage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, key);
  }
  // Bytes and signature are separate arguments so that a test can publish a pair that does not
  // match. The folder mirrors the path in urlstr, and the signature lies beside the package with
  // .sig added to its name.
  void publish(const std::string& bytes, const std::string& sig) {
    const auto folder = served.root() / "brindlecove" / "assets1";
    ServedFolder::writeFile(folder / "Caskel_6.json", bytes);
    ServedFolder::writeFile(folder / "Caskel_6.json.sig", sig);
  }
  void toMapWithServer() {
    toMap([this](ShellHostOptions& o) {
      o.settings.contentBaseUrl = served.url("");
      // The shell gets only the public half of the key, so a package passes when it was signed
      // with keys.secretKey and not with some other key.
      o.settings.packagePublicKey = signing::encodePublicKey(keys.publicKey);
    });
  }
  // Lets one attempt run to its end, whichever way it goes: the frame between the two settles runs
  // what waits for the next frame, and the second settle finishes what that frame began.
  void attempt() {
    settle();
    loop.advance(kFrameMs);
    settle();
  }

  signing::KeyPair keys = signing::generateKeyPair();
  std::string package;
  ServedFolder served{"level-host"};
};

TEST_F(LevelDownloadTest, AFailedOrBadlySignedDownloadShowsRetryAndARetryThatSucceedsAttaches) {
  toMapWithServer();
  enter(6);
  EXPECT_EQ(shell().screens().urlstr, served.url("/brindlecove/assets1/Caskel_6.json"));
  attempt();
  ASSERT_TRUE(shown("refresBtn")) << "nothing published yet";

  std::string tampered = package;
  // Flipping the lowest bit of the middle byte keeps the length. The signature published with it
  // belongs to the untouched bytes, so the two files disagree.
  tampered[tampered.size() / 2] ^= 1;
  publish(tampered, signature(package, keys.secretKey));
  tap(*part("refresBtn"));
  attempt();
  EXPECT_EQ(level(), nullptr);
  ASSERT_TRUE(shown("refresBtn")) << "a package that does not match its signature is a failed download";

  // The bytes are intact and the signature does fit them, but under a different key. This
  // separates the check of the key from the check for damage.
  publish(package, signature(package, signing::generateKeyPair().secretKey));
  tap(*part("refresBtn"));
  attempt();
  EXPECT_EQ(level(), nullptr);
  ASSERT_TRUE(shown("refresBtn")) << "a package signed with another key is a failed download";

  // Three failed attempts came before, so a success here also shows that failing leaves the loader
  // able to start again.
  publish(package, signature(package, keys.secretKey));
  tap(*part("refresBtn"));
  attempt();
  ASSERT_NE(level(), nullptr);
  EXPECT_FALSE(shown("failmsg"));
  EXPECT_FALSE(shown("OnLoader")) << "the progress clip reached its last frame";
  EXPECT_EQ(level()->WalkThrough_url_no, 6);
  EXPECT_EQ(shell().state().walkNO, 6);

  // Every entry downloads again; the package left before is taken out of the class domain.
  shell().MainMenu();
  EXPECT_FALSE(shell().sndAD->package("Caskel_6"));
  enter(6);
  attempt();
  ASSERT_NE(level(), nullptr);
}

// One way out of a level: the engine label at that moment, the MenuVar flag, whether the level's
// record survives, and the shell label reached. In the table below only cong drops the record, and
// MenuVar turns the exit from main1 towards the title.
struct LeaveCase {
  const char* label;
  bool menuVar;
  bool keepsState;
  const char* landing;
};

class LeaveByLabel : public LevelHostTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveByLabel, KeepsOrClearsTheLevelsStateAndTakesBackWhatTheLevelChanged) {
  const LeaveCase& c = GetParam();
  toMap();
  shell().state().totalCoins = 100;
  attachLevel1();
  // A marker in the level's record. Finding it in Game[1] after leaving, and in bbj after the next
  // entry, tells whether the record was kept.
  engine().store("probe", 7, true);
  engine().gotoAndStop(c.label);
  ASSERT_EQ(shell().levelEngineLabel(), c.label);
  // Set after attaching, because attaching overwrites this field with the shell's total of 100.
  common().coins = 140;  // earned in the level
  common().effctsound = false;
  shell().state().selectedState = 3;  // a paid help waiting for coins
  shell().state().MenuVar = c.menuVar;

  shell().MainMenu();
  const ShellState& s = shell().state();
  EXPECT_EQ(level(), nullptr);
  EXPECT_FALSE(shell().sndAD->package("Caskel_1"));
  EXPECT_EQ(label(), c.landing);
  EXPECT_TRUE(common().pausevar);
  EXPECT_FALSE(s.effctsound) << "the sound flags come back from the shared object";
  // The pending help belonged to the level that was left, so it must not be taken up again in the
  // next one.
  EXPECT_EQ(s.selectedState, 0);
  EXPECT_TRUE(s.Goto46level);
  // The record object exists in both outcomes; after cong it is merely without the probe, so has()
  // can be asked either way.
  ASSERT_TRUE(s.Game[1]);
  EXPECT_EQ(s.Game[1]->has("probe"), c.keepsState);
  // An unfinished level puts both balances back to 100 and drops the 40 coins earned. After cong
  // the 140 from the shared object becomes the shell's total.
  if (c.keepsState) {
    EXPECT_EQ(s.totalCoins, 100);
    EXPECT_EQ(common().coins, 100) << "the level's copy of the wallet is put back";
  } else {
    EXPECT_EQ(s.totalCoins, 140) << "a finished level's coins are kept";
  }

  // Entering again continues where the level was, or starts afresh.
  shell().showScreen("gameselection1");
  attachLevel1();
  EXPECT_EQ(level()->bbj->has("probe"), c.keepsState);
}

INSTANTIATE_TEST_SUITE_P(Labels, LeaveByLabel,
                         ::testing::Values(LeaveCase{"start", false, true, "gameselection1"},
                                           LeaveCase{"main1", false, true, "gameselection1"},
                                           LeaveCase{"main1", true, true, "title1"},
                                           LeaveCase{"cong", false, false, "gameselection1"}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) {
                           // The label alone would occur twice, and gtest needs distinct names:
                           // the two main1 rows become main1ToMap and main1ToTitle.
                           return std::string(p.param.label) + (p.param.menuVar ? "ToTitle" : "ToMap");
                         });

TEST_F(LevelHostTest, TheAttachedLevelsHudShowsTheWalletAfterARefresh) {
  toMap();
  attachLevel1();
  engine().gotoGame();  // the heads-up display is made on the "game" frame
  settle();
  ASSERT_TRUE(shell().levelAttached());
  auto hud = shell().levelHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(shell().economy().wallet.credit(Balance::Coins, 40).ok());
  ASSERT_TRUE(shell().economy().wallet.credit(Balance::Gems, 3).ok());
  // Both credits come before this one refresh, after which the two texts and the shared object
  // have to agree with the shell's totals.
  shell().economy().wallet.updateCoins();
  auto* coinT = hud->child<DisplayContainer>("coinT");
  auto* gemT = hud->child<DisplayContainer>("gemT");
  ASSERT_NE(coinT, nullptr);
  ASSERT_NE(gemT, nullptr);
  auto* coins = coinT->child<TextField>("txtCoins");
  auto* gems = gemT->child<TextField>("txtGems");
  ASSERT_NE(coins, nullptr);
  ASSERT_NE(gems, nullptr);
  // Compared with the totals and not with 40 and 3, so the check does not depend on the balance
  // the run started with.
  EXPECT_EQ(coins->text(), std::to_string(shell().state().totalCoins));
  EXPECT_EQ(gems->text(), std::to_string(shell().state().totalGems));
  EXPECT_EQ(common().coins, shell().state().totalCoins);
}

TEST_F(LevelHostTest, LeavingDuringAPickupLeavesNothingThatFiresLater) {
  toMap();
  attachLevel1();
  engine().gotoAndStop("game");
  ASSERT_NE(engine().inventory(), nullptr);
  // No time passes between this click and MainMenu, so the pickup is still under way when the
  // level is taken down.
  engine().clickFunction(1, "obj_taken1");
  shell().MainMenu();
  ASSERT_TRUE(shell().state().Game[1]);
  // A copy as text: holding on to the record itself would compare it with itself if something
  // later wrote into it in place.
  const std::string kept = Value(shell().state().Game[1]).debugString();
  loop.advance(3000);
  settle();
  EXPECT_EQ(Value(shell().state().Game[1]).debugString(), kept) << "the pickup wrote into the level's record after it left";
  EXPECT_EQ(label(), "gameselection1");
}

TEST_F(LevelHostTest, NextOnTheCompletionScreenLeavesTheLevelAndEntersTheFollowingOne) {
  toMap();
  attachLevel1();
  engine().gotoAndStop("cong");
  ASSERT_TRUE(engine().mcGameCong);
  EXPECT_EQ(shell().completionView(), engine().mcGameCong) << "the completion record reaches the level's view";
  EXPECT_EQ(shell().state().G_count, 1) << "the completion screen recorded the level with the shell";
  DisplayObject* next = childAtPath(*engine().mcGameCong, "next_btn");
  ASSERT_NE(next, nullptr);
  // A weak pointer does not keep the level alive, so it can show that the level is destroyed. It
  // has to be taken before the tap, while level() is still non-null.
  std::weak_ptr<DisplayObject> left = level()->weak_from_this();
  // The tap takes down the screen that holds the button, so neither next nor engine() may be used
  // after this line.
  tap(*next);
  EXPECT_TRUE(left.expired()) << "nothing keeps the level that was left";
  EXPECT_EQ(shell().state().ssst, 2);
  EXPECT_EQ(label(), "game page");
  EXPECT_EQ(shell().screens().urlstr, "Caskel_2.json");
  EXPECT_TRUE(shown("OffLoader"));
}

TEST_F(LevelHostTest, NextOnLevel45AndTheFirstEntryAfterThePromotionShowMap2AndEnterNothing) {
  toMap();
  auto* map = dynamic_cast<LevelMapClip*>(shell().screens().TGame1.get());
  ASSERT_NE(map, nullptr);
  ShellState& s = shell().state();

  // Next on level 45: MainMenu set Goto46level, then ssst + 1.
  s.Goto46level = true;
  // This is what sets Next apart from a tile: with GameEnter false and Goto46level true, level 46
  // leads to map 2. enter(46) below sets GameEnter and gets the level page.
  s.GameEnter = false;
  s.ssst = 46;
  shell().GameLoadfun();
  EXPECT_EQ(label(), "gameselection1");
  EXPECT_FALSE(s.Goto46level);
  ASSERT_TRUE(map->gallery_items2);
  EXPECT_TRUE(map->gallery_items2->visible());
  EXPECT_FALSE(map->LevelPanel && map->LevelPanel->visible());

  // From a map tile, level 46 is entered.
  enter(46);
  EXPECT_EQ(label(), "game page");
  shell().levelSession().homefun();
  ASSERT_EQ(label(), "gameselection1");

  // After the ten-section promotion the first attempt shows map 2, the next enters.
  s.GameCompleted2 = true;
  s.GameCompleted1 = false;
  // The diversion needs GameCompleted2 set and GameCompleted1 clear. It sets GameCompleted1
  // itself, so the same call goes through the second time.
  enter(3);
  EXPECT_EQ(label(), "gameselection1");
  EXPECT_TRUE(s.GameCompleted1);
  enter(3);
  EXPECT_EQ(label(), "game page");
}

}  // namespace
}  // namespace bc::testing
