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
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"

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
  std::ifstream in(path, std::ios::binary);
  if (!in) return bc::fail(path.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a whole file aside and renames it into place. `mode` 0600 for secrets.
Status writeFile(const fs::path& path, std::string_view bytes, mode_t mode, bool mustBeNew) {
  std::error_code ec;
  if (mustBeNew && fs::exists(path, ec)) return bc::fail(path.string() + ": exists already; not replaced");
  fs::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return bc::fail(tmp.string() + ": cannot be written");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      fs::remove(tmp, ec);
      return bc::fail(tmp.string() + ": write failed");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    fs::remove(tmp, ec);
    return bc::fail(tmp.string() + ": write failed");
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return bc::fail(path.string() + ": cannot be replaced");
  }
  return {};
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
