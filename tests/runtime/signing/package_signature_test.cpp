/*
 * Checks signatures, the text forms of keys and the package format without any network. The
 * signature and key tests make new key pairs, so no expected signature is stored; they sign or
 * encode, then verify or parse back. The format tests feed checkPackageShape() small documents and
 * let packFolder() build one from a folder, either the test data or a temporary folder that is
 * broken in a different way for each case.
 */
#include "runtime/signing/package_signature.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"

namespace bc::signing {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// One correct combination passes first; after that each row changes just one of package, signature
// and key, so a refusal has a single cause.
TEST(PackageSignature, OnlyTheSignedBytesUnderTheRightKeyPass) {
  const KeyPair keys = generateKeyPair();
  const KeyPair other = generateKeyPair();
  const std::string package = R"({"name":"Caskel_6","root":"LevelRoot"})";
  const std::string sig = signPackage(bytesOf(package), keys.secretKey);
  EXPECT_EQ(sig.back(), '\n');
  EXPECT_TRUE(verifyPackage(bytesOf(package), bytesOf(sig), keys.publicKey).ok());

  std::string flipped = package;
  // Byte 5 is the 'e' of "name", which becomes 'd': a single bit differs and the length stays the
  // same.
  flipped[5] ^= 0x01;
  std::string sigFlipped = sig;
  // Picks a letter that surely differs from the present one: 'A' becomes 'B', anything else
  // becomes 'A'. Both are base64 letters, so the text still decodes and the signature itself has
  // to fail.
  sigFlipped[3] = sigFlipped[3] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    // Held as strings, because the spans passed to verifyPackage() point into them.
    std::string package, signature;
    PublicKey key;
  } cases[] = {
      {"a flipped byte", flipped, sig, keys.publicKey},
      {"a truncated package", package.substr(0, package.size() - 1), sig, keys.publicKey},
      {"another key", package, sig, other.publicKey},
      {"an empty signature", package, "", keys.publicKey},
      {"a changed signature", package, sigFlipped, keys.publicKey},
      {"a short signature", package, sig.substr(0, 40), keys.publicKey},
      {"text that is not base64", package, "not a signature at all!", keys.publicKey},
      {"a huge signature file", package, std::string(5000, 'A'), keys.publicKey},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(verifyPackage(bytesOf(c.package), bytesOf(c.signature), c.key).ok()) << c.what;
  }
}

TEST(PackageKey, TextFormsRoundTripAndBadTextIsRefused) {
  const KeyPair keys = generateKeyPair();
  // Spaces and line ends around the key are accepted, as when it is read from a text file.
  auto pk = parsePublicKey("  " + encodePublicKey(keys.publicKey) + "\n");
  ASSERT_TRUE(pk.ok()) << pk.error();
  EXPECT_EQ(pk->bytes, keys.publicKey.bytes);
  auto sk = parseSecretKey(encodeSecretKey(keys.secretKey));
  ASSERT_TRUE(sk.ok()) << sk.error();
  // The secret key is compared through the public key derived from it, which shows that the pair
  // still belongs together.
  EXPECT_EQ(publicKeyOf(*sk).bytes, keys.publicKey.bytes);
  // 44 characters is base64 for 32 bytes: 11 groups of 4, the last one padded.
  EXPECT_EQ(encodePublicKey(keys.publicKey).size(), 44u);

  // "AAAA" is proper base64 but gives only three bytes, so decoding is not enough and the length
  // counts too.
  for (const char* bad : {"", "abc", "!!!!", "AAAA"}) EXPECT_FALSE(parsePublicKey(bad).ok()) << bad;
  // The two kinds of key must not be taken for each other, in either direction.
  EXPECT_FALSE(parsePublicKey(encodeSecretKey(keys.secretKey)).ok()) << "a secret key is not a public key";
  EXPECT_FALSE(parseSecretKey(encodePublicKey(keys.publicKey)).ok());
}

// Every row is checked against the name Caskel_6. name and root are required; symbols may be left
// out, but when present it must be an object.
TEST(PackageFormat, ShapeAndNameAreChecked) {
  struct Case {
    std::string package;
    bool ok;
  } cases[] = {
      {R"({"name":"Caskel_6","root":"R","symbols":{},"tables":{},"sounds":{}})", true},
      {R"({"name":"Caskel_6","root":"R"})", true},
      {R"({"name":"Caskel_7","root":"R"})", false},  // signed, but served under another name
      {R"({"root":"R"})", false},
      {R"({"name":"Caskel_6"})", false},
      {R"({"name":"Caskel_6","root":"R","symbols":[]})", false},
      {R"(["Caskel_6"])", false},
      {"\x01\x02 not json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(checkPackageShape(bytesOf(c.package), "Caskel_6").ok(), c.ok) << c.package;
  // The folders, the query and the extension are all dropped, which leaves the name that the
  // package must carry inside.
  EXPECT_EQ(packageNameOf("http://h/brindlecove/assets1/Caskel_6.json?12"), "Caskel_6");
  EXPECT_EQ(packageNameOf("landscape.json"), "landscape");
}

TEST(PackageFormat, AFolderPacksIntoOneDocument) {
  auto packed = packFolder(std::filesystem::path(BC_TEST_DATA_DIR) / "web" / "pack_folder");
  ASSERT_TRUE(packed.ok()) << packed.error();
  EXPECT_EQ(packed->name, "Caskel_6");
  // Parsed again, so the checks below look at the content and not at the layout of the text.
  auto doc = nlohmann::json::parse(packed->bytes);
  EXPECT_EQ(doc["root"], "LevelRoot");
  EXPECT_EQ(doc["classes"][0], "LevelRoot") << "other keys of package.json are kept";
  EXPECT_EQ(doc["symbols"]["DoorButton"]["frames"], 2);
  EXPECT_TRUE(doc["symbols"].contains("LevelRoot"));
  EXPECT_EQ(doc["tables"]["items"][1]["name"], "lamp");
  EXPECT_EQ(doc["sounds"]["click"]["placeholder"], "tick");
  EXPECT_TRUE(checkPackageShape(bytesOf(packed->bytes), "Caskel_6").ok());
  // A signature covers exact bytes, so packing must not depend on things such as the order in
  // which the folder is listed.
  auto again = packFolder(std::filesystem::path(BC_TEST_DATA_DIR) / "web" / "pack_folder");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->bytes, packed->bytes) << "the same folder gives the same bytes";
}

TEST(PackageFormat, BrokenFoldersAreRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bc-packfolder-" + std::to_string(::getpid()));
  // Makes the parent folders too, so a case can write into symbols or tables directly.
  auto write = [&](const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  };
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"no package.json", [] {}},
      {"package.json not JSON", [&] { write(dir / "package.json", "{"); }},
      {"no name", [&] { write(dir / "package.json", R"({"root":"R"})"); }},
      {"a name with a path", [&] { write(dir / "package.json", R"({"name":"../x","root":"R"})"); }},
      {"a symbol given twice",
       [&] {
         // Symbol A is given both in package.json and in its own file; this is refused instead of
         // letting one win.
         write(dir / "package.json", R"({"name":"P","root":"R","symbols":{"A":{}}})");
         write(dir / "symbols" / "A.json", "{}");
       }},
      {"a broken table",
       [&] {
         // package.json is complete here, so the cut-off table is the only reason to refuse.
         write(dir / "package.json", R"({"name":"P","root":"R"})");
         write(dir / "tables" / "t.json", "[1,");
       }},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty folder; a file left by an earlier one could cause the refusal
    // in its place.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make();
    EXPECT_FALSE(packFolder(dir).ok()) << c.what;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bc::signing
