/*
 * Creates Ed25519 key pairs through libsodium and converts keys to and from base64, with the array
 * sizes fixing the accepted length.
 */
#include "runtime/signing/package_key.h"

#include <cstring>
#include <vector>

#include <sodium.h>

#include "runtime/signing/sodium_text.h"

namespace bc::signing {

// sodium_memzero is used because a compiler may drop a plain memset on memory that is about to go
// away.
SecretKey::~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }

KeyPair generateKeyPair() {
  ensureSodium();
  KeyPair k;
  crypto_sign_ed25519_keypair(k.publicKey.bytes.data(), k.secretKey.bytes.data());
  return k;
}

Result<PublicKey> parsePublicKey(std::string_view text) {
  PublicKey key;
  Status st = decodeBase64Exact(text, key.bytes.data(), key.bytes.size());
  if (!st) return fail("package public key: " + st.error());
  return key;
}

Result<SecretKey> parseSecretKey(std::string_view text) {
  // If decoding fails, the destructor also wipes whatever was already written here.
  SecretKey key;
  Status st = decodeBase64Exact(text, key.bytes.data(), key.bytes.size());
  if (!st) return fail("package secret key: " + st.error());
  return key;
}

std::string encodePublicKey(const PublicKey& key) { return encodeBase64(key.bytes.data(), key.bytes.size()); }

std::string encodeSecretKey(const SecretKey& key) { return encodeBase64(key.bytes.data(), key.bytes.size()); }

PublicKey publicKeyOf(const SecretKey& key) {
  ensureSodium();
  PublicKey pk;
  // Copies the public half stored in the secret key; nothing is recomputed from the seed.
  crypto_sign_ed25519_sk_to_pk(pk.bytes.data(), key.bytes.data());
  return pk;
}

}  // namespace bc::signing
