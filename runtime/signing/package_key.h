// Ed25519 keys of the downloaded packages, in their text form.
//
// Both keys are written as base64 (standard alphabet, with padding) of their libsodium bytes: the
// public key is 32 bytes (the `packagePublicKey` setting), the secret key 64 bytes (seed followed
// by the public key). The secret key lives only in a file handed to the pack tool; the game never
// sees one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace bc::signing {

struct PublicKey {
  std::array<std::uint8_t, 32> bytes{};
};

// Wiped from memory when it goes away.
class SecretKey {
 public:
  SecretKey() = default;
  SecretKey(const SecretKey&) = default;
  SecretKey& operator=(const SecretKey&) = default;
  ~SecretKey();
  std::array<std::uint8_t, 64> bytes{};
};

struct KeyPair {
  PublicKey publicKey;
  SecretKey secretKey;
};

// A new random key pair.
KeyPair generateKeyPair();

// Blanks and line ends around the text are ignored; anything else that is not exactly the base64
// of 32 (public) or 64 (secret) bytes is an error.
Result<PublicKey> parsePublicKey(std::string_view text);
Result<SecretKey> parseSecretKey(std::string_view text);

std::string encodePublicKey(const PublicKey& key);
std::string encodeSecretKey(const SecretKey& key);

// The public half of a secret key.
PublicKey publicKeyOf(const SecretKey& key);

}  // namespace bc::signing
