// The promotion on the running shell, with a panel package cached in the application's storage
// (signed with a key made for the test): the first run's silence, the display count over runs,
// a larger `Changed` replacing the cache, the low-space rule, screens that show no panel, a
// tampered cache refused, and the panel's two buttons.
#include <gtest/gtest.h>

#include "economy/record_writes.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"
#include "runtime/storage/file_system.h"
#include "runtime/web/xml_document.h"
#include "services/link_handler/link_handler.h"
#include "shell/promotion/promotion.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Feeds promotion documents and signed panel packages to the running shell and checks which panels
// show, what stays cached and how the count moves. A test calls run, which starts the shell on the
// title with the test's public key, then cache to store the package, then document to hand over
// the text made here. That order is needed because cache and document work on the shell that run
// started. Each further run in a test starts on the files left by the one before, which is how a
// count or a cache carries over.
std::string alert(const std::string& changed, const std::string& disp, const std::string& promoId = "app.fennick") {
  return "<promotion><NewLink id=\"https://store.example/fennick\"/><Changed id=\"" + changed + "\"/><PromoID id=\"" +
         promoId + "\"/><outnow_airId id=\"https://store.example/umbervale\"/><OutID id=\"app.brindlecove\"/>"
         "<DispNum id=\"" + disp + "\"/></promotion>";
}

Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

class PromotionTest : public ScreensFixture {
 protected:
  // The key pair is new for each test, and the signature covers exactly the bytes in `package`.
  // One byte more or less and the two no longer match.
  void SetUp() override {
    keys = signing::generateKeyPair();
    auto packed = signing::packFolder(std::filesystem::path(BC_TEST_DATA_DIR) / "served" / "promo" / "landscape");
    ASSERT_TRUE(packed) << packed.error();
    package = toBytes(packed->bytes);
    signature = toBytes(signing::signPackage(package, keys.secretKey));
  }
  // A run up to the title, the saved state changed first by `before`.
  void run(const std::function<void(ShellState&)>& before = {}) {
    toTitle(before, [this](ShellHostOptions& o) {
      // The shell checks packages against this key, so a package signed with the test's secret key
      // is accepted.
      o.settings.packagePublicKey = signing::encodePublicKey(keys.publicKey);
      o.services.links = &links;
    });
  }
  Promotion& promo() { return shell().promotion(); }
  storage::FileSystem& files() { return *shell().context().files; }
  // Always writes the signature of the untouched `package`, whatever bytes are passed in. Passing
  // changed bytes is how a test makes a cache that must be refused.
  void cache(const Bytes& bytes) {
    ASSERT_TRUE(files().createFolders(files().paths().applicationStorage()));
    ASSERT_TRUE(files().writeBytes(promo().cacheFile(), bytes));
    ASSERT_TRUE(files().writeBytes(promo().cacheSignature(), signature));
  }
  void document(const std::string& text) {
    auto doc = web::XmlDocument::parse(text);
    ASSERT_TRUE(doc) << doc.error();
    promo().PromoteXML_Complete(*doc);
    settle();
  }
  int shownPanels() { return static_cast<int>(shell().child<DisplayContainer>("PromotionMc")->numChildren()); }
  // A player past the first run, with promotion 2 cached (kept in the record, as a save would).
  static void seenBefore(ShellState& s) {
    s.Entry1 = true;
    s.CurChange = "2";
    noteKey(s, SaveRecord::PlayerState, "Entry1");
    noteKey(s, SaveRecord::PlayerState, "CurChange");
  }

  signing::KeyPair keys;
  Bytes package, signature;
  services::FakeLinkHandler links;
};

TEST_F(PromotionTest, TheFirstRunIsSilentAndMarkedAndTheCacheIsLeftAlone) {
  run();
  cache(package);
  document(alert("9", "3"));
  EXPECT_EQ(shownPanels(), 0);
  EXPECT_TRUE(shell().state().Entry1);
  EXPECT_TRUE(shell().state().sharedobj3->get("Entry1").asBool());
  // The document offered change 9, but a first run does not take it over, so a later run can still
  // see it as new.
  EXPECT_EQ(shell().state().CurChange, "1");
  EXPECT_TRUE(files().exists(promo().cacheFile()));
}

TEST_F(PromotionTest, TheCachedPanelShowsOnDispNumRunsAndNotAfter) {
  std::vector<int> shown;
  for (int runNo = 1; runNo <= 4; ++runNo) {
    // Only the first run sets the state and writes the cache. The later runs have to find both in
    // storage.
    run(runNo == 1 ? seenBefore : std::function<void(ShellState&)>{});
    if (runNo == 1) cache(package);
    document(alert("2", "3"));
    shown.push_back(shownPanels());
  }
  // The count starts at 1 and rises with each showing, and the panel shows while the count is not
  // above DispNum. With 3, the runs begin at 1, 2 and 3 and show it; the fourth begins at 4, shows
  // nothing and leaves the count at 4.
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(shell().state().PromoCount, 4);
}

