// bc-pack: the publisher's tool for downloaded packages (docs/web-and-packages.md).
//
//   bc-pack keygen <secret-key-file> <public-key-file>
//   bc-pack pack <package-folder> <out-folder> --key <secret-key-file>
//   bc-pack pack <package-folder> <out-folder> --no-sign
//   bc-pack verify <package-file> --public-key <public-key-file>
//
// Files are replaced only once complete (written aside, then renamed), so an interrupted run never
// leaves a half-written package or a package beside a stale signature.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"
#include "runtime/storage/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using bc::Result;
using bc::Status;

int usage() {
  std::cerr << "usage:\n"
               "  bc-pack keygen <secret-key-file> <public-key-file>\n"
               "  bc-pack pack <package-folder> <out-folder> --key <secret-key-file>\n"
               "  bc-pack pack <package-folder> <out-folder> --no-sign\n"
               "  bc-pack verify <package-file> --public-key <public-key-file>\n";
  return 2;
}

Result<std::string> readText(const fs::path& path) {
  auto bytes = bc::storage::readWholeFile(path);
  if (!bytes.ok()) return bc::fail(path.string() + ": cannot be read (" + bytes.error() + ")");
  return std::string(bytes->begin(), bytes->end());
}

// Writes a whole file aside and renames it into place (the game's own atomic write: an
// unguessable temporary created exclusively, never through a link). `mode` 0600 for secrets;
// `mustBeNew` refuses any existing name, in the same step that puts the file in place.
Status writeFile(const fs::path& path, std::string_view bytes, mode_t mode, bool mustBeNew) {
  bc::storage::AtomicWriteOptions options;
  options.mode = mode;
  options.mustBeNew = mustBeNew;
  const fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
  return bc::storage::writeFileAtomically(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), options);
}

int keygen(const std::vector<std::string>& args) {
  if (args.size() != 2) return usage();
  auto keys = bc::signing::generateKeyPair();
  Status st = writeFile(args[0], bc::signing::encodeSecretKey(keys.secretKey) + "\n", 0600, true);
  if (st) st = writeFile(args[1], bc::signing::encodePublicKey(keys.publicKey) + "\n", 0644, false);
  if (!st) {
    std::cerr << "bc-pack: " << st.error() << "\n";
    return 1;
  }
  // The public key is what goes into the settings as "packagePublicKey".
  std::cout << bc::signing::encodePublicKey(keys.publicKey) << "\n";
  return 0;
}

// Packs the folder into <out>/<name>.json and, with a key, its signature beside it. The packages
// that ship inside the application are read from its own folder and never checked against a
// signature: `--no-sign` writes the package file alone (and removes a stale signature).
int pack(const std::vector<std::string>& args) {
  const bool sign = args.size() == 4 && args[2] == "--key";
  if (!sign && !(args.size() == 3 && args[2] == "--no-sign")) return usage();
  bc::signing::SecretKey key;
  if (sign) {
    auto keyText = readText(args[3]);
    if (!keyText.ok()) {
      std::cerr << "bc-pack: " << keyText.error() << "\n";
      return 1;
    }
    auto parsed = bc::signing::parseSecretKey(*keyText);
    if (!parsed.ok()) {
      std::cerr << "bc-pack: " << args[3] << ": " << parsed.error() << "\n";
      return 1;
    }
    key = *parsed;
  }
  auto doc = bc::signing::packFolder(args[0]);
  if (!doc.ok()) {
    std::cerr << "bc-pack: " << doc.error() << "\n";
    return 1;
  }
  const std::string& bytes = doc->bytes;
  std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::error_code ec;
  fs::create_directories(args[1], ec);
  const fs::path out = fs::path(args[1]) / (doc->name + ".json");
  fs::path sig = out;
  sig += ".sig";
  // The old signature goes first: between the two renames a reader sees a package without a valid
  // signature (refused), never a new package under an old signature or the reverse.
  fs::remove(sig, ec);
  Status st = writeFile(out, bytes, 0644, false);
  if (st && sign) st = writeFile(sig, bc::signing::signPackage(span, key), 0644, false);
  if (!st) {
    std::cerr << "bc-pack: " << st.error() << "\n";
    return 1;
  }
  std::cout << out.string() << "\n";
  if (sign) std::cout << sig.string() << "\n";
  return 0;
}

int verify(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[1] != "--public-key") return usage();
  auto keyText = readText(args[2]);
  auto package = readText(args[0]);
  fs::path sigPath = args[0];
  sigPath += ".sig";
  auto signature = readText(sigPath);
  for (const auto* r : {&keyText, &package, &signature}) {
    if (!r->ok()) {
      std::cerr << "bc-pack: " << r->error() << "\n";
      return 1;
    }
  }
  auto key = bc::signing::parsePublicKey(*keyText);
  if (!key.ok()) {
    std::cerr << "bc-pack: " << args[2] << ": " << key.error() << "\n";
    return 1;
  }
  auto asBytes = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  Status st = bc::signing::verifyPackage(asBytes(*package), asBytes(*signature), *key);
  if (st) st = bc::signing::checkPackageShape(asBytes(*package), bc::signing::packageNameOf(args[0]));
  if (!st) {
    std::cerr << "bc-pack: " << args[0] << ": " << st.error() << "\n";
    return 1;
  }
  std::cout << args[0] << ": good\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "keygen") return keygen(args);
  if (command == "pack") return pack(args);
  if (command == "verify") return verify(args);
  return usage();
}
