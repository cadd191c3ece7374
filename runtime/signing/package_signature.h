// The signature beside a downloaded package.
//
// A package `<name>.json` is published with `<name>.json.sig`: one line of base64 text (standard
// alphabet, padded) of the 64-byte Ed25519 detached signature over every byte of the package file,
// as it is served. Blanks and line ends around the text are ignored. docs/web-and-packages.md
// describes the whole form.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/result.h"
#include "runtime/signing/package_key.h"

namespace bc::signing {

// The text of the signature file for these package bytes (ends with a line break).
std::string signPackage(std::span<const std::uint8_t> package, const SecretKey& key);

// Success only when `signatureFile` is a well-formed signature of exactly these bytes by `key`.
Status verifyPackage(std::span<const std::uint8_t> package, std::span<const std::uint8_t> signatureFile,
                     const PublicKey& key);

}  // namespace bc::signing
