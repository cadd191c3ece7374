/*
 * Serves a package and its separate signature file from a local web folder, downloads them through
 * WebClient and checks what the loader puts into the class domain. A fresh key pair signs the
 * fixture, and the downloader gets only the public half. Loader events and download failures go
 * into one list of strings, so their number and order can be checked together. Both downloads
 * share one task queue, which must go idle before the test looks at the list or the domain.
 */
#include "runtime/signing/verified_package_load.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/package/class_domain.h"
#include "runtime/signing/package_signature.h"
#include "tests/runtime/web/served_folder.h"

namespace bc::signing {
namespace {

using namespace std::chrono_literals;
using testing::ServedFolder;

class RootStandIn : public MovieClip {};
class ShellStandIn : public MovieClip {};

// Gives an empty string when the file cannot be opened, so the caller has to rule that out before
// it signs or alters the bytes.
std::string fixturePackage() {
  std::ifstream in(std::filesystem::path(BC_TEST_DATA_DIR) / "packages" / "Fixture_Ui.json", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The whole path of a downloaded package: served, verified, then loaded into the class domain.
TEST(VerifiedPackageLoad, ASignedPackageFromTheServerLandsInTheClassDomain) {
  const KeyPair keys = generateKeyPair();
  const std::string package = fixturePackage();
  ASSERT_FALSE(package.empty());
  ServedFolder served("verified-load", [&](const std::filesystem::path& root) {
    ServedFolder::writeFile(root / "assets" / "Fixture_Ui.json", package);
    ServedFolder::writeFile(root / "assets" / "Fixture_Ui.json.sig",
                            signPackage({reinterpret_cast<const std::uint8_t*>(package.data()), package.size()},
                                        keys.secretKey));
    std::string tampered = package;
    // Flipping one bit keeps the length, so only the content differs from what the signature
    // written beside it covers.
    tampered[tampered.size() / 2] ^= 0x20;
    ServedFolder::writeFile(root / "bad" / "Fixture_Ui.json", tampered);
    ServedFolder::writeFile(root / "bad" / "Fixture_Ui.json.sig",
                            signPackage({reinterpret_cast<const std::uint8_t*>(package.data()), package.size()},
                                        keys.secretKey));
  });
  if (!served.running()) GTEST_SKIP() << "nginx: " << served.error();

  ClassRegistry classes;
  classes.add<RootStandIn>("FixtureRootClip");
  classes.add<ShellStandIn>("app.shell.ShellOnlyThing");
  ClassDomain domain(classes);
  TaskQueue queue;
  web::WebClient web(queue);
  PackageDownloader downloader(web, keys.publicKey);
  PackageLoader loader(domain, queue);
  std::vector<std::string> events;
  loader.addListener(LoadEventType::Complete, "c", [&](LoadEvent& e) { events.push_back("complete " + e.package->name); });
  loader.addListener(LoadEventType::Failed, "f", [&](LoadEvent& e) { events.push_back("failed " + e.error); });
  auto failed = [&](const std::string& m) { events.push_back("download failed " + m); };

  downloadIntoLoader(downloader, loader, served.url("/bad/Fixture_Ui.json"), {}, failed);
  ASSERT_TRUE(queue.waitIdle(10s));
  // One entry in all: the download failure was reported and the loader announced nothing of its
  // own.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("download failed", 0), 0u) << events[0];
  EXPECT_FALSE(domain.package("Fixture_Ui")) << "a tampered package never reaches the domain";

  downloadIntoLoader(downloader, loader, served.url("/assets/Fixture_Ui.json"), {}, failed);
  ASSERT_TRUE(queue.waitIdle(10s));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "complete Fixture_Ui");
  EXPECT_TRUE(domain.package("Fixture_Ui"));
}

}  // namespace
}  // namespace bc::signing
