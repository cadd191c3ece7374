/*
 * Signs and checks packages with detached Ed25519 signatures, both ways passing the signature
 * through the base64 helpers, which ignore the final line break that signing adds.
 */
#include "runtime/signing/package_signature.h"

#include <array>
#include <string_view>

#include <sodium.h>

#include "runtime/signing/sodium_text.h"

namespace bc::signing {

namespace {

// A signature file is one short line; anything much longer is not one.
constexpr std::size_t kMaxSignatureFile = 1024;

}  // namespace

std::string signPackage(std::span<const std::uint8_t> package, const SecretKey& key) {
  ensureSodium();
  std::array<std::uint8_t, crypto_sign_ed25519_BYTES> sig{};
  crypto_sign_ed25519_detached(sig.data(), nullptr, package.data(), package.size(), key.bytes.data());
  return encodeBase64(sig.data(), sig.size()) + "\n";
}

Status verifyPackage(std::span<const std::uint8_t> package, std::span<const std::uint8_t> signatureFile,
                     const PublicKey& key) {
  ensureSodium();
  // Checked before decoding, so an oversized file costs no base64 work; a proper text has 88
  // characters, since 64 bytes make 22 groups of four.
  if (signatureFile.size() > kMaxSignatureFile) return fail("signature file too long");
  std::array<std::uint8_t, crypto_sign_ed25519_BYTES> sig{};
  Status st = decodeBase64Exact(
      std::string_view(reinterpret_cast<const char*>(signatureFile.data()), signatureFile.size()), sig.data(),
      sig.size());
  if (!st) return fail("signature file: " + st.error());
  // Reached only with exactly 64 decoded bytes in `sig`, which this call reads without being given
  // their length.
  if (crypto_sign_ed25519_verify_detached(sig.data(), package.data(), package.size(), key.bytes.data()) != 0) {
    return fail("signature does not match the package");
  }
  return {};
}

}  // namespace bc::signing