TEST_F(PromotionTest, TheButtonsRemoveThePanelAndTryOpensThePromotedGame) {
  run(seenBefore);
  cache(package);
  document(alert("2", "3"));
  ASSERT_EQ(shownPanels(), 1);
  ASSERT_TRUE(tap(partAt(*promo().panel, {"panel", "clsPromotion"})));
  EXPECT_EQ(shownPanels(), 0);
  EXPECT_TRUE(links.log.calls().empty());

  // Closing the panel did not use up the promotion: the count is now 2 of 3, so a second run shows
  // the cached panel again.
  run();
  document(alert("2", "3"));
  ASSERT_EQ(shownPanels(), 1);
  ASSERT_TRUE(tap(partAt(*promo().panel, {"panel", "tryPromotion"})));
  EXPECT_EQ(shownPanels(), 0);
  EXPECT_EQ(links.log.calls(), (std::vector<std::string>{"open(https://store.example/fennick,_blank)"}));
}

TEST_F(PromotionTest, ALargerChangeDeletesTheCacheAndRestartsTheCount) {
  run([](ShellState& s) {
    seenBefore(s);
    // Leftovers of the old promotion, set so that the checks below can prove that a larger change
    // resets both.
    s.PromoCount = 3;
    s.BlockPromotion = true;
  });
  cache(package);
  document(alert("3", "3"));
  EXPECT_FALSE(files().exists(promo().cacheFile()));
  EXPECT_EQ(shell().state().PromoCount, 1);
  EXPECT_FALSE(shell().state().BlockPromotion);
  EXPECT_EQ(shell().state().CurChange, "3");
  EXPECT_EQ(shownPanels(), 0) << "no content server here: the new panel cannot be fetched";

  // The new panel arrives: kept and shown.
  promo().Promo_SERVER_Complete(package, signature);
  settle();
  EXPECT_TRUE(files().exists(promo().cacheFile()));
  EXPECT_EQ(shownPanels(), 1);
  EXPECT_EQ(shell().state().PromoCount, 2);
}

TEST_F(PromotionTest, WithTooLittleSpaceNothingIsKeptOrShownButTheShowingCounts) {
  run(seenBefore);
  // One byte below the limit, the largest amount that still counts as too little.
  promo().freeSpace = [] { return Result<std::uint64_t>(Promotion::kMinFreeBytes - 1); };
  document(alert("2", "3"));
  promo().Promo_SERVER_Complete(package, signature);
  settle();
  EXPECT_FALSE(files().exists(promo().cacheFile()));
  EXPECT_EQ(shownPanels(), 0);
  EXPECT_EQ(shell().state().PromoCount, 2);
}

TEST_F(PromotionTest, NoPanelForTheGamesOwnPromotionABadCountAnotherScreenOrABrokenSignature) {
  struct Case {
    const char* what;
    std::string document;
    const char* screen;
    bool tamper;
  };
  const Case cases[] = {
      {"its own promotion", alert("2", "3", "app.brindlecove"), "title1", false},
      {"DispNum not a number", alert("2", "three"), "title1", false},
      {"DispNum missing", alert("2", ""), "title1", false},
      {"on the level map", alert("2", "3"), "gameselection1", false},
      {"a cache changed after signing", alert("2", "3"), "title1", true},
  };
  for (const Case& c : cases) {
    run(seenBefore);
    Bytes bytes = package;
    // A single added blank is enough, since cache() still writes the signature of the original
    // bytes.
    if (c.tamper) bytes.push_back(' ');
    cache(bytes);
    shell().gotoAndStop(c.screen);
    document(c.document);
    EXPECT_EQ(shownPanels(), 0) << c.what;
    // The count stays at 1 in these cases, unlike the low-space case, where it rises although no
    // panel appears.
    EXPECT_EQ(shell().state().PromoCount, 1) << c.what;
    // Even the cache with the wrong signature stays on disk: it is not shown, but it is not
    // deleted either.
    EXPECT_TRUE(files().exists(promo().cacheFile())) << c.what;
  }
  // A download whose signature does not match is not kept.
  run(seenBefore);
  ASSERT_TRUE(files().createFolders(files().paths().applicationStorage()));
  // A good package is cached first, so the comparison below can tell whether the refused download
  // overwrote it.
  cache(package);
  Bytes changed = package;
  changed.push_back('\n');
  promo().Promo_SERVER_Complete(changed, signature);
  settle();
  EXPECT_EQ(*files().readBytes(promo().cacheFile()), package) << "the refused download replaced nothing";
  EXPECT_EQ(shownPanels(), 0);
}

}  // namespace
}  // namespace bc::testing
