/*
 * Downloads signed packages from a local nginx and checks which of them reach the handler and
 * which end as failures. The suite publishes its files once, with each level number standing for
 * one state of package and signature, and the tests share that server and key pair. A test starts
 * downloads by level number, record() turns the callbacks into an Outcome, and loop_ must be run
 * with waitIdle() before the Outcome is read. An Outcome has to outlive that wait, because the
 * handlers write into it by reference.
 */
#include "runtime/signing/package_download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "runtime/signing/package_format.h"
#include "runtime/signing/package_signature.h"
#include "tests/runtime/web/served_folder.h"

namespace bc::signing {
namespace {

using namespace std::chrono_literals;
using testing::ServedFolder;

// The span only points into the string, so it must not be kept longer than the string lives.
std::span<const std::uint8_t> bytesOfText(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The name is a parameter so that a package can agree or disagree with the file name it is served
// under.
std::string packageNamed(const std::string& name) {
  return R"({"name":")" + name + R"(","root":"LevelRoot","symbols":{"LevelRoot":{"frames":1}},"tables":{},"sounds":{}})";
}

// The test key pair is made afresh for every run; no secret key is kept anywhere.
class PackageDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The keys come first because the publishing callback below signs with them.
    keys_ = new KeyPair(generateKeyPair());
    served_ = new ServedFolder("packages", [](const std::filesystem::path& root) {
      const auto dir = root / "brindlecove" / "assets1";
      // The served bytes and the signed bytes are separate, so a file can be published with a
      // signature made over something else.
      auto publish = [&](const std::string& file, const std::string& bytes, const std::string& signedBytes,
                         const SecretKey& key) {
        ServedFolder::writeFile(dir / file, bytes);
        ServedFolder::writeFile(dir / (file + ".sig"), signPackage(bytesOfText(signedBytes), key));
      };
      const KeyPair stranger = generateKeyPair();
      const std::string good = packageNamed("Caskel_6");
      publish("Caskel_6.json", good, good, keys_->secretKey);
      std::string flipped = packageNamed("Caskel_7");
      publish("Caskel_7.json", flipped, flipped, keys_->secretKey);
      // Byte 20 is the 'r' of "root"; 0x72 ^ 0x04 is 0x76, so the key becomes "voot". The text is
      // still JSON of the same length, which leaves the signature as the thing that gives it away.
      flipped[20] ^= 0x04;
      // Only the package is written again; the .sig made over the unflipped bytes stays beside it.
      ServedFolder::writeFile(dir / "Caskel_7.json", flipped);
      ServedFolder::writeFile(dir / "Caskel_8.json", packageNamed("Caskel_8"));  // no signature
      publish("Caskel_9.json", packageNamed("Caskel_9"), packageNamed("Caskel_9"), stranger.secretKey);
      const std::string whole = packageNamed("Caskel_10");
      // Half of the package is served with the signature of the whole.
      publish("Caskel_10.json", whole.substr(0, whole.size() / 2), whole, keys_->secretKey);
      publish("Caskel_11.json", good, good, keys_->secretKey);  // a good package under another name
      publish("Caskel_12.json", "signed, but not a package", "signed, but not a package", keys_->secretKey);
    });
  }
  static void TearDownTestSuite() {
    delete served_;
    delete keys_;
  }
  void SetUp() override {
    // Without a running server the tests are skipped, not failed, and their bodies do not run.
    if (!served_->running()) GTEST_SKIP() << "nginx: " << served_->error();
  }

  // The optionals tell a handler that was not called from one called with empty data.
  struct Outcome {
    std::optional<std::string> verifiedName;
    std::optional<Bytes> verified;
    std::optional<std::string> failure;
    int progress = 0;
  };

  // verdict is what the loader's side answers to a verified package; the default accepts it.
  PackageHandlers record(Outcome& o, Status verdict = {}) {
    PackageHandlers h;
    h.onVerified = [&o, verdict](const std::string& name, Bytes b) {
      o.verifiedName = name;
      o.verified = std::move(b);
      return verdict;
    };
    h.onFailure = [&o](const std::string& m) { o.failure = m; };
    h.onProgress = [&o](const web::Progress&) { ++o.progress; };
    return h;
  }

  std::string levelUrl(int n) { return served_->url("/brindlecove/assets1/Caskel_" + std::to_string(n) + ".json"); }

  static ServedFolder* served_;
  static KeyPair* keys_;
  TaskQueue loop_;
};

ServedFolder* PackageDownloadTest::served_ = nullptr;
KeyPair* PackageDownloadTest::keys_ = nullptr;

TEST_F(PackageDownloadTest, AGoodlySignedPackageIsHandedOverWhole) {
  web::WebClient web(loop_);
  // Goes through the text form of the key, while most later tests hand over the key itself.
  PackageDownloader downloader = PackageDownloader::fromSetting(web, encodePublicKey(keys_->publicKey));
  Outcome o;
  downloader.download(levelUrl(6), record(o));
  ASSERT_TRUE(loop_.waitIdle(10s));
  ASSERT_FALSE(o.failure) << *o.failure;
  ASSERT_TRUE(o.verified);
  EXPECT_EQ(*o.verifiedName, "Caskel_6");
  EXPECT_EQ(std::string(o.verified->begin(), o.verified->end()), packageNamed("Caskel_6"));
  // The number of reports depends on how the data arrives, so only the first is required.
  EXPECT_GT(o.progress, 0);
}

TEST_F(PackageDownloadTest, EveryBadPackageIsAFailedDownloadAndNeverReachesTheLoader) {
  struct Case {
    int level;
    const char* mustMention;
  } cases[] = {
      {7, "does not match"},   // a byte flipped after signing
      {8, "signature: "},      // no signature published
      {9, "does not match"},   // signed by another key
      {10, "does not match"},  // truncated
      {11, "expected \"Caskel_11\""},
      {12, "not a JSON document"},
      {404, "signature: "},  // nothing at all
  };
  web::WebClient web(loop_);
  PackageDownloader downloader(web, keys_->publicKey);
  // Sized before any download starts: the handlers hold references to the elements, and growing
  // the vector would leave them dangling.
  std::vector<Outcome> outcomes(std::size(cases));
  // All downloads are started before the wait, so they share one downloader and each result must
  // still land in its own Outcome.
  for (std::size_t i = 0; i < std::size(cases); ++i) downloader.download(levelUrl(cases[i].level), record(outcomes[i]));
  ASSERT_TRUE(loop_.waitIdle(10s));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].level);
    EXPECT_FALSE(outcomes[i].verified);
    ASSERT_TRUE(outcomes[i].failure);
    EXPECT_NE(outcomes[i].failure->find(cases[i].mustMention), std::string::npos) << *outcomes[i].failure;
  }
}

TEST_F(PackageDownloadTest, WithoutAKeyEverythingIsRefused) {
  web::WebClient web(loop_);
  for (const char* setting : {"", "not a key"}) {
    PackageDownloader downloader = PackageDownloader::fromSetting(web, setting);
    Outcome o;
    // Level 6 is the good package, so the refusal can only come from the key setting.
    downloader.download(levelUrl(6), record(o));
    ASSERT_TRUE(loop_.waitIdle(10s));
    EXPECT_FALSE(o.verified) << setting;
    EXPECT_TRUE(o.failure) << setting;
  }
}

TEST_F(PackageDownloadTest, ALoaderRefusalIsReportedAsAFailedDownload) {
  web::WebClient web(loop_);
  PackageDownloader downloader(web, keys_->publicKey);
  Outcome o;
  // The signature is good, so onVerified runs and returns the refusal, which must then arrive
  // through onFailure as well.
  downloader.download(levelUrl(6), record(o, fail("class \"Nope\" is not in the game")));
  ASSERT_TRUE(loop_.waitIdle(10s));
  ASSERT_TRUE(o.failure);
  EXPECT_NE(o.failure->find("Nope"), std::string::npos);
}

TEST_F(PackageDownloadTest, AnEndedOwnerGetsNothing) {
  web::WebClient web(loop_);
  PackageDownloader downloader(web, keys_->publicKey);
  Outcome o;
  {
    // The owner ends with this block, before the loop is run, so neither success nor failure may
    // be reported.
    Lifetime level;
    downloader.download(levelUrl(6), record(o), level.owner());
  }
  ASSERT_TRUE(loop_.waitIdle(10s));
  EXPECT_FALSE(o.verified);
  EXPECT_FALSE(o.failure);
}

}  // namespace
}  // namespace bc::signing
